// Looking at a database folder before it is opened: which scripts made it, and whether every file is there
// and can be read, so that nothing is made again over a database that is only busy or damaged.
#include "suitedb/server/FolderFiles.h"
#include "suitedb/suitedb.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace suitedb {

namespace {

using Problem = FileError::Problem;

// main.db opened as the sessions open it (a hot journal a stopped writer left is rolled back, as any opening
// does), its schema files attached under their names as the sessions attach them (their views name their own
// schema), read, and written only in a transaction it undoes. A failure names the file it concerns.
class FolderProbe {
public:
    explicit FolderProbe(QString main) : main_(std::move(main))
    {
        const int rc = sqlite3_open_v2(main_.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) {
            // A failed opening still leaves a handle (and the server's state on it) to close.
            sqlite3_close_v2(db_);
            db_ = nullptr;
            fail(rc, main_);
        }
        sqlite3_busy_timeout(db_, server::kBusyTimeoutMs);
    }
    ~FolderProbe() { sqlite3_close_v2(db_); }
    FolderProbe(const FolderProbe&) = delete;
    FolderProbe& operator=(const FolderProbe&) = delete;

    // The first column of the statement's first row, as a whole number (0 without a row).
    qint64 number(const QString& sql, const QString& arg = {}) { return run(sql, arg, main_); }

    // A write to the schema's file, undone: a lock another program holds is waited for as the sessions wait;
    // a file or folder that cannot be written and a full disk fail it. The file's bytes stay as they were.
    void writeUndone(const QString& schema, const QString& file)
    {
        const qint64 version = run(QStringLiteral("PRAGMA \"%1\".user_version").arg(schema), {}, file);
        // The write first in its transaction: SQLite waits for a lock only for a transaction that holds none.
        run(QStringLiteral("BEGIN"), {}, file);
        run(QStringLiteral("PRAGMA \"%1\".user_version = %2").arg(schema).arg(version), {}, file);
        run(QStringLiteral("ROLLBACK"), {}, file);
    }

    // The number of tables of the schema's file, attached under the schema's name.
    qint64 schemaTables(const QString& schema, const QString& file)
    {
        run(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(schema), file, file);
        return run(QStringLiteral("SELECT COUNT(*) FROM \"%1\".sqlite_master WHERE type = 'table'").arg(schema), {},
                   file);
    }

private:
    qint64 run(const QString& sql, const QString& arg, const QString& file)
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr);
        if (rc == SQLITE_OK && !arg.isNull()) {
            const QByteArray a = arg.toUtf8();
            sqlite3_bind_text(stmt, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        }
        qint64 value = 0;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW)
                value = sqlite3_column_int64(stmt, 0);
        }
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
            rc = sqlite3_extended_errcode(db_);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(rc, file);
        return value;
    }

    [[noreturn]] void fail(int rc, const QString& file)
    {
        const QString message = QString::fromUtf8(sqlite3_errstr(rc)); // without the auto-extension's prefix
        switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: throw FileError(Problem::Busy, file, message, rc);
        case SQLITE_READONLY:
        case SQLITE_FULL: throw FileError(Problem::Unwritable, file, message, rc);
        default: throw FileError(Problem::Unreadable, file, message, rc);
        }
    }

    QString main_;
    sqlite3* db_ = nullptr;
};

QString describe(Problem problem, const QString& file, const QString& detail)
{
    switch (problem) {
    case Problem::Missing: return QStringLiteral("suitedb: %1 is missing").arg(file);
    case Problem::Unreadable: return QStringLiteral("suitedb: %1 is not a readable database: %2").arg(file, detail);
    case Problem::Busy: return QStringLiteral("suitedb: %1 is held by another connection: %2").arg(file, detail);
    case Problem::Unwritable: return QStringLiteral("suitedb: %1 cannot be written: %2").arg(file, detail);
    case Problem::NoTables: return QStringLiteral("suitedb: %1 holds no tables").arg(file);
    case Problem::Unstamped: return QStringLiteral("suitedb: no script of this program made %1").arg(file);
    case Problem::NoUser: return QStringLiteral("suitedb: %1 has no database user %2").arg(file, detail);
    }
    return file;
}

QString schemaFile(const QString& folder, const QString& schema)
{
    return QDir(folder).filePath(schema + QStringLiteral(".db"));
}

} // namespace

FileError::FileError(Problem problem, const QString& file, const QString& detail, int code)
    : Error(describe(problem, file, detail).toStdString()), problem_(problem), file_(file), detail_(detail), code_(code)
{}

FolderState folderState(const QString& folder, const QString& user)
{
    const QString main = QDir(folder).filePath(QStringLiteral("main.db"));
    if (!QFileInfo::exists(main)) {
        // main.db is moved in last: schema files without it are a making that was stopped, or a loss.
        bool anySchema = false;
        for (const QString& schema : schemas())
            anySchema = anySchema || QFileInfo::exists(schemaFile(folder, schema));
        if (!anySchema)
            return FolderState::Empty;
        if (QFileInfo::exists(QDir(server::makingFolder(folder)).filePath(QStringLiteral("main.db"))))
            return FolderState::Unfinished;
        throw FileError(Problem::Missing, main);
    }

    FolderProbe probe(main);
    const qint64 stamp = probe.number(QStringLiteral("PRAGMA user_version"));
    const auto tables = QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table'");
    if (stamp == 0)
        throw FileError(probe.number(tables) == 0 ? Problem::NoTables : Problem::Unstamped, main);
    if (stamp != server::scriptsStamp())
        return FolderState::OtherVersion;

    for (const QString& schema : schemas()) {
        const QString file = schemaFile(folder, schema);
        if (!QFileInfo::exists(file))
            throw FileError(Problem::Missing, file);
        if (probe.schemaTables(schema, file) == 0)
            throw FileError(Problem::NoTables, file);
    }
    const QString name = user.trimmed().toUpper();
    if (!name.isEmpty()
        && (probe.number(QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE name = 'SUITEDB_USER'")) == 0
            || probe.number(QStringLiteral("SELECT COUNT(*) FROM main.SUITEDB_USER WHERE USERNAME = ?"), name) == 0))
        throw FileError(Problem::NoUser, main, name);
    // Last, once every file was read: nothing is written before the folder is known to be usable.
    probe.writeUndone(QStringLiteral("main"), main);
    for (const QString& schema : schemas())
        probe.writeUndone(schema, schemaFile(folder, schema));
    return FolderState::Current;
}

bool isCurrent(const QString& folder) { return folderState(folder) == FolderState::Current; }

} // namespace suitedb
