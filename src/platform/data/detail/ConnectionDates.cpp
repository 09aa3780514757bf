// Date typing of query results on SQLite: the declared types of the tables' columns, read once per table,
// and the analysis of each query text, done once per text.
#include "platform/data/detail/Connection.h"

#include "platform/data/dialect/DateColumns.h"

#include <sqlite3.h>

namespace platform::data::detail {

const QSet<QString>& Connection::dateColumns(const QString& oracleText)
{
    auto it = dateColumns_.constFind(oracleText);
    if (it == dateColumns_.constEnd()) {
        if (dateColumns_.size() >= 2000)  // texts built at run time must not grow it without end
            dateColumns_.clear();
        it = dateColumns_.insert(oracleText, dialect::dateColumns(oracleText, [this](const QString& t, const QString& c) {
                                     return isDateColumn(t, c);
                                 }));
    }
    return it.value();
}

bool Connection::isDateColumn(const QString& table, const QString& column)
{
    auto it = tableDates_.constFind(table);
    if (it == tableDates_.constEnd()) {
        QString schema = table.section(u'.', 0, -2);
        QString name = table.section(u'.', -1);
        // A session-private work table lives in the temporary schema as SCHEMA__TABLE.
        const QString privateName = schema + QStringLiteral("__") + name;
        if (!schema.isEmpty() && catalog().privateTables.contains(privateName)) {
            schema = QStringLiteral("temp");
            name = privateName;
        }
        QSet<QString> dates;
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
                const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
                if (type.startsWith(QLatin1String("DATE")) || type.startsWith(QLatin1String("TIMESTAMP")))
                    dates.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
            }
        }
        sqlite3_finalize(st);
        it = tableDates_.insert(table, dates);
    }
    return it->contains(column);
}

} // namespace platform::data::detail
