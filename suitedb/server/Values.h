#pragma once
// Conversions between SQLite values and the QVariant values of the stand-ins, and the error path of a
// server function (every C++ exception becomes the statement's error text).
#include <QVariant>
#include <sqlite3.h>

#include <stdexcept>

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

// A failure of SQLite itself in a stand-in's statement. It reaches the client with SQLite's own result code,
// so that the client driver reports it as it reports the same failure of its own statements.
class EngineError : public std::runtime_error {
public:
    EngineError(int extendedCode, const std::string& message) : std::runtime_error(message), code_(extendedCode) {}
    int code() const { return code_; }

private:
    int code_;
};

// Runs body; an exception becomes sqlite3_result_error with its what().
template <typename F>
void guarded(sqlite3_context* ctx, F&& body)
{
    try {
        body();
    } catch (const EngineError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
        sqlite3_result_error_code(ctx, e.code()); // after the text, which sets SQLITE_ERROR
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "ORA-00600: internal error", -1);
    }
}

} // namespace suitedb::server
