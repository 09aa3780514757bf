// The register on the demo database, driven as the manifest detail and the load dialogs drive it.
#include "OrdersFixture.h"

using platform::data::Query;

TEST_F(OrdersDemoTest, EachDemoOrderOpensAloneAsTheManifestDetailOpensIt)
{
    F_DigitacaoPedido.create();
    TF_DigitacaoPedido& r = *F_DigitacaoPedido;
    EXPECT_EQ(r.Q_Empresa->recordCount(), 2);
    EXPECT_EQ(r.ComboEmpresa->currentText(), "( 01) Frigorífico Quillora Ltda");
    EXPECT_EQ(r.vFiltro_digitacao_pedido, "R");
    EXPECT_TRUE(r.findChild<QToolButton*>("B_Cancela")->isEnabled());

    // Situation and condition of each demo order.
    const std::map<int, std::pair<QString, QString>> situacoes = {
        {8101, {"Incompleto", "EXPEDIDO"}},   {8102, {"Incompleto", "EXPEDIDO"}}, {8103, {"Expedido", "EXPEDIDO"}},
        {8104, {"Faturado", "FATURADO"}},     {8105, {"Em Expedição", "EXPEDIDO"}}, {8201, {"Em Expedição", "EXPEDIDO"}},
        {8202, {"Expedido", "EXPEDIDO"}},     {8203, {"Faturado", "FATURADO"}},     {8204, {"Pendente", "ABERTO"}},
        {8205, {"Aprovado", "ABERTO"}},       {8206, {"Cancelado", "CANCELADO"}},   {8301, {"Em Expedição", "ABERTO"}},
        {8302, {"Em Expedição", "ABERTO"}},   {8303, {"Aprovado", "ABERTO"}},       {8304, {"Aprovado", "ABERTO"}},
        {8305, {"Em Expedição", "ABERTO"}},   {8310, {"Faturado", "EXPEDIDO"}},  // a re-delivery: invoiced before
        {8401, {"Cancelado", "CANCELADO"}},   {8402, {"Cancelado", "CANCELADO"}},   {8403, {"Aprovado", "EXPEDIDO"}},
        {8404, {"Aprovado", "EXPEDIDO"}},     {8405, {"Aprovado", "EXPEDIDO"}},
        {8501, {"Em Expedição", "ABERTO"}},   {8502, {"Em Expedição", "ABERTO"}},   {8503, {"Incompleto", "ABERTO"}},
        {8504, {"Em Expedição", "ABERTO"}},   {8505, {"Em Expedição", "ABERTO"}},   {8506, {"Em Expedição", "ABERTO"}},
        {8507, {"Em Expedição", "EXPEDIDO"}}, {8620, {"Em Expedição", "ABERTO"}},
        {8680, {"Em Expedição", "EXPEDIDO"}}, {8681, {"Em Expedição", "EXPEDIDO"}},
        {8682, {"Em Expedição", "EXPEDIDO"}}, {8683, {"Em Expedição", "EXPEDIDO"}},
        {8684, {"Em Expedição", "EXPEDIDO"}}, {8685, {"Em Expedição", "EXPEDIDO"}},
        {8686, {"Aprovado", "EXPEDIDO"}},     {8687, {"Em Expedição", "EXPEDIDO"}},
        {8660, {"Faturado", "FATURADO"}},     {8661, {"Faturado", "FATURADO"}},
        {8750, {"Reprovado", "ABERTO"}},      {8751, {"Faturado", "FATURADO"}},     {8752, {"Faturado", "FATURADO"}},
        {8753, {"Cancelado", "CANCELADO"}},   {8754, {"Aprovado", "ABERTO"}},       {8755, {"Aprovado", "ABERTO"}},
        {8756, {"Aprovado", "ABERTO"}},       {8757, {"Aprovado", "ABERTO"}},       {8758, {"Aprovado", "ABERTO"}},
        {8759, {"Aprovado", "ABERTO"}},       {8760, {"Pendente", "ABERTO"}},       {8761, {"Incompleto", "ABERTO"}},
        {8762, {"Reprovado", "ABERTO"}}};
    Query pedidos(&fx.session());
    pedidos.setSqlText("SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO "
                       "FROM TORVA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO");
    pedidos.open();
    int lidos = 0;
    for (; !pedidos.eof(); pedidos.next(), ++lidos) {
        const int seq = int(pedidos.field(0)->asInteger());
        Query& q = otest::abreComoManifesto(r, seq, pedidos.field(1)->value(), pedidos.field(2)->value(),
                                            pedidos.field(3)->asDateTime());
        ASSERT_EQ(q.recordCount(), 1) << seq;
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), seq);
        EXPECT_EQ(q.fieldByName("TOTAL_PEDIDO")->asInteger(), 1) << seq;
        EXPECT_EQ(q.fieldByName("VALOR_TOTAL_GERAL")->asFloat(), q.fieldByName("VALOR_TOTAL")->asFloat()) << seq;
        EXPECT_GT(q.fieldByName("VALOR_TOTAL")->asFloat(), 0) << seq;
        EXPECT_EQ(q.fieldByName("SITUACAO_PED")->asString(), situacoes.at(seq).first) << seq;
        EXPECT_EQ(q.fieldByName("CONDICAO_PEDIDO")->asString(), situacoes.at(seq).second) << seq;

        r.Q_Observacoes->close();
        r.Q_Observacoes->paramByName("SEQUENCIAL_PEDIDO").setAsInteger(seq);
        r.Q_Observacoes->open();
        ASSERT_EQ(r.Q_Observacoes->recordCount(), 1) << seq;
        EXPECT_EQ(r.Q_Observacoes->fieldByName("OBSERVACAO")->asString(), q.fieldByName("OBSERVACAO")->asString());
    }
    EXPECT_EQ(lidos, int(situacoes.size()));
}

TEST_F(OrdersDemoTest, TheLoadDialogsChecksOnTheDemoCustomers)
{
    basetest::Script script;
    F_DigitacaoPedido.create();
    EXPECT_EQ(F_DigitacaoPedido->EqpVenda(), "0");
    EXPECT_EQ(F_DigitacaoPedido->RegVenda(), "0");
    EXPECT_TRUE(F_DigitacaoPedido->ValidaTipoFretePedidoRomaneio(1001));
    EXPECT_TRUE(F_DigitacaoPedido->validaClienteInadimplenteRomaneio(501, 1));
    EXPECT_EQ(F_DigitacaoPedido->usuarioInclusaoRomaneio, suitedb::demoUser());
    script.answer(platform::ui::Answer::No);  // customer 502 owes an overdue receivable
    EXPECT_FALSE(F_DigitacaoPedido->validaClienteInadimplenteRomaneio(502, 1));
    EXPECT_TRUE(script.last().text.startsWith("O cliente \"502 - Açougue Boi Gordo ME\" possui título vencido desde "));
}

// The list as a user sees it on the demo database, its picture saved where LIST_SCREENSHOT names.
TEST_F(OrdersDemoTest, TheListShowsTheWeeksOrders)
{
    basetest::Script script;
    TF_DigitacaoPedido& r = *F_DigitacaoPedido.create();
    r.resize(1280, 720);
    screentest::activate(r);
    auto* periodo = r.findChild<QComboBox*>("ComboPeriodo");
    periodo->setCurrentIndex(6);
    emit periodo->activated(6);
    const QDate hoje = r.Data->date();
    r.Data->setDate(hoje.addDays(-7));
    r.findChild<QToolButton*>("B_Localiza")->click();
    EXPECT_GT(r.MainTable->recordCount(), 10);
    const QImage imagem = r.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    const QString destino = qEnvironmentVariable("LIST_SCREENSHOT");
    if (!destino.isEmpty())
        EXPECT_TRUE(imagem.save(destino));
}
