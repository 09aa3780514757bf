/*
 * Builds a throwaway database in a temporary directory and keeps one open session on it for the
 * test. The constructor goes from folder to database to user to session, each step needing the one
 * before. Inserts, column reads and the host set-up run through that session, while users, scripts
 * and call recording go to suitedb by folder path.
 */
#include "support/DbFixture.h"

#include "suitedb/suitedb.h"

#include "platform/data/Params.h"
#include "platform/data/Query.h"

#include <QDir>

#include <stdexcept>

namespace test {

DbFixture::DbFixture(const QString& user, const QString& password)
{
    suitedb::install();
    if (!dir_.isValid())
        throw std::runtime_error("no temporary directory");
    folder_ = QDir(dir_.path()).filePath(QStringLiteral("db"));
    suitedb::createDatabase(folder_);
    addUser(user, password);
    session_ = openSession(user, password);
}

// The session goes first, while its folder still exists; dir_ removes the directory afterwards.
DbFixture::~DbFixture() { session_.reset(); }

QStringList DbFixture::params(const QString& user, const QString& password) const
{
    return {QStringLiteral("SERVER NAME=") + folder_, QStringLiteral("USER NAME=") + user,
            QStringLiteral("PASSWORD=") + password};
}

std::unique_ptr<platform::data::Session> DbFixture::openSession(const QString& user, const QString& password,
                                                                const QString& name) const
{
    auto s = std::make_unique<platform::data::Session>(name);
    s->setParams(params(user, password));
    s->open();
    return s;
}

void DbFixture::addUser(const QString& user, const QString& password) const
{
    suitedb::addUser(folder_, user, password);
}

// Columns A and B give INSERT INTO T (A, B) VALUES (:V1, :V2), with the values bound as V1 and V2.
// Table and column names enter the statement as they are given.
void DbFixture::insert(const QString& table, const std::vector<std::pair<QString, QVariant>>& values)
{
    QStringList cols, marks;
    platform::data::Params p;
    for (size_t i = 0; i < values.size(); ++i) {
        const QString name = QStringLiteral("V%1").arg(i + 1);
        cols << values[i].first;
        marks << u':' + name;
        p.add(name).setValue(values[i].second);
    }
    session_->execSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      p);
}

void DbFixture::prepareAsHost()
{
    session_->execSql(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
    session_->execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"));
}

QStringList DbFixture::column(const QString& sql)
{
    platform::data::Query q(session_.get());
    q.setSqlText(sql);
    q.open();
    QStringList values;
    // Only field 0 is read, so further columns of the statement are ignored; no rows give an empty
    // list.
    for (; !q.eof(); q.next())
        values << q.field(0)->asString();
    return values;
}

void DbFixture::execScript(const QString& sql) const { suitedb::execScript(folder_, sql); }

void DbFixture::recordCalls() const { suitedb::recordCalls(folder_); }

} // namespace test
