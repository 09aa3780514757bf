// The server stand-ins the order header relies on: an item's value, the items awaiting a price release and
// the sale-unit factor; the customer's name and delivery place as documents print them, and the payment
// species allowed with a payment condition.
#include "OrdersFixture.h"

TEST_F(OrdersTest, TheItemValueFollowsShippingAndUnit)
{
    struct Caso {
        const char* nome;
        int expedido;
        const char* tipo;
        const char* unidadePeso; // product's weight unit, else its unit of measure below
        const char* unidade;
        QVariant pesoMedio; // item's average stock weight, else the product's net weight (2.5)
        double esperado;
    };
    // 4 ordered, 3 shipped, 7.5 weighed, at 10.00
    const Caso casos[] = {
        {"counted by the kilo, shipped: what was weighed", 1, "U", "KG", "CX", QVariant(), 75.00},
        {"counted by the kilo, open: quantity x net weight", 0, "U", nullptr, "KG", QVariant(), 100.00},
        {"counted by the kilo, open: x average weight", 0, "U", "KG", "CX", 2.0, 80.00},
        {"counted, shipped: what was shipped", 1, "U", nullptr, "CX", QVariant(), 30.00},
        {"counted, open: what was ordered", 0, "U", nullptr, "CX", QVariant(), 40.00},
        {"by weight, shipped: what was weighed", 1, "P", nullptr, "KG", QVariant(), 75.00},
        {"by weight, open: what was ordered", 0, "P", nullptr, "KG", QVariant(), 40.00},
    };
    platform::data::Query q(&fx.session());
    q.setSqlText("SELECT TORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(:EXPEDIDO, :TIPO, 7.5, 10, 3, 4, :PESO_MEDIO, "
                 ":UNIDADE_PESO, :UNIDADE, 2.5, 1058, NULL, 2, 2) VALOR FROM DUAL");
    for (const Caso& c : casos) {
        q.close();
        q.paramByName("EXPEDIDO").setAsInteger(c.expedido);
        q.paramByName("TIPO").setAsString(QString::fromUtf8(c.tipo));
        q.paramByName("PESO_MEDIO").setValue(c.pesoMedio);
        q.paramByName("UNIDADE_PESO").setValue(c.unidadePeso ? QVariant(QString::fromUtf8(c.unidadePeso)) : QVariant());
        q.paramByName("UNIDADE").setAsString(QString::fromUtf8(c.unidade));
        q.open();
        EXPECT_DOUBLE_EQ(q.field(0)->asFloat(), c.esperado) << c.nome;
    }
    // Rounded to the places asked; nothing shipped yet counts what was ordered.
    EXPECT_DOUBLE_EQ(valor("SELECT TORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(1, 'P', 0, 3.333, NULL, 3, NULL, "
                           "NULL, 'KG', 1, 1058, NULL, 2, 2) FROM DUAL")
                         .toDouble(),
                     10.0);
    EXPECT_DOUBLE_EQ(valor("SELECT TORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(0, 'P', 0, 3.3335, NULL, 1, NULL, "
                           "NULL, 'KG', 1, 1058, NULL, 2, 3) FROM DUAL")
                         .toDouble(),
                     3.334);
}

TEST_F(OrdersTest, ItemsAwaitingAReleaseAndTheSaleUnitFactor)
{
    pedido(1);
    item(1, 1, 10, 9.5, {{"VALOR_UNITARIO_MINIMO", 10.0}});
    item(2, 1, 10, 10, {{"VALOR_UNITARIO_MINIMO", 10.0}});
    item(3, 1, 10, 8); // no minimum
    EXPECT_EQ(
        valor("SELECT TORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(1, 1, 1, 1, 1, SYSDATE, 1, 31, 1, NULL, "
              "NULL) FROM DUAL")
            .toInt(),
        1);
    EXPECT_DOUBLE_EQ(valor("SELECT TORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(1, 1, 12.5) FROM DUAL").toDouble(), 12.5);
}

TEST_F(OrdersTest, TheCustomersNameDeliveryPlaceAndAllowedSpecies)
{
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_FIN.CLIENTE SET ENDERECO = 'Rua A', NUMERO = '10', BAIRRO = 'Centro', CIDADE = 'Campinas';"
        "INSERT INTO TORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, CIDADE, UF) "
        "VALUES (7, 1, 'Av. B', NULL, 'Jundiaí', 'SP');"
        "UPDATE TORVA_VEN.PARAMETROS SET TIPO_NOME_CLIENTE = 'R' WHERE CODIGO_EMPRESA = 1;"
        "INSERT INTO SUITEDB_ESPECIE_RECUSADA (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 2);"));
    // The legal name where the company asks for it, else the trade name.
    EXPECT_EQ(valor("SELECT TORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(1, 1) FROM DUAL"), "Cliente Um Ltda");
    EXPECT_EQ(valor("SELECT TORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(1, 2) FROM DUAL"), "Cliente Um");
    // A place of its own, else the customer's address; the empty parts left out.
    EXPECT_EQ(valor("SELECT TORVA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(1, 7) FROM DUAL"), "Av. B - Jundiaí/SP");
    EXPECT_EQ(valor("SELECT TORVA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(1, 0) FROM DUAL"),
              "Rua A, 10 - Centro - Campinas/SP");
    EXPECT_TRUE(valor("SELECT TORVA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(99, 0) FROM DUAL").isNull());
    EXPECT_EQ(valor("SELECT TORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(1, 1) FROM DUAL").toInt(), 1);
    EXPECT_EQ(valor("SELECT TORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(1, 2) FROM DUAL").toInt(), 0);
}

TEST_F(OrdersTest, ThePriceRowOfAnItemAndTheDiscountRules)
{
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1;"
        "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO, PRECO_MINIMO_TABELA, PRECO_MAXIMO, VENDA_LIBERADA) VALUES "
        "(1, 1, 1, NULL, 10, 9, 12, 1), (2, 1, 1, 1, 11, 9.5, 13, 1);"
        "INSERT INTO TORVA_VEN.TABELA_PRECO_VARIACAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FAIXA1, FAIXA2, "
        "VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2) VALUES (1, 1, 100, 500, 1.5, 0);"
        "INSERT INTO TORVA_VEN.ITEM_CAMPANHA_FIFO (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 1, 8.75);"
        "INSERT INTO TORVA_VEN.REGRA_DESCONTO (ID_REGRA_DESCONTO, CODIGO_REPRESENTANTE, CODIGO_CLIENTE, "
        "DESCONTO_PROMOCIONAL, DESCONTO_FINANCEIRO_ATE) VALUES (1, 31, NULL, 2, 4), (2, 31, 1, 3, NULL);"));
    platform::data::Query q(&fx.session());
    q.setSqlText(
        "SELECT P.PRECO_TABELA || '/' || P.PRECO_MINIMO_TABELA || '/' || P.PRECO_MINIMO || '/' || P.PRECO_MAXIMO "
        "|| '/' || P.PRECO_FIFO || '/' || P.VENDA_LIBERADA LINHA "
        "FROM TABLE(TORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(1, :PRODUTO, 1, 1, :CONDICAO, SYSDATE, 0, 1, 31, 1, "
        "NULL, 0, :QUANTIDADE, NULL, :CAMPANHA)) P");
    struct Caso {
        int produto, condicao;
        double quantidade;
        QVariant campanha;
        const char* linha; // no row: empty
    } casos[] = {
        {1, 2, 80, QVariant(), "11.5/9/10.5/12/0/1"}, // no row of the condition: the one without; first tier
        {1, 1, 300, 3, "11/9.5/9.5/13/8.75/1"},       // the condition's row, second tier, the campaign's price
        {2, 1, 1, QVariant(), ""},                    // not in the table
    };
    for (const Caso& c : casos) {
        q.close();
        q.paramByName("PRODUTO").setAsInteger(c.produto);
        q.paramByName("CONDICAO").setAsInteger(c.condicao);
        q.paramByName("QUANTIDADE").setAsFloat(c.quantidade);
        q.paramByName("CAMPANHA").setValue(c.campanha);
        q.open();
        EXPECT_EQ(q.isEmpty() ? QString() : q.field(0)->asString(), QString::fromLatin1(c.linha)) << c.produto;
    }
    // The most specific discount rule wins; a rule without the column gives 0.
    EXPECT_DOUBLE_EQ(
        valor("SELECT TORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL(1, 31, 1, 1, 1) FROM DUAL").toDouble(), 3);
    EXPECT_DOUBLE_EQ(
        valor("SELECT TORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL(1, 31, 2, 1, 1) FROM DUAL").toDouble(), 2);
    EXPECT_DOUBLE_EQ(
        valor("SELECT TORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE(1, 31, 1, 1, 1) FROM DUAL").toDouble(),
        0);
    EXPECT_DOUBLE_EQ(
        valor("SELECT TORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL(1, 32, 1, 1, 1) FROM DUAL").toDouble(), 0);
}
