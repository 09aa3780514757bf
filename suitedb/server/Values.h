#pragma once
// Conversions between SQLite values and the QVariant values of the stand-ins, and the error path of a
// server function (every C++ exception becomes the statement's error text).
#include <QVariant>
#include <sqlite3.h>

#include <exception>

namespace suitedb::server {

// NULL, qint64, double, QString, QByteArray. An empty text is NULL, as Oracle has it.
QVariant toVariant(sqlite3_value* v);
// Dates (QDate/QDateTime) become days since 1899-12-30; an empty text becomes NULL.
void setResult(sqlite3_context* ctx, const QVariant& value);
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
QVariant columnValue(sqlite3_stmt* stmt, int column);

bool isNull(sqlite3_value* v); // NULL or ''
QString text(sqlite3_value* v);
double number(sqlite3_value* v); // text is converted; ORA-01722 when it is no number
double toNumber(const QVariant& v);

// Runs body; an exception becomes sqlite3_result_error with its what().
template <typename F>
void guarded(sqlite3_context* ctx, F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-00600: internal error", -1);
    }
}

} // namespace suitedb::server
