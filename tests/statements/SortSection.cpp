/*
 * Cuts a statement at its sort section, then scans the tokens of what is left for an ORDER BY at
 * parenthesis depth zero.
 */
#include "statements/SortSection.h"

#include "platform/data/dialect/SqlTokens.h"

#include <QStringList>

namespace statements {

bool ordersOutsideSortSection(const QString& sql)
{
    QStringList lines = sql.split(u'\n');
    for (qsizetype i = lines.size() - 1; i > 0; --i)
        if (lines[i].contains(QLatin1String("/* Clausula ORDER BY */"))) {
            lines = lines.mid(0, i);
            break;
        }
    int depth = 0;
    bool order = false;
    for (const platform::data::dialect::Token& t : platform::data::dialect::tokenize(lines.join(u'\n'))) {
        if (!t.significant())
            continue;
        if (t.isPunct("("))
            ++depth;
        else if (t.isPunct(")"))
            --depth;
        else if (depth == 0 && order && t.isWord("BY"))
            return true;
        // Cleared by the next significant token, so only a BY directly after counts; OVER (ORDER
        // BY X) is at depth 1.
        order = depth == 0 && t.isWord("ORDER");
    }
    return false;
}

} // namespace statements
