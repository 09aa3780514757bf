// The plan rules on statements of known shape: the forms that read years of history whole are refused,
// their index-friendly rewrites pass.
#include "statements/PlanRules.h"
#include "support/DbFixture.h"

#include "platform/data/QueryPlan.h"

#include <gtest/gtest.h>

namespace {

using platform::data::CatalogStatement;
using platform::data::Runs;

QStringList refused(platform::data::Session& session, const CatalogStatement& s)
{
    QStringList out;
    for (const platform::data::StatementPlan& plan : platform::data::queryPlan(session, s.text()))
        out << statements::refusedReads(s, plan);
    return out;
}

TEST(PlanRules, RefuseWholeReadsOfLargeTablesWhereHistoryMultipliesThem)
{
    struct Case {
        const char* what;
        const char* sql;
        Runs runs;
        bool refuse;
    };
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
        {"a search over all customers, when asked", "SELECT C.CODIGO_CLIENTE FROM TORVA_FIN.CLIENTE C WHERE C.NOME LIKE :X",
         Runs::OnDemand, false},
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
    test::DbFixture fx;
    for (const Case& c : cases) {
        const QStringList r = refused(fx.session(), CatalogStatement(c.what, c.sql, c.runs));
        EXPECT_EQ(!r.isEmpty(), c.refuse) << c.what << "\n" << r.join(u'\n').toStdString();
    }
}

} // namespace
