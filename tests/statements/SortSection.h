#pragma once
// The sort section of a list's statement: from the last line holding "/* Clausula ORDER BY */" (other than
// the first line) to the end, the part a click on a column title replaces with its own order.
#include <QString>

namespace statements {

// Whether the statement orders its rows before its sort section (all of it when it has none): an ORDER BY
// outside every parenthesis, which the title click's order would follow as a second one.
bool ordersOutsideSortSection(const QString& sql);

} // namespace statements
