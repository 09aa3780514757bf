#pragma once
// A fresh suite database for one test: a database folder in a temporary directory, a user, a session on it,
// and the rows the test needs in a few lines:
//     test::DbFixture fx;
//     fx.insert("TORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 1}, {"SITUACAO", "A"}});
//     platform::data::Query q(&fx.session());
#include "platform/data/Session.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace test {

class DbFixture {
public:
    static QString defaultUser() { return QStringLiteral("TESTE"); }
    static QString defaultPassword() { return QStringLiteral("teste123"); }

    // Creates the database and the user, and opens session() as that user.
    explicit DbFixture(const QString& user = defaultUser(), const QString& password = defaultPassword());
    ~DbFixture();

    const QString& folder() const { return folder_; }
    platform::data::Session& session() { return *session_; }

    // The connection parameters of a session on this database.
    QStringList params(const QString& user = defaultUser(), const QString& password = defaultPassword()) const;
    // A further session of its own (opened) as that user.
    std::unique_ptr<platform::data::Session> openSession(const QString& user = defaultUser(),
                                                         const QString& password = defaultPassword(),
                                                         const QString& name = QStringLiteral("Data_Base")) const;
    void addUser(const QString& user, const QString& password) const;

    // session() as the host hands its connection over: the national-language parameters set, company 1.
    void prepareAsHost();
    // One row, through session() (Oracle SQL, values bound), committed unless a transaction is open.
    void insert(const QString& table, const std::vector<std::pair<QString, QVariant>>& values);
    // The first column of every row of a statement on session(), as text.
    QStringList column(const QString& sql);
    // A script in SQLite syntax on the folder (schema-qualified names).
    void execScript(const QString& sql) const;
    // The stand-ins' calls on this database kept from now on, in main.SUITEDB_CALL_LOG (suitedb::recordCalls).
    void recordCalls() const;

private:
    QTemporaryDir dir_;
    QString folder_;
    std::unique_ptr<platform::data::Session> session_;
};

} // namespace test
