// SQLite's constraint and lock failures reach every connection as the Oracle errors the suite's server
// raises, from the client's own statements and from the stored routines' alike, so the server's translation
// of errors gives the suite's texts.
#include "platform/data/DatabaseError.h"
#include "platform/data/Session.h"
#include "platform/i18n/Language.h"
#include "suitedb/server/Connection.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace platform::data;

namespace {

// The error of a statement on the session, as the layer raises it.
DatabaseError failureOf(Session& s, const QString& sql)
{
    try {
        s.execSql(sql);
    } catch (const DatabaseError& e) {
        return e;
    }
    ADD_FAILURE() << "no error: " << sql.toStdString();
    return DatabaseError(QString());
}

QString shown(Session& s, const DatabaseError& e)
{
    Params p;
    p.add(QStringLiteral("1")).setAsString(e.message());
    return s.selectValue(QStringLiteral("select torva.pkg_erro.mensagem_erro(:1) mensagem from dual"), p).toString();
}

} // namespace

TEST(EngineErrors, ConstraintAndLockFailuresAreTheServersOracleErrors)
{
    suitedb::install();
    suitedb::registerProcedure(QStringLiteral("TORVA.PKG_TESTE_ERROS.GRAVA"),
                               {{QStringLiteral("P_ID")}, {QStringLiteral("P_NOME")}},
                               [](suitedb::Connection& c, suitedb::Args& a) {
                                   c.exec("INSERT INTO TORVA.TESTE_ERRO (ID, NOME) VALUES (?, ?)", {a[0], a[1]});
                               });
    test::DbFixture fx;
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.TESTE_ERRO (ID INTEGER PRIMARY KEY, NOME VARCHAR2(10) NOT NULL, "
                                 "CODIGO INTEGER UNIQUE); INSERT INTO TORVA.TESTE_ERRO VALUES (1, 'UM', 10);"));
    Session& s = fx.session();

    const QString duplicado = QStringLiteral("Registro duplicado! Já existe um registro com esta chave.");
    const QString obrigatorio = QStringLiteral("Campo obrigatório não informado!");
    const struct {
        const char* sql;
        const char* raw;
        const QString& text;
    } cases[] = {
        {"INSERT INTO TORVA.TESTE_ERRO (ID, NOME) VALUES (1, 'DOIS')",
         "ORA-00001: unique constraint (TESTE_ERRO.ID) violated", duplicado},
        {"INSERT INTO TORVA.TESTE_ERRO (ID, NOME, CODIGO) VALUES (2, 'DOIS', 10)",
         "ORA-00001: unique constraint (TESTE_ERRO.CODIGO) violated", duplicado},
        {"UPDATE TORVA.TESTE_ERRO SET NOME = NULL", "ORA-01400: cannot insert NULL into (TESTE_ERRO.NOME)",
         obrigatorio},
        {"BEGIN TORVA.PKG_TESTE_ERROS.GRAVA(1, 'DOIS'); END;", "ORA-00001: unique constraint (TESTE_ERRO.ID) violated",
         duplicado},
        {"BEGIN TORVA.PKG_TESTE_ERROS.GRAVA(3, NULL); END;", "ORA-01400: cannot insert NULL into (TESTE_ERRO.NOME)",
         obrigatorio},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const DatabaseError e = failureOf(s, QString::fromLatin1(c.sql));
        EXPECT_EQ(e.message().toStdString(), c.raw);
        EXPECT_EQ(shown(s, e).toStdString(), c.text.toStdString());
    }

    // Another program holds TORVA's file; the session gives up waiting at once.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(fx.folder()).filePath(QStringLiteral("TORVA.db")).toUtf8().constData(), &other),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(*static_cast<sqlite3* const*>(s.database().driver()->handle().constData()), 1);
    const DatabaseError busy = failureOf(s, QStringLiteral("INSERT INTO TORVA.TESTE_ERRO (ID, NOME) VALUES (5, 'X')"));
    EXPECT_EQ(busy.oraCode(), 54) << busy.message().toStdString();
    EXPECT_EQ(shown(s, busy).toStdString(), "Registro em uso por outro usuário. Tente novamente!");
    sqlite3_close(other);
}

// A database file that is damaged is named in the error, in the user's language, whichever file it is.
TEST(EngineErrors, ADamagedFileOfTheFolderIsNamedInTheUsersLanguage)
{
    suitedb::install();
    for (const char* name : {"main.db", "TORVA_VEN.db"}) {
        SCOPED_TRACE(name);
        test::DbFixture fx;
        const QString file = QDir(fx.folder()).filePath(QString::fromLatin1(name));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(100, 'x'));
        f.close();
        Session s;
        s.setParams(fx.params());
        try {
            s.open();
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message().toStdString(),
                      ("O arquivo " + file + " não é um banco de dados legível.").toStdString());
        }
        EXPECT_FALSE(s.isOpen());
    }
}

// A file that takes no write (here the connection refuses every write, as SQLite refuses one on a file it
// opened only for reading): the statement's error names the file it writes, in the user's language.
TEST(EngineErrors, AWriteRefusedNamesTheFileTheStatementWrites)
{
    suitedb::install();
    test::DbFixture fx;
    fx.execScript(QStringLiteral("CREATE TABLE TORVA_FIN.TESTE_GRAVA (ID INTEGER PRIMARY KEY);"));
    Session& s = fx.session();
    s.execSql(QStringLiteral("PRAGMA query_only = 1"));
    platform::i18n::LanguageDispatcher::instance().setLanguage(platform::i18n::English);
    const DatabaseError e = failureOf(s, QStringLiteral("INSERT INTO TORVA_FIN.TESTE_GRAVA (ID) VALUES (1)"));
    platform::i18n::LanguageDispatcher::instance().setLanguage(platform::i18n::Portuguese);
    EXPECT_EQ(
        e.message().toStdString(),
        ("The database file " + QDir(fx.folder()).filePath(QStringLiteral("TORVA_FIN.db")) + " cannot be written to.")
            .toStdString());
    EXPECT_EQ(shown(s, e), e.message()); // the server's translation leaves it as it is
}
