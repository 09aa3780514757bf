// The plan rules on statements of known shape: the forms that read years of history whole are refused,
// their index-friendly rewrites pass; on a table of years, so is a search that matches most of it with the
// statement's values.
#include "statements/PlanRules.h"
#include "statements/SearchProbe.h"
#include "support/DbFixture.h"

#include "platform/data/DateConv.h"
#include "platform/data/QueryPlan.h"
#include "suitedb/suitedb.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using platform::data::CatalogStatement;
using platform::data::Runs;

// The refusals of all the plans the statement yields, in one list. No probe and no parameter
// values are passed, so a verdict here cannot depend on how many rows a value matches.
QStringList refused(platform::data::Session& session, const CatalogStatement& s)
{
    QStringList out;
    for (const platform::data::StatementPlan& plan : platform::data::queryPlan(session, s.text()))
        out << statements::refusedReads(s, plan);
    return out;
}

// Most cases come as a refused form beside a rewrite, or the same text under another frequency, so
// that a rule grown too strict fails here as surely as one grown too lax.
TEST(PlanRules, RefuseWholeReadsOfLargeTablesWhereHistoryMultipliesThem)
{
    struct Case {
        const char* what;
        const char* sql;
        // Part of the verdict: the LIKE search over all customers passes when run on demand and is
        // refused at every opening.
        Runs runs;
        // Whether at least one refusal is expected; the wording of the refusals is not compared.
        bool refuse;
    };
    // NVL or TRUNC around a column keeps a plain index on it from being searched, while the OR and
    // the date range leave the columns bare. "DATA < :D2 + 1" still takes in the whole last day,
    // whatever its times. A range open towards the past gains rows with each day, one that starts
    // two days ago does not. In the last case C is the small CIDADE outside and the large CLIENTE
    // inside the sub-select, so an alias has to be resolved where it is used.
    const Case cases[] = {
        {"NVL on a join key in a correlated sub-select",
         "SELECT R.SEQUENCIAL_ROMANEIO, (SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO RF"
         " WHERE NVL(RF.SEQUENCIAL_ROMANEIO_MESTRE, RF.SEQUENCIAL_ROMANEIO) = R.SEQUENCIAL_ROMANEIO) N"
         " FROM TORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :S",
         Runs::OnDemand, true},
        {"the same key as an OR of two indexed paths",
         "SELECT R.SEQUENCIAL_ROMANEIO, (SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO RF"
         " WHERE RF.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO"
         " OR (RF.SEQUENCIAL_ROMANEIO_MESTRE IS NULL AND RF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)) N"
         " FROM TORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :S",
         Runs::OnDemand, false},
        {"NVL on a key in an IN sub-select",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO IN"
         " (SELECT R.SEQUENCIAL_ROMANEIO FROM TORVA_VEN.ROMANEIO R"
         " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :S)",
         Runs::OnDemand, true},
        {"a day's manifests by TRUNC: the company alone is searched",
         "SELECT R.SEQUENCIAL_ROMANEIO FROM TORVA_VEN.ROMANEIO R"
         " WHERE R.CODIGO_EMPRESA = :E AND TRUNC(R.DATA) BETWEEN :D1 AND :D2",
         Runs::EveryOpening, true},
        {"a day's manifests by a range of the date",
         "SELECT R.SEQUENCIAL_ROMANEIO FROM TORVA_VEN.ROMANEIO R"
         " WHERE R.CODIGO_EMPRESA = :E AND R.DATA >= :D1 AND R.DATA < :D2 + 1",
         Runs::EveryOpening, false},
        {"the company's orders up to yesterday: history grows at that end",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P"
         " WHERE P.CODIGO_EMPRESA = :E AND P.DATA_EMISSAO < TRUNC(SYSDATE)",
         Runs::EveryOpening, true},
        {"the company's orders of the last days",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P"
         " WHERE P.CODIGO_EMPRESA = :E AND P.DATA_EMISSAO >= TRUNC(SYSDATE) - 2",
         Runs::EveryOpening, false},
        {"a search over all customers, when asked",
         "SELECT C.CODIGO_CLIENTE FROM TORVA_FIN.CLIENTE C WHERE C.NOME LIKE :X", Runs::OnDemand, false},
        {"the same search at every opening", "SELECT C.CODIGO_CLIENTE FROM TORVA_FIN.CLIENTE C WHERE C.NOME LIKE :X",
         Runs::EveryOpening, true},
        {"a join on a column without an index",
         "SELECT R.SEQUENCIAL_ROMANEIO FROM TORVA_VEN.ROMANEIO R JOIN TORVA_VEN.PEDIDO P ON P.OBSERVACAO = R.OBSERVACOES"
         " WHERE R.SEQUENCIAL_ROMANEIO = :S",
         Runs::OnDemand, true},
        {"an alias of a large table elsewhere names a small one here",
         "SELECT F.DATA FROM TORVA_VEN.FERIADO_CIDADE F JOIN TORVA_FIN.CIDADE C ON C.CODIGO = F.ID_CIDADE"
         " WHERE F.ID_CIDADE IN (SELECT C.CODIGO_CIDADE FROM TORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :X)",
         Runs::EveryOpening, false},
    };
    // One fixture serves all the cases: they only ask for plans, so none changes what the next one
    // sees.
    test::DbFixture fx;
    for (const Case& c : cases) {
        const QStringList r = refused(fx.session(), CatalogStatement(c.what, c.sql, c.runs));
        EXPECT_EQ(!r.isEmpty(), c.refuse) << c.what << "\n" << r.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// A company's orders of 400 days, 30 a day: most of them invoiced, one in a hundred waiting for a load,
// none of a sales team.
void anosDePedidos(test::DbFixture& fx, double hoje)
{
    // I / 30 is an integer division: orders 1 to 29 fall on today, 30 to 59 on yesterday, 12000 on
    // the day 400 days back. Every hundredth order is waiting, 120 in all, which leaves 11880
    // invoiced. Each of the 50 customers has 240 orders, and a manifest takes up to 20. The team
    // column is left out of the insert. The cases that use this history count on these
    // proportions, so changing a divisor can turn a verdict.
    fx.execScript(
        QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 12000) "
                       "INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
                       "CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) "
                       "SELECT I, I, 1, %1 - I / 30, 100 + I % 50, CASE WHEN I % 100 = 0 THEN 'A' ELSE 'F' END, 1, "
                       "CASE WHEN I % 100 = 0 THEN NULL ELSE I / 20 END FROM N;")
            .arg(hoje, 0, 'f', 0));
}

} // namespace

// Unlike the test above, the verdict here rests on the values: the same form of search is refused
// or passes by how much of the 12000 orders it matches.
TEST(PlanRules, OnYearsOfHistoryASearchMayNotMatchMostOfTheTableWithTheStatementsValues)
{
    struct Case {
        const char* what;
        const char* sql;
        bool refuse;
    };
    // The invoiced orders of category 1 are 11880 of 12000, customer 120's are 240. Since a year
    // ago there are 10979 orders, since yesterday 59, and writing the day before the column must
    // not hide that difference. For the derived tables the outer conditions have to be traced back
    // to the inner columns, through aliases such as CATEGORIA and CLIENTE: the company alone would
    // match all 12000 and tell the two cases apart no more.
    const Case cases[] = {
        {"the company's invoiced orders of a category",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO = 'F'"
         " AND P.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
         true},
        {"a customer's invoiced orders",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_CLIENTE = :CLIENTE"
         " AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO = 'F'",
         false},
        {"the company's orders waiting for a load",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
         " AND P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL",
         false},
        {"today's orders by their issue day",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
         " AND P.DATA_EMISSAO >= TRUNC(:DATA) AND P.DATA_EMISSAO < TRUNC(:DATA) + 1",
         false},
        {"the orders issued since a day a year ago, the day written first",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE :DESDE_ANO <= P.DATA_EMISSAO"
         " AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         true},
        {"the orders issued since yesterday, the day written first",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE :DESDE_ONTEM <= P.DATA_EMISSAO"
         " AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         false},
        {"a manifest's orders, joined",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.ROMANEIO R JOIN TORVA_VEN.PEDIDO P"
         " ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO",
         false},
        {"the listed orders without a sales team: the team's index keeps no order without one",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.ID_EQUIPE_VENDA IS NULL"
         " AND P.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM TORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 2)",
         false},
        {"the company's invoiced orders of a category, their conditions outside a derived table",
         "SELECT V.SEQUENCIAL_PEDIDO FROM (SELECT P.SEQUENCIAL_PEDIDO, P.SITUACAO, P.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA"
         " FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) V"
         " WHERE V.SITUACAO = 'F' AND V.CATEGORIA = :CATEGORIA",
         true},
        {"a customer's invoiced orders, their conditions outside a derived table",
         "SELECT V.SEQUENCIAL_PEDIDO FROM (SELECT P.SEQUENCIAL_PEDIDO, P.SITUACAO, P.CODIGO_CLIENTE AS CLIENTE"
         " FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) V"
         " WHERE V.CLIENTE = :CLIENTE AND V.SITUACAO = 'F'",
         false},
        {"a search in an OR is not counted alone",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_CLIENTE = :CLIENTE"
         " OR (P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO = 'A')",
         false},
    };
    test::DbFixture fx;
    // Whole days, as the orders are stored: the rows and the date values below are counted from
    // this one number, so the matches stay the same whatever day the test runs.
    const double hoje = std::floor(suitedb::serverNow());
    anosDePedidos(fx, hoje);
    // Keyed by parameter name without the colon. A case that brings in a new parameter needs its
    // value here, since the plan and the probe both work from this one set.
    statements::SearchProbe probe(fx.session(), {{"CODIGO_EMPRESA", 1},
                                                 {"CATEGORIA", 1},
                                                 {"CLIENTE", 120},
                                                 {"DATA", platform::data::fromDays(hoje)},
                                                 {"DESDE_ANO", platform::data::fromDays(hoje - 365)},
                                                 {"DESDE_ONTEM", platform::data::fromDays(hoje - 1)},
                                                 {"ROMANEIO", 300}});
    for (const Case& c : cases) {
        QStringList r;
        for (const auto& plan : platform::data::queryPlan(fx.session(), QString::fromUtf8(c.sql), probe.values()))
            r << statements::refusedReads(CatalogStatement(c.what, c.sql, Runs::OnDemand), plan, &probe);
        EXPECT_EQ(!r.isEmpty(), c.refuse) << c.what << "\n" << r.join(u'\n').toStdString();
    }
}

namespace {

// A company's orders on a week's history or on years of it: the same 60 waiting for a load and 40 on
// today's manifest, the cancelled ones (which never get a manifest) 20 a week.
void pedidosDaHistoria(test::DbFixture& fx, int semanas)
{
    // One week gives 120 orders, 150 weeks give 3100. Orders 1 to 60 wait, 61 to 100 are on
    // manifest 300, and the rest are cancelled with a null manifest, as the CASE has no ELSE. So
    // the waiting ones stay 60 while the cancelled ones beside them go from 20 to 3000. FECHADO is
    // 1 on all of them, so that condition alone filters nothing out.
    fx.execScript(QStringLiteral(
                      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                      "INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                      "SITUACAO, FECHADO, SEQUENCIAL_ROMANEIO) "
                      "SELECT I, I, 1, 100 + I % 50, CASE WHEN I <= 100 THEN 'A' ELSE 'C' END, 1, "
                      "CASE WHEN I > 60 AND I <= 100 THEN 300 END FROM N;")
                      .arg(100 + 20 * semanas));
}

} // namespace

// What is refused is the growth of the entries walked for the same rows kept, not the size of a
// read. Without the state to narrow it, a search for the company's orders without a manifest meets
// 80 on the week and 3060 on the years, and keeps 60 on both.
TEST(PlanRules, ASearchThatWalksMoreIndexEntriesAsTheHistoryGrowsToKeepTheSameIsRefused)
{
    // The index of the company's orders without a manifest by closing and state: the schema's, of the orders
    // not cancelled, refused or excluded; the same of every order; none.
    enum Index { OfTheWaiting, OfEveryOrder, None };
    struct Case {
        const char* what;
        const char* sql;
        // Read with the enum's value as the position, so the order of the three answers must
        // follow the order of Index.
        bool refuse[3]; // by Index
    };
    // An index that merely holds the state is not enough: NOT IN gives no range to search, so the
    // cancelled entries are still walked. A manifest has 40 orders on both histories. The
    // cancelled orders grow from 20 to 3000, but the rows kept grow with them, which is why that
    // case passes under each index.
    const Case cases[] = {
        {"the waiting orders as the day planning writes them",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
         " AND P.SEQUENCIAL_ROMANEIO IS NULL AND NVL(P.SITUACAO, ' ') NOT IN ('C', 'R', 'E') AND P.FECHADO = 1",
         {false, true, true}},
        {"the waiting orders as the add-to-manifest dialog writes them",
         "SELECT PEDIDO.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO PEDIDO WHERE PEDIDO.SEQUENCIAL_ROMANEIO IS NULL"
         " AND PEDIDO.SITUACAO NOT IN ('C', 'R', 'E') AND PEDIDO.FECHADO = 1"
         " AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         {false, true, true}},
        {"a manifest's orders",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
         " AND NVL(P.SITUACAO, ' ') <> 'C'",
         {false, false, false}},
        {"the company's cancelled orders: what it walks, it keeps",
         "SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
         " AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.SITUACAO = 'C'",
         {false, false, false}},
    };
    test::DbFixture semana;
    test::DbFixture anos;
    pedidosDaHistoria(semana, 1);
    pedidosDaHistoria(anos, 150);
    // The same values for both histories, so a difference in the counts comes from the rows alone.
    const platform::data::PlanValues values{{"CODIGO_EMPRESA", 1}, {"ROMANEIO", 300}};
    statements::SearchProbe week(semana.session(), values);
    statements::SearchProbe years(anos.session(), values);
    // The order matters, as the index changes are not undone: the schema's index is used first,
    // then replaced, and the last pass drops the replacement, which was given the same name for
    // that.
    for (const Index index : {OfTheWaiting, OfEveryOrder, None}) {
        // Both databases get the change, so that they differ in their history and not in their
        // indexes.
        for (test::DbFixture* fx : {&semana, &anos}) {
            if (index != OfTheWaiting)
                fx->execScript(QStringLiteral("DROP INDEX TORVA_VEN.IX_PEDIDO_EMPRESA_ROMANEIO_SIT;"));
            // SQLite takes the schema on the index name and wants the table name bare.
            if (index == OfEveryOrder)
                fx->execScript(QStringLiteral("CREATE INDEX TORVA_VEN.IX_PEDIDO_EMPRESA_ROMANEIO_SIT ON PEDIDO "
                                              "(CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, FECHADO, SITUACAO);"));
        }
        for (const Case& c : cases) {
            QStringList r;
            // Planned anew in each pass, since the plan follows the indexes of the moment. The
            // plan comes from the years of history, and both probes are then given that same plan
            // to compare.
            for (const auto& plan : platform::data::queryPlan(anos.session(), QString::fromUtf8(c.sql), values))
                r << statements::growingReads(CatalogStatement(c.what, c.sql, Runs::OnDemand), plan, week, years);
            EXPECT_EQ(!r.isEmpty(), c.refuse[index]) << c.what << " (index " << index << ")\n"
                                                     << r.join(u'\n').toStdString();
        }
    }
}
