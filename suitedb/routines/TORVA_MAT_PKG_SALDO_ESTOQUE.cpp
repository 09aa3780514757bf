// TORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL gives, in the suite, the stock that production can still
// deliver per product of a material on a day; the stand-in sums the rows of TORVA_MAT.SALDO_DISPONIVEL_PRODUCAO
// of the company and material (warehouse 0: every warehouse), whatever the day.
// PPL_SALDO_COMERCIAL_DISPONIVEL gives the commercial stock of a material that can be shipped on a day; the
// stand-in sums the rows of TORVA_MAT.SALDO_COMERCIAL_DISPONIVEL of the material (warehouse 0: every
// warehouse) available on or before the shipping day.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaMatPkgSaldoEstoque()
{
    registerTableFunction(
        QStringLiteral("TORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL"),
        {{QStringLiteral("P_CODIGO_EMPRESA")},
         {QStringLiteral("P_CODIGO_ALMOXARIFADO")},
         {QStringLiteral("P_CODIGO_MATERIAL")},
         {QStringLiteral("P_DATA")}},
        {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("QTDE_DISPONIVEL_PRODUCAO"),
         QStringLiteral("PESO_DISPONIVEL_PRODUCAO")},
        [](Connection& c, const Args& a) {
            return c.rows("SELECT SEQUENCIAL_PRODUTO, SUM(QTDE_DISPONIVEL_PRODUCAO), SUM(PESO_DISPONIVEL_PRODUCAO)"
                          "  FROM TORVA_MAT.SALDO_DISPONIVEL_PRODUCAO"
                          " WHERE CODIGO_MATERIAL = ?1 AND CODIGO_EMPRESA = ?2"
                          "   AND (?3 = 0 OR CODIGO_ALMOXARIFADO = ?3)"
                          " GROUP BY SEQUENCIAL_PRODUTO",
                          {a[2], a[0], a[1]});
        });
    registerTableFunction(QStringLiteral("TORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL"),
                          {{QStringLiteral("P_CODIGO_ALMOXARIFADO")},
                           {QStringLiteral("P_CODIGO_MATERIAL")},
                           {QStringLiteral("P_DATA")},
                           {QStringLiteral("P_DATA_EMBARQUE")}},
                          {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("QUANTIDADE_DISPONIVEL"),
                           QStringLiteral("PESO_DISPONIVEL")},
                          [](Connection& c, const Args& a) {
                              return c.rows(
                                  "SELECT SEQUENCIAL_PRODUTO, SUM(QUANTIDADE_DISPONIVEL), SUM(PESO_DISPONIVEL)"
                                  "  FROM TORVA_MAT.SALDO_COMERCIAL_DISPONIVEL"
                                  " WHERE CODIGO_MATERIAL = ?1"
                                  "   AND (?2 = 0 OR CODIGO_ALMOXARIFADO = ?2)"
                                  "   AND DATA_DISPONIVEL < TRUNC(NVL(?3, ?4)) + 1"
                                  " GROUP BY SEQUENCIAL_PRODUTO",
                                  {a[1], a[0], a[3], a[2]});
                          });
}

} // namespace suitedb::routines
