/*
 * Checks pieces of text that go into SQL statements where a bound parameter cannot stand, such as
 * names and field lists. Each function returns the text when it fits its narrow grammar and
 * otherwise throws SqlTextError quoting it; nothing is escaped or repaired.
 */
#include "frame/U_TORVA.h"

#include <QRegularExpression>

namespace frame {

namespace {

[[noreturn]] void refuse(const char* what, const QString& text)
{
    throw SqlTextError(
        QStringLiteral("%1 inválido para a instrução SQL: \"%2\"").arg(QLatin1String(what), text).toStdString());
}

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

bool isName(const QString& s)
{
    // Each part between dots must start with a letter or underscore: "torva.frete" passes,
    // "1frete" and "torva." do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)*$"));
    return re.match(s).hasMatch();
}

} // namespace

QString sqlName(const QString& text)
{
    const QString name = text.trimmed();
    if (!isName(name))
        refuse("Nome", text);
    return name;
}

QString sqlNameList(const QString& text)
{
    const QString list = text.trimmed();
    if (list == QLatin1String("*"))
        return list;
    const QStringList items = list.split(u',');
    // An empty item fails the name test, so "a,,b" and an empty list are refused, while "a, b"
    // passes with its spacing kept.
    for (const QString& item : items)
        if (!isName(item.trimmed()))
            refuse("Lista de campos", text);
    return list;
}

QString sqlCondition(const QString& text)
{
    // Names, numbers, 'quoted texts' and operators; no statement ends, comments or parameter markers.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c.isSpace() || isNameChar(c) || c == u'.')
            continue;
        if (c == u'\'') {
            ++i;
            // A doubled quote belongs to the text, so 'D''A' is read as one literal. The loop
            // stops on the closing quote, which the outer loop steps over; reaching the end first
            // means the literal was left open.
            while (i < n) {
                if (text.at(i) == u'\'') {
                    if (i + 1 < n && text.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            if (i >= n)
                refuse("Condição", text);
            continue;
        }
        // Must come before the operator test, which accepts "-", "/" and "*" singly.
        if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*'))
            refuse("Condição", text);
        if (QStringLiteral("=<>!()+-*/,|").contains(c))
            continue;
        refuse("Condição", text);
    }
    return text;
}

} // namespace frame
