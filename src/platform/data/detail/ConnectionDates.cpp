// Date and decimal typing of query results on SQLite: the declared types of the tables' columns, read
// once per table, and the analysis of each query text, done once per text.
#include "platform/data/detail/Connection.h"

#include "platform/data/detail/RowStore.h"

#include <sqlite3.h>

namespace platform::data::detail {

const dialect::ResultTypes& Connection::resultTypes(const QString& oracleText)
{
    auto it = resultTypes_.constFind(oracleText);
    if (it == resultTypes_.constEnd()) {
        if (resultTypes_.size() >= 2000)  // texts built at run time must not grow it without end
            resultTypes_.clear();
        it = resultTypes_.insert(oracleText, dialect::resultTypes(oracleText, [this](const QString& t, const QString& c) {
                                     return declaredKind(t, c);
                                 }));
    }
    return it.value();
}

dialect::DeclaredKind Connection::declaredKind(const QString& table, const QString& column)
{
    auto it = tableKinds_.constFind(table);
    if (it == tableKinds_.constEnd()) {
        QString schema = table.section(u'.', 0, -2);
        QString name = table.section(u'.', -1);
        // A session-private work table lives in the temporary schema as SCHEMA__TABLE.
        const QString privateName = schema + QStringLiteral("__") + name;
        if (!schema.isEmpty() && catalog().privateTables.contains(privateName)) {
            schema = QStringLiteral("temp");
            name = privateName;
        }
        QHash<QString, dialect::DeclaredKind> kinds;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(sqlite, "SELECT upper(name), upper(type) FROM pragma_table_info(?1, ?2)", -1, &st, nullptr)
            == SQLITE_OK) {
            const QByteArray n = name.toUtf8(), s = schema.toUtf8();
            sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            if (schema.isEmpty())
                sqlite3_bind_null(st, 2);
            else
                sqlite3_bind_text(st, 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString col = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                const FieldType type =
                    fieldTypeFromDecl(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), nullptr);
                if (type == FieldType::DateTime)
                    kinds.insert(col, dialect::DeclaredKind::Date);
                else if (type == FieldType::Float)
                    kinds.insert(col, dialect::DeclaredKind::Decimal);
            }
        }
        sqlite3_finalize(st);
        it = tableKinds_.insert(table, kinds);
    }
    return it->value(column, dialect::DeclaredKind::Other);
}

} // namespace platform::data::detail
