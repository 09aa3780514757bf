// TORVA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA gives what is left of a product's daily sales
// quota for a region; the stand-in reads the day's TORVA_VEN.DISPONIBILIDADE_REGIAO row of the company,
// product and region (allocated plus reallocated minus sold), null when there is none, whatever the sector
// and the FIFO campaign.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaVenPkgDisponibilidadeProduto()
{
    const auto p = [](const char* name) { return Param{QString::fromLatin1(name)}; };
    registerFunction(QStringLiteral("TORVA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA"),
                     {p("P_CODIGO_EMPRESA"), p("P_SEQUENCIAL_PRODUTO"), p("P_SEQUENCIAL_REGIAO_VENDA"),
                      p("P_SEQUENCIAL_SETOR_VENDA"), p("P_DATA"), p("P_ID_CAMPANHA_FIFO")},
                     "NUMBER", [](Connection& c, const Args& a) {
                         return c.value(
                             "SELECT SUM(NVL(DR.QUANTIDADE_INICIAL, 0) + NVL(DR.QUANTIDADE_REALOCADA, 0)"
                             "           - NVL(DR.VENDIDO, 0))"
                             "  FROM TORVA_VEN.DISPONIBILIDADE_VENDA DV"
                             "  JOIN TORVA_VEN.DISPONIBILIDADE_PRODUTO DP"
                             "    ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA"
                             "  JOIN TORVA_VEN.DISPONIBILIDADE_REGIAO DR"
                             "    ON DR.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO"
                             " WHERE DV.CODIGO_EMPRESA = ?1 AND DV.DATA >= TRUNC(?2) AND DV.DATA < TRUNC(?2) + 1"
                             "   AND DP.SEQUENCIAL_PRODUTO = ?3 AND DR.SEQUENCIAL_REGIAO_VENDA = ?4",
                             {a[0], a[4], a[1], a[2]});
                     });
}

} // namespace suitedb::routines
