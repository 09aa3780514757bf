// Reopening a closed order in the editor, and the editor's hand-offs: the price release of the selected
// item and the order's card payment history.
#include "FechamentoFixture.h"

#include "approvals/TF_HistoricoTransacaoPagamento.h"
#include "approvals/TF_LiberacaoPreco.h"
#include "approvals/TF_LiberacaoPrecoDetalhe.h"
#include "frame/TF_Erro.h"
#include "platform/ui/DataGrid.h"

#include <QFrame>

using platform::ui::Answer;
using platform::ui::MsgKind;

class ReaberturaTest : public FechamentoTest {
protected:
    // A closed order of the register's list.
    void fechado(int seq, const otest::Valores& extra = {})
    {
        // These three columns are the ones that reopening turns back: afterwards the tests expect
        // FECHADO 0, SITUACAO_PRODUCAO null and REVALIDAR_PEDIDO 1.
        otest::Valores v{{"FECHADO", 1}, {"SITUACAO_PRODUCAO", "ES"}, {"REVALIDAR_PEDIDO", 0}};
        otest::sobrepoe(v, extra);
        aberto(seq, v);
    }
};

TEST_F(ReaberturaTest, RefusalsComeInTheirOrderAndLeaveTheOrderClosed)
{
    basetest::Script script;
    // Manifest 600 has neither plate nor seal, while 601 has both and so counts as closed. The
    // transfer row points at order 25.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE) VALUES "
        "(600, 1, NULL, NULL), (601, 1, 'ABC1D23', 'L-77');"
        "INSERT INTO TORVA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 25);"));
    // 20's child is on a manifest and also moved; 22's child was moved only.
    fechado(20, {{"DISTRIBUICAO_REDE", 1}});
    // This child gives two reasons for a refusal, and the case for order 20 expects the manifest's
    // message. That fixes the order of the checks: the manifest comes before the move to another
    // company.
    pedido(21, {{"SEQUENCIAL_PEDIDO_ORIGEM", 20},
                {"SEQUENCIAL_ROMANEIO", 600},
                {"CODIGO_EMPRESA_MOVIDO", 2},
                {"NUMERO_PEDIDO", 2101}});
    // Order 20 is marked by DISTRIBUICAO_REDE and this one by DISTRIBUIR_PEDIDO_FILHO. Either flag
    // is enough for the children to be checked.
    fechado(22, {{"DISTRIBUIR_PEDIDO_FILHO", 1}});
    pedido(23, {{"SEQUENCIAL_PEDIDO_ORIGEM", 22}, {"CODIGO_EMPRESA_MOVIDO", 2}, {"NUMERO_PEDIDO", 2301}});
    fechado(24, {{"ID_ESPECIE_COBRANCA", 10}, {"CARTAO_SITUACAO", "A"}});
    fechado(25);
    fechado(26, {{"SEQUENCIAL_ROMANEIO", 601}});
    // `antes` is a statement run between opening the editor and pressing the button, or empty
    // where the order's own data causes the refusal.
    const struct {
        int pedido;
        const char* antes;
        const char* mensagem;
        MsgKind tipo;
    } casos[] = {
        {20, "",
         "Atenção! Este pedido possui Distribuição de Rede e o pedido filho \"2101\" está adicionado ao romaneio 600. "
         "Remova o pedido filho da carga para que seja possível reabrir o pedido principal.",
         MsgKind::Warning},
        {22, "",
         "Atenção! Este pedido possui Distribuição de Rede e o pedido filho \"2301\" foi movido da Empresa 2 para a "
         "empresa 1. Desfaça a movimentação inicial para que seja possível reabri-lo.",
         MsgKind::Warning},
        {10, "UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = NULL",
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!", MsgKind::Warning},
        {10, "DELETE FROM TORVA_RH.FUNCIONARIO", "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!",
         MsgKind::Warning},
        {24, "",
         "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
         "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!",
         MsgKind::Error},
        {25, "",
         "Operação não permitida! O Pedido 25 é proveniente de uma transferência e não pode ser alterado nesta tela.",
         MsgKind::Error},
        {26, "", "Operação não permitida! O Pedido 26 já teve seu romaneio encerrado ao receber o lacre.",
         MsgKind::Error},
    };
    // A plain closed order that nothing but the user's right can hold back, so both cases about
    // that right use it.
    fechado(10);
    for (const auto& caso : casos) {
        // Grants the right anew for each case, so that each order is refused for its own reason
        // and not for want of the right.
        fx.session().execSql(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1"));
        if (caso.pedido == 25)
            script.answer(Answer::Ok); // the opening tells of the transfer
        // The editor is opened before `antes` takes the right away, so a right remembered from the
        // opening would wrongly let the order through.
        abreEditor(caso.pedido, "CA");
        EXPECT_EQ(fechar()->text(), "&Reabrir");
        // The opening locks a transfer's order whole; the refusal stands behind it.
        if (caso.pedido == 25)
            fechar()->setEnabled(true);
        // The right is read when the button is pressed.
        if (*caso.antes)
            fx.session().execSql(QString::fromUtf8(caso.antes));
        // The message appears while the click is being handled, so its answer is queued first.
        script.answer(Answer::Ok);
        clica("B_FecharPedido");
        EXPECT_EQ(script.last().text, caso.mensagem) << caso.pedido;
        EXPECT_EQ(script.last().kind, caso.tipo) << caso.pedido;
        // A refusal has to leave both sides as they were: the row in the database still closed and
        // the button still offering to reopen.
        EXPECT_EQ(coluna(caso.pedido, "FECHADO").toInt(), 1);
        EXPECT_EQ(fechar()->text(), "&Reabrir");
        fecha();
        // The second case with order 10 deletes the employee's row, and the update at the top of
        // the loop would then match nothing. The row is put back without the reopening right,
        // which that update grants.
        if (caso.pedido == 10)
            fx.execScript(QStringLiteral(
                "DELETE FROM TORVA_RH.FUNCIONARIO; INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, "
                "NOME, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, "
                "CANCELAR_PEDIDO) VALUES (1, 'Teste', 'TESTE', 900, 1, 0, 1);"));
    }

    // A plate without a seal does not seal the manifest.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 601;"
                                 "UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1;"));
    // The same order that was refused above with a plate and a seal now reopens, with only the
    // seal taken away.
    abreEditor(26, "CA");
    clica("B_FecharPedido");
    EXPECT_EQ(coluna(26, "FECHADO").toInt(), 0);
}

TEST_F(ReaberturaTest, ReopeningOpensTheOrderOnTheServerAndInTheEditor)
{
    basetest::Script script;
    fechado(10);
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
    // A closed order cannot be saved. The button becomes available again further down, once the
    // order is open.
    EXPECT_FALSE(ed.B_Grava->isEnabled());
    // Shown without edit: reopening puts the header into edit, so that the server opens the order too.
    F_DigitacaoPedido->MainTable->cancel();
    clica("B_FecharPedido");
    // The first three checks read the database and the following ones the editor and its record,
    // since both have to change together.
    EXPECT_EQ(coluna(10, "FECHADO").toInt(), 0);
    EXPECT_TRUE(coluna(10, "SITUACAO_PRODUCAO").isNull());
    EXPECT_EQ(coluna(10, "REVALIDAR_PEDIDO").toInt(), 1);
    EXPECT_EQ(fechar()->text(), "&Fechar");
    EXPECT_EQ(campo("FECHADO")->asInteger(), 0);
    // The header stays in edit after the reopening, so the user can go on changing the order at
    // once.
    EXPECT_EQ(F_DigitacaoPedido->MainTable->state(), platform::data::DatasetState::Edit);
    for (const char* nome : {"B_Grava", "B_Adiciona", "cxGridItens", "btnLiberarPrecoVenda"})
        EXPECT_TRUE(c(nome)->isEnabled()) << nome;
    EXPECT_TRUE(ed.isVisible());
    // A reopening that succeeds asks nothing and reports nothing. No answer was queued for it
    // either.
    EXPECT_TRUE(script.shown().isEmpty());
    fecha();

    // A closed child order is not reopened here (its reopening on the server is the record's, tested on its
    // own); only its delivery date can be changed.
    fechado(11);
    // Closed like order 10, but with a main order behind it. That link alone makes the difference
    // in what the editor allows.
    fechado(12, {{"SEQUENCIAL_PEDIDO_ORIGEM", 11}});
    abreEditor(12, "CA");
    EXPECT_FALSE(fechar()->isEnabled());
    EXPECT_TRUE(c("pnlDataEntrega")->isEnabled());
    EXPECT_FALSE(c("B_Grava")->isEnabled());
    EXPECT_FALSE(c("B_Adiciona")->isEnabled());
}

TEST_F(ReaberturaTest, AMainOrderWithGeneratedChildrenIsApprovedAgainAndItsChildrenUndone)
{
    basetest::Script script;
    // The row splits the 100 of item 101 into 60 and 40. Both shares go to client 1, so two orders
    // are expected although there is only one client.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, "
        "QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2) VALUES (1, 101, 1, 60, 1, 40);"));
    // The status 'A' is what lets the closing generate the children. Order 11 below is set up
    // alike but with 'E', and there none are generated yet.
    aberto(10, {{"DISTRIBUICAO_REDE", 1}, {"SITUACAO", "A"}});
    item(101, 10, 100, 10);
    // Closing generates one order per destination and cancels the main one.
    script.answer(Answer::Ok);
    editor(10);
    clica("B_FecharPedido");
    EXPECT_EQ(script.last().text, "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.");
    EXPECT_EQ(script.last().kind, MsgKind::Information);
    EXPECT_EQ(coluna(10, "SITUACAO").toString(), "C");
    // Count and sum are joined into one string: two item rows under the children with 60 + 40 =
    // 100 between them.
    EXPECT_EQ(valor("SELECT COUNT(*) || '/' || SUM(I.QUANTIDADE) FROM TORVA_VEN.PEDIDO P JOIN TORVA_VEN.ITEM_PEDIDO I "
                    "ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = 10")
                  .toString(),
              "2/100");
    fecha();

    // A cancellation reason is written by hand, so that the reopening has one to clear. Without it
    // the '-' expected below would prove nothing.
    fx.session().execSql(
        QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_MOTIVO_CANCELAMENTO = 3 WHERE SEQUENCIAL_PEDIDO = 10"));
    abreEditor(10, "CA");
    EXPECT_TRUE(fechar()->isEnabled());
    clica("B_FecharPedido");
    // A null joined to text simply vanishes in Oracle, so NVL turns it into '-'. The result reads:
    // approved, open, no cancellation date and no reason.
    EXPECT_EQ(
        valor("SELECT SITUACAO || '/' || FECHADO || '/' || NVL(TO_CHAR(DATA_CANCELAMENTO), '-') || '/' || "
              "NVL(TO_CHAR(SEQUENCIAL_MOTIVO_CANCELAMENTO), '-') FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10")
            .toString(),
        "A/0/-/-");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 10").toInt(), 0);
    // The children are removed by one call of the server's routine. A second call, or a deletion
    // done in another way, would be noticed here.
    EXPECT_EQ(chamadas("TORVA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE"), 1);
    // The open editor must show the cleared date too, so its record has to be brought up to date
    // after the server's change.
    EXPECT_TRUE(campo("DATA_CANCELAMENTO")->isNull());
    EXPECT_EQ(fechar()->text(), "&Fechar");

    // An order that distributes but is not approved stays pending: the approval generates it later.
    fecha();
    aberto(11, {{"DISTRIBUICAO_REDE", 1}, {"SITUACAO", "E"}});
    item(111, 11, 100, 10);
    script.answer(Answer::Ok);
    editor(11);
    clica("B_FecharPedido");
    EXPECT_EQ(script.last().text,
              "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no "
              "momento da aprovação a distribuição será gerada automativamente!");
    EXPECT_EQ(script.last().kind, MsgKind::Warning);
    // The warning does not stop the closing: the order is closed and waits for its approval.
    EXPECT_EQ(coluna(11, "FECHADO").toInt(), 1);
}

// ---- price release ----

class LiberacaoPedidoTest : public ReaberturaTest {
protected:
    void SetUp() override
    {
        ReaberturaTest::SetUp();
        // The product gets a code made of digits because the hand-off carries it as a number,
        // 1001. Tables 2 and 3 differ in TIPO_QTDE_NEGOCIADA, 'P' and 'I', which decides the
        // minimum weight that is proposed.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 1;"
            "UPDATE TORVA_VEN.PRODUTO SET CODIGO_PRODUTO = '1001' WHERE SEQUENCIAL_PRODUTO = 1;"
            "INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO, "
            "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (2, '20', 'Por pedido', 'UN', 'P', 1), "
            "(3, '30', 'Por item', 'UN', 'I', 1);"));
    }
    // The release of a product for the fixture's client, agent and table 1, due on the order's date.
    void liberacao(int id, const QVariant& item, double peso = 0)
    {
        // An invalid QVariant as `item` makes a release tied to no item. The price of 9 differs
        // from the 10 of the tests' items, so the two cannot be mistaken for each other.
        fx.insert("TORVA_VEN.LIBERACAO_PRECO", {{"ID_LIBERACAO_PRECO", id},
                                                {"CODIGO_EMPRESA", 1},
                                                {"CODIGO_CLIENTE", 1},
                                                {"CODIGO_REPRESENTANTE", 31},
                                                {"SEQUENCIAL_TABELA_PRECO", 1},
                                                {"SEQUENCIAL_PRODUTO", 1},
                                                {"PRECO_LIBERADO", 9},
                                                {"DATA_VENCIMENTO", hoje},
                                                {"PESO_MINIMO_LIBERACAO", peso},
                                                {"SEQUENCIAL_ITEM_PEDIDO", item}});
    }
    // What the release entry was opened on: the list's current release (0 for a new one) and the hand-off.
    struct Aberta {
        // Starts at -1, a value the handler does not set, so an entry that did not open is told
        // apart from one opened on a new release, which gives 0.
        int liberacao = -1;
        int linhas = -1; // of the list behind the entry
        TLiberacaoTelaPedido tela;
    };
    // Presses the release button, looks at the entry while it is open and leaves it unsaved. It
    // needs an open editor with item 101 at price 10, and it puts that price back in the database
    // at the end.
    Aberta clicaLiberacao(basetest::Script& script)
    {
        Aberta aberta;
        // Everything is copied out while the entry is open, because the hand-off is empty again
        // once the click has returned.
        script.modal([&](QDialog&) {
            platform::data::Query& lista = *F_LiberacaoPreco->MainTable;
            // A release being inserted has no key yet, so the state of the dataset is asked before
            // the field is read.
            aberta.liberacao = lista.state() == platform::data::DatasetState::Insert
                                   ? 0
                                   : int(lista.fieldByName("ID_LIBERACAO_PRECO")->asInteger());
            aberta.linhas = lista.recordCount();
            EXPECT_EQ(F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.size(), 1u);
            // A failed EXPECT does not end the test, so the front of the list is read only if
            // there is one.
            if (!F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty())
                aberta.tela = F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.front();
            // A price released meanwhile.
            fx.session().execSql(QStringLiteral(
                "UPDATE TORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 9 WHERE SEQUENCIAL_ITEM_PEDIDO = 101"));
            return int(Answer::Cancel);
        });
        // Leaving the entry unsaved.
        script.answer(Answer::No);
        clica("btnLiberarPrecoVenda");
        // The hand-off is emptied after use, so an entry opened later does not start with this
        // item's values.
        EXPECT_TRUE(F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty());
        // The 9 was written past the editor, straight into the database. Seeing it here shows that
        // the items are read again when the entry closes.
        EXPECT_DOUBLE_EQ(F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->fieldByName("VALOR_UNITARIO")->asFloat(), 9);
        // Back to 10, so that the next call again hands over 10 as the item's price.
        fx.session().execSql(
            QStringLiteral("UPDATE TORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 101"));
        return aberta;
    }
};

TEST_F(LiberacaoPedidoTest, TheItemsOwnReleaseOpensForChangeElseANewOnePrefilled)
{
    basetest::Script script;
    aberto(10, {{"QUANTIDADE_PREVISTA", 0}});
    item(101, 10, 100, 10);
    // Two releases for the same client, agent, table and product, of which only the second names
    // item 101. That one must be opened, although the first fits in everything else.
    liberacao(1, QVariant());
    liberacao(2, 101);
    editor(10);
    Aberta aberta = clicaLiberacao(script);
    EXPECT_EQ(aberta.liberacao, 2);
    EXPECT_EQ(aberta.linhas, 1); // the item's release, not the company's others
    // The price handed over is the item's 10, not the 9 stored in the release.
    EXPECT_DOUBLE_EQ(aberta.tela.PRECO_LIBERADO, 10);
    // For an existing release the client is left at 0. Only a new one gets the client and the
    // other fields filled in, as the cases below show.
    EXPECT_DOUBLE_EQ(aberta.tela.CODIGO_CLIENTE, 0);
    fecha();

    // Without a release: a new one, prefilled; the expected quantity follows the table's negotiation.
    fx.session().execSql(QStringLiteral("DELETE FROM TORVA_VEN.LIBERACAO_PRECO"));
    // With 250 expected for the order and 100 in the item, table 1 proposes 0, table 2 ('P') the
    // order's 250 and table 3 ('I') the item's 100.
    const struct {
        int tabela;
        double peso;
    } casos[] = {{1, 0}, {2, 250}, {3, 100}};
    for (const auto& caso : casos) {
        // The order is changed while no editor is open, so each editor() below starts from the new
        // table.
        fx.session().execSql(
            QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = %1, QUANTIDADE_PREVISTA = 250")
                .arg(caso.tabela));
        editor(10);
        // Nothing of the mix remains to be ordered.
        campo("RESTANTE_MIX_PRODUTO")->setAsFloat(0);
        aberta = clicaLiberacao(script);
        EXPECT_EQ(aberta.liberacao, 0) << caso.tabela;
        EXPECT_EQ(aberta.linhas, 0) << caso.tabela; // none of the company's releases behind the new one
        const TLiberacaoTelaPedido& t = aberta.tela;
        EXPECT_DOUBLE_EQ(t.CODIGO_CLIENTE, 1);
        EXPECT_DOUBLE_EQ(t.CODIGO_REPRESENTANTE, 31);
        EXPECT_DOUBLE_EQ(t.CODIGO_EMPRESA, 1);
        EXPECT_DOUBLE_EQ(t.SEQUENCIAL_TABELA_PRECO, caso.tabela);
        // The table numbers are ten times their keys, for instance "20" for table 2, so a mix-up
        // of key and number would show.
        EXPECT_EQ(t.NUMERO_TABELA, QString::number(caso.tabela * 10));
        EXPECT_DOUBLE_EQ(t.CODIGO_PRODUTO, 1001);
        EXPECT_DOUBLE_EQ(t.PRECO_LIBERADO, 10);
        EXPECT_EQ(t.DATA, hoje.date());
        EXPECT_DOUBLE_EQ(t.PESO_MINIMO_LIBERACAO, caso.peso) << caso.tabela;
        EXPECT_DOUBLE_EQ(t.SEQUENCIAL_CONDICAO_PAGAMENTO, 1);
        EXPECT_EQ(t.CODIGO_CONDICAO_PAGAMENTO, "30");
        // The new release is tied to the item it was asked for, the same link by which release 2
        // was found above.
        EXPECT_DOUBLE_EQ(t.SEQUENCIAL_ITEM_PEDIDO, 101);
        fecha();
    }
}

TEST_F(LiberacaoPedidoTest, ARemainingMixQuantityRefusesAndAnErrorInTheEntryStillCleansUp)
{
    basetest::Script script;
    aberto(10, {{"QUANTIDADE_PREVISTA", 0}});
    item(101, 10, 100, 10);
    editor(10);
    // Anything above zero blocks the release. The field is set directly, so the order needs no
    // product mix to get there.
    campo("RESTANTE_MIX_PRODUTO")->setAsFloat(5);
    script.answer(Answer::Ok);
    clica("btnLiberarPrecoVenda");
    EXPECT_EQ(script.last().text,
              "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero");
    // The refusal is the only thing shown, so the release entry did not open.
    EXPECT_EQ(script.shown().size(), 1);

    campo("RESTANTE_MIX_PRODUTO")->setAsFloat(0);
    // The return type is spelled out because the function only throws, and without a return
    // statement it would be taken as void. The price is changed before the throw, so the later
    // check can tell whether the items were read again.
    script.modal([&](QDialog&) -> int {
        fx.session().execSql(QStringLiteral("UPDATE TORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 9"));
        throw std::runtime_error("falha na entrada");
    });
    // The failure is reported in a second dialog, so its answer is queued behind the entry's: the
    // queue is used up in the order of opening.
    script.modal(1);
    clica("btnLiberarPrecoVenda");
    EXPECT_EQ(script.last().text, "TF_Erro");
    // Clearing the hand-off and reading the items again must happen on the error path as well, or
    // the next release would start from this one's values.
    EXPECT_TRUE(F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty());
    EXPECT_DOUBLE_EQ(F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->fieldByName("VALOR_UNITARIO")->asFloat(), 9);
}

// ---- payment history ----

TEST_F(ReaberturaTest, ThePaymentHistoryListsTheOrdersCardTransactionsAndIsReleased)
{
    basetest::Script script;
    aberto(10, {{"ID_ESPECIE_COBRANCA", 10}, {"CARTAO_SITUACAO", "A"}});
    // Two transactions belong to order 10 and one to order 99, so the 2 counted below shows that
    // the window filters by order.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, VALOR, "
        "STATUS) VALUES (1, 10, 'A', 150, 1), (2, 10, 'V', 150, 2), (3, 99, 'A', 1, 1);"));
    // From a manifest too.
    abreEditor(10, "CO");
    // isVisibleTo() asks whether the panel would show along with the editor, whatever the state of
    // the windows above it.
    EXPECT_TRUE(c("pnlSituacaoPagamento")->isVisibleTo(F_DigitacaoPedidoDetalhe.get()));
    int linhas = -1;
    script.modal([&](QDialog& janela) {
        EXPECT_EQ(janela.parentWidget(), F_DigitacaoPedidoDetalhe.get());
        // The count is taken while the window is open. It is released when it closes, as the last
        // line checks, and its query goes with it.
        linhas = F_HistoricoTransacaoPagamento->Q_HistoricoTransacaoPagamento->recordCount();
        return 0;
    });
    clica("btnSituacaoPagamento");
    EXPECT_EQ(linhas, 2);
    EXPECT_FALSE(F_HistoricoTransacaoPagamento);
}

// Nothing in the module removes a link through the editor; the routine is there for whoever does.
TEST_F(ReaberturaTest, RemovingTheCardLinkRefusesASentPreAuthorisationAndWrapsTheAcquirersFailure)
{
    basetest::Script script;
    // Sets the acquirer's reply for the removal of a link to a success without a body. The last
    // part of the test replaces it with a failure.
    adquirente.responde("ExcluirLinkPagamento", 204, "");
    aberto(10);
    aberto(11,
           {{"ID_ESPECIE_COBRANCA", 10}, {"ID_LINK", "L1"}, {"CARTAO_SITUACAO", "P"}, {"ORDER_NUMBER_LINK", "ON-1"}});
    // Orders 11 and 12 have the same card status. Apart from the link itself only
    // ORDER_NUMBER_LINK sets them apart, and with it order 11 is refused.
    aberto(12, {{"ID_ESPECIE_COBRANCA", 10}, {"ID_LINK", "L2"}, {"CARTAO_SITUACAO", "P"}});
    // Runs the call and returns the message of the exception it threw, or an empty string if it
    // went through. An expected message therefore also proves that something was thrown.
    const auto texto = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };

    // Without a link there is nothing to remove: the routine returns false and sends no request,
    // which the check further down covers for orders 10 and 11 together.
    EXPECT_FALSE(abreEditor(10, "CA").Fechamento.ExcluiSuperLinkCartao());
    fecha();
    TF_DigitacaoPedidoDetalhe* ed = &abreEditor(11, "CA");
    EXPECT_EQ(texto([&] { ed->Fechamento.ExcluiSuperLinkCartao(); }),
              "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
              "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!");
    fecha();
    // The refusal comes before any contact with the acquirer, so no link is lost for an order that
    // may not be changed.
    EXPECT_TRUE(adquirente.pedidosDe("ExcluirLinkPagamento").empty());

    ed = &abreEditor(12, "CA");
    // False is also the result of a removal that worked, so the return value does not tell whether
    // a link was removed. The request that arrived does.
    EXPECT_FALSE(ed->Fechamento.ExcluiSuperLinkCartao());
    ASSERT_EQ(adquirente.pedidosDe("ExcluirLinkPagamento").size(), 1u);
    EXPECT_EQ(adquirente.pedidosDe("ExcluirLinkPagamento").front().target, "/api/links/L2");
    fecha();

    // The link is written anew while the editor is closed, so that opening the order again gives
    // the routine something to remove.
    fx.session().execSql(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET ID_LINK = 'L3' WHERE SEQUENCIAL_PEDIDO = 12"));
    adquirente.responde("ExcluirLinkPagamento", 500, R"({"message":"falhou"})");
    ed = &abreEditor(12, "CA");
    // Only the start is compared: the acquirer's failure is wrapped in a text of the routine's
    // own, with the details after the line break.
    EXPECT_TRUE(texto([&] { ed->Fechamento.ExcluiSuperLinkCartao(); }).startsWith("Erro ao comunicar com a Cielo \r"));
}
