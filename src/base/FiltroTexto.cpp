/*
 * Converts between what users type or choose in a filter and the text that a statement or a sort
 * list needs. The functions keep no state of their own, though leData reads the platform's short
 * date format. commaText and parseCommaText are inverses, so a change to the quoting in one must
 * be matched in the other.
 */
#include "base/FiltroTexto.h"

#include "platform/data/FormatFloat.h"

#include <QList>
#include <QPair>

#include <algorithm>

namespace filtro {

QDate leData(const QString& texto)
{
    const QString t = texto.trimmed();
    const QStringList partes = t.split(u'/');
    if (partes.size() != 3)
        return {};
    int numeros[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const QString parte = partes[i].trimmed();
        numeros[i] = parte.toInt(&ok);
        if (!ok || parte.isEmpty() || parte.size() > 4)
            return {};
    }
    // The order of day, month and year follows the short date format.
    const QString formato = platform::data::formatSettings().shortDateFormat.toLower();
    const int posDia = int(formato.indexOf(u'd')), posMes = int(formato.indexOf(u'm')),
              posAno = int(formato.indexOf(u'y'));
    int dia = numeros[0], mes = numeros[1], ano = numeros[2];
    if (posDia >= 0 && posMes >= 0 && posAno >= 0) {
        // The positions of the format's letters decide which number is which. With mm/dd/yyyy they
        // are m 0, d 3 and y 6, so 03/25/24 gives month 3, day 25 and year 24. A format lacking
        // one of the letters keeps the order day, month, year.
        QList<QPair<int, int*>> ordem{{posDia, &dia}, {posMes, &mes}, {posAno, &ano}};
        std::sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < 3; ++i)
            *ordem[i].second = numeros[i];
    }
    // A year below 100 falls in the 2000s: 24 becomes 2024 and 99 becomes 2099.
    if (ano < 100)
        ano += 2000;
    const QDate data(ano, mes, dia);
    return data.isValid() ? data : QDate();
}

QString toDate(const QDate& data)
{
    return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(data.toString(QStringLiteral("dd/MM/yyyy")));
}

QString apostrofado(const QString& texto)
{
    QString t = texto;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString commaText(const QStringList& itens)
{
    QStringList out;
    for (const QString& item : itens) {
        // An empty entry must be quoted, or a list holding just that one would read back as no
        // entries.
        bool aspas = item.isEmpty();
        for (const QChar c : item)
            if (c <= u' ' || c == u',' || c == u'"')
                aspas = true;
        if (aspas) {
            QString q = item;
            q.replace(u'"', QStringLiteral("\"\""));
            out << u'"' + q + u'"';
        } else {
            out << item;
        }
    }
    return out.join(u',');
}

QStringList parseCommaText(const QString& texto)
{
    QStringList itens;
    int i = 0;
    const int n = int(texto.size());
    auto pulaBrancos = [&] {
        while (i < n && texto[i] <= u' ')
            ++i;
    };
    pulaBrancos();
    while (i < n) {
        QString item;
        if (texto[i] == u'"') {
            ++i;
            while (i < n) {
                if (texto[i] == u'"') {
                    if (i + 1 < n && texto[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto[i++];
            }
        } else {
            // Blanks end an unquoted entry just as commas do, so A B gives two entries. At a comma
            // nothing is taken, so A,,B gives an empty entry in the middle.
            while (i < n && texto[i] > u' ' && texto[i] != u',')
                item += texto[i++];
        }
        itens << item;
        pulaBrancos();
        // A comma at the very end adds no empty entry, because the loop stops there.
        if (i < n && texto[i] == u',') {
            ++i;
            pulaBrancos();
        }
    }
    return itens;
}

} // namespace filtro
