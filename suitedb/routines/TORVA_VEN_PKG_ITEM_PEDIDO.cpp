// TORVA_VEN.PKG_ITEM_PEDIDO prices order items and weighs their pieces: an item's value (weighed or counted quantity times the unit
// price, in the order's currency) and how many of an order's items wait for a price release. The stand-in
// computes the value from the item's figures, rounded to the places asked, and counts the order's items
// priced below their VALOR_UNITARIO_MINIMO.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"
#include "suitedb/server/OraNumbers.h"
#include "suitedb/server/Values.h"

namespace suitedb::routines {

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : server::toNumber(v); }

// Quantity priced: a shipped item by what was shipped (when anything was), otherwise by what was ordered;
// a counted item of a product sold by the kilo by its weight.
QVariant valorTotal(const Args& a)
{
    const bool expedido = num(a[0]) == 1;
    const bool porUnidade = a[1].toString() == QLatin1String("U");
    const double qtdePeso = num(a[2]), valorUnitario = num(a[3]), qtdeExpedida = num(a[4]), qtde = num(a[5]);
    const QString unidade = a[7].isNull() ? a[8].toString() : a[7].toString();
    const bool produtoKg = unidade == QLatin1String("KG");
    const double pesoMedio = a[6].isNull() ? num(a[9]) : num(a[6]);
    double quantidade = 0;
    if (porUnidade && produtoKg)
        quantidade = expedido && qtdePeso != 0 ? qtdePeso : qtde * pesoMedio;
    else if (porUnidade)
        quantidade = expedido && qtdeExpedida != 0 ? qtdeExpedida : qtde;
    else
        quantidade = expedido && qtdePeso != 0 ? qtdePeso : qtde;
    const int casas = a[13].isNull() ? 2 : int(num(a[13]));
    return server::roundHalfAway(quantidade * valorUnitario, casas);
}

} // namespace

void registerTorvaVenPkgItemPedido()
{
    const auto p = [](const char* name) { return Param{QString::fromLatin1(name)}; };
    registerFunction(QStringLiteral("TORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL"),
                     {p("P_EXPEDIDO"), p("P_TIPO_UNIDADE_MEDIDA"), p("P_QUANTIDADE_PESO"), p("P_VALOR_UNITARIO"),
                      p("P_QUANTIDADE_EXPEDIDO"), p("P_QUANTIDADE"), p("P_PESO_MEDIO_ESTOQUE"),
                      p("P_CODIGO_UNIDADE_PESO"), p("P_CODIGO_UNIDADE_MEDIDA"), p("P_PESO_LIQUIDO"),
                      p("P_CODIGO_PAIS_EMPRESA"), p("P_CODIGO_INDICE"), p("P_MOEDA_ESTRANGEIRA"),
                      p("P_CASAS_DECIMAIS")},
                     "NUMBER", [](Connection&, const Args& a) { return valorTotal(a); });
    registerFunction(QStringLiteral("TORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO"),
                     {p("P_SEQUENCIAL_PEDIDO"), p("P_SEQUENCIAL_TABELA_PRECO"), p("P_CODIGO_EMPRESA"),
                      p("P_CODIGO_CLIENTE"), p("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), p("P_DATA_EMISSAO"),
                      p("P_SEQUENCIAL_REGIAO_VENDA"), p("P_CODIGO_REPRESENTANTE"), p("P_ID_ESPECIE_COBRANCA"),
                      p("P_ID_SECAO_COMERCIAL"), p("P_QUANTIDADE_PREVISTA")},
                     "INTEGER", [](Connection& c, const Args& a) {
                         return c.value("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ? "
                                        "AND VALOR_UNITARIO < VALOR_UNITARIO_MINIMO",
                                        {a[0]});
                     });
    // The average weight of a piece in the company's reserved stock; the stand-in answers the product's
    // net weight.
    registerFunction(QStringLiteral("TORVA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO"),
                     {p("P_SEQUENCIAL_PRODUTO"), p("P_CODIGO_EMPRESA"), p("P_DATA"), p("P_CODIGO_ALMOXARIFADO")},
                     "NUMBER", [](Connection& c, const Args& a) -> QVariant {
                         return c.value("SELECT PESO_LIQUIDO FROM TORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = ?",
                                        {a[0]});
                     });
}

} // namespace suitedb::routines
