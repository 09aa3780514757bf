#include "HostDatabase.h"

#include "DemoFolderMessages.h"
#include "Statements.h"
#include "suitedb/suitedb.h"

#include <cstdio>
#include <stdexcept>

namespace {

const char* const kApagaSessao = R"(DELETE TORVA.TORVA_SESSION WHERE NAME LIKE '*BDE*%')";
const char* const kInsereSessao =
    R"(INSERT INTO TORVA.TORVA_SESSION (NAME, N_VALUE, C_VALUE) VALUES (:NAME, :N_VALUE, :C_VALUE))";
const char* const kSetNls = R"(BEGIN TORVA.SET_NLS_PARAMETERS; END;)";
const char* const kSetEmpresa = R"(BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:EMPRESA); END;)";

constexpr int kDefaultCompany = 1;

} // namespace

HostDatabase::HostDatabase(const HostOptions& options) : options_(options) {}

void HostDatabase::ensureDemoDatabase()
{
    const QString& folder = options_.databaseFolder;
    suitedb::FolderState state;
    try {
        state = suitedb::folderState(folder, suitedb::demoUser());
    } catch (const suitedb::FileError& e) {
        // Busy, damaged or incomplete: the host stops and deletes nothing.
        throw std::runtime_error(unusableDatabaseMessage(e, folder, options_.defaultDatabase).toStdString());
    }
    switch (state) {
    case suitedb::FolderState::Current: return;
    case suitedb::FolderState::OtherVersion:
        // A database of another version may lack what this one reads. The default demo is made again;
        // a folder the user chose is kept as it is.
        if (!options_.defaultDatabase) {
            std::fprintf(stderr, "%s\n", qPrintable(demoNotice(DemoNotice::OtherVersionKept, folder)));
            return;
        }
        std::fprintf(stderr, "%s\n", qPrintable(demoNotice(DemoNotice::MadeAgain, folder)));
        break;
    case suitedb::FolderState::Empty:
    case suitedb::FolderState::Unfinished: break;
    }
    std::fprintf(stderr, "%s\n", qPrintable(demoNotice(DemoNotice::Creating, folder)));
    try {
        suitedb::makeDemoDatabase(folder);
    } catch (const suitedb::Error& e) {
        // A full disk or a folder that takes no write: the host stops, and what stood there stays.
        throw std::runtime_error(demoNotMadeMessage(e, folder).toStdString());
    }
}

void HostDatabase::open()
{
    QString user;
    QString password;
    if (options_.oracleName.isEmpty()) {
        ensureDemoDatabase();
        session_.setDriverName(QStringLiteral("QSQLITE"));
        user = suitedb::demoUser();
        password = suitedb::demoPassword();
        session_.setParams({QStringLiteral("SERVER NAME=") + options_.databaseFolder});
    } else {
        session_.setDriverName(QStringLiteral("QOCI"));
        user = options_.oracleUser;
        password = qEnvironmentVariable("QUILLORA_DB_PASSWORD");
        session_.setParams({QStringLiteral("SERVER NAME=") + options_.oracleName});
    }
    session_.setParams(session_.params()
                       + QStringList{QStringLiteral("USER NAME=") + user, QStringLiteral("PASSWORD=") + password});
    session_.open();

    // The suite's own session set-up, which the module relies on and does not repeat on this connection.
    session_.execSql(QString::fromLatin1(kSetNls));
    platform::data::Params company;
    company.add(QStringLiteral("EMPRESA")).setAsInteger(kDefaultCompany);
    session_.execSql(QString::fromLatin1(kSetEmpresa), company);

    writeHandOver();
    handle_ = session_.database();
}

void HostDatabase::writeHandOver()
{
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("*BDE*SERVER NAME"), session_.param(QStringLiteral("SERVER NAME"))},
        {QStringLiteral("*BDE*USER NAME"), session_.param(QStringLiteral("USER NAME"))},
        {QStringLiteral("*BDE*PASSWORD"), session_.param(QStringLiteral("PASSWORD"))},
        {QStringLiteral("*BDE*DEFAULT COMPANY"), QString::number(kDefaultCompany)},
        {QStringLiteral("*BDE*LANGUAGE"), QString::number(options_.language)},
    };
    session_.execSql(QString::fromLatin1(kApagaSessao));
    handOverWritten_ = true;
    int order = 0;
    for (const auto& [name, value] : rows) {
        platform::data::Params p;
        p.add(QStringLiteral("NAME")).setAsString(name);
        p.add(QStringLiteral("N_VALUE")).setAsInteger(++order);
        p.add(QStringLiteral("C_VALUE")).setAsString(value);
        session_.execSql(QString::fromLatin1(kInsereSessao), p);
    }
}

void HostDatabase::clearHandOver() noexcept
{
    try {
        // Nothing to take back when the hand-over never began (the failure that stopped it is already told).
        if (handOverWritten_ && session_.isOpen())
            session_.execSql(QString::fromLatin1(kApagaSessao));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillora-host: %s\n", e.what());
    }
}

platform::data::StatementList host::catalogue::HostDatabase()
{
    return {
        {"HostDatabase.clearHandOver", kApagaSessao},
        {"HostDatabase.writeHandOver", kInsereSessao},
        {"HostDatabase.SetNls", kSetNls},
        {"HostDatabase.SetEmpresa", kSetEmpresa},
    };
}
