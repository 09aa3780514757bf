/*
 * Converts between SQLite's values and QVariant in both directions, under one rule: an empty text
 * counts as NULL. toVariant and columnValue read, while setResult and bindValue write and pick the
 * SQLite type by the variant's type. isNull, text and number serve SQL functions that take their
 * arguments without a QVariant between. Text that has to be a number goes through parseNumber, and
 * its failure is thrown as error 1722.
 */
#include "suitedb/server/Values.h"

#include "suitedb/server/OraDates.h"
#include "suitedb/server/OraNumbers.h"
#include "suitedb/suitedb.h"

#include <QDate>
#include <QDateTime>

namespace suitedb::server {

QVariant toVariant(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const int n = sqlite3_value_bytes(v);
        if (n == 0)
            return {};
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), n);
    }
    case SQLITE_BLOB: {
        const int n = sqlite3_value_bytes(v);
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), n);
    }
    default: return {};
    }
}

// Dates take the same day scale as serverNow, so SQL can subtract them from ORA_SYSDATE. bindValue
// has the same cases; a type added to one belongs in the other too, or a value would be stored and
// returned differently.
void setResult(sqlite3_context* ctx, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: sqlite3_result_int64(ctx, value.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_result_double(ctx, value.toDouble()); return;
    case QMetaType::QDate: sqlite3_result_double(ctx, toDays(value.toDate())); return;
    case QMetaType::QDateTime: sqlite3_result_double(ctx, toDays(value.toDateTime())); return;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_result_blob64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        // Other types pass through their string form; one without such a form gives an empty text
        // and so NULL.
        const QByteArray t = value.toString().toUtf8();
        if (t.isEmpty())
            sqlite3_result_null(ctx);
        else
            sqlite3_result_text64(ctx, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// index counts from 1. An empty string is bound as NULL, so a comparison such as NAME = ? then
// matches no row, not even one holding an empty text.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: sqlite3_bind_int64(stmt, index, value.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(stmt, index, value.toDouble()); return;
    case QMetaType::QDate: sqlite3_bind_double(stmt, index, toDays(value.toDate())); return;
    case QMetaType::QDateTime: sqlite3_bind_double(stmt, index, toDays(value.toDateTime())); return;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray t = value.toString().toUtf8();
        if (t.isEmpty())
            sqlite3_bind_null(stmt, index);
        else
            sqlite3_bind_text64(stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int column) { return toVariant(sqlite3_column_value(stmt, column)); }

// Agrees with toVariant: an empty text is null, an empty blob isn't.
bool isNull(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

QString text(sqlite3_value* v)
{
    // The type is asked before sqlite3_value_text, which may convert the value in place. Floats
    // take numberText instead of SQLite's own rendering; NULL gives an empty string.
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return numberText(sqlite3_value_double(v));
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

double toNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        if (!parseNumber(v.toString(), d))
            throw OraError(1722, QStringLiteral("invalid number"));
        return d;
    }
    return v.toDouble();
}

double number(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    // NULL lands here too, as an empty text, which is why fnSetClockOffset tests isNull first.
    default: {
        double d = 0;
        if (!parseNumber(text(v), d))
            throw OraError(1722, QStringLiteral("invalid number"));
        return d;
    }
    }
}

} // namespace suitedb::server
