// Which database file a failure concerns, looked for only once a statement failed so.
#include "platform/data/detail/Connection.h"

#include <sqlite3.h>

namespace platform::data::detail {

// The file a failure of its own concerns. A damaged one is found by a quick check of each file, a read-only
// one is the one SQLite could open only for reading; otherwise it is the file the failing statement writes,
// or one a transaction still open writes. Failing that, the main file: the files of a folder share its disk.
QString Connection::failedFile(int code, sqlite3_stmt* failing) const
{
    QStringList schemas;
    for (int i = 0; const char* name = sqlite3_db_name(sqlite, i); ++i)
        if (qstrcmp(name, "temp") != 0)
            schemas << QString::fromUtf8(name);
    const auto fileOf = [this](const QString& schema) {
        return QString::fromUtf8(sqlite3_db_filename(sqlite, schema.toUtf8().constData()));
    };
    // Whether a quick check of the file finds it whole.
    const auto whole = [this](const QString& schema) {
        const QByteArray check = QStringLiteral("PRAGMA \"%1\".quick_check(1)").arg(schema).toUtf8();
        sqlite3_stmt* st = nullptr;
        const bool ok = sqlite3_prepare_v2(sqlite, check.constData(), -1, &st, nullptr) == SQLITE_OK
                        && sqlite3_step(st) == SQLITE_ROW
                        && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
        return ok;
    };

    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        for (const QString& schema : schemas)
            if (!whole(schema))
                return fileOf(schema);
        break;
    case SQLITE_READONLY:
        for (const QString& schema : schemas)
            if (sqlite3_db_readonly(sqlite, schema.toUtf8().constData()) == 1)
                return fileOf(schema);
        break;
    default: break;
    }
    if (failing) {
        // The statement's program opens a write transaction on each file it writes.
        QString written;
        sqlite3_stmt* plan = nullptr;
        const QByteArray explain = QByteArrayLiteral("EXPLAIN ") + sqlite3_sql(failing);
        if (sqlite3_prepare_v2(sqlite, explain.constData(), -1, &plan, nullptr) == SQLITE_OK)
            while (written.isEmpty() && sqlite3_step(plan) == SQLITE_ROW) {
                const char* name = sqlite3_db_name(sqlite, sqlite3_column_int(plan, 2));
                if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(plan, 1)), "Transaction") == 0
                    && sqlite3_column_int(plan, 3) != 0 && name && qstrcmp(name, "temp") != 0)
                    written = QString::fromUtf8(name);
            }
        sqlite3_finalize(plan);
        if (!written.isEmpty())
            return fileOf(written);
    }
    for (const QString& schema : schemas)
        if (sqlite3_txn_state(sqlite, schema.toUtf8().constData()) == SQLITE_TXN_WRITE)
            return fileOf(schema);
    return fileOf(QStringLiteral("main"));
}

QString Connection::heldFile() const
{
    QString held;
    for (int i = 0; held.isEmpty() && sqlite3_db_name(sqlite, i); ++i) {
        const char* name = sqlite3_db_name(sqlite, i);
        const char* file = sqlite3_db_filename(sqlite, name);
        if (qstrcmp(name, "temp") == 0 || !file || !*file)
            continue;
        // A write lock of its own on the file alone, not waited for: refused while another holds one.
        sqlite3* probe = nullptr;
        if (sqlite3_open_v2(file, &probe, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(probe, 0);
            if (sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                held = QString::fromUtf8(file);
            else
                sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(probe);
    }
    return held.isEmpty() ? QString::fromUtf8(sqlite3_db_filename(sqlite, "main")) : held;
}

} // namespace platform::data::detail
