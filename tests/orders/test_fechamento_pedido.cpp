// The order's closing and reopening on their own, with no screen built: the closing's refusals leave the
// order open on the server, a closing saves twice around the server's block, and the reopening needs the
// user's right and opens the order on the server and in the header.
#include "PedidoItensFixture.h"

#include "orders/FechamentoPedido.h"

// Exercises closing, reopening, the species minimum, automatic closing, the abandoning of an order
// and the return to reinvoicing directly on FechamentoPedido. Each test inserts its rows, calls
// fechamento to open the order and build the object on its header and items, then runs one
// operation. Results are read in two places, the server's row through noServidor and the open
// header through campo, because the two can differ. The header's save is replaced by a counter, so
// whatever changes on the server comes from the operation itself.
class FechamentoPedidoTest : public PedidoItensTest {
protected:
    // The object was built on the base fixture's header, items and database, so it goes before the
    // base's teardown; left to the member's destructor, it would outlive that teardown.
    void TearDown() override
    {
        fechamento_.reset();
        PedidoItensTest::TearDown();
    }
    // Opens the order and builds a new object on it, destroying the one before. A reference from
    // an earlier call is dead after the next one, so each test finishes with one order before
    // asking for another.
    orders::FechamentoPedido& fechamento(int seq)
    {
        // Dropped before abre runs; the assignment below would otherwise keep the old object alive
        // while the next order is being opened.
        fechamento_.reset();
        orders::PedidoItens& i = abre(seq);
        fechamento_ = std::make_unique<orders::FechamentoPedido>(Data_Base(), i.Cabecalho, i);
        fechamento_->GravaPedido = [this] { ++gravacoes; };
        return *fechamento_;
    }
    // The column's name goes into the SQL text because a bind parameter can stand for a value but
    // not for a column.
    QVariant noServidor(int seq, const char* coluna)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(QLatin1String(coluna))
                         .arg(seq));
    }

    // Runs on across calls of fechamento, so a test that checks it sets it to zero first.
    int gravacoes = 0;

private:
    std::unique_ptr<orders::FechamentoPedido> fechamento_;
};

TEST_F(FechamentoPedidoTest, AClosingRefusalLeavesTheOrderOpenAndAClosingSavesAroundTheServersBlock)
{
    pedido(10, {{"FECHADO", 0}});
    pedido(11, {{"FECHADO", 0}});
    // Order 11 gets an item and order 10 none, so 10 stops at the items check while 11 passes it
    // and reaches the remittance check.
    item(601, 11, 2, 10);
    const struct {
        int pedido;
        bool remessa; // the remittance tab is shown
        const char* mensagem;
    } casos[] = {
        {10, false, "Atenção! É Necessário informar os itens do pedido."},
        {11, true, "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pedido);
        orders::FechamentoPedido& f = fechamento(caso.pedido);
        basetest::Script script;
        script.answer(Answer::Ok);
        EXPECT_THROW(f.FechaPedido(caso.remessa), platform::Abort);
        EXPECT_EQ(script.last().text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        EXPECT_EQ(noServidor(caso.pedido, "FECHADO").toInt(), 0);
        // The header must show the order open too, or the screen would disagree with the server
        // after a refusal.
        EXPECT_EQ(campo("FECHADO")->asInteger(), 0);
    }

    gravacoes = 0;
    orders::FechamentoPedido& f = fechamento(11);
    // The same order that was refused with the remittance tab shown closes without it: the
    // customer is asked for on account of the argument, not of the order's data.
    f.FechaPedido(false);
    EXPECT_EQ(noServidor(11, "FECHADO").toInt(), 1);
    EXPECT_EQ(noServidor(11, "SITUACAO_PRODUCAO").toString(), "ES");
    EXPECT_EQ(campo("FECHADO")->asInteger(), 1);
    EXPECT_EQ(gravacoes, 2);
}

TEST_F(FechamentoPedidoTest, ReopeningNeedsTheUsersRightAndOpensTheOrderOnTheServer)
{
    pedido(10, {{"FECHADO", 1}, {"SITUACAO_PRODUCAO", "ES"}, {"REVALIDAR_PEDIDO", 0}});
    // NULL, a right never filled in, must refuse just as a missing right does.
    fx.execScript(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = NULL;"));
    {
        orders::FechamentoPedido& f = fechamento(10);
        basetest::Script script;
        script.answer(Answer::Ok);
        EXPECT_THROW(f.ReabrePedido(false), platform::Abort);
        EXPECT_EQ(script.last().text, "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!");
        EXPECT_EQ(noServidor(10, "FECHADO").toInt(), 1);
        EXPECT_EQ(campo("FECHADO")->asInteger(), 1);
    }
    fx.execScript(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1;"));
    orders::FechamentoPedido& f = fechamento(10);
    EXPECT_FALSE(f.ReabrePedido(false)); // no child orders to undo
    EXPECT_EQ(noServidor(10, "FECHADO").toInt(), 0);
    EXPECT_EQ(campo("FECHADO")->asInteger(), 0);

    // A child order is opened on the server like any other.
    pedido(11, {{"FECHADO", 1}});
    // Order 12 descends from 11. REVALIDAR_PEDIDO starts at 0 so that the 1 read after reopening
    // is known to come from it, and 11 must stay closed.
    pedido(12, {{"FECHADO", 1}, {"SEQUENCIAL_PEDIDO_ORIGEM", 11}, {"REVALIDAR_PEDIDO", 0}});
    orders::FechamentoPedido& filho = fechamento(12);
    EXPECT_FALSE(filho.ReabrePedido(false));
    EXPECT_EQ(noServidor(12, "FECHADO").toInt(), 0);
    EXPECT_EQ(noServidor(12, "REVALIDAR_PEDIDO").toInt(), 1);
    EXPECT_EQ(noServidor(11, "FECHADO").toInt(), 1);
}

TEST_F(FechamentoPedidoTest, TheSpeciesMinimumComparesTheItemsValueInCents)
{
    vinculosDoPedido();
    fx.execScript(QStringLiteral("UPDATE TORVA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 30;"));
    const struct {
        double valor;
        // In cents the minimum is 3000: 29.99 gives 2999 and is below, while 29.996 rounds to 3000
        // and is not. Comparing the raw doubles would refuse that last one.
        bool abaixo;
    } casos[] = {{20, true}, {29.99, true}, {30, false}, {29.996, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        // Order 10 and item 601 are inserted anew for each value, so the previous pass's rows must
        // go, the items before the order they belong to.
        fx.execScript("DELETE FROM TORVA_VEN.ITEM_PEDIDO; DELETE FROM TORVA_VEN.PEDIDO;");
        pedido(10);
        item(601, 10, 1, caso.valor);
        const auto especie = fechamento(10).VerificaMinimoEspecie();
        EXPECT_TRUE(especie.aplica);
        EXPECT_DOUBLE_EQ(especie.minimo, 30);
        EXPECT_EQ(especie.abaixo, caso.abaixo);
    }
    // An order without items has nothing to compare.
    fx.execScript("DELETE FROM TORVA_VEN.ITEM_PEDIDO;");
    EXPECT_FALSE(fechamento(10).VerificaMinimoEspecie().aplica);
}

TEST_F(FechamentoPedidoTest, AnOrderClosesByItselfOnlyWhenTheServerHoldsItOpenAndOnAManifest)
{
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (600, 1);"));
    // Each of the other two orders differs from this one in a single condition: 11 is already
    // closed, and 12 is on no manifest.
    pedido(10, {{"FECHADO", 0}, {"SEQUENCIAL_ROMANEIO", 600}});
    pedido(11, {{"FECHADO", 1}, {"SEQUENCIAL_ROMANEIO", 600}});
    pedido(12, {{"FECHADO", 0}});
    const struct {
        int pedido;
        bool fecha;
    } casos[] = {{10, true}, {11, false}, {12, false}};
    for (const auto& caso : casos)
        EXPECT_EQ(fechamento(caso.pedido).FechaAutomaticamente(), caso.fecha) << caso.pedido;
    // What the header holds does not count: the server's row does.
    orders::FechamentoPedido& f = fechamento(10);
    // Changed after the order was opened, so the header still holds 0 while the server holds 1; a
    // check made on the header would answer true here.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 10;"));
    EXPECT_EQ(campo("FECHADO")->asInteger(), 0);
    EXPECT_FALSE(f.FechaAutomaticamente());
}

TEST_F(FechamentoPedidoTest, AnOrderLeftBelowItsMinimumLosesItsItemsOnlyFromTheRegistersListAndOffAManifest)
{
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (600, 1);"));
    const struct {
        const char* origem;
        bool romaneio;
        bool perde;
    } casos[] = {{"CA", false, true}, {"BO", false, true}, {"CA", true, false}, {"CO", false, false}};
    // A new order for each case, 10 to 13, with items 710 to 713, so one case's deletion can't
    // affect the count of another.
    int seq = 10;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.origem);
        if (caso.romaneio)
            pedido(seq, {{"FECHADO", 0}, {"SEQUENCIAL_ROMANEIO", 600}});
        else
            pedido(seq, {{"FECHADO", 0}});
        item(700 + seq, seq, 2, 10);
        orders::FechamentoPedido& f = fechamento(seq);
        // Set after opening, on the header the object works with, so the same kind of order can be
        // tried from each origin.
        f.Cabecalho.origem = otest::origem(caso.origem);
        f.AbandonaAbaixoDoMinimo();
        EXPECT_EQ(
            valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(seq))
                .toInt(),
            caso.perde ? 0 : 1);
        ++seq;
    }
}

// Both bulletins are linked to order 10 and start at 0. With the item marked 'B', 702, the higher
// number, turns to 1 and 701 stays at 0.
TEST_F(FechamentoPedidoTest, AReinvoicedOrderWithBulletinItemsPutsItsLatestBulletinBackToReinvoicing)
{
    pedido(10, {{"FECHADO", 1}});
    item(801, 10, 2, 10);
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, PENDENTE_REFATURAMENTO) VALUES "
        "(701, 0), (702, 0);"
        "INSERT INTO TORVA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES "
        "(701, 10), (702, 10);"));
    // Reads the flag from the database each time, so it shows what the call before it stored.
    const auto pendente = [this](int boletim) {
        return valor(QStringLiteral("SELECT PENDENTE_REFATURAMENTO FROM TORVA_VEN.BOLETIM_OCORRENCIA_DEV "
                                    "WHERE ID_BOLETIM_OCORRENCIA_DEV = %1")
                         .arg(boletim))
            .toInt();
    };
    // No item of the bulletin: nothing waits.
    fechamento(10).MarcaPendenteRefaturamento();
    EXPECT_EQ(pendente(702), 0);
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B' WHERE SEQUENCIAL_PEDIDO = 10;"));
    fechamento(10).MarcaPendenteRefaturamento();
    EXPECT_EQ(pendente(702), 1);
    EXPECT_EQ(pendente(701), 0);
}
