// Typing of query results on SQLite: the declared types of the tables' columns, read once per table, the
// declared return types of stored functions, read once per function, and the analysis of each query
// text, done once per text.
#include "platform/data/detail/Connection.h"

#include "platform/data/detail/RowStore.h"

#include <sqlite3.h>

namespace platform::data::detail {

namespace {

// Folds field types into the kinds the query analysis works with: both integer widths become one,
// as do String and Memo, and a type not listed becomes Other.
dialect::DeclaredKind kindOf(FieldType type)
{
    switch (type) {
    case FieldType::DateTime: return dialect::DeclaredKind::Date;
    case FieldType::Float: return dialect::DeclaredKind::Decimal;
    case FieldType::Integer:
    case FieldType::LargeInt: return dialect::DeclaredKind::Integer;
    case FieldType::String:
    case FieldType::Memo: return dialect::DeclaredKind::Text;
    default: return dialect::DeclaredKind::Other;
    }
}

} // namespace

// The reference points into the cache; a later call may clear or grow it, so don't keep it across
// one.
const dialect::ResultTypes& Connection::resultTypes(const QString& oracleText)
{
    auto it = resultTypes_.constFind(oracleText);
    if (it == resultTypes_.constEnd()) {
        if (resultTypes_.size() >= 2000) // texts built at run time must not grow it without end
            resultTypes_.clear();
        // The analysis calls back through these lambdas, which fill the table and function caches
        // and may read the catalog, emptying this hash. The insert itself runs after that.
        it = resultTypes_.insert(
            oracleText, dialect::resultTypes(
                            oracleText, [this](const QString& t, const QString& c) { return declaredKind(t, c); },
                            [this](const QString& function) { return functionKind(function); }));
    }
    return it.value();
}

dialect::DeclaredKind Connection::declaredKind(const QString& table, const QString& column)
{
    auto it = tableKinds_.constFind(table);
    if (it == tableKinds_.constEnd()) {
        // Splits at the last dot: "HR.EMP" gives schema HR and name EMP, "EMP" alone an empty
        // schema.
        QString schema = table.section(u'.', 0, -2);
        QString name = table.section(u'.', -1);
        // A session-private work table lives in the temporary schema as SCHEMA__TABLE.
        const QString privateName = schema + QStringLiteral("__") + name;
        // HR.WORK is looked up as HR__WORK in temp only if the catalog lists that private table;
        // otherwise the names stay as split.
        if (!schema.isEmpty() && catalog().privateTables.contains(privateName)) {
            schema = QStringLiteral("temp");
            name = privateName;
        }
        QHash<QString, dialect::DeclaredKind> kinds;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(sqlite, "SELECT upper(name), upper(type) FROM pragma_table_info(?1, ?2)", -1, &st,
                               nullptr)
            == SQLITE_OK) {
            const QByteArray n = name.toUtf8(), s = schema.toUtf8();
            sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            // With NULL SQLite finds the table by name alone, whereas an empty text would be taken
            // as a schema's name.
            if (schema.isEmpty())
                sqlite3_bind_null(st, 2);
            else
                sqlite3_bind_text(st, 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString col = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                const auto kind = kindOf(fieldTypeFromDecl(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), nullptr));
                // Other is not stored, since the lookup at the end gives it for a missing column
                // anyway.
                if (kind != dialect::DeclaredKind::Other)
                    kinds.insert(col, kind);
            }
        }
        // After a failed prepare st is null, and finalizing null does nothing, so one call serves
        // both paths.
        sqlite3_finalize(st);
        // A table that was not found is kept with no columns, so it is not asked for again until
        // the catalog is reread.
        it = tableKinds_.insert(table, kinds);
    }
    return it->value(column, dialect::DeclaredKind::Other);
}

// Asks the database through its SQL function ORA_FUNCTION_RETURN. If that cannot be prepared or
// gives no row, the type is derived from an empty declaration, and that answer is cached as well.
dialect::DeclaredKind Connection::functionKind(const QString& function)
{
    auto it = functionKinds_.constFind(function);
    if (it == functionKinds_.constEnd()) {
        QString returns;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(sqlite, "SELECT ORA_FUNCTION_RETURN(?1)", -1, &st, nullptr) == SQLITE_OK) {
            const QByteArray n = function.toUtf8();
            sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                returns = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        it = functionKinds_.insert(function, kindOf(fieldTypeFromDecl(returns, nullptr)));
    }
    return it.value();
}

} // namespace platform::data::detail
