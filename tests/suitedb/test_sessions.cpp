// What each session keeps to itself, logging on, and the stored-routine stand-ins.
#include "RewritingSqliteConnection.h"

#include "suitedb/server/Connection.h"
#include "suitedb/suitedb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using suitedbtest::DemoFolder;
using suitedbtest::RewritingSqliteConnection;

namespace {

// GoogleTest builds a new fixture object for each test, so each one has its own folder member.
// Sessions opened within a test share that folder's database, which is what lets the tests tell
// private state from shared state.
class Sessions : public ::testing::Test {
protected:
    // Asks for call recording before a session is opened, since calls() reads what the routines
    // leave in the log table.
    void SetUp() override { suitedb::recordCalls(folder.path); }
    // The name is given in small letters, yet SELECT USER is expected to return TESTE.
    RewritingSqliteConnection connect(const char* user = "teste", const char* password = "segredo")
    {
        return RewritingSqliteConnection(folder.path, QString::fromUtf8(user), QString::fromUtf8(password));
    }
    // Ordering by ID gives the routines in the order they were logged. A failed query yields an
    // empty list, which shows up as a mismatch in the caller's comparison.
    QStringList calls(RewritingSqliteConnection& c)
    {
        QStringList out;
        QSqlQuery q(c.db());
        q.exec(QStringLiteral("SELECT ROUTINE FROM main.SUITEDB_CALL_LOG ORDER BY ID"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Connections are locals of the test bodies, so they are closed before this member is
    // destroyed.
    DemoFolder folder;
};

TEST_F(Sessions, LogOnChecksTheSaltedHash)
{
    // A wrong password, an unknown user and an empty password must all give the same message. The
    // first element names std::pair so that the type of the list can be deduced; the bare braces
    // after it convert to that type.
    for (const auto& [user, password] : {std::pair{"teste", "errada"}, {"ninguem", "segredo"}, {"teste", ""}}) {
        try {
            connect(user, password);
            ADD_FAILURE() << user << " logged on with " << password;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
        }
    }
    auto demo = RewritingSqliteConnection(folder.path, suitedb::demoUser(), suitedb::demoPassword());
    EXPECT_EQ(demo.value(QStringLiteral("SELECT USER FROM DUAL")).toString(), QStringLiteral("QUILLORA"));
    QSqlQuery q(demo.db());
    // The column is searched both as stored and cast to text, so the plain password would be found
    // even if the value were kept as a blob.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM main.SUITEDB_USER WHERE PASSWORD_HASH LIKE '%segredo%' "
                                      "OR CAST(PASSWORD_HASH AS TEXT) LIKE '%segredo%'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// Both sessions work on the same folder under different users, so whatever a sets and b does not
// see is held per session.
TEST_F(Sessions, WorkTablesUserAndCompanyArePrivateToEachSession)
{
    auto a = connect();
    auto b = RewritingSqliteConnection(folder.path, suitedb::demoUser(), suitedb::demoPassword());
    // The number is bound as text with a decimal comma and has to be stored as 12.5, which the sum
    // below reads back.
    a.exec(QStringLiteral("INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )"),
           {{QStringLiteral("CHAVE"), 0}, {QStringLiteral("DADOS"), QStringLiteral("12,5")}});
    // This row leaves NUMERO null and the first leaves DATA null. SUM and MAX skip nulls, so each
    // query sees just the one value, here day-first text that must read back as a real date.
    a.exec(QStringLiteral("INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , DATA )VALUES ( :CHAVE , :DADOS )"),
           {{QStringLiteral("CHAVE"), 0}, {QStringLiteral("DADOS"), QStringLiteral("17/12/2026")}});
    EXPECT_EQ(a.value(QStringLiteral("select sum(numero) from torva.clausula_in where chave = 0")).toDouble(), 12.5);
    EXPECT_EQ(a.value(QStringLiteral("select to_char(max(data), 'YYYY-MM-DD') from torva.clausula_in where chave = 0"))
                  .toString(),
              QStringLiteral("2026-12-17"));
    EXPECT_EQ(b.value(QStringLiteral("select count(*) from torva.clausula_in")).toInt(), 0);

    EXPECT_EQ(a.value(QStringLiteral("SELECT USER FROM DUAL")).toString(), QStringLiteral("TESTE"));
    EXPECT_EQ(b.value(QStringLiteral("SELECT USER FROM DUAL")).toString(), QStringLiteral("QUILLORA"));

    a.execBlock(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
    a.execBlock(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(2); END;"));
    // The company set by a stays with a: it reads 2, while b, which never set one, gets null
    // rather than zero.
    EXPECT_EQ(a.value(QStringLiteral("select TORVA.PKG_TORVA.Get_Empresa EMPRESA from dual")).toInt(), 2);
    EXPECT_TRUE(b.value(QStringLiteral("select TORVA.PKG_TORVA.Get_Empresa EMPRESA from dual")).isNull());
    // The function is called without parentheses inside a WHERE clause and must still use the
    // company of the calling session, so the row for company 2 is found.
    EXPECT_EQ(
        a.value(QStringLiteral(
                    "SELECT RAZAO_SOCIAL FROM TORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = TORVA.PKG_TORVA.GET_EMPRESA"))
            .toString(),
        QStringLiteral("Quillora Distribuidora de Carnes S.A."));
}

TEST_F(Sessions, RightsPerUserAndScreen)
{
    // The three flags are denials, in the order insert, update, delete. With false, true, true
    // this user may insert on the screen but not update or delete, which reads back as 011.
    suitedb::setRights(folder.path, QStringLiteral("teste"), QStringLiteral("TF_Romaneio"), false, true, true);
    auto c = connect();
    const QString rights =
        QStringLiteral("SELECT NVL(torva.pkg_torva.get_NO_INSERT,0) || NVL(torva.pkg_torva.get_NO_UPDATE,0) || "
                       "NVL(torva.pkg_torva.get_NO_DELETE,0) from DUAL");
    // No screen has been named yet, so no denial applies and each digit is 0.
    EXPECT_EQ(c.value(rights).toString(), QStringLiteral("000"));
    // Run for its effect on the session, with the result ignored; the rights read afterwards are
    // those of this screen.
    c.value(QStringLiteral("SELECT ORA_SET_SCREEN('TF_Romaneio') FROM DUAL"));
    EXPECT_EQ(c.value(rights).toString(), QStringLiteral("011"));
    // The same screen under another user shows that the denials go by user as well as by screen.
    auto other = RewritingSqliteConnection(folder.path, suitedb::demoUser(), suitedb::demoPassword());
    other.value(QStringLiteral("SELECT ORA_SET_SCREEN('TF_Romaneio') FROM DUAL"));
    EXPECT_EQ(other.value(rights).toString(), QStringLiteral("000"));
}

TEST_F(Sessions, ApplicationErrorOfAStandInAndItsUserText)
{
    auto c = connect();
    // A manifest of its own: the demo data has manifests and orders too.
    c.exec(QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) "
                          "SELECT 990010, 990001, 1 FROM DUAL UNION ALL SELECT 990011, 990001, 2 FROM DUAL "
                          "UNION ALL SELECT 990012, 990001, 3 FROM DUAL"));
    // The orders start as 990010, 990011, 990012. Moving 990010 back one place gives 990011,
    // 990010, 990012, and moving 990012 forward one then gives 990011, 990012, 990010, the
    // sequence checked below.
    c.execBlock(QStringLiteral("BEGIN\nTORVA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO(990001, 990010);\nEND;"));
    c.execBlock(QStringLiteral("BEGIN TORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO(990001, 990012); END;"));
    EXPECT_EQ(
        c.value(QStringLiteral("SELECT LISTAGG_ORDER FROM (SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO) LISTAGG_ORDER FROM "
                               "(SELECT SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 990001 "
                               "ORDER BY ORDEM_CARREGAMENTO))"))
            .toString(),
        QStringLiteral("990011,990012,990010"));

    QString error;
    try {
        c.execBlock(QStringLiteral("BEGIN TORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO(1, 99); END;"));
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Only the start is compared, as more text may follow the application's message. The whole
    // text is then passed on to mensagem_erro, which must reduce it to the sentence meant for the
    // user.
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-20001: Pedido sem ordem de carregamento neste romaneio!")))
        << error.toStdString();
    EXPECT_EQ(c.value(QStringLiteral("select torva.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                      {{QStringLiteral("1"), error}})
                  .toString(),
              QStringLiteral("Pedido sem ordem de carregamento neste romaneio!"));
    // An ORA-20001 text loses its code and the stack lines after it, a duplicate key gets a fixed
    // sentence, and an error with neither treatment comes back unchanged.
    const struct {
        const char* raw;
        const char* shown;
    } texts[] = {
        {"ORA-20001: Cliente bloqueado\nORA-06512: at \"TORVA_VEN.PKG_PEDIDO\", line 10", "Cliente bloqueado"},
        {"ORA-00001: unique constraint (TORVA_VEN.PK_PEDIDO) violated",
         "Registro duplicado! Já existe um registro com esta chave."},
        {"ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(c.value(QStringLiteral("select torva.pkg_erro.mensagem_erro(:1) from dual"),
                          {{QStringLiteral("1"), QString::fromUtf8(t.raw)}})
                      .toString()
                      .toStdString(),
                  t.shown);
    // Three procedure calls were made but two are listed: the one that raised the error leaves no
    // entry, and neither do the calls to mensagem_erro.
    EXPECT_EQ(calls(c), (QStringList{QStringLiteral("TORVA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO"),
                                     QStringLiteral("TORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO")}));
}

TEST_F(Sessions, AccountingInconsistenciesOfTheSession)
{
    auto c = connect();
    QSqlQuery q(c.db());
    // Temp tables belong to one connection, so the pending row has to be written through the
    // session's own handle for the routine below to find it.
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO temp.SUITEDB__INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DESCRICAO_ERRO) "
                              "VALUES (1, 'Conta contábil não informada')")));
    c.execBlock(QStringLiteral("BEGIN  TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    EXPECT_EQ(c.value(QStringLiteral("SELECT DESCRICAO_ERRO FROM TORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")).toString(),
              QStringLiteral("Conta contábil não informada"));
    // One block with two effects: the routine call and the DELETE together must leave both the
    // stored table and the session's pending table empty.
    c.execBlock(QStringLiteral("BEGIN  TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                               "  DELETE TORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_EQ(c.value(QStringLiteral("SELECT COUNT(*) FROM TORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt(), 0);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM temp.SUITEDB__INCONSISTENCIA_PENDENTE")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(Sessions, OrderFunctionsInsideSql)
{
    auto c = connect();
    // The rows are added from outside the session after it was opened, and its functions must
    // still see them.
    suitedb::execScript(
        folder.path,
        QStringLiteral(
            "INSERT INTO TORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO) VALUES (7, 'Truck baú');"
            "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, QUANTIDADE_PESO, "
            "QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES (1, 5, 2, 20.5, 1, 10), (2, 5, 3, NULL, 0, 4);"));
    EXPECT_EQ(c.value(QStringLiteral("SELECT TORVA_FRO.DESCRICAO_EQUIPAMENTO(7) FROM DUAL")).toString(),
              QStringLiteral("Truck baú"));
    // The second item has no weight and is skipped, leaving 20.5. Order 6 has no items, so its
    // weight is null and not zero.
    EXPECT_EQ(c.value(QStringLiteral("SELECT TORVA_VEN.CALCULA_PESO_ITENS_PEDIDO(5) FROM DUAL")).toDouble(), 20.5);
    EXPECT_TRUE(c.value(QStringLiteral("SELECT TORVA_VEN.CALCULA_PESO_ITENS_PEDIDO(6) FROM DUAL")).isNull());
    // The full value is 2 * 10 + 3 * 4 = 32; the value to invoice uses QUANTIDADE_FATURAR instead,
    // 1 * 10 + 0 * 4 = 10.
    EXPECT_EQ(c.value(QStringLiteral(
                          "SELECT TORVA_VEN.VALOR_PEDIDO(5) || '/' || TORVA_VEN.VALOR_PEDIDO_FATURAR(5) FROM DUAL"))
                  .toString(),
              QStringLiteral("32/10"));
}

TEST_F(Sessions, CallWithNamedArgumentsAndOutValues)
{
    // A parameter declared without a mode, as P_VALOR is, acts as input; the other two come back
    // in the JSON result.
    suitedb::registerProcedure(QStringLiteral("TESTE.PKG_TESTE.DOBRA"),
                               {{QStringLiteral("P_VALOR")},
                                {QStringLiteral("P_TOTAL"), suitedb::Mode::InOut},
                                {QStringLiteral("P_TEXTO"), suitedb::Mode::Out}},
                               [](suitedb::Connection& c, suitedb::Args& a) {
                                   // Arguments are indexed by declared position, whatever their
                                   // order in the JSON. An InOut one arrives holding the caller's
                                   // value, so the total is 4 * 2 + 1 = 9.
                                   a[1] = a[0].toDouble() * 2 + a[1].toDouble();
                                   a[2] = c.user;
                               });
    auto c = connect();
    // Routine and argument names match in any letter case, while the result uses the names as
    // registered.
    const auto out =
        nlohmann::json::parse(c.value(QStringLiteral("SELECT ORA_CALL('teste.pkg_teste.dobra', :J)"),
                                      {{QStringLiteral("J"), QStringLiteral(R"({"p_valor": 4, "P_TOTAL": 1})")}})
                                  .toString()
                                  .toStdString());
    EXPECT_EQ(out.at("P_TOTAL").get<double>(), 9.0);
    EXPECT_EQ(out.at("P_TEXTO").get<std::string>(), "TESTE");
    // An argument name that was not declared is an error and is not ignored; the next check covers
    // a routine that was never registered.
    EXPECT_NE(c.error(QStringLiteral("SELECT ORA_CALL('TESTE.PKG_TESTE.DOBRA', '{\"P_OUTRO\": 1}')"))
                  .indexOf(QLatin1String("PLS-00306")),
              -1);
    EXPECT_NE(c.error(QStringLiteral("SELECT ORA_CALL('TESTE.NAO_EXISTE', '{}')")).indexOf(QLatin1String("PLS-00201")),
              -1);
}

} // namespace
