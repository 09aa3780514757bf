/*
 * Lays a value out along an edit mask in one pass: the mask drives the loop, and a second index
 * moves through the value only as its characters are used.
 */
#include "platform/data/EditMask.h"

namespace platform::data {

namespace {
bool takesCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'0':
    case u'9':
    case u'#':
    case u'L':
    case u'l':
    case u'A':
    case u'a':
    case u'C':
    case u'c': return true;
    default: return false;
    }
}
} // namespace

QString formatMaskText(const QString& mask, const QString& value, QChar blank)
{
    const QString body = mask.section(u';', 0, 0);
    enum class Case { AsIs, Upper, Lower } letterCase = Case::AsIs;
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar m = body.at(i);
        if (m == u'!')
            continue;
        // The pair has to be tested before the single signs, or it would switch to lower and then
        // to upper case.
        if (m == u'<' && i + 1 < body.size() && body.at(i + 1) == u'>') {
            letterCase = Case::AsIs;
            ++i;
            continue;
        }
        if (m == u'>' || m == u'<') {
            letterCase = m == u'>' ? Case::Upper : Case::Lower;
            continue;
        }
        if (takesCharacter(m)) {
            // A short value still gets the remaining literals: 12 under 00/00 gives 12/ and two
            // blanks.
            if (next >= value.size()) {
                out += blank;
                continue;
            }
            const QChar v = value.at(next++);
            out += letterCase == Case::Upper ? v.toUpper() : letterCase == Case::Lower ? v.toLower() : v;
            continue;
        }
        QChar literal = m;
        if (m == u'\\' && i + 1 < body.size())
            literal = body.at(++i);
        else if (m == u'_')
            literal = u' ';
        // Skips a literal the value already carries, so under 00/00 both 1234 and 12/34 give
        // 12/34.
        if (next < value.size() && value.at(next) == literal)
            ++next;
        out += literal;
    }
    return out;
}

} // namespace platform::data
