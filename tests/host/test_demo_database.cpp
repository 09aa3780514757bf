// The host's start on its default demo database: a database that is only busy is waited for, one that is
// damaged or incomplete, held past the wait, on a full disk or not to be written stops the host with a
// message naming the file, and nothing is deleted or written; only a database the scripts of another version
// made is made again. A first start on a full disk stops the host naming the folder the demo was to be made in.
#include "HostDatabase.h"
#include "platform/i18n/Language.h"
#include "suitedb/server/FolderConnection.h"
#include "suitedb/suitedb.h"
#include "support/FullDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>

namespace {

const char* const kPlaca = "UPDATE TORVA_VEN.ROMANEIO SET PLACA_VEICULO = 'QLR1A23' WHERE SEQUENCIAL_ROMANEIO = 1050;";

class DemoDatabaseStart : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        suitedb::install();
        test::watchDisks();
        made_ = std::make_unique<QTemporaryDir>();
        suitedb::makeDemoDatabase(made_->filePath(QStringLiteral("demo")));
    }
    static void TearDownTestSuite() { made_.reset(); }

    void SetUp() override { prepare(QStringLiteral("demo")); }
    void TearDown() override { platform::i18n::LanguageDispatcher::instance().setLanguage(1); }

    // The demo as a user left it, in the scratch folder's subfolder name: a plate saved on manifest 1050.
    void prepare(const QString& name)
    {
        folder = scratch.filePath(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QDir from(made_->filePath(QStringLiteral("demo")));
        for (const QString& f : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(f), QDir(folder).filePath(f)));
        suitedb::execScript(folder, QString::fromLatin1(kPlaca));
    }

    QString file(const char* name) const { return QDir(folder).filePath(QString::fromLatin1(name)); }

    // The host's database step on the default demo: empty when it opened, else what it reported.
    QString start()
    {
        HostOptions options;
        options.databaseFolder = folder;
        options.defaultDatabase = true;
        HostDatabase database(options);
        try {
            database.open();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QString placa()
    {
        QString out;
        suitedb::server::withFolderConnection(folder, [&](sqlite3* db) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT PLACA_VEICULO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050", -1,
                               &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        });
        return out;
    }

    // Every file of the folder with a digest of its bytes.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> out;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
            QFile in(f.absoluteFilePath());
            if (in.open(QIODevice::ReadOnly))
                out[f.fileName().toStdString()] =
                    QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256).toHex().left(16).toStdString();
        }
        return out;
    }

    // Another connection holds main.db's lock, as a second host saving does (begin: how it takes the lock,
    // EXCLUSIVE or IMMEDIATE), until `release` is set, or for `atMost` (without `release`, for just that long).
    std::thread holdMainDb(std::shared_future<void> release, std::chrono::milliseconds atMost,
                           const char* begin = "BEGIN EXCLUSIVE")
    {
        std::promise<void> locked;
        std::future<void> ready = locked.get_future();
        std::thread holder(
            [path = file("main.db").toUtf8(), release, atMost, begin, locked = std::move(locked)]() mutable {
                sqlite3* db = nullptr;
                sqlite3_open(path.constData(), &db);
                const int rc = sqlite3_exec(db, begin, nullptr, nullptr, nullptr);
                locked.set_value();
                if (rc == SQLITE_OK) {
                    if (release.valid())
                        release.wait_for(atMost);
                    else
                        std::this_thread::sleep_for(atMost);
                    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                }
                sqlite3_close(db);
            });
        ready.wait();
        return holder;
    }

    static inline std::unique_ptr<QTemporaryDir> made_;
    QTemporaryDir scratch;
    QString folder;
};

void overwrite(const QString& path, const QByteArray& bytes, bool truncate)
{
    QFile f(path);
    ASSERT_TRUE(f.open(truncate ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite));
    f.write(bytes);
}

} // namespace

TEST_F(DemoDatabaseStart, AMainFileHeldByAnotherConnectionIsWaitedForAndTheSavedChangeStays)
{
    for (const char* begin : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(begin);
        QElapsedTimer clock;
        clock.start();
        std::thread holder = holdMainDb({}, std::chrono::milliseconds(1500), begin);
        EXPECT_EQ(start().toStdString(), "");
        EXPECT_GE(clock.elapsed(), 1400); // it waited for the lock rather than taking the file as unusable
        holder.join();
        EXPECT_EQ(placa().toStdString(), "QLR1A23");
    }
}

// Held to be read, or only to be written: the host stops alike, having written nothing.
TEST_F(DemoDatabaseStart, AMainFileHeldPastTheSessionsWaitStopsTheHostAndWritesNothing)
{
    for (const char* begin : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(begin);
        // Held until the host has answered, however late it came to its wait.
        std::promise<void> answered;
        std::thread holder = holdMainDb(answered.get_future().share(), std::chrono::minutes(5), begin);
        const auto before = files();
        QElapsedTimer clock;
        clock.start();
        const QString message = start();
        answered.set_value();
        EXPECT_GE(clock.elapsed(), 9900); // as long as a session waits
        holder.join();
        EXPECT_EQ(message.toStdString(),
                  ("O arquivo de banco de dados " + file("main.db")
                   + " está em uso por outro programa e não foi liberado a tempo.\n"
                     "Nada foi apagado. Tente de novo quando o outro programa liberar o arquivo.")
                      .toStdString());
        EXPECT_EQ(files(), before);
        EXPECT_EQ(placa().toStdString(), "QLR1A23");
    }
}

// The disk of the folder is full: the host says so before it writes anything, the file named.
TEST_F(DemoDatabaseStart, AFullDiskStopsTheHostNamingTheFileInTheUsersLanguage)
{
    platform::i18n::LanguageDispatcher::instance().setLanguage(2);
    const auto before = files();
    QString message;
    {
        test::FullDisk full(folder);
        message = start();
    }
    EXPECT_EQ(message.toStdString(), ("El disco del archivo de base de datos " + file("main.db")
                                      + " está lleno.\nNo se borró nada. Libere espacio en el disco e inténtelo de "
                                        "nuevo.")
                                         .toStdString());
    EXPECT_EQ(files(), before);
}

// The first start on a full disk: the demo cannot be made, and the host says so in the user's words.
TEST_F(DemoDatabaseStart, AFullDiskOnTheFirstStartStopsTheHostNamingTheFolderInTheUsersLanguage)
{
    platform::i18n::LanguageDispatcher::instance().setLanguage(2);
    folder = scratch.filePath(QStringLiteral("primeira/demo"));
    QString message;
    {
        test::FullDisk full(scratch.path());
        message = start();
    }
    EXPECT_EQ(message.toStdString(),
              ("No hay espacio en el disco para crear la base de datos de demostración en " + folder
               + ".\nNo se borró nada. Libere espacio en el disco e inténtelo de "
                 "nuevo.")
                  .toStdString());
    EXPECT_FALSE(QFileInfo::exists(file("main.db")));
}

namespace {

// Connections on files under this folder refuse every write, as SQLite refuses it on a file it could open
// only for reading (a refusal that holds for root as well, whom the files' rights do not stop).
std::string g_refusing;

int refuseWrites(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    const char* main = sqlite3_db_filename(db, "main");
    if (!g_refusing.empty() && main && std::string(main).rfind(g_refusing, 0) == 0)
        sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

} // namespace

TEST_F(DemoDatabaseStart, AFileThatTakesNoWriteStopsTheHostNamingItAndWritesNothing)
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(refuseWrites));
    g_refusing = QFileInfo(folder).canonicalFilePath().toStdString() + '/';
    const auto before = files();
    const QString message = start();
    g_refusing.clear();
    EXPECT_EQ(message.toStdString(), ("Não é possível gravar no arquivo de banco de dados " + file("main.db")
                                      + ".\nNada foi apagado. Tente de novo quando tiver permissão de gravação.")
                                         .toStdString());
    EXPECT_EQ(files(), before);
}

// A damaged or incomplete folder: the host stops naming the file and what is wrong, and leaves every file
// as it found it.
TEST_F(DemoDatabaseStart, ADamagedOrIncompleteDatabaseStopsTheHostNamingTheFileAndDeletesNothing)
{
    const QString demo = QStringLiteral("\nNada foi apagado. Para que o banco de demonstração seja criado de "
                                        "novo, mova a pasta %1 para outro lugar.");
    const struct {
        const char* what;
        std::function<void(const QDir&)> damage; // on the folder
        const char* file;
        const char* message; // %1 the file
    } cases[] = {
        {"main.db damaged", [](const QDir& d) { overwrite(d.filePath("main.db"), QByteArray(100, 'x'), false); },
         "main.db", "O arquivo %1 não é um banco de dados legível."},
        {"main.db empty", [](const QDir& d) { overwrite(d.filePath("main.db"), {}, true); }, "main.db",
         "O arquivo de banco de dados %1 está vazio: não contém nenhuma tabela."},
        {"main.db without the demo user",
         [](const QDir& d) {
             suitedb::execScript(d.path(), QStringLiteral("DELETE FROM main.SUITEDB_USER WHERE USERNAME = 'QUILLORA'"));
         },
         "main.db", "O banco de dados %1 está incompleto: falta o usuário QUILLORA."},
        {"main.db gone", [](const QDir& d) { QFile::remove(d.filePath("main.db")); }, "main.db",
         "O arquivo de banco de dados %1 não existe."},
        {"a schema file gone", [](const QDir& d) { QFile::remove(d.filePath("TORVA_VEN.db")); }, "TORVA_VEN.db",
         "O arquivo de banco de dados %1 não existe."},
        {"a schema file damaged",
         [](const QDir& d) { overwrite(d.filePath("TORVA_FIN.db"), QByteArray(100, 'x'), false); }, "TORVA_FIN.db",
         "O arquivo %1 não é um banco de dados legível."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(QString::fromLatin1(c.what).replace(u' ', u'_'));
        c.damage(QDir(folder));
        const auto before = files();
        EXPECT_EQ(start().toStdString(),
                  (QString::fromUtf8(c.message).arg(file(c.file)) + demo.arg(folder)).toStdString());
        EXPECT_EQ(files(), before); // the saved plate with them
    }
}

TEST_F(DemoDatabaseStart, TheMessageIsInTheUsersLanguage)
{
    platform::i18n::LanguageDispatcher::instance().setLanguage(3);
    QFile::remove(file("TORVA_VEN.db"));
    EXPECT_EQ(start().toStdString(), ("The database file " + file("TORVA_VEN.db")
                                      + " does not exist.\nNothing was deleted. To have the demo database made "
                                        "again, move the folder "
                                      + folder + " elsewhere.")
                                         .toStdString());
}

TEST_F(DemoDatabaseStart, OnlyADatabaseOfAnotherVersionIsMadeAgain)
{
    suitedb::execScript(folder, QStringLiteral("PRAGMA main.user_version = 1"));
    EXPECT_EQ(start().toStdString(), "");
    EXPECT_TRUE(suitedb::isCurrent(folder));
    EXPECT_EQ(placa().toStdString(), ""); // a fresh demo
}
