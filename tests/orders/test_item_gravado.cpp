// What follows an item's post and delete on the order's items record, with no screen built: the item is written at once with the order's
// weight refreshed, a store-chain order keeps one distribution row per item, a delete takes the item's export
// notes and distribution row with it in one transaction, and a cut is refused for an item in expedition.
#include "PedidoItensFixture.h"

#include "frame/Globals.h"
#include "platform/data/TransactionScope.h"

namespace {

// An item editor open on a product's stock: what it shows available, nothing else.
class EstoqueAberto : public orders::ItemEmEdicao {
public:
    explicit EstoqueAberto(double disponivel) : disponivel_(disponivel) {}
    QString textoMedia() const override { return QStringLiteral("0"); }
    void mostraMedia(const QString&) override {}
    double mediaQuantidade() const override { return 0; }
    double mediaPeso() const override { return 0; }
    double pesoPorPeca() const override { return 0; }
    double quantidadeAbertura() const override { return 10; }
    bool criterioFaturamento() const override { return false; }
    QString unidadeMedida() const override { return {}; }
    std::optional<double> disponivel(bool) const override { return disponivel_; }
    void focaAposMensagem() override {}
    void checaTabelaPrecoItem() override {}
    void checaExpedicao() override {}
    bool checaPermissaoUsuario(const QVariant&) override { return true; }

private:
    double disponivel_;
};

} // namespace

TEST_F(PedidoItensTest, APostedItemIsWrittenAtOnceAndTheWeightRefreshed)
{
    pedido(10);
    abre(10);
    novoItem("P1", 7.5, 10);
    ASSERT_TRUE(posta());
    EXPECT_EQ(itensGravados(10), 1);
    EXPECT_FALSE(itens().updatesPending());
    EXPECT_DOUBLE_EQ(registroItens().Q_Peso->fieldByName("PESO_BRUTO")->asFloat(), 7.5);
}

TEST_F(PedidoItensTest, AStoreChainOrderGetsOneDistributionRowPerItemWithTheStoresOfTheOthers)
{
    const auto lojas = [&](int item) {
        return valor(QStringLiteral("SELECT NVL(CODIGO_CLIENTE_1, 0) || '/' || NVL(CODIGO_CLIENTE_2, 0) || '/' || "
                                    "NVL(CODIGO_CLIENTE_50, 0) FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE "
                                    "WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                         .arg(item))
            .toString();
    };
    const auto linhasRede = [&] { return linhas("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"); };
    pedido(10, {{"DISTRIBUICAO_REDE", 1}});
    abre(10);
    novoItem("P1", 2, 10);
    ASSERT_TRUE(posta());
    const int primeiro = int(itens().fieldByName("SEQUENCIAL_ITEM_PEDIDO")->asInteger());
    EXPECT_EQ(lojas(primeiro), "0/0/0");

    // The stores given to the first item are copied to the next one.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_1 = 501, "
                                 "CODIGO_CLIENTE_2 = 502, CODIGO_CLIENTE_50 = 550;"));
    novoItem("P2", 3, 50, "UN");
    ASSERT_TRUE(posta());
    const int segundo = int(itens().fieldByName("SEQUENCIAL_ITEM_PEDIDO")->asInteger());
    EXPECT_EQ(lojas(segundo), "501/502/550");
    EXPECT_EQ(linhasRede(), 2);

    // Posting an item that has its row again changes nothing.
    itens().edit();
    itens().fieldByName("QUANTIDADE")->setAsFloat(2);
    ASSERT_TRUE(posta());
    EXPECT_EQ(linhasRede(), 2);
    EXPECT_EQ(lojas(segundo), "501/502/550");
}

TEST_F(PedidoItensTest, DeletingTakesTheItemsChildrenAlongOrNothingAndLowersTheTotal)
{
    pedido(10, {{"DISTRIBUICAO_REDE", 1}});
    item(601, 10, 3, 10);
    item(602, 10, 1, 10);
    const auto filhos = [&] {
        return linhas("SELECT (SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO_EXPORTACAO) * 100 "
                      "+ (SELECT COUNT(*) FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE) * 10 "
                      "+ (SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO) FROM DUAL");
    };
    const auto exclui = [&] {
        // as the item editor's delete runs it: one transaction around the dataset's delete
        platform::data::TransactionScope tx(Data_Base(), platform::data::TransactionScope::Nested::TakeOver);
        itens().deleteRecord();
        tx.commit();
    };
    fx.execScript(
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 601);"
        "INSERT INTO TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (1, 601), (2, 602);");
    abre(10);
    const double total = campo("VALOR_TOTAL")->asFloat();
    EXPECT_EQ(filhos(), 122);

    // A failing item delete leaves its notes and row in place.
    fx.execScript("CREATE TRIGGER TORVA_VEN.RECUSA_EXCLUSAO BEFORE DELETE ON ITEM_PEDIDO "
                  "BEGIN SELECT RAISE(ABORT, 'item preso'); END;");
    itens().first();
    EXPECT_ANY_THROW(exclui());
    EXPECT_EQ(filhos(), 122);
    fx.execScript("DROP TRIGGER TORVA_VEN.RECUSA_EXCLUSAO;");
    fecha();

    abre(10);
    itens().first();
    exclui();
    EXPECT_EQ(filhos(), 11);
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL")->asFloat(), total - 30);
    EXPECT_DOUBLE_EQ(registroItens().Cabecalho.old_sequencial_produto, 1);
}

TEST_F(PedidoItensTest, AnItemInExpeditionCannotBeCut)
{
    pedido(10);
    item(601, 10, 3, 10);
    item(602, 10, 1, 10);
    fx.execScript(
        "UPDATE TORVA_VEN.PRODUTO SET DESCRICAO = 'Picanha' WHERE SEQUENCIAL_PRODUTO = 1;"
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 601);");
    abre(10);
    basetest::Script script;
    script.answer(Answer::Ok);
    EXPECT_FALSE(registroItens().PermiteCortarItem(QString(), 601));
    EXPECT_EQ(script.last().text, QStringLiteral("ATENÇÃO: O produto P1 - Picanha encontra-se em expedição! Não será "
                                                 "possível realizar o corte de produtos."));
    EXPECT_EQ(script.last().kind, MsgKind::Information);
    EXPECT_TRUE(registroItens().PermiteCortarItem(QString(), 602));
    EXPECT_TRUE(registroItens().PermiteCortarItem(QString(), 999));
    EXPECT_EQ(script.shown().size(), 1);
}

TEST_F(PedidoItensTest, AnAutomaticCutCompanyIsToldWhenTheStockCannotCoverALoadedItem)
{
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1;");
    pedido(10);
    item(601, 10, 10, 50, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}, {"MODO_EMBARQUE", "L"}});
    abre(10);
    // The item editor is open on its stock: 3 boxes available.
    EstoqueAberto estoque(3);
    registroItens().Edicao = &estoque;
    basetest::Script script;

    // Changed from 10 to 12: its own 10 count as available.
    registroItens().Cabecalho.modifica_item = true;
    itens().first();
    itens().edit();
    itens().fieldByName("QUANTIDADE")->setAsFloat(12);
    itens().fieldByName("VALOR_TOTAL")->setAsFloat(600);
    ASSERT_TRUE(posta());
    EXPECT_TRUE(script.shown().isEmpty());

    registroItens().Cabecalho.modifica_item = false;
    struct Caso {
        const char* embarque;
        bool aviso;
    } casos[] = {{"B", false}, {"L", true}};
    for (const Caso& caso : casos) {
        if (caso.aviso)
            script.answer(Answer::Ok);
        novoItem("P2", 12, 50, "UN");
        itens().fieldByName("MODO_EMBARQUE")->setAsString(QString::fromLatin1(caso.embarque));
        ASSERT_TRUE(posta()) << caso.embarque;
        EXPECT_EQ(script.shown().size(), caso.aviso ? 1 : 0) << caso.embarque;
    }
    EXPECT_EQ(script.last().text,
              QStringLiteral("Estoque disponível insuficiente, a quantidade remanescente será incluída "
                             "no corte de pedidos!"));
    EXPECT_EQ(script.last().kind, MsgKind::Information);
    EXPECT_EQ(itensGravados(10), 3);
    registroItens().Edicao = nullptr;
}
