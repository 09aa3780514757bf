#pragma once
// Which result columns of an Oracle query give dates. SQLite keeps a date as a day count and declares a
// type only for a column taken straight from a table, so the client reads the type of every other
// column from its expression: SYSDATE, TO_DATE, TRUNC/ROUND of a date, ADD_MONTHS, LAST_DAY, NEXT_DAY,
// a date plus or minus a number, NVL/NVL2/COALESCE/DECODE/GREATEST/LEAST/CASE/MIN/MAX over dates,
// CAST(... AS DATE), DATE '...' literals, and columns declared DATE (of tables, views and inline views).
// Pure: the declared types of table columns come from the caller.
#include <QSet>
#include <QString>

#include <functional>

namespace platform::data::dialect {

// Whether a column of a table or view (a name as written, SCHEMA.TABLE or TABLE) is declared DATE.
using DateColumnLookup = std::function<bool(const QString& table, const QString& column)>;

// The upper-case names of the result columns of the query's first branch that give dates. A text that
// is no query, or that cannot be read, gives none.
QSet<QString> dateColumns(const QString& oracleQuery, const DateColumnLookup& isDateColumn);

} // namespace platform::data::dialect
