/*
 * Rewrites named parameters in SQL text into driver placeholders in one pass from left to right,
 * recording the names and their order so that values can be bound afterwards. The parser and the
 * blank test share one helper that measures literals, quoted identifiers and comments, so both
 * step over them whole. Nothing is kept between calls.
 */
#include "platform/data/SqlParams.h"

namespace platform::data {

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Length of the literal, quoted identifier or comment starting at i (0 when none starts there).
int skippable(const QString& s, int i)
{
    // Needs i inside the text. A literal or block comment left open runs to the end, so the rest
    // is copied unchanged.
    const int n = int(s.size());
    const QChar c = s.at(i);
    if (c == u'\'' || c == u'"') {
        int j = i + 1;
        while (j < n) {
            if (s.at(j) == c) {
                // Both quotes are stepped over, so 'it''s' measures 7 characters rather than
                // ending at the second quote.
                if (j + 1 < n && s.at(j + 1) == c) { // doubled quote inside
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i;
    }
    if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
        const int end = s.indexOf(u'\n', i);
        return (end < 0 ? n : end) - i;
    }
    if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
        const int end = s.indexOf(QLatin1String("*/"), i + 2);
        return (end < 0 ? n : end + 2) - i;
    }
    return 0;
}

} // namespace

ParsedSql parseSqlParams(const QString& sql, PlaceholderStyle style)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        if (const int skip = skippable(sql, i)) {
            out.text += QStringView(sql).mid(i, skip);
            i += skip;
            continue;
        }
        const QChar c = sql.at(i);
        if (c != u':') {
            out.text += c;
            ++i;
            continue;
        }
        if (i + 1 < n && sql.at(i + 1) == u':') { // "::" is a colon
            out.text += u':';
            i += 2;
            continue;
        }
        QString name;
        int end = i + 1;
        if (end < n && sql.at(end) == u'"') {
            const int close = sql.indexOf(u'"', end + 1);
            // Fails for a missing closing quote (-1) and for an empty name; the colon is then
            // copied as plain text.
            if (close > end + 1) {
                name = sql.mid(end + 1, close - end - 1);
                end = close + 1;
            }
        } else {
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            name = sql.mid(i + 1, end - i - 1);
        }
        if (name.isEmpty()) { // ":=" and the like
            out.text += c;
            ++i;
            continue;
        }
        // ":A + :b + :a" gives names A, b and occurrences 0, 1, 0; the text becomes "?1 + ?2 +
        // ?1", or "? + ? + ?" when positional.
        int index = -1;
        for (int k = 0; k < out.names.size(); ++k)
            if (out.names.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                index = k;
                break;
            }
        if (index < 0) {
            index = int(out.names.size());
            out.names << name;
        }
        out.occurrences.push_back(index);
        if (style == PlaceholderStyle::Numbered)
            out.text += u'?' + QString::number(index + 1);
        else
            out.text += u'?';
        i = end;
    }
    return out;
}

// Semicolons count as blank too, so empty text and ";; -- x" both give true.
bool isBlankSql(const QString& sql)
{
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace() || c == u';') {
            ++i;
            continue;
        }
        if ((c == u'-' || c == u'/') && c != u'\'' && c != u'"') {
            // A lone "-" or "/" measures 0 and falls through to false.
            if (const int skip = skippable(sql, i)) {
                i += skip;
                continue;
            }
        }
        return false;
    }
    return true;
}

} // namespace platform::data
