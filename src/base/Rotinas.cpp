/*
 * Rounds a number by its written decimal digits, reduces a text to its digits and moves a date to
 * the start of its month.
 */
#include "base/Rotinas.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

double ArredondaDecimais(double valor, int decimais)
{
    // A half goes to the even neighbour, judged on the value as written (2.345 gives 2.34, 0.375 gives
    // 0.38): the binary product would put 2.345 just above the half.
    if (!std::isfinite(valor) || decimais < 0)
        return valor;
    const QString s = QString::number(std::fabs(valor), 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = s.indexOf(u'.');
    if (dot < 0 || s.size() - dot - 1 <= decimais)
        return valor;
    // 2.345 to two decimals gives digits 234, next 5 and an empty rest; 4 is even, so it stays
    // 2.34.
    QString digits = s.left(dot) + s.mid(dot + 1, decimais);
    const QChar next = s[dot + 1 + decimais];
    const QString rest = s.mid(dot + 2 + decimais);
    bool up = next > u'5';
    if (next == u'5') {
        const bool beyondHalf = rest.contains(QRegularExpression(QStringLiteral("[1-9]")));
        up = beyondHalf || (digits.back().digitValue() % 2 == 1);
    }
    if (up) {
        // The carry runs left through the nines: 9.996 gives 999 and next 6, becomes 000, gains a
        // leading 1 and reads 10.00.
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    const QString text = decimais == 0 ? digits : digits.left(digits.size() - decimais) + u'.' + digits.right(decimais);
    const double r = text.toDouble();
    return valor < 0 ? -r : r;
}

QString SoNumeros(const QString& texto)
{
    QString out;
    // Only ASCII digits pass; signs and separators are dropped, so "-1.5" gives "15".
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

QDateTime PrimeiroDiaMes(const QDateTime& data)
{
    const QDate d = data.date();
    return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
}
