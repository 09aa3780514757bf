#pragma once
// Which result columns of an Oracle query give dates. SQLite keeps a date as a day count and declares a
// type only for a column taken straight from a table, so the client reads the type of every other
// column from its expression: SYSDATE, TO_DATE, TRUNC/ROUND of a date, ADD_MONTHS, LAST_DAY, NEXT_DAY,
// a date plus or minus a number, NVL/NVL2/COALESCE/DECODE/GREATEST/LEAST/CASE/MIN/MAX over dates,
// CAST(... AS DATE), DATE '...' literals, and columns declared DATE (of tables, views and inline views).
// The same reading tells which expressions give decimals (Oracle types them NUMBER, a float field),
// whatever the values of the rows read: ROUND/TRUNC to decimal places, a division, AVG, TO_NUMBER,
// arithmetic, NVL, SUM... over a decimal term, a decimal literal, a column declared with decimals. And which
// give whole numbers only: COUNT, ROWNUM, integer literals and columns, and what is made of them alone.
// A stored function's call gives what the function is declared to return.
// Pure: the declared types of table columns and functions come from the caller.
#include <QSet>
#include <QString>

#include <functional>

namespace platform::data::dialect {

// Whether a column of a table or view (a name as written, SCHEMA.TABLE or TABLE) is declared DATE.
using DateColumnLookup = std::function<bool(const QString& table, const QString& column)>;

// The upper-case names of the result columns of the query's first branch that give dates. A text that
// is no query, or that cannot be read, gives none.
QSet<QString> dateColumns(const QString& oracleQuery, const DateColumnLookup& isDateColumn);

// What a table's column is declared as, for the reading of expressions.
enum class DeclaredKind { Other, Date, Decimal, Integer, Text };
using DeclaredKindLookup = std::function<DeclaredKind(const QString& table, const QString& column)>;
// What a stored function returns, by its upper-case name as called (SCHEMA.PACKAGE.FUNCTION).
using FunctionKindLookup = std::function<DeclaredKind(const QString& function)>;

struct ResultTypes {
    QSet<QString> dates;    // upper-case names of the result columns that give dates
    QSet<QString> decimals; // and of those that give decimal numbers
    QSet<QString> integers; // and of those that give whole numbers only
    QSet<QString> texts;    // and of the stored function calls declared to give texts
};
ResultTypes resultTypes(const QString& oracleQuery, const DeclaredKindLookup& declaredKind,
                        const FunctionKindLookup& functionKind = {});

} // namespace platform::data::dialect
