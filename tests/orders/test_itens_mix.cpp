// What a negotiated mix earns the items, on the items record alone: each item's minimum price at the mix's
// planned quantity, and every item repriced at the minimum of the whole mix, all or none.
#include "PedidoItensFixture.h"

class ItensMixTest : public PedidoItensTest {
protected:
    void SetUp() override
    {
        PedidoItensTest::SetUp();
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'P', VARIACAO_UNIDADE_VENDIDA = 1;"
            "INSERT INTO TORVA_VEN.TABELA_PRECO_VARIACAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FAIXA1, FAIXA2, "
            "VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2) VALUES (1, 2, 50, 1000, 2, 0);"));
        pedido(10, {{"QUANTIDADE_PREVISTA", 100}});
        item(601, 10, 30, 60, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
        item(602, 10, 40, 55, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
        fx.execScript("UPDATE TORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_TABELA_PRECO = 1;");
    }
    QString unitarios()
    {
        return valor("SELECT GROUP_CONCAT(VALOR_UNITARIO, '/') FROM (SELECT VALOR_UNITARIO FROM TORVA_VEN.ITEM_PEDIDO "
                     "ORDER BY SEQUENCIAL_ITEM_PEDIDO)")
            .toString();
    }
};

TEST_F(ItensMixTest, TheMinimumPriceOfEachItemIsThatOfThePlannedQuantityAndTheListKeepsItsRow)
{
    orders::PedidoItens& i = abre(10);
    ASSERT_TRUE(itens().locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 602));
    const QHash<qint64, double> mix = i.PrecosMinimos(true);
    EXPECT_DOUBLE_EQ(mix.value(601), 50);
    EXPECT_DOUBLE_EQ(mix.value(602), 50);
    EXPECT_EQ(itens().fieldByName("SEQUENCIAL_ITEM_PEDIDO")->asInteger(), 602);
    // Without the mix each item is priced at its own quantity, under the table's first band.
    const QHash<qint64, double> proprios = i.PrecosMinimos(false);
    EXPECT_DOUBLE_EQ(proprios.value(601), 52);
    EXPECT_DOUBLE_EQ(proprios.value(602), 52);
}

TEST_F(ItensMixTest, EveryItemIsRepricedAtTheMixsMinimumOrNoneWhenOneFails)
{
    orders::PedidoItens& i = abre(10);
    // A refused update of the second item leaves the first as it was.
    fx.execScript("CREATE TRIGGER TORVA_VEN.RECUSA BEFORE UPDATE ON ITEM_PEDIDO WHEN OLD.SEQUENCIAL_ITEM_PEDIDO = 602 "
                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END;");
    EXPECT_ANY_THROW(i.RepricaPeloMix(70));
    EXPECT_EQ(unitarios(), "60/55");
    fx.execScript("DROP TRIGGER TORVA_VEN.RECUSA;");
    i.RepricaPeloMix(70);
    EXPECT_EQ(unitarios(), "50/50");
    EXPECT_EQ(itens().recordCount(), 2);
    EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR_UNITARIO")->asFloat(), 50);
}
