// Making and filling database folders: <folder>/main.db (the server's own tables) and one file per schema.
#include "suitedb/server/Builtins.h"
#include "suitedb/server/FolderConnection.h"
#include "suitedb/server/FolderFiles.h"
#include "suitedb/server/NumberColumns.h"
#include "suitedb/server/Sequences.h"
#include "suitedb/suitedb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suitedb {

WriteRefused::WriteRefused(bool diskFull, const QString& folder, const std::string& what)
    : Error(what), diskFull_(diskFull), folder_(folder)
{}

namespace {

// The system's refusal (errno) of a write in the folder: a full disk and a folder that takes no write are
// told apart, as the user mends them.
[[noreturn]] void refused(int error, const QString& folder, const QString& what)
{
    const std::string text = ("suitedb: " + what + ": ").toStdString() + std::strerror(error);
    switch (error) {
    case ENOSPC:
    case EDQUOT: throw WriteRefused(true, folder, text);
    case EACCES:
    case EPERM:
    case EROFS: throw WriteRefused(false, folder, text);
    default: throw Error(text);
    }
}

// The folder, with those missing above it; a refusal names the folder that would not hold the next one.
void makeFolder(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(folder).isDir())
        return;
    const QString above = QFileInfo(folder).absolutePath();
    if (above != folder)
        makeFolder(above);
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST) {
        // Saved at once, because building the message strings may change errno before refused
        // reads it.
        const int error = errno;
        refused(error, above, "cannot create " + folder);
    }
}

// An empty database file that only its owner may read (SQLite gives its journals the same rights).
void ownerOnlyFile(const QString& path)
{
    // The mode given to open counts only for a new file and is cut by the umask, so fchmod sets
    // 0600 in either case. Without O_TRUNC an existing file keeps its contents.
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        refused(error, QFileInfo(path).absolutePath(), "cannot create " + path);
    }
    ::close(fd);
}

// A raw connection on a folder with every present schema file attached.
class FolderConnection {
public:
    // Opens main.db and attaches the schema files under their schema names, so that one
    // connection, and one transaction, reaches all of them. With create the files are made first;
    // without it main.db must exist, and an absent schema file is skipped, leaving that schema
    // unattached.
    explicit FolderConnection(const QString& folder, bool create = false) : folder_(folder)
    {
        install();
        const QString main = QDir(folder).filePath(QStringLiteral("main.db"));
        if (!create && !QFileInfo::exists(main))
            throw Error(("suitedb: no database in " + folder).toStdString());
        // Made here before SQLite opens them, so that they have owner-only rights from the start;
        // SQLite takes an empty file as an empty database.
        if (create) {
            ownerOnlyFile(main);
            for (const QString& schema : schemas())
                ownerOnlyFile(QDir(folder).filePath(schema + QStringLiteral(".db")));
        }
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(main.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK)
            fail("open " + main);
        sqlite3_busy_timeout(db_, server::kBusyTimeoutMs);
        // The rollback journal: a transaction over several files commits in all of them or in none.
        exec("PRAGMA journal_mode=DELETE");
        // Overwrites deleted content with zeros. It must come before the ATTACH statements,
        // because an attached database takes the setting main has at that moment.
        exec("PRAGMA secure_delete=ON");
        for (const QString& schema : schemas()) {
            const QString file = QDir(folder).filePath(schema + QStringLiteral(".db"));
            if (!create && !QFileInfo::exists(file))
                continue;
            // Quotes in the path are doubled for the SQL literal. Both values go into one arg
            // call, so a %2 within the path is not taken for the schema's place.
            exec(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                     .arg(QString(file).replace(QLatin1Char('\''), QLatin1String("''")), schema));
            exec(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema));
        }
    }
    // Closing rolls back an open transaction, so a script that throws between BEGIN and COMMIT
    // leaves none of its changes; close_v2 also takes a null handle.
    ~FolderConnection() { sqlite3_close_v2(db_); }
    FolderConnection(const FolderConnection&) = delete;
    FolderConnection& operator=(const FolderConnection&) = delete;

    sqlite3* db() const { return db_; }

    void exec(const QString& sql, const QString& what = {})
    {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string message = "suitedb: " + (what.isEmpty() ? sql.left(200) : what).toStdString() + ": "
                                        + (err ? err : sqlite3_errmsg(db_));
            sqlite3_free(err);
            failWith(message);
        }
    }

    [[noreturn]] void fail(const QString& what)
    {
        failWith(("suitedb: " + what + ": " + QString::fromUtf8(sqlite3_errmsg(db_))).toStdString());
    }

private:
    // A full disk and a file or folder that takes no write are told apart from the rest.
    [[noreturn]] void failWith(const std::string& message)
    {
        // The low byte of an extended code is its primary code: SQLITE_READONLY_DIRECTORY, 1544,
        // gives 1544 & 0xff = 8, SQLITE_READONLY.
        switch (sqlite3_extended_errcode(db_) & 0xff) {
        case SQLITE_FULL: throw WriteRefused(true, folder_, message);
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM: throw WriteRefused(false, folder_, message);
        default: throw Error(message);
        }
    }

    QString folder_;
    sqlite3* db_ = nullptr;
};

void runFile(FolderConnection& c, const QString& path)
{
    c.exec(server::readResource(path), QFileInfo(path).fileName());
}

} // namespace

namespace server {

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(("suitedb: missing " + path).toStdString());
    return QString::fromUtf8(f.readAll());
}

// cleanPath drops a trailing slash, so /data/demo/ gives /data/demo.making, a sibling of the
// folder and not an entry inside it.
QString makingFolder(const QString& folder) { return QDir::cleanPath(folder) + QStringLiteral(".making"); }

// Hashes the names and texts of the schema and demo scripts, plus numberColumnsVersion, to a
// positive 31-bit number that fits SQLite's user_version. The sorted listing keeps the result the
// same from run to run, and a changed, added, removed or renamed script gives another stamp, short
// of a collision.
int scriptsStamp()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& dir : {QStringLiteral(":/suitedb/schema"), QStringLiteral(":/suitedb/demo")}) {
        const QDir d(dir);
        for (const QString& name : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            hash.addData(name.toUtf8());
            hash.addData(readResource(d.filePath(name)).toUtf8());
        }
    }
    hash.addData(numberColumnsVersion());
    const QByteArray digest = hash.result();
    // The first four bytes, high byte first, without the sign bit: 9a 00 00 01 becomes 0x1a000001.
    // The quint8 casts keep a byte above 7f from being sign-extended.
    const int stamp = int((quint32(quint8(digest[0])) << 24 | quint32(quint8(digest[1])) << 16
                           | quint32(quint8(digest[2])) << 8 | quint32(quint8(digest[3])))
                          & 0x7fffffffu);
    return stamp == 0 ? 1 : stamp; // 0 is a file no script stamped
}

} // namespace server

const QStringList& schemas()
{
    // The names serve as file names, ATTACH names and script names, and their order is the order
    // of attaching and of running the scripts. Ten entries fill SQLite's default limit on attached
    // databases, so one more needs a library built with a higher limit.
    static const QStringList list{QStringLiteral("TORVA"),     QStringLiteral("TORVA_VEN"), QStringLiteral("TORVA_FIN"),
                                  QStringLiteral("TORVA_FIS"), QStringLiteral("TORVA_MAT"), QStringLiteral("TORVA_PCP"),
                                  QStringLiteral("TORVA_PEC"), QStringLiteral("TORVA_FRO"), QStringLiteral("TORVA_NFE"),
                                  QStringLiteral("TORVA_RH")};
    return list;
}

// Runs the scripts and holdNumberColumns in one transaction over all the files. A failure throws
// and rolls the contents back, but the folder and its empty files remain, so another call on the
// same folder is refused until removeDatabase has cleared it.
void createDatabase(const QString& folder)
{
    makeFolder(folder);
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("main.db"))))
        throw Error(("suitedb: a database already exists in " + folder).toStdString());
    FolderConnection c(folder, true);
    c.exec(QStringLiteral("BEGIN"));
    runFile(c, QStringLiteral(":/suitedb/schema/main.sql"));
    QStringList done{QStringLiteral("main.sql")};
    for (const QString& schema : schemas()) {
        const QString file = QStringLiteral(":/suitedb/schema/%1.sql").arg(schema);
        if (QFileInfo::exists(file))
            runFile(c, file);
        done << schema + QStringLiteral(".sql");
    }
    // Then each subsystem's own additions (e.g. "TORVA_VEN-romaneio.sql"), in name order, so that
    // every subsystem keeps its tables in a file of its own.
    const QDir dir(QStringLiteral(":/suitedb/schema"));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (!done.contains(name))
            runFile(c, dir.filePath(name));
    for (const QString& schema : schemas())
        server::holdNumberColumns(c.db(), schema);
    c.exec(QStringLiteral("COMMIT"));
    // Written after the commit, so a creation that stopped earlier still has user_version 0, which
    // scriptsStamp never returns.
    c.exec(QStringLiteral("PRAGMA main.user_version = %1").arg(server::scriptsStamp()));
}

void makeDemoDatabase(const QString& folder)
{
    // Made whole beside the folder, then moved in with main.db last: a folder whose main.db carries the
    // current stamp is complete, whenever the process was stopped.
    const QString aside = server::makingFolder(folder);
    QDir(aside).removeRecursively(); // what a stopped start left
    makeFolder(aside);
    if (::chmod(QFile::encodeName(aside).constData(), 0700) != 0) {
        const int error = errno;
        refused(error, aside, "cannot create " + aside);
    }
    createDatabase(aside);
    loadDemoData(aside);
    makeFolder(folder);
    // Takes away the old main.db and also old journals, which SQLite could otherwise roll back
    // into the new files of the same names.
    removeDatabase(folder);
    QStringList files;
    for (const QString& schema : schemas())
        files << schema + QStringLiteral(".db");
    files << QStringLiteral("main.db");
    for (const QString& f : files) {
        const QString from = QDir(aside).filePath(f);
        if (!QFileInfo::exists(from))
            continue;
        // rename(2) replaces a file a stopped move left there.
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(QDir(folder).filePath(f)).constData())
            != 0) {
            const int error = errno;
            refused(error, folder, "cannot move " + from + " to " + folder);
        }
    }
    QDir(aside).removeRecursively();
}

void removeDatabase(const QString& folder)
{
    QDir dir(folder);
    QStringList files;
    // main comes first, so a removal stopped halfway does not leave main.db beside missing schema
    // files. Twelve base names with four suffixes make 48 files to try, and one that is not there
    // is passed over.
    for (const QString& base : QStringList{QStringLiteral("main"), QStringLiteral("main-sequences")} + schemas())
        for (const char* suffix : {".db", ".db-wal", ".db-shm", ".db-journal"})
            files << base + QLatin1String(suffix);
    server::forgetReservedBlocks(folder);
    for (const QString& f : files)
        if (::unlink(QFile::encodeName(dir.filePath(f)).constData()) != 0 && errno != ENOENT) {
            const int error = errno;
            refused(error, folder, "cannot remove " + dir.filePath(f));
        }
}

void forgetReservedNumbers() { server::forgetReservedBlocks(); }

QString demoUser() { return QStringLiteral("QUILLORA"); }

QString demoPassword() { return qEnvironmentVariable("SUITEDB_DEMO_PASSWORD", QStringLiteral("quillora")); }

void loadDemoData(const QString& folder)
{
    {
        FolderConnection c(folder);
        c.exec(QStringLiteral("BEGIN"));
        QDir demo(QStringLiteral(":/suitedb/demo"));
        for (const QString& name : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            runFile(c, demo.filePath(name));
        c.exec(QStringLiteral("COMMIT"));
    }
    addUser(folder, demoUser(), demoPassword());
    // A second demo user, who may release prices outside the authority bands.
    addUser(folder, QStringLiteral("GERENTE"), demoPassword());
    // An order-entry clerk who sees only his own orders.
    addUser(folder, QStringLiteral("VENDEDOR"), demoPassword());
}

// Adds a user, or gives an existing one a new salt and hash while leaving the USER_ID as it was.
// Names are trimmed and upper-cased, so " ana " and "ANA" are the same user. A new ID is the
// highest plus one; in an empty table NVL gives 100, so the first is 101.
void addUser(const QString& folder, const QString& userIn, const QString& password)
{
    const QString user = userIn.trimmed().toUpper();
    if (user.isEmpty())
        throw Error("suitedb: a user needs a name");
    QByteArray salt(16, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 bytes are 4 words. The salt's length must stay a multiple
    // of 4, or its last bytes would be left uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray hash = server::passwordHash(salt, password);

    FolderConnection c(folder);
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "INSERT INTO SUITEDB_USER (USERNAME, USER_ID, SALT, PASSWORD_HASH) "
        "VALUES (?1, (SELECT NVL(MAX(USER_ID), 100) + 1 FROM SUITEDB_USER), ?2, ?3) "
        "ON CONFLICT (USERNAME) DO UPDATE SET SALT = excluded.SALT, PASSWORD_HASH = excluded.PASSWORD_HASH";
    if (sqlite3_prepare_v2(c.db(), sql, -1, &stmt, nullptr) != SQLITE_OK)
        c.fail(QStringLiteral("add user"));
    const QByteArray u = user.toUtf8();
    sqlite3_bind_text(stmt, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 2, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 3, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        c.fail(QStringLiteral("add user"));
}

// Writes all three flags together, so a caller who wants to change one must pass the other two as
// well. The user name is folded as in addUser, but the screen keeps its case.
void setRights(const QString& folder, const QString& user, const QString& screen, bool noInsert, bool noUpdate,
               bool noDelete)
{
    FolderConnection c(folder);
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "INSERT OR REPLACE INTO SUITEDB_RIGHT (USERNAME, SCREEN, NO_INSERT, NO_UPDATE, NO_DELETE) "
                      "VALUES (?, ?, ?, ?, ?)";
    if (sqlite3_prepare_v2(c.db(), sql, -1, &stmt, nullptr) != SQLITE_OK)
        c.fail(QStringLiteral("set rights"));
    const QByteArray u = user.trimmed().toUpper().toUtf8();
    const QByteArray s = screen.trimmed().toUtf8();
    sqlite3_bind_text(stmt, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 3, noInsert ? 1 : 0);
    sqlite3_bind_int(stmt, 4, noUpdate ? 1 : 0);
    sqlite3_bind_int(stmt, 5, noDelete ? 1 : 0);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        c.fail(QStringLiteral("set rights"));
}

// Opens no transaction of its own: unless the script has BEGIN, each statement commits by itself,
// and those before a failing one stay.
void execScript(const QString& folder, const QString& sql)
{
    FolderConnection c(folder);
    c.exec(sql);
}

// Gives each table of the linked schemas an empty double in main, named SCHEMA.TABLE@LINK in upper
// case: a table CLIENTE of TORVA under the link filial becomes TORVA.CLIENTE@FILIAL. Calling it
// again drops and remakes those tables, and their rows are lost.
void addDatabaseLink(const QString& folder, const QString& link, const QStringList& linkedSchemas)
{
    FolderConnection c(folder);
    for (const QString& schema : linkedSchemas) {
        // The list is read in full and the statement finalized before tables are made, as SQLite
        // refuses DROP TABLE while a SELECT on the connection is still running.
        std::vector<std::pair<QString, QString>> tables;
        sqlite3_stmt* st = nullptr;
        const QByteArray sql =
            QStringLiteral("SELECT name, sql FROM \"%1\".sqlite_master WHERE type = 'table'").arg(schema).toUtf8();
        if (sqlite3_prepare_v2(c.db(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            throw Error(("suitedb: no schema " + schema).toStdString());
        while (sqlite3_step(st) == SQLITE_ROW)
            tables.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        sqlite3_finalize(st);
        for (const auto& [table, ddl] : tables) {
            const QString name =
                schema.toUpper() + QLatin1Char('.') + table.toUpper() + QLatin1Char('@') + link.toUpper();
            // The columns as the unit's table declares them, so that its dates read as dates.
            c.exec(QStringLiteral("DROP TABLE IF EXISTS main.\"%1\"").arg(name));
            // All from the first parenthesis on is kept: CREATE TABLE T (D DATE) gives (D DATE)
            // behind the new name.
            c.exec(QStringLiteral("CREATE TABLE main.\"%1\" ").arg(name) + ddl.mid(ddl.indexOf(QLatin1Char('('))));
        }
    }
}

namespace server {

// The handle is valid only while body runs; the connection closes on return or when body throws.
void withFolderConnection(const QString& folder, const std::function<void(sqlite3*)>& body)
{
    FolderConnection c(folder);
    body(c.db());
}

} // namespace server

} // namespace suitedb
