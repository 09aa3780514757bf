/*
 * Scans an option text once from left to right and collects its name and value pairs in a map.
 * Pairs read before a malformed piece are kept.
 */
#include "platform/soap/OptionText.h"

namespace platform::soap {

QMap<QString, QString> parseOptionText(const QString& text)
{
    QMap<QString, QString> out;
    QString s = text.trimmed();
    if (s.startsWith(QLatin1Char('[')))
        s.remove(0, 1);
    if (s.endsWith(QLatin1Char(']')))
        s.chop(1);
    int i = 0;
    const int n = s.size();
    while (i < n) {
        while (i < n && (s[i] == QLatin1Char(',') || s[i].isSpace()))
            ++i;
        const int nameStart = i;
        while (i < n && s[i] != QLatin1Char('='))
            ++i;
        if (i >= n)
            break;
        const QString name = s.mid(nameStart, i - nameStart).trimmed();
        ++i;
        while (i < n && s[i].isSpace())
            ++i;
        QString value;
        if (i < n && s[i] == QLatin1Char('"')) {
            // Quotes let a value hold commas: [A="x,y", B=z] gives A as "x,y" and B as "z".
            // Without a closing quote, scanning stops and this pair is dropped.
            const int close = s.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                break;
            value = s.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const int comma = s.indexOf(QLatin1Char(','), i);
            const int end = comma < 0 ? n : comma;
            value = s.mid(i, end - i).trimmed();
            i = end;
        }
        // A repeated name keeps its last value, because insert replaces.
        if (!name.isEmpty())
            out.insert(name, value);
    }
    return out;
}

} // namespace platform::soap
