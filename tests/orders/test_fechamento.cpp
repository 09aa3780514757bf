// Closing an order in the editor: the species minimum, the refusals before the server, the server's
// validation and closing block, the card payment link, and the other ways in (saving, leaving).
#include "FechamentoFixture.h"

#include "frame/TF_Erro.h"

#include <QPlainTextEdit>
#include <QTest>

using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// Presses the editor's close, save, new and leave buttons and checks how far a closing got, by the
// messages shown, the order row and the log of server calls. The tests seed orders with aberto and
// item, open them with editor, queue replies before the click, and release the form with fecha
// before the next order. The species refusal leaves the stored header as it was, while a server
// refusal comes after the header was saved. This text is that species refusal, shared by three
// tests; an order of 999.99 falls under its 1.000,00.
const char* const kAbaixoDoMinimo =
    "O Valor do pedido está abaixo do valor mínimo ( 1.000,00 ) para a Espécie Pagamento ( 5 )!";

} // namespace

TEST_F(FechamentoTest, TheToolbarClosesTheOrderOnTheServerAndLeavesTheEditor)
{
    basetest::Script script;
    // Worth exactly the species minimum; order 11 holds a made-to-order item of a company that produces to
    // order.
    aberto(10);
    // 100 pieces at 10 make 1000, as do the 50 at 20 of order 11, so a check that refused the
    // exact minimum would fail here.
    item(101, 10, 100, 10);
    aberto(11);
    item(111, 11, 50, 20, {{"SEQUENCIAL_PRODUTO", 2}, {"PRODUTO_ENCOMENDA", 1}});
    // With this parameter on, the made-to-order item takes order 11 to PL, while order 10, with an
    // ordinary item, goes to ES.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_PRODUCAO_ENCOMENDA) VALUES (1, 1);"));
    const struct {
        int pedido;
        const char* producao;
    } casos[] = {{10, "ES"}, {11, "PL"}};
    for (const auto& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = editor(caso.pedido);
        EXPECT_EQ(fechar()->text(), "&Fechar");
        clica("B_FecharPedido");
        EXPECT_EQ(coluna(caso.pedido, "FECHADO").toInt(), 1);
        EXPECT_EQ(coluna(caso.pedido, "REVALIDAR_PEDIDO").toInt(), 0);
        EXPECT_EQ(coluna(caso.pedido, "SITUACAO_PRODUCAO").toString(), caso.producao);
        // The caption is read after the editor has hidden itself, which works because the form
        // lives on until fecha releases it.
        EXPECT_EQ(fechar()->text(), "&Reabrir");
        EXPECT_EQ(campo("FECHADO")->asInteger(), 1);
        EXPECT_FALSE(ed.isVisible());
        fecha();
    }
    // The log runs over both orders, so 2 means one call of each procedure per closing.
    EXPECT_EQ(chamadas("TORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE"), 2);
    EXPECT_EQ(chamadas("TORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO"), 2);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(FechamentoTest, ClosingAReinvoicedOrderPutsItsLatestBulletinBackToReinvoicing)
{
    basetest::Script script;
    aberto(10);
    item(101, 10, 100, 10, {{"MODO_EMBARQUE", "B"}});
    // Both bulletins name order 10 as the reinvoiced one and both start with the pending flag at
    // 0, so a flag of 1 can only come from the closing, and it must be on 702, the higher number.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, OPERACAO, "
        "PENDENTE_REFATURAMENTO) VALUES (701, 1, 1, 'R', 0), (702, 2, 1, 'R', 0);"
        "INSERT INTO TORVA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (701, 10), (702, 10);"));
    // The order is opened with the origin BO here, unlike the other tests, which use the default
    // one, CA or CO.
    editor(10, "BO");
    clica("B_FecharPedido");
    EXPECT_EQ(coluna(10, "FECHADO").toInt(), 1);
    EXPECT_EQ(
        valor("SELECT ID_BOLETIM_OCORRENCIA_DEV FROM TORVA_VEN.BOLETIM_OCORRENCIA_DEV WHERE PENDENTE_REFATURAMENTO = 1")
            .toInt(),
        702);
}

TEST_F(FechamentoTest, TheSpeciesMinimumRefusesOnlyWhereItApplies)
{
    basetest::Script script;
    // One cent below the minimum.
    aberto(10, {{"PEDIDO_CLIENTE", "A1"}});
    item(101, 10, 1, 999.99);
    // The same, with an item flagged shipped without a shipped quantity.
    aberto(11, {{"PEDIDO_CLIENTE", "A1"}});
    // The amount is the same 999.99, so it is this item's shipped flag with quantity 0 that lets
    // order 11 through.
    item(111, 11, 1, 999.99, {{"EXPEDIDO", 1}, {"QUANTIDADE_EXPEDIDO", 0}});
    // Order 10 is refused at first and passes once its species is registered for the customer;
    // order 11 passes without that registration. The refused case has to stay first, because the
    // count of shown messages below expects exactly 1.
    struct Caso {
        int pedido;
        bool especieDoCliente;
        bool recusa;
    } casos[] = {{10, false, true}, {10, true, false}, {11, false, false}};
    for (const Caso& caso : casos) {
        // Removes what an earlier case registered, so that the exception holds only in the case
        // that asks for it.
        fx.session().execSql(QStringLiteral("DELETE FROM TORVA_FIN.ESPECIE_COBRANCA_CLIENTE"));
        if (caso.especieDoCliente)
            fx.execScript(
                QStringLiteral("INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) "
                               "VALUES (1, 5);"));
        TF_DigitacaoPedidoDetalhe& ed = editor(caso.pedido);
        // An unsaved header edit marks whether the save took place: the row still has A1 after a
        // refusal and has B2 after a closing.
        campo("PEDIDO_CLIENTE")->setAsString("B2");
        if (caso.recusa)
            script.answer(Answer::Ok);
        clica("B_FecharPedido");
        if (caso.recusa) {
            // An ASSERT, because the next lines read the last message and need one to be there.
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.last().text, kAbaixoDoMinimo);
            EXPECT_EQ(script.last().kind, MsgKind::Error);
            EXPECT_TRUE(ed.isVisible());
            EXPECT_EQ(fechar()->text(), "&Fechar");
        }
        EXPECT_EQ(coluna(caso.pedido, "FECHADO").toInt(), caso.recusa ? 0 : 1) << caso.pedido << caso.especieDoCliente;
        // The header is saved whenever the check lets the order through.
        EXPECT_EQ(coluna(caso.pedido, "PEDIDO_CLIENTE").toString(), caso.recusa ? "A1" : "B2");
        fecha();
        // Opens the orders again and puts A1 back, so that order 10 can be used twice and a B2
        // found later comes from its own case.
        fx.session().execSql(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET FECHADO = 0, PEDIDO_CLIENTE = 'A1'"));
    }
}

TEST_F(FechamentoTest, RefusalsBeforeTheServerCloseNothing)
{
    basetest::Script script;
    // 10 has no item in the list until it is read again; 12 has none at all.
    aberto(10);
    aberto(12);
    // 13 ships on another's account without naming that customer.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                       "GERAR_NOTA_REMESSA) VALUES (2, 'Remessa', 1, 1);"
                       "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, "
                       "CODIGO_REPRESENTANTE) VALUES (2, 31);"));
    // Category 2 asks for a remittance note, and the order is stored without the remittance
    // customer; its item keeps it clear of the refusal for having no items.
    aberto(13, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}});
    item(131, 13, 100, 10);

    // The editor is opened before the item is inserted, so its list is empty at the click. The
    // closing succeeds only if the items are read again first.
    editor(10);
    item(101, 10, 100, 10);
    clica("B_FecharPedido");
    EXPECT_EQ(coluna(10, "FECHADO").toInt(), 1);
    fecha();

    const struct {
        int pedido;
        const char* mensagem;
    } casos[] = {
        {12, "Atenção! É Necessário informar os itens do pedido."},
        {13, "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."},
    };
    for (const auto& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = editor(caso.pedido);
        script.answer(Answer::Ok);
        clica("B_FecharPedido");
        EXPECT_EQ(script.last().text, caso.mensagem);
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        // The refusal has to leave the order open in the table as well as the editor on the
        // screen.
        EXPECT_EQ(coluna(caso.pedido, "FECHADO").toInt(), 0);
        EXPECT_TRUE(ed.isVisible());
        fecha();
    }
    // The single call belongs to order 10, closed at the start; the two refused orders added none.
    EXPECT_EQ(chamadas("TORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE"), 1);
}

TEST_F(FechamentoTest, ANegotiatedMixClosesOnlyWhenItsItemsReachThePlannedQuantity)
{
    basetest::Script script;
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, "
        "TIPO_PRECO, TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (2, '20', 'Mix', 'UN', 'P', 1);"));
    // 999.5 falls short of the planned 1000 and is refused. An excess of 0.5 leaves the plan
    // alone, while one of 1.5 raises it to 1002, the whole number above 1001.5.
    const struct {
        double itens;
        bool fecha;
        double prevista;
    } casos[] = {{999.5, false, 1000}, {1000, true, 1000}, {1000.5, true, 1000}, {1001.5, true, 1002}};
    int seq = 10;
    for (const auto& caso : casos) {
        // Each case gets an order of its own, 10 to 13, because a closing may change the planned
        // quantity in the row.
        aberto(seq, {{"SEQUENCIAL_TABELA_PRECO", 2}, {"QUANTIDADE_PREVISTA", 1000}});
        // At a price of 2 even the smallest case is worth 1999, well over the species minimum, so
        // only the quantity can refuse the order.
        item(seq * 10, seq, caso.itens, 2);
        TF_DigitacaoPedidoDetalhe& ed = editor(seq);
        if (!caso.fecha)
            script.answer(Answer::Ok);
        clica("B_FecharPedido");
        if (!caso.fecha) {
            EXPECT_EQ(script.last().text,
                      "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a "
                      "Quantidade Prevista para realizar o Fechamento do Pedido!");
            EXPECT_EQ(script.last().kind, MsgKind::Error);
            EXPECT_TRUE(ed.isVisible());
        }
        EXPECT_EQ(coluna(seq, "FECHADO").toInt(), caso.fecha ? 1 : 0) << caso.itens;
        // Checked for the refused order too: a refusal must not adjust the planned quantity.
        EXPECT_DOUBLE_EQ(coluna(seq, "QUANTIDADE_PREVISTA").toDouble(), caso.prevista) << caso.itens;
        fecha();
        ++seq;
    }
}

TEST_F(FechamentoTest, TheServersRefusalReachesTheErrorWindowAndKeepsWhatWasSaved)
{
    basetest::Script script;
    aberto(10, {{"PEDIDO_CLIENTE", "A1"}});
    item(101, 10, 100, 10);
    // Registered before the click, so that the refusal meets an order that passes the editor's own
    // checks.
    recusaNoServidor(10, "Pedido sem transportadora definida.");
    TF_DigitacaoPedidoDetalhe& ed = editor(10);
    campo("PEDIDO_CLIENTE")->setAsString("B2");
    QString erro;
    // The text is copied while the error window is open, and the return value then closes it.
    script.modal([&](QDialog&) {
        erro = F_Erro->Memo1->toPlainText();
        return 1;
    });
    clica("B_FecharPedido");
    // The script lists a modal window by its class name, among the ordinary messages.
    EXPECT_EQ(script.last().text, "TF_Erro");
    EXPECT_EQ(erro, "Pedido sem transportadora definida.");
    EXPECT_EQ(coluna(10, "FECHADO").toInt(), 0);
    // The header is saved before the server validates, and the refusal does not take it back: B2
    // stays although the order is still open.
    EXPECT_EQ(coluna(10, "PEDIDO_CLIENTE").toString(), "B2");
    EXPECT_EQ(fechar()->text(), "&Fechar");
    EXPECT_TRUE(ed.isVisible());
    // The distribution step comes after the validation, so a refused order must not reach it.
    EXPECT_EQ(chamadas("TORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE"), 0);
}

TEST_F(FechamentoTest, ACardPaidOrderGetsOneLiveLinkBeforeTheServerValidates)
{
    basetest::Script script;
    // Replies are set by operation: creating a link returns L2, and removing one returns 204 with
    // an empty body.
    adquirente.responde("CriarLinkPagamento", 201, R"({"id":"L2","shortUrl":"https://c.ie/L2","price":100000})");
    adquirente.responde("ExcluirLinkPagamento", 204, "");
    // An earlier closing made link L1 and the server refused the order then.
    aberto(
        10,
        {{"ID_ESPECIE_COBRANCA", 10}, {"ID_LINK", "L1"}, {"CARTAO_SITUACAO", "P"}, {"DATA_ENTREGA", hoje.addDays(1)}});
    item(101, 10, 100, 10);
    // The refusal makes the order stay open with a link already made, which is the state a
    // repeated closing has to cope with.
    recusaNoServidor(10, "Pedido bloqueado.");
    editor(10);
    script.modal(1);
    clica("B_FecharPedido");
    EXPECT_EQ(script.last().text, "TF_Erro");
    // Removed, then made again; the server refused after the link.
    ASSERT_EQ(adquirente.pedidosDe("ExcluirLinkPagamento").size(), 1u);
    // The link to remove is the one stored in the order's row, L1, not the new one.
    EXPECT_EQ(adquirente.pedidosDe("ExcluirLinkPagamento").front().target, "/api/links/L1");
    EXPECT_EQ(adquirente.pedidosDe("CriarLinkPagamento").size(), 1u);
    // The new link is stored although the server then refused the order, so the row names the link
    // that is live.
    EXPECT_EQ(coluna(10, "ID_LINK").toString(), "L2");
    EXPECT_EQ(coluna(10, "FECHADO").toInt(), 0);
    fecha();

    // The acquirer fails: the command stops before the server.
    fx.session().execSql(QStringLiteral("DELETE FROM SUITEDB_PEDIDO_RECUSADO"));
    fx.session().execSql(QStringLiteral("DELETE FROM SUITEDB_CALL_LOG"));
    fx.session().execSql(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET ID_LINK = NULL, CARTAO_SITUACAO = NULL"));
    adquirente.responde("CriarLinkPagamento", 500, R"({"message":"indisponivel"})");
    editor(10);
    QString erro;
    script.modal([&](QDialog&) {
        erro = F_Erro->sMensagemTecnica;
        return 1;
    });
    clica("B_FecharPedido");
    EXPECT_TRUE(erro.startsWith("Erro ao comunicar com a Cielo \r")) << erro.toStdString();
    // Longer than the fixed opening, so the window also carries details of the failure, whose
    // wording is left open here.
    EXPECT_GT(erro.size(), QStringLiteral("Erro ao comunicar com a Cielo \r").size());
    // The log was emptied before this attempt, so zero means that the failure stopped the command
    // before the server's closing steps.
    EXPECT_EQ(chamadas("TORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE"), 0);
    EXPECT_EQ(coluna(10, "FECHADO").toInt(), 0);
}

TEST_F(FechamentoTest, SavingAsksToCloseAnOrderOnNoManifestAndClosesOneOnAManifestByItself)
{
    basetest::Script script;
    aberto(10);
    item(101, 10, 100, 10);
    // No comes first, because Yes closes the order and an order already closed could not be asked
    // about again.
    for (Answer resposta : {Answer::No, Answer::Yes}) {
        TF_DigitacaoPedidoDetalhe& ed = editor(10);
        // Another text in each pass shows that the header is saved with either answer; the answer
        // decides only about the closing.
        campo("PEDIDO_CLIENTE")->setAsString(resposta == Answer::Yes ? "SIM" : "NAO");
        script.answer(resposta);
        screentest::click(ed.B_Grava);
        screentest::settle();
        EXPECT_EQ(script.last().text, "Fechar o pedido?");
        EXPECT_EQ(script.last().kind, MsgKind::Confirmation);
        EXPECT_EQ(coluna(10, "FECHADO").toInt(), resposta == Answer::Yes ? 1 : 0);
        EXPECT_EQ(coluna(10, "PEDIDO_CLIENTE").toString(), resposta == Answer::Yes ? "SIM" : "NAO");
        EXPECT_FALSE(ed.isVisible());
        fecha();
    }

    // On a manifest the server knows of: saving closes it without a question; so does leaving, also from the
    // manifest's own route, where the button is disabled.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (600, 1);"));
    // The two questions above are already in the list, so the later check compares with this count
    // and not with zero.
    const int antes = int(script.shown().size());
    // Saving and leaving are both tried with origin CA, and leaving once more with CO. No reply is
    // queued for any of them, as none may ask.
    struct Caso {
        int pedido;
        const char* origem;
        bool grava;
    } casos[] = {{11, "CA", true}, {12, "CA", false}, {13, "CO", false}};
    for (const Caso& caso : casos) {
        aberto(caso.pedido, {{"SEQUENCIAL_ROMANEIO", 600}});
        item(caso.pedido * 10, caso.pedido, 100, 10);
        TF_DigitacaoPedidoDetalhe& ed = editor(caso.pedido, caso.origem);
        screentest::click(caso.grava ? ed.B_Grava : ed.B_Sair);
        screentest::settle();
        EXPECT_EQ(coluna(caso.pedido, "FECHADO").toInt(), 1) << caso.pedido;
        EXPECT_FALSE(ed.isVisible()) << caso.pedido;
        fecha();
    }
    EXPECT_EQ(script.shown().size(), antes);

    // Open and on no manifest: leaving does not close it.
    aberto(14);
    item(141, 14, 100, 10);
    TF_DigitacaoPedidoDetalhe& ed = editor(14);
    screentest::click(ed.B_Sair);
    screentest::settle();
    EXPECT_FALSE(ed.isVisible());
    // The counterpart of the manifest orders: leaving the editor is the same click, but without a
    // manifest the order stays open.
    EXPECT_EQ(coluna(14, "FECHADO").toInt(), 0);
}

TEST_F(FechamentoTest, LeavingBelowTheMinimumOffersToGoOnOrToDropTheItemsOfAnOrderNoLoadCarries)
{
    basetest::Script script;
    // Only order 11 goes on this manifest; it has to exist as a row for the server to know of it.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (600, 1);"));
    aberto(10);
    item(101, 10, 1, 999.99);
    TF_DigitacaoPedidoDetalhe& ed = editor(10);
    // OK goes on typing.
    script.answer(Answer::Ok);
    screentest::click(ed.B_Sair);
    // The shared text is UTF-8 bytes and is turned into a QString before the question is added
    // after a carriage return.
    EXPECT_EQ(script.last().text, QString::fromUtf8(kAbaixoDoMinimo) + "\rDeseja continuar digitando o pedido?");
    EXPECT_EQ(script.last().buttons, platform::ui::MsgButtons::OkCancel);
    EXPECT_TRUE(ed.isVisible());
    // Cancel means not going on with the typing: the editor closes and the items are dropped.
    script.answer(Answer::Cancel);
    screentest::click(ed.B_Sair);
    EXPECT_FALSE(ed.isVisible());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").toInt(), 0);
    // Only the items go; the order row itself is kept, without items.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").toInt(), 1);
    fecha();

    // An order a load carries keeps its items; leaving it closes it, as any open order on a manifest (the
    // closing's own check asks again).
    aberto(11, {{"SEQUENCIAL_ROMANEIO", 600}});
    item(111, 11, 1, 999.99);
    TF_DigitacaoPedidoDetalhe& outro = editor(11, "CO");
    // Two replies for one click: the first for the question on leaving, the second for the same
    // check made again by the closing.
    script.answer(Answer::Cancel).answer(Answer::Cancel);
    screentest::click(outro.B_Sair);
    screentest::settle();
    EXPECT_FALSE(outro.isVisible());
    // The same Cancel that emptied order 10 leaves this item in place, because the order is on a
    // manifest.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 11").toInt(), 1);
}

TEST_F(FechamentoTest, ASaveOrANewOrderStoppedHalfWayLeavesTheSaveUnderWayAsItWas)
{
    basetest::Script script;
    // Order 10 lies below the species minimum (the check stops silently after its message); order 11 passes
    // it and is refused by the server when the user agrees to close it (the error reaches the error window).
    aberto(10);
    // Worth 10, far under the 1000 of the species, so this order stops before any question about
    // closing.
    item(101, 10, 1, 10);
    aberto(11);
    item(111, 11, 100, 10);
    recusaNoServidor(11, "Pedido sem transportadora definida.");
    // Save and new are each stopped at both points, which makes four passes over the same two
    // orders.
    for (const char* botao : {"B_Grava", "B_Novo"}) {
        for (int pedido : {10, 11}) {
            const std::string onde = std::string(botao) + " " + std::to_string(pedido);
            TF_DigitacaoPedidoDetalhe& ed = editor(pedido);
            // Shows that the flag is off before the click, so the check after it tells something
            // about this pass and not about an earlier one.
            ASSERT_FALSE(ed.gravandoPedido()) << onde;
            // The list of messages grows over the four passes; this index is where the current one
            // begins.
            const qsizetype antes = script.shown().size();
            if (pedido == 10) {
                script.answer(Answer::Ok);
            } else {
                // Order 11 needs two replies: Yes to the closing question, then the return value
                // for the error window that the refusal opens.
                script.answer(Answer::Yes);
                script.modal(1);
            }
            screentest::click(c<QToolButton>(botao));
            screentest::settle();
            // An ASSERT, because at(antes) below would be out of range if the click had shown
            // nothing.
            ASSERT_GT(script.shown().size(), antes) << onde;
            const QString primeira =
                pedido == 10 ? QString::fromUtf8(kAbaixoDoMinimo) : QStringLiteral("Fechar o pedido?");
            EXPECT_EQ(script.shown().at(antes).text, primeira) << onde;
            if (pedido == 11) {
                EXPECT_EQ(script.last().text, "TF_Erro") << onde;
            }
            EXPECT_TRUE(ed.isVisible()) << onde;
            // The stop happens in the middle of a save, and the mark of a save under way must be
            // off again afterwards whichever way it ended.
            EXPECT_FALSE(ed.gravandoPedido()) << onde;
            // Neither order gets closed, which also leaves both usable for the next button.
            EXPECT_EQ(coluna(pedido, "FECHADO").toInt(), 0) << onde;
            fecha();
        }
    }
}
