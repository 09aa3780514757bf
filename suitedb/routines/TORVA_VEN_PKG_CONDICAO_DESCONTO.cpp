// TORVA_VEN.PKG_CONDICAO_DESCONTO gives the discounts the commercial rules fix for an order (company, agent,
// customer, payment species and condition) and the ceilings of what may be typed; the stand-in reads the
// most specific row of TORVA_VEN.REGRA_DESCONTO (a null key matches any value), 0 without one.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaVenPkgCondicaoDesconto()
{
    const std::vector<Param> params{{QStringLiteral("P_CODIGO_EMPRESA")},
                                    {QStringLiteral("P_CODIGO_REPRESENTANTE")},
                                    {QStringLiteral("P_CODIGO_CLIENTE")},
                                    {QStringLiteral("P_ESPECIE_COBRANCA")},
                                    {QStringLiteral("P_CONDICAO_PAGAMENTO")}};
    for (const char* coluna : {"DESCONTO_PROMOCIONAL", "DESCONTO_PROMOCIONAL_ATE", "DESCONTO_ESPECIAL",
                               "DESCONTO_ESPECIAL_ATE", "DESCONTO_FINANCEIRO", "DESCONTO_FINANCEIRO_ATE"}) {
        const QByteArray sql =
            QStringLiteral("SELECT NVL(%1, 0) FROM TORVA_VEN.REGRA_DESCONTO "
                           "WHERE (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = ?1) "
                           "AND (CODIGO_REPRESENTANTE IS NULL OR CODIGO_REPRESENTANTE = ?2) "
                           "AND (CODIGO_CLIENTE IS NULL OR CODIGO_CLIENTE = ?3) "
                           "AND (ID_ESPECIE_COBRANCA IS NULL OR ID_ESPECIE_COBRANCA = ?4) "
                           "AND (SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR SEQUENCIAL_CONDICAO_PAGAMENTO = ?5) "
                           "ORDER BY (CODIGO_EMPRESA IS NOT NULL) + (CODIGO_REPRESENTANTE IS NOT NULL) "
                           "+ (CODIGO_CLIENTE IS NOT NULL) + (ID_ESPECIE_COBRANCA IS NOT NULL) "
                           "+ (SEQUENCIAL_CONDICAO_PAGAMENTO IS NOT NULL) DESC, ID_REGRA_DESCONTO")
                .arg(QLatin1String(coluna))
                .toUtf8();
        registerFunction(QStringLiteral("TORVA_VEN.PKG_CONDICAO_DESCONTO.") + QLatin1String(coluna), params, "NUMBER",
                         [sql](Connection& c, const Args& a) -> QVariant {
                             const QVariant v = c.value(sql.constData(), a);
                             return v.isNull() ? QVariant(0.0) : v;
                         });
    }
}

} // namespace suitedb::routines
