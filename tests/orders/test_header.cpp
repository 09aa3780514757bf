// The order header dataset: the register's creation, which orders a user sees, the derived situation
// texts and totals, the manifest's splice, and what its update objects write.
#include "OrdersFixture.h"

#include "lookups/TF_SEFAZ.h"

using platform::data::Query;

// Drives the order header register against rows inserted by the tests and checks what its dataset
// returns. Rights, parameters and orders go into the database first. Then a fixture helper opens
// the list or a single order, and the calculated columns are read after moving to a row with
// locate. The register lives in the shared F_DigitacaoPedido, so a test that changes a setting or
// a right frees it before opening again.
TEST_F(OrdersTest, CreationPreparesTheHiddenRegister)
{
    for (int gerar : {0, 1}) {
        // Written before registro() is called, because the register takes the setting over while
        // it is being created: the button's visibility and vGerarRomaneioPedido are both checked
        // right after creation.
        fx.execScript(QStringLiteral("UPDATE TORVA.CONFIG_TORVA SET GERAR_ROMANEIO_PEDIDO = %1;").arg(gerar));
        TF_DigitacaoPedido& r = registro();
        EXPECT_EQ(controle<QToolButton>("B_Carregamento")->isHidden(), gerar == 0) << gerar;
        EXPECT_EQ(r.Cabecalho.vGerarRomaneioPedido, gerar);
        EXPECT_TRUE(r.Cabecalho.validarGravacaoPedido);
        EXPECT_EQ(r.Cabecalho.origem, orders::OrigemPedido::Nenhuma);
        EXPECT_EQ(r.MainTableOriginal, r.MainTable->sqlText());
        // The marker comment has to survive in the kept copy, since it shows that the text was
        // saved before anything was put in its place.
        EXPECT_TRUE(r.MainTableOriginal.contains("/*FILTRO_PEDIDO*/"));
        ASSERT_NE(r.F_SEFAZ, nullptr);
        EXPECT_EQ(r.F_SEFAZ->parent(), &r);
        EXPECT_FALSE(r.MainTable->isActive()); // left to the caller
        EXPECT_FALSE(r.isVisible());
        EXPECT_EQ(controle<QComboBox>("ComboCampo")->currentIndex(), 0);
        // Without this the second pass would find the register made for gerar 0 and the checks for
        // 1 would fail.
        F_DigitacaoPedido.free();
    }
}

// A set of orders in which neighbours differ by region, typist, agent, team or company, so that a
// right which hides too much or too little changes the expected list. The user TESTE is linked to
// region 1 and to team 7, and counts as the agent of order 3 through representative 32.
class VisibilityTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The CONTAINER row is the sole difference between orders 1 and 6, and it is what makes 6
        // an export order.
        fx.execScript(
            "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (32, 'O próprio', 900);"
            "INSERT INTO TORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (7, '70', 'Equipe Sete');"
            "INSERT INTO TORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) VALUES (7, 'TESTE', 1);"
            "INSERT INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('TESTE', 1);"
            "INSERT INTO TORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO) VALUES (1, 6);");
        pedido(1);                                                                   // own, region 1
        pedido(2, {{"SEQUENCIAL_REGIAO_VENDA", 2}, {"USUARIO_DIGITACAO", "OUTRO"}}); // another's, region 2
        pedido(3, {{"SEQUENCIAL_REGIAO_VENDA", 2},
                   {"USUARIO_DIGITACAO", "OUTRO"},
                   {"CODIGO_REPRESENTANTE", 32}});                           // the user is its agent
        pedido(4, {{"ID_EQUIPE_VENDA", 7}});                                 // own, of the team
        pedido(5, {{"ID_EQUIPE_VENDA", 7}, {"USUARIO_DIGITACAO", "OUTRO"}}); // another's, of the team
        pedido(6);                                                           // own export order
        pedido(7, {{"CODIGO_EMPRESA", 2}});                                  // another company
    }
};

TEST_F(VisibilityTest, WhoSeesWhichOrders)
{
    struct Caso {
        const char* nome;
        const char* direitos; // run on top of the fixture's rows
        // Passed as the second argument of abreLista; with 0, order 6, the one with a container,
        // leaves the list.
        int consulta;
        // Compared as a sequence, highest order number first, so a change in sorting fails as
        // well.
        QStringList pedidos;
    };
    // Regions only: orders 2 and 3 go, as both are in region 2, and being the agent of 3 does not
    // bring it back. Own only: 2 and 5 go, while 3 stays because the user is its agent. Without
    // the team right just 5 goes. A null right is not the same as 0: null for own orders empties
    // the list, and null for regions leaves the two team orders. Order 7 is absent throughout, as
    // company 1 is the one listed.
    const Caso casos[] = {
        {"every region, not only own", "", 1, {"6", "5", "4", "3", "2", "1"}},
        {"without consulting", "", 0, {"5", "4", "3", "2", "1"}},
        {"the user's regions only", "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0;", 1, {"6", "5", "4", "1"}},
        {"own orders only", "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = 1;", 1, {"6", "4", "3", "1"}},
        {"own orders right null", "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = NULL;", 1, {}},
        {"the team's own orders only",
         "UPDATE TORVA_VEN.EQUIPE_VENDA_USUARIO SET VISUALIZA_PEDIDO_EQUIPE = 0;",
         1,
         {"6", "4", "3", "2", "1"}},
        {"regions right null", "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = NULL;", 1, {"5", "4"}},
        {"no employee row", "DELETE FROM TORVA_RH.FUNCIONARIO;", 1, {}},
    };
    for (const Caso& c : casos) {
        fx.execScript(QString::fromUtf8(c.direitos));
        Query& q = abreLista(1, c.consulta);
        EXPECT_EQ(coluna(q, "SEQUENCIAL_PEDIDO"), c.pedidos) << c.nome;
        // The next case needs a list opened under its own rights.
        F_DigitacaoPedido.free();
        // Puts the three rights back, but cannot bring back a deleted employee row, as an UPDATE
        // inserts nothing. The case that deletes the row therefore has to stay last.
        fx.execScript("UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0;"
                      "UPDATE TORVA_VEN.EQUIPE_VENDA_USUARIO SET VISUALIZA_PEDIDO_EQUIPE = 1;");
    }
}

// An order without a team must stay in the list with both team columns null; a join that required
// a team would drop order 1 and fail the second locate.
TEST_F(VisibilityTest, TeamOrdersCarryTheirTeam)
{
    Query& q = abreLista();
    ASSERT_TRUE(q.locate("SEQUENCIAL_PEDIDO", 4));
    EXPECT_EQ(q.fieldByName("CODIGO_EQUIPE_VENDA")->asString(), "70");
    EXPECT_EQ(q.fieldByName("DESCRICAO_EQUIPE_VENDA")->asString(), "Equipe Sete");
    ASSERT_TRUE(q.locate("SEQUENCIAL_PEDIDO", 1));
    EXPECT_TRUE(q.fieldByName("CODIGO_EQUIPE_VENDA")->isNull());
    EXPECT_TRUE(q.fieldByName("DESCRICAO_EQUIPE_VENDA")->isNull());
}

TEST_F(OrdersTest, SituationTextsOfAnOrder)
{
    // The agent's minimum for the species is 50; each item is worth 100 (10 kg at 10.00) unless said.
    fx.execScript(
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
        "VALUES (31, 1, 50);"
        "INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1);"
        "INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
        "SITUACAO, SERIE) VALUES (1, 1, 4501, 8, 'I', '1');");
    // One order with its items and the three texts expected for it. An empty set of values in
    // itens still means one item, with the default worth of 100; order 2 is incomplete although it
    // has such an item.
    struct Caso {
        int pedido;
        otest::Valores colunas;
        std::vector<otest::Valores> itens;
        const char* situacaoPed;
        const char* situacaoPedido;
        const char* condicao;
    };
    // The common starting point: closed, with H as its SITUACAO_SINTEGRA. Order 4 changes just
    // that letter to N and falls from Aprovado to Incompleto.
    const otest::Valores fechado{{"FECHADO", 1}, {"SITUACAO_SINTEGRA", "H"}};
    // Takes v by value, so the extra columns are laid over a copy and fechado stays the same for
    // the other cases.
    auto com = [](otest::Valores v, const otest::Valores& extra) {
        otest::sobrepoe(v, extra);
        return v;
    };
    // Read the cases against order 7, the plain approved one. Order 3 has 10 kg at 1.00, worth 10
    // against a minimum of 50, and is the one with E. Orders 5 and 6 share a manifest: two items
    // shipped of two give Expedido, one of two gives Em Expedição. Order 11 shows that a special
    // discount of 100 leaves an invoiced order's texts as they are in order 8.
    const std::vector<Caso> casos = {
        {1, com(fechado, {{"SITUACAO", "E"}}), {{}}, "Pendente", "C", "ABERTO"},
        {2, {{"FECHADO", 0}}, {{}}, "Incompleto", "C", "ABERTO"},
        {3, fechado, {{{"VALOR_UNITARIO", 1.0}}}, "Incompleto", "E", "ABERTO"}, // worth 10, below the minimum
        {4, com(fechado, {{"SITUACAO_SINTEGRA", "N"}}), {{}}, "Incompleto", "C", "ABERTO"},
        {5,
         com(fechado, {{"SEQUENCIAL_ROMANEIO", 900}}),
         {{{"EXPEDIDO", 1}, {"QUANTIDADE_PESO", 10.0}}, {{"EXPEDIDO", 1}, {"QUANTIDADE_PESO", 10.0}}},
         "Expedido",
         "C",
         "EXPEDIDO"},
        {6,
         com(fechado, {{"SEQUENCIAL_ROMANEIO", 900}}),
         {{{"EXPEDIDO", 1}, {"QUANTIDADE_PESO", 10.0}}, {}},
         "Em Expedição",
         "C",
         "EXPEDIDO"},
        {7, fechado, {{}}, "Aprovado", "C", "ABERTO"},
        {8, com(fechado, {{"SITUACAO", "F"}}), {{}}, "Faturado", "C", "FATURADO"},
        {9, com(fechado, {{"SITUACAO", "C"}}), {{}}, "Cancelado", "CA", "CANCELADO"},
        {10, com(fechado, {{"SITUACAO", "R"}}), {{}}, "Reprovado", "C", "ABERTO"},
        {11, com(fechado, {{"SITUACAO", "F"}, {"DESCONTO_ESPECIAL", 100}}), {{}}, "Faturado", "C", "FATURADO"},
        {12, com(fechado, {{"PEDIDO_PLATAFORMA", 1}}), {{}}, "Aprovado", "C", "FATURADO"},
    };
    // Order 12 has this distribution row as well as PEDIDO_PLATAFORMA, and its condition becomes
    // FATURADO while its situation text stays Aprovado.
    fx.execScript(
        "INSERT INTO TORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 12);");
    // Runs on across the orders, so that no two items share a key.
    int seqItem = 0;
    for (const Caso& c : casos) {
        pedido(c.pedido, c.colunas);
        for (const otest::Valores& i : c.itens)
            item(++seqItem, c.pedido, 10, 10, i);
    }
    Query& q = abreLista();
    for (const Caso& c : casos) {
        // An assertion that stops the test, because after a failed locate the texts read below
        // would belong to some other order.
        ASSERT_TRUE(q.locate("SEQUENCIAL_PEDIDO", c.pedido)) << c.pedido;
        EXPECT_EQ(q.fieldByName("SITUACAO_PED")->asString(), c.situacaoPed) << c.pedido;
        EXPECT_EQ(q.fieldByName("SITUACAO_PEDIDO")->asString(), c.situacaoPedido) << c.pedido;
        EXPECT_EQ(q.fieldByName("CONDICAO_PEDIDO")->asString(), c.condicao) << c.pedido;
    }
    ASSERT_TRUE(q.locate("SEQUENCIAL_PEDIDO", 8));
    // Two fields with similar names: NR_NF carries the invoice number 4501, while NOTA_SAIDA reads
    // 1 and so is not the number, although the table's column of that name holds it.
    EXPECT_EQ(q.fieldByName("NR_NF")->asInteger(), 4501);
    EXPECT_EQ(q.fieldByName("SITUACAO_NF")->asString(), "Autorizada");
    EXPECT_EQ(q.fieldByName("NOTA_SAIDA")->asInteger(), 1);
}

// The order is worth 10 x 10 = 100 against a minimum of 500, so it is incomplete until the
// company's automatic cut is switched on. The order itself is not touched between the two
// readings; the parameter alone moves it to Pendente.
TEST_F(OrdersTest, AnAutomaticCutMakesALowOrderPending)
{
    fx.execScript(
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
        "VALUES (31, 1, 500);");
    pedido(1, {{"FECHADO", 1}, {"SITUACAO", "E"}});
    item(1, 1, 10, 10);
    EXPECT_EQ(abreLista().fieldByName("SITUACAO_PED")->asString(), "Incompleto");
    // Freed so that the second list is opened by a new register, after the parameter has changed.
    F_DigitacaoPedido.free();
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1;");
    EXPECT_EQ(abreLista().fieldByName("SITUACAO_PED")->asString(), "Pendente");
}

TEST_F(OrdersTest, ItemFiguresAndTotalsOverTheResult)
{
    pedido(1);
    item(1, 1, 12.5, 10);                                                            // 125.00, 12.5 kg
    // 3 x 7.333 is 21.999, which counts as 22.00 in the order's total. The unit item weighs 3 x 20
    // = 60 kg.
    item(2, 1, 3, 7.333, {{"TIPO_UNIDADE_MEDIDA", "U"}, {"SEQUENCIAL_PRODUTO", 2}}); // 22.00, 3 boxes of 20 kg
    pedido(2, {{"DATA_EMISSAO", hoje.addDays(-1)}});
    // Once shipped, the weighed 9.5 kg replaces the 10 ordered, in the value and in the weight.
    item(3, 2, 10, 10, {{"EXPEDIDO", 1}, {"QUANTIDADE_PESO", 9.5}}); // 95.00 as weighed
    fx.execScript("INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
                  "VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA) VALUES (2, 2, 'Boleto', 'CO', 1, 1500.5);");
    pedido(3, {{"ID_ESPECIE_COBRANCA", 2}}); // no items
    Query& q = abreLista();
    // Order 2 is dated a day earlier and still stands between 3 and 1, so the list follows the
    // order number and not the date.
    EXPECT_EQ(coluna(q, "SEQUENCIAL_PEDIDO"), (QStringList{"3", "2", "1"}));
    ASSERT_TRUE(q.locate("SEQUENCIAL_PEDIDO", 1));
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL")->asFloat(), 147.0);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL_GRID")->asFloat(), 147.0);
    // 12.5 kg from the first item and 60 kg from the three boxes.
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO")->asFloat(), 72.5);
    EXPECT_EQ(q.fieldByName("QUANTIA_ITENS")->asInteger(), 2);
    // Counts units and not kilos: 12.5 kg divided by 1, plus the 3 units as they are, gives -15.5.
    // It is negative as nothing stands against the sold quantity.
    EXPECT_DOUBLE_EQ(q.fieldByName("RESTANTE_MIX_PRODUTO")->asFloat(), -(12.5 / 1 + 3));
    EXPECT_EQ(q.fieldByName("DESCR_VALOR_MIN_PARCELA")->asString(), "Não há");
    ASSERT_TRUE(q.locate("SEQUENCIAL_PEDIDO", 3));
    EXPECT_EQ(q.fieldByName("VALOR_TOTAL")->asFloat(), 0);
    EXPECT_EQ(q.fieldByName("QUANTIA_ITENS")->asInteger(), 0);
    // Written with a comma for thousands and a point for decimals, unlike the prices in the items'
    // messages.
    EXPECT_EQ(q.fieldByName("DESCR_VALOR_MIN_PARCELA")->asString(), "1,500.50");
    // Read on order 3, which has no items of its own, so the figure must cover the whole result:
    // 147 + 95 + 0 = 242. The weight likewise is 72.5 + 9.5 = 82.
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL_GERAL")->asFloat(), 242.0);
    EXPECT_DOUBLE_EQ(q.fieldByName("TOTAL_PESO")->asFloat(), 82.0);
    EXPECT_EQ(q.fieldByName("TOTAL_PEDIDO")->asInteger(), 3);
    EXPECT_EQ(q.fieldByName("QTD_PEDIDOS")->asInteger(), 1);
    EXPECT_EQ(q.fieldByName("SELECIONA")->asInteger(), 0);
    EXPECT_EQ(q.fieldByName("NOME_CLIENTE")->asString(), "Cliente Um");
    EXPECT_EQ(q.fieldByName("CODIGO_ENTIDADE_CLIENTE")->asInteger(), 1);
    EXPECT_EQ(q.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->asInteger(), 31);
    EXPECT_EQ(q.fieldByName("NUMERO_TABELA")->asString(), "10");
    EXPECT_EQ(q.fieldByName("DESCRICAO_CATEGORIA_GRID")->asString(), "1 - Venda");
    EXPECT_EQ(q.fieldByName("TIPO_PESSOA")->asString(), "Jurídica");
    EXPECT_EQ(q.fieldByName("DESCRICAO_CARTAO_SITUACAO")->asString(), "Aguardando geração do link.");
}

TEST_F(OrdersTest, TheManifestsSpliceOpensExactlyItsOrder)
{
    pedido(1);
    item(1, 1, 10, 10);
    pedido(2);
    item(2, 2, 5, 10);
    pedido(3, {{"DATA_EMISSAO", hoje.addDays(-1)}});
    // Orders 1 and 2 share the date, so the date alone would return both; the order number has to
    // narrow it to one row.
    Query& q = abrePedido(2);
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), 2);
    // The totals cover the narrowed result: 5 x 10 = 50, where both orders of the day would give
    // 150.
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL_GERAL")->asFloat(), 50.0);
    EXPECT_EQ(q.fieldByName("TOTAL_PEDIDO")->asInteger(), 1);
    EXPECT_EQ(q.fieldByName("DATA")->asDateTime(), hoje);
    EXPECT_EQ(q.fieldByName("RE")->asInteger(), 1);
    EXPECT_EQ(q.fieldByName("EV")->asInteger(), 0);
    // The order of another day is not found with today's date.
    q.close();
    // Changed while the query is closed and used by the next open; the date parameter keeps
    // today's value.
    q.paramByName("SEQUENCIAL_PEDIDO").setAsInteger(3);
    q.open();
    EXPECT_TRUE(q.isEmpty());
    // The splice must work on the running SQL alone. If it altered the kept original, its markers
    // would be gone for the next opening.
    EXPECT_TRUE(registro().MainTableOriginal.contains("/*FILTRO_DATA*/"));
}

TEST_F(OrdersTest, TheMoveButtonFollowsTheCurrentOrder)
{
    pedido(1, {{"CODIGO_EMPRESA_MOVIDO", 2}});
    pedido(2, {{"CODIGO_EMPRESA_MOVIDO", 2}, {"SITUACAO", "C"}});
    pedido(3);
    Query& q = abreLista();
    auto* mover = controle<QToolButton>("B_MoverPedido");
    // Orders 1 and 2 were both moved to company 2, but 2 is cancelled and so offers no undo.
    // Returning to 1 at the end shows that the caption also changes back, and leaves it at a text
    // which the empty result below could visibly reset.
    const std::pair<int, const char*> casos[] = {
        {1, "Desfazer &Mover"}, {2, "&Mover"}, {3, "&Mover"}, {1, "Desfazer &Mover"}};
    for (const auto& [pedido, legenda] : casos) {
        ASSERT_TRUE(q.locate("SEQUENCIAL_PEDIDO", pedido));
        EXPECT_EQ(mover->text(), legenda) << pedido;
    }
    // An empty result leaves the caption alone.
    q.close();
    // The orders here were moved to company 2 but still belong to company 1, so this list is
    // empty.
    q.paramByName("CODIGO_EMPRESA").setAsInteger(2);
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(mover->text(), "Desfazer &Mover");
}

// The third argument of abreLista asks for orders awaiting a price release. Order 1 qualifies
// through one item, 9.5 against a minimum of 10; its other item at 12 does not count, and order 2
// at exactly 10 is not below its minimum.
TEST_F(OrdersTest, OnlyOrdersAwaitingAPriceReleaseWhenAsked)
{
    pedido(1);
    item(1, 1, 10, 9.5, {{"VALOR_UNITARIO_MINIMO", 10.0}}); // priced below its minimum
    item(2, 1, 10, 12, {{"VALOR_UNITARIO_MINIMO", 10.0}});
    pedido(2);
    item(3, 2, 10, 10, {{"VALOR_UNITARIO_MINIMO", 10.0}});
    // When not asked, the count stays 0 even for order 1, so it cannot be used to tell whether an
    // item is below its minimum.
    EXPECT_EQ(coluna(abreLista(1, 1, 0), "QTDE_AGUARDANDO_LIBERACAO"), (QStringList{"0", "0"}));
    // Asked, by a user who may not release prices: nothing awaits.
    EXPECT_TRUE(abreLista(1, 1, 1).isEmpty());
    F_DigitacaoPedido.free();
    // Granted while no register exists, so that the next opening starts out with the right.
    fx.execScript("UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 1;");
    Query& q = abreLista(1, 1, 1);
    EXPECT_EQ(coluna(q, "SEQUENCIAL_PEDIDO"), QStringList{"1"});
    EXPECT_EQ(q.fieldByName("QTDE_AGUARDANDO_LIBERACAO")->asInteger(), 1);
    EXPECT_EQ(q.fieldByName("TOTAL_PEDIDO")->asInteger(), 1);
}
