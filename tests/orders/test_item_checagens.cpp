// The items record's posting checks, with no screen built: each refusal writes nothing and leaves the order total alone; the
// minimum, agreement, campaign and maximum prices at 4 decimals; what a stored item is completed with.
#include "PedidoItensFixture.h"

#include <functional>

// Posts order items straight through the items record and checks the refusals, the stored columns
// and the order's total. A test writes settings and prices, inserts the order, opens it with abre,
// fills an item with novoItem and posts it with posta, which reports whether it was stored. A
// message needs its answer queued on the script before posting. After a refusal the record stays
// in edit and has to be cancelled before the order is closed or another item begun. Cases in a
// loop share the database, so they clear or restore what the one before changed.
TEST_F(PedidoItensTest, EachRefusalShowsItsMessageAndWritesNothing)
{
    struct Caso {
        const char* nome;
        // Runs between inserting order 10 and opening it, so it may add items to the order as well
        // as change settings.
        std::function<void()> prepara;
        QString produto;
        double quantidade;
        QString mensagem;
        MsgKind tipo;
    };
    const Caso casos[] = {
        {"three items already",
         [&] {
             // With items 601 to 603 stored the limit of 3 is already reached, and the new item
             // would be the fourth.
             config("LIMITE_ITENS_PEDIDO = 3");
             for (int i = 0; i < 3; ++i)
                 item(601 + i, 10, 1, 10);
         },
         "P1", 2, "Quantidade de itens maior que a quantidade permitida.", MsgKind::Warning},
        {"no quantity", [] {}, "P1", 0, "Valor inválido para o campo quantidade.\r\nValor informado: 0",
         MsgKind::Warning},
        {"line not released to the agent", [&] { fx.execScript("DELETE FROM TORVA_VEN.LINHA_REPRESENTANTE;"); }, "P1",
         2,
         "Este produto pertence a uma linha que não está liberada para o agente.\r\n"
         "Verifique as preferências do cadastro do agente.",
         MsgKind::Warning},
        {"no net weight", [&] { fx.execScript("UPDATE TORVA_VEN.PRODUTO SET PESO_LIQUIDO = 0;"); }, "P1", 2,
         "Produto sem Peso Líquido Cadastrado!", MsgKind::Warning},
        {"sale not released", [&] { fx.execScript("UPDATE TORVA_VEN.ITEM_PRECO SET VENDA_LIBERADA = 0;"); }, "P1", 2,
         "Este produto não está liberado na tabela de preço ! ", MsgKind::Warning},
        {"order invoiced meanwhile", [] {}, "P1", 2, "Alteração não permitida! O Pedido já foi faturado!",
         MsgKind::Error},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        fx.execScript("DELETE FROM TORVA_VEN.ITEM_PEDIDO; DELETE FROM TORVA_VEN.PEDIDO;");
        pedido(10);
        caso.prepara();
        abre(10);
        // Both figures are taken after prepara, as the first case stores items of its own; they
        // are what the refusal must leave unchanged.
        const int antes = itensGravados(10);
        const double total = campo("VALOR_TOTAL")->asFloat();
        // Cannot be done in prepara: the order has to be invoiced after it was opened. The refusal
        // then shows that posting looks at the stored situation and not at the one read on
        // opening.
        if (QString::fromUtf8(caso.nome) == u"order invoiced meanwhile")
            fx.execScript("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'F';");
        basetest::Script script;
        script.answer(Answer::Ok);
        novoItem(caso.produto, caso.quantidade, 10);
        EXPECT_FALSE(posta());
        EXPECT_EQ(script.last().text, caso.mensagem);
        EXPECT_EQ(script.last().kind, caso.tipo);
        // Still in edit, so that a user could correct the item instead of typing it again.
        EXPECT_TRUE(itens().isEditing());
        EXPECT_EQ(itensGravados(10), antes);
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL")->asFloat(), total);
        itens().cancel();
        fecha();
        // Undoes what the cases changed. The agent's line is deleted before it is inserted, since
        // most cases left it in place and would otherwise get it twice.
        fx.execScript(
            "UPDATE TORVA.CONFIG_TORVA SET LIMITE_ITENS_PEDIDO = NULL; DELETE FROM TORVA_VEN.LINHA_REPRESENTANTE;"
            "INSERT INTO TORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES (7, 31);"
            "UPDATE TORVA_VEN.PRODUTO SET PESO_LIQUIDO = 1 WHERE SEQUENCIAL_PRODUTO = 1;"
            "UPDATE TORVA_VEN.ITEM_PRECO SET VENDA_LIBERADA = 1;");
    }
    // Two stored items of three allowed: the third passes (the count leaves out the item being added).
    fx.execScript("DELETE FROM TORVA_VEN.ITEM_PEDIDO; DELETE FROM TORVA_VEN.PEDIDO;");
    config("LIMITE_ITENS_PEDIDO = 3");
    pedido(10);
    item(601, 10, 1, 10);
    item(602, 10, 1, 10);
    abre(10);
    novoItem("P1", 2, 10);
    EXPECT_TRUE(posta());
    EXPECT_EQ(itensGravados(10), 3);
}

TEST_F(PedidoItensTest, MinimumAgreementAndPromotionPricesAreComparedAtFourDecimals)
{
    config("UTILIZA_TABELA_PRECO = 1");
    fx.execScript("UPDATE TORVA_VEN.ITEM_PRECO SET PRECO_MINIMO_TABELA = 10 WHERE SEQUENCIAL_PRODUTO = 1;");
    struct Caso {
        int acordo; // CONDICAO_DESCONTO_ACRESCER of the order
        double precoAcordo;
        double unitario;
        bool passa;
    } casos[] = {
        {0, 0, 9.9999, false},
        {0, 0, 10, true},
        // 10.00009 counts as 10.0000; 10.00005 stored just below the half rounds to 10.0000, 10.00006 to 10.0001
        {1, 10.00005, 10.00009, true},
        {1, 10.00006, 10.00009, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.unitario);
        // Written with five fixed decimals, because fewer would round 10.00005 or 10.00006 before
        // the check sees them.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.ITEM_PEDIDO; DELETE FROM TORVA_VEN.PEDIDO;"
                                     "UPDATE TORVA_VEN.ITEM_PRECO SET PRECO_ACORDO = %1;")
                          .arg(caso.precoAcordo, 0, 'f', 5));
        // With 1 the floor is the agreement price; with 0 it is the table's minimum of 10.
        pedido(10, {{"CONDICAO_DESCONTO_ACRESCER", caso.acordo}});
        abre(10);
        basetest::Script script;
        // Queued for refusals alone, as a price that passes shows no message to answer.
        if (!caso.passa)
            script.answer(Answer::Ok);
        novoItem("P1", 2, caso.unitario);
        EXPECT_EQ(posta(), caso.passa);
        if (!caso.passa) {
            // The message shows the floor as compared: 10.00006 appears as 10,0001, while the unit
            // price 10.00009 counts as 10.0000 and so lies below it.
            EXPECT_EQ(script.last().text, caso.acordo ? "Valor unitário não pode ser menor que 10,0001 !"
                                                      : "Valor unitário não pode ser menor que 10,0000 !");
            itens().cancel();
        }
        EXPECT_EQ(itensGravados(10), caso.passa ? 1 : 0);
        fecha();
    }
}

TEST_F(PedidoItensTest, AFifoCampaignItemHasItsOwnFloorAndSkipsTheOtherLimits)
{
    config("UTILIZA_TABELA_PRECO = 1");
    fx.execScript(
        "UPDATE TORVA_VEN.ITEM_PRECO SET PRECO_MINIMO_TABELA = 20, PRECO_MAXIMO = 15;"
        "INSERT INTO TORVA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO) VALUES (1, 'Giro');"
        "INSERT INTO TORVA_VEN.ITEM_CAMPANHA_FIFO (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 1, 12);"
        "UPDATE TORVA_VEN.PRODUTO SET CODIGO_PRODUTO = '1001' WHERE SEQUENCIAL_PRODUTO = 1;");
    pedido(10);
    abre(10);
    basetest::Script script;
    script.answer(Answer::Ok);
    novoItem("1001", 2, 11.99);
    // Set after the item is filled and before it is posted, since the campaign's floor is checked
    // on posting: 11.99 is below 12.
    itens().fieldByName("ID_CAMPANHA_FIFO")->setAsInteger(1);
    EXPECT_FALSE(posta());
    EXPECT_EQ(script.last().text,
              "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 12,0000 ) !");
    // This refusal also empties the quantity and the unit price, so both are filled in again below
    // before the second attempt.
    EXPECT_TRUE(itens().fieldByName("QUANTIDADE")->isNull());
    EXPECT_TRUE(itens().fieldByName("VALOR_UNITARIO")->isNull());
    // Above the campaign price the table's minimum of 20 and its ceiling of 15 do not apply.
    itens().fieldByName("QUANTIDADE")->setAsFloat(2);
    // Chosen to break both ordinary limits at once, being below 20 and above 15, so it passes just
    // because the campaign sets them aside.
    itens().fieldByName("VALOR_UNITARIO")->setAsFloat(16);
    // 2 x 16. The total is set by hand, as there is no screen here to work it out.
    itens().fieldByName("VALOR_TOTAL")->setAsFloat(32);
    EXPECT_TRUE(posta());
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR_UNITARIO FROM TORVA_VEN.ITEM_PEDIDO").toDouble(), 16);
}

TEST_F(PedidoItensTest, AStoredItemIsCompletedAndAddsItsValueToTheOrderOnce)
{
    pedido(10);
    abre(10);
    const double total = campo("VALOR_TOTAL")->asFloat();
    novoItem("P1", 2, 12.34567);
    // Naming the order's own table adds nothing, so the column is expected to be stored as null.
    itens().fieldByName("SEQUENCIAL_TABELA_PRECO")->setAsInteger(1); // the order's own table
    EXPECT_TRUE(posta());
    const auto gravado = [&](const char* coluna) {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.ITEM_PEDIDO").arg(QString::fromLatin1(coluna)));
    };
    // The fifth decimal is cut off and not rounded; rounding would give 12.3457.
    EXPECT_DOUBLE_EQ(gravado("VALOR_UNITARIO").toDouble(), 12.3456);
    EXPECT_TRUE(gravado("SEQUENCIAL_TABELA_PRECO").isNull());
    EXPECT_EQ(gravado("TIPO_UNIDADE_MEDIDA").toString(), "P");
    // 2 x 12.3456 = 24.6912, added as 24.69. Were the item counted twice, the total would be 24.69
    // too high.
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL")->asFloat(), total + 24.69);

    novoItem("P2", 3, 50, "UN");
    EXPECT_TRUE(posta());
    EXPECT_EQ(valor("SELECT TIPO_UNIDADE_MEDIDA FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2").toString(),
              "U");

    // A price that truncates to nothing is refused, after the table's checks.
    basetest::Script script;
    script.answer(Answer::Ok);
    // Cut to four decimals this is 0.0000, which the check for a zero price refuses.
    novoItem("P1", 1, 0.00001);
    EXPECT_EQ(recusa(), QStringLiteral("VALOR_UNITARIO"));
    EXPECT_EQ(script.last().text, "O item está com o valor unitário zerado. Verifique!");
    EXPECT_EQ(script.last().kind, MsgKind::Error);
    // The second item brought 3 x 50 = 150; the refused third adds nothing.
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL")->asFloat(), total + 24.69 + 150);
    itens().cancel();
}

TEST_F(PedidoItensTest, ThePriceCeilingYieldsToAReleasedPriceAndToApproval)
{
    config("UTILIZA_TABELA_PRECO = 1, CALCULO_FATURAMENTO = 'METODO_O'");
    fx.execScript("UPDATE TORVA_VEN.ITEM_PRECO SET PRECO_MAXIMO = 10 WHERE SEQUENCIAL_PRODUTO = 1;");
    pedido(10);
    abre(10);
    basetest::Script script;
    script.answer(Answer::Ok);
    novoItem("P1", 2, 10.1);
    EXPECT_FALSE(posta());
    EXPECT_EQ(script.last().text, "O valor máximo permitido é de R$ 10,0000");
    itens().cancel();
    fecha();

    // A released price above the unit price lets it through.
    fx.execScript("INSERT INTO TORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
                  "SEQUENCIAL_PRODUTO, PRECO_LIBERADO, VENDA_LIBERADA, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL) "
                  "VALUES (1, 1, 1, 1, 11, 1, TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) + 1);");
    // The release is valid from yesterday to tomorrow and allows 11, so 10.1 now passes although
    // the table's ceiling is still 10.
    abre(10);
    novoItem("P1", 2, 10.1);
    EXPECT_TRUE(posta());
    fecha();

    // A category that needs approval warns and stores.
    fx.execScript(
        "DELETE FROM TORVA_VEN.LIBERACAO_PRECO; UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 'S';");
    // The release is gone, so the ceiling of 10 counts again. What lets 10.1 through this time is
    // the category, which turns the refusal into a warning.
    abre(10);
    script.answer(Answer::Ok);
    novoItem("P1", 3, 10.1);
    EXPECT_TRUE(posta());
    EXPECT_EQ(script.last().text, "O valor máximo permitido é de R$ 10,0000. O Pedido será enviado para Aprovação!");
    // The warning also leaves this mark on the items record, so that the need for approval is
    // known after posting.
    EXPECT_TRUE(registroItens().necessitaAprovacao);
    // The item stored under the release and this one; the first attempt was refused and left no
    // row.
    EXPECT_EQ(itensGravados(10), 2);
}

// A price equal to its limit (the ceiling, or a released price above it) is within it; a cent more is not.
TEST_F(PedidoItensTest, APriceEqualToItsLimitPassesAndOneCentMoreIsRefused)
{
    config("UTILIZA_TABELA_PRECO = 1");
    fx.execScript("UPDATE TORVA_VEN.ITEM_PRECO SET PRECO_MAXIMO = 10 WHERE SEQUENCIAL_PRODUTO = 1;");
    // Pairs of prices on either side of a limit. Without a release the limit is the ceiling of 10;
    // with one at 10.5, that is the limit, so 10.5 passes although it exceeds 10, and the message
    // for 10.51 names 10,5000.
    const struct {
        double liberado; // 0: no released price
        double preco;
        const char* recusa; // "" when it posts
    } casos[] = {
        {0, 10, ""},
        {0, 10.01, "O valor máximo permitido é de R$ 10,0000"},
        {10.5, 10.5, ""},
        {10.5, 10.51, "O valor máximo permitido é de R$ 10,5000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.liberado << " " << c.preco);
        fx.execScript("DELETE FROM TORVA_VEN.ITEM_PEDIDO; DELETE FROM TORVA_VEN.PEDIDO; "
                      "DELETE FROM TORVA_VEN.LIBERACAO_PRECO;");
        // No row is inserted for 0, so that those cases test the ceiling with no release at all.
        if (c.liberado > 0)
            fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, "
                                         "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, VENDA_LIBERADA, "
                                         "DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL) VALUES (1, 1, 1, 1, %1, 1, "
                                         "TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) + 1);")
                              .arg(c.liberado));
        pedido(10);
        abre(10);
        const QString recusa = QString::fromUtf8(c.recusa);
        basetest::Script script; // a price that passes shows no message
        if (!recusa.isEmpty())
            script.answer(Answer::Ok);
        novoItem("P1", 2, c.preco);
        EXPECT_EQ(posta(), recusa.isEmpty());
        if (recusa.isEmpty()) {
            EXPECT_EQ(itensGravados(10), 1);
        } else {
            EXPECT_EQ(script.last().text, recusa);
            itens().cancel();
        }
        fecha();
    }
}

TEST_F(PedidoItensTest, ANewItemAlwaysMeetsTheCreditChecksAndAChangeThatDidNotGrowSkipsThem)
{
    pedido(10);
    item(601, 10, 20, 10);
    abre(10);
    // Set once the order is open, and left on for both halves of the test, so the difference in
    // outcome comes from the items alone.
    limites.credito = true; // the customer's credit is spent
    const double total = campo("VALOR_TOTAL")->asFloat();
    basetest::Script script;
    script.answer(Answer::Ok);
    novoItem("P1", 20, 10);
    EXPECT_FALSE(posta());
    EXPECT_EQ(script.last().text, "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    EXPECT_EQ(script.last().caption, ".:: Advertência ::.");
    // The refused item would have added 20 x 10 = 200.
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL")->asFloat(), total);
    itens().cancel();

    // The stored item, changed without growing, is not tested against the exhausted credit.
    itens().first();
    // Editing the stored item instead of adding one is what lets the check compare with the
    // earlier value: 190 against 200 is no growth.
    itens().edit();
    itens().fieldByName("QUANTIDADE")->setAsFloat(19);
    itens().fieldByName("VALOR_TOTAL")->setAsFloat(190);
    EXPECT_TRUE(posta());
    EXPECT_DOUBLE_EQ(valor("SELECT QUANTIDADE FROM TORVA_VEN.ITEM_PEDIDO").toDouble(), 19);
    // The total moves by the difference, 190 - 200 = -10; adding the new value without taking off
    // the old one would count the item twice.
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL")->asFloat(), total - 10);
}
