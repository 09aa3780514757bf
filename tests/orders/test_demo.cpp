// The register on the demo database, driven as the manifest detail and the load dialogs drive it.
#include "OrdersFixture.h"

#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/impressao/TF_DigitacaoPedidoParametroRelatorio.h"
#include "platform/report/Report.h"

using platform::data::Query;

// Drives the order register on the demo database through its public calls and its own controls.
// One test opens each stored order alone and compares situation, condition, totals and note with a
// fixed map; the others run the load dialogs' customer checks, search and print a week's list, and
// apply a customer's defaults to a new order. The form lives in the global F_DigitacaoPedido
// holder, so create() has to come before any use of it. Where a message or dialog is expected, its
// answer or handler goes to the Script before the call that raises it.
TEST_F(OrdersDemoTest, EachDemoOrderOpensAloneAsTheManifestDetailOpensIt)
{
    F_DigitacaoPedido.create();
    TF_DigitacaoPedido& r = *F_DigitacaoPedido;
    EXPECT_EQ(r.Cabecalho.Q_Empresa->recordCount(), 2);
    EXPECT_EQ(r.ComboEmpresa->currentText(), "( 01) Frigorífico Quillora Ltda");
    EXPECT_EQ(r.Cabecalho.vFiltro_digitacao_pedido, "R");
    EXPECT_TRUE(r.findChild<QToolButton*>("B_Cancela")->isEnabled());

    // Situation and condition of each demo order.
    const std::map<int, std::pair<QString, QString>> situacoes = {
        {8101, {"Incompleto", "EXPEDIDO"}},   {8102, {"Incompleto", "EXPEDIDO"}},
        {8103, {"Expedido", "EXPEDIDO"}},     {8104, {"Faturado", "FATURADO"}},
        {8105, {"Em Expedição", "EXPEDIDO"}}, {8201, {"Em Expedição", "EXPEDIDO"}},
        {8202, {"Expedido", "EXPEDIDO"}},     {8203, {"Faturado", "FATURADO"}},
        {8204, {"Pendente", "ABERTO"}},       {8205, {"Aprovado", "ABERTO"}},
        {8206, {"Cancelado", "CANCELADO"}},   {8301, {"Em Expedição", "ABERTO"}},
        {8302, {"Em Expedição", "ABERTO"}},   {8303, {"Aprovado", "ABERTO"}},
        {8304, {"Aprovado", "ABERTO"}},       {8305, {"Em Expedição", "ABERTO"}},
        {8310, {"Faturado", "EXPEDIDO"}}, // a re-delivery: invoiced before
        {8401, {"Cancelado", "CANCELADO"}},   {8402, {"Cancelado", "CANCELADO"}},
        {8403, {"Aprovado", "EXPEDIDO"}},     {8404, {"Aprovado", "EXPEDIDO"}},
        {8405, {"Aprovado", "EXPEDIDO"}},     {8501, {"Em Expedição", "ABERTO"}},
        {8502, {"Em Expedição", "ABERTO"}},   {8503, {"Incompleto", "ABERTO"}},
        {8504, {"Em Expedição", "ABERTO"}},   {8505, {"Em Expedição", "ABERTO"}},
        {8506, {"Em Expedição", "ABERTO"}},   {8507, {"Em Expedição", "EXPEDIDO"}},
        {8620, {"Em Expedição", "ABERTO"}},   {8680, {"Em Expedição", "EXPEDIDO"}},
        {8681, {"Em Expedição", "EXPEDIDO"}}, {8682, {"Em Expedição", "EXPEDIDO"}},
        {8683, {"Em Expedição", "EXPEDIDO"}}, {8684, {"Em Expedição", "EXPEDIDO"}},
        {8685, {"Em Expedição", "EXPEDIDO"}}, {8686, {"Aprovado", "EXPEDIDO"}},
        {8687, {"Em Expedição", "EXPEDIDO"}}, {8660, {"Faturado", "FATURADO"}},
        {8661, {"Faturado", "FATURADO"}},     {8750, {"Reprovado", "ABERTO"}},
        {8751, {"Faturado", "FATURADO"}},     {8752, {"Faturado", "FATURADO"}},
        {8753, {"Cancelado", "CANCELADO"}},   {8754, {"Aprovado", "ABERTO"}},
        {8755, {"Aprovado", "ABERTO"}},       {8756, {"Aprovado", "ABERTO"}},
        {8757, {"Aprovado", "ABERTO"}},       {8758, {"Aprovado", "ABERTO"}},
        {8759, {"Aprovado", "ABERTO"}},       {8760, {"Pendente", "ABERTO"}},
        {8761, {"Incompleto", "ABERTO"}},     {8762, {"Reprovado", "ABERTO"}},
        {8890, {"Incompleto", "ABERTO"}},     {8900, {"Faturado", "FATURADO"}},
        {8901, {"Faturado", "FATURADO"}},     {8902, {"Incompleto", "ABERTO"}},
        {8880, {"Incompleto", "ABERTO"}},     {8881, {"Incompleto", "ABERTO"}},
        {8882, {"Incompleto", "ABERTO"}},     {8883, {"Incompleto", "ABERTO"}},
        {8884, {"Incompleto", "ABERTO"}},     {8912, {"Incompleto", "ABERTO"}},
        {8871, {"Incompleto", "ABERTO"}},     {8872, {"Incompleto", "ABERTO"}},
        {8873, {"Incompleto", "EXPEDIDO"}},   {8874, {"Cancelado", "CANCELADO"}},
        {8875, {"Aprovado", "ABERTO"}},       {8876, {"Aprovado", "ABERTO"}},
        {8877, {"Aprovado", "EXPEDIDO"}},     {8878, {"Aprovado", "ABERTO"}},
        {8879, {"Incompleto", "ABERTO"}},     {8956, {"Incompleto", "ABERTO"}},
        {8957, {"Incompleto", "ABERTO"}},     {8962, {"Incompleto", "ABERTO"}},
        {8963, {"Incompleto", "ABERTO"}},     {8964, {"Incompleto", "ABERTO"}},
        {8968, {"Incompleto", "ABERTO"}},     {8969, {"Incompleto", "ABERTO"}},
        {8970, {"Incompleto", "ABERTO"}},     {8971, {"Incompleto", "ABERTO"}},
        {8978, {"Incompleto", "ABERTO"}},     {8979, {"Incompleto", "ABERTO"}},
        {8980, {"Incompleto", "ABERTO"}},     {8984, {"Incompleto", "ABERTO"}},
        {8985, {"Incompleto", "ABERTO"}},     {8986, {"Incompleto", "ABERTO"}}};
    // The orders are read straight from the table, apart from the register's own query, so each
    // one is opened with the company, region and issue date it is stored with.
    Query pedidos(&fx.session());
    pedidos.setSqlText("SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO "
                       "FROM TORVA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO");
    pedidos.open();
    int lidos = 0;
    for (; !pedidos.eof(); pedidos.next(), ++lidos) {
        const int seq = int(pedidos.field(0)->asInteger());
        Query& q = otest::abreComoManifesto(r, seq, pedidos.field(1)->value(), pedidos.field(2)->value(),
                                            pedidos.field(3)->asDateTime());
        // An ASSERT, because the field checks below describe the current record and mean nothing
        // if none or several came back.
        ASSERT_EQ(q.recordCount(), 1) << seq;
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), seq);
        // With one order in the list the count is 1 and the grand total equals that order's own
        // total; a filter that let a second order in would break both.
        EXPECT_EQ(q.fieldByName("TOTAL_PEDIDO")->asInteger(), 1) << seq;
        EXPECT_EQ(q.fieldByName("VALOR_TOTAL_GERAL")->asFloat(), q.fieldByName("VALOR_TOTAL")->asFloat()) << seq;
        EXPECT_GT(q.fieldByName("VALOR_TOTAL")->asFloat(), 0) << seq;
        // at() throws for an order number the map does not hold, so an order added to the demo
        // data needs its entry above or the test ends here.
        EXPECT_EQ(q.fieldByName("SITUACAO_PED")->asString(), situacoes.at(seq).first) << seq;
        EXPECT_EQ(q.fieldByName("CONDICAO_PEDIDO")->asString(), situacoes.at(seq).second) << seq;

        // The parameter is changed while the query is closed and takes effect on the reopening;
        // without that the note compared would be the previous order's.
        r.Cabecalho.Q_Observacoes->close();
        r.Cabecalho.Q_Observacoes->paramByName("SEQUENCIAL_PEDIDO").setAsInteger(seq);
        r.Cabecalho.Q_Observacoes->open();
        ASSERT_EQ(r.Cabecalho.Q_Observacoes->recordCount(), 1) << seq;
        EXPECT_EQ(r.Cabecalho.Q_Observacoes->fieldByName("OBSERVACAO")->asString(),
                  q.fieldByName("OBSERVACAO")->asString());
    }
    // The loop finds orders missing from the map; this count finds the reverse, a map entry whose
    // order is no longer in the table.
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
    // The answer is queued before the call because the question is asked inside it; answering No
    // is what makes the check return false.
    script.answer(platform::ui::Answer::No); // customer 502 owes an overdue receivable
    EXPECT_FALSE(F_DigitacaoPedido->validaClienteInadimplenteRomaneio(502, 1));
    // Only the start of the message is compared, so the test does not depend on what follows
    // "desde".
    EXPECT_TRUE(script.last().text.startsWith("O cliente \"502 - AÇOUGUE BOI GORDO ME\" possui título vencido desde "));
}

namespace {

// The list shown on the orders of the last week, as a user searches them.
TF_DigitacaoPedido& listaDaSemana()
{
    // The holder keeps the form, so the returned reference is good only until the form is freed or
    // created again.
    TF_DigitacaoPedido& r = *F_DigitacaoPedido.create();
    r.resize(1280, 720);
    screentest::activate(r);
    screentest::chooseComboEntry(r.findChild<QComboBox*>("ComboPeriodo"), 6);
    // The date moves back seven days from the one the form proposes, so the search keeps up with
    // the demo data's calendar. Period and date are set before the click that runs the search.
    r.Data->setDate(r.Data->date().addDays(-7));
    screentest::click(r.findChild<QToolButton*>("B_Localiza"));
    return r;
}

} // namespace

// The list as a user sees it on the demo database.
TEST_F(OrdersDemoTest, TheListShowsTheWeeksOrders)
{
    basetest::Script script;
    TF_DigitacaoPedido& r = listaDaSemana();
    EXPECT_GT(r.MainTable->recordCount(), 10);
    // Grabbing the form makes it paint itself; the picture's content is not checked, only that one
    // came out.
    EXPECT_FALSE(r.grab().toImage().isNull());
}

// The list's print on the demo orders of the week: the sales layout's pages, the divergence note among them.
TEST_F(OrdersDemoTest, TheListPrintsTheWeeksOrders)
{
    basetest::Script script;
    TF_DigitacaoPedido& r = listaDaSemana();
    // The rows are marked before printing, and the dialog's own query is then expected to return
    // as many orders as the list has.
    r.MarcaTodos(1);
    int paginas = 0;
    bool divergencia = false;
    // The handler runs inside the click on B_Print below and leaves its findings in the two
    // locals. If no dialog opened they would stay 0 and false, and the checks after the click
    // would fail.
    script.modal([&](QDialog& d) {
        auto& dialogo = static_cast<TF_DigitacaoPedidoParametroRelatorio&>(d);
        dialogo.Q_Pedidos->open();
        EXPECT_EQ(dialogo.Q_Pedidos->recordCount(), r.MainTable->recordCount());
        auto rel = dialogo.MontaRelatorio(true);
        // The pages and the placed items are read only after the report has been prepared.
        rel->prepare();
        paginas = rel->pageCount();
        divergencia = !rel->placed(QStringLiteral("LDivergencia")).empty();
        return 0;
    });
    screentest::click(r.findChild<QToolButton*>("B_Print"));
    EXPECT_GT(paginas, 1);
    EXPECT_TRUE(divergencia);
}

// A new order of the register on the demo data: what each demo customer's defaults bring, in the order the
// customer's exit applies them.
TEST_F(OrdersDemoTest, TheDemoCustomersHaveSingleAndSeveralCandidatesForEachDefault)
{
    basetest::Script script;
    F_DigitacaoPedido.create();
    // The server's day at midnight, since the form is opened on a date without a time of day.
    const QDateTime hoje(platform::data::fromDays(suitedb::serverNow()).date(), QTime(0, 0));
    // The two "Aberta" flags tell whether the field can still be edited. For 501 table 10 is
    // proposed with DBEdit5 enabled, while for 871 table 30 is set and DBEdit5 disabled.
    struct Caso {
        int cliente;
        int categoria;
        const char* tabela;
        bool tabelaAberta;
        const char* condicao;
        bool condicaoAberta;
        int especie;
    } casos[] = {
        {501, 0, "10", true, "28", true, 3},   // several of each, defaults proposed where there is one
        {502, 1, "30", false, "28", true, 3},  // one category, table and species
        {871, 1, "30", false, "AV", false, 3}, // one of each
    };
    for (const Caso& caso : casos) {
        platform::data::Query& q = otest::abre(*F_DigitacaoPedido, 1, 0, 1, 0, hoje);
        q.append();
        F_DigitacaoPedido->Cabecalho.origem = orders::OrigemPedido::Cadastro;
        TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe.create(F_DigitacaoPedido->Cabecalho);
        // The editor works on the register's own query, so what the default methods write lands in
        // the appended record that is checked below.
        ed.MainTable = &q;
        screentest::activate(ed);
        // The codes are set straight on the record, without typing in the editor; the default
        // methods are therefore called by hand afterwards.
        for (const auto& [nome, valor] : otest::Valores{{"CODIGO_ENTIDADE_REPRESENTANTE", 2031},
                                                        {"CODIGO_REPRESENTANTE", 31},
                                                        {"CODIGO_ENTIDADE_CLIENTE", caso.cliente},
                                                        {"CODIGO_CLIENTE", caso.cliente},
                                                        {"SEQUENCIAL_REGIAO_VENDA", 1}})
            q.fieldByName(nome)->setValue(valor);
        ed.CategoriaPadraoCliente();
        ed.TabelaPrecoPadraoCliente();
        ed.CondicaoPagamentoPadraoCliente();
        ed.EspecieCobrancaCliente();
        ed.EspecieCobrancaPadraoCliente();
        // A category of 0 stands for none chosen: 501 has several, so none is filled in, while 502
        // and 871 get their only one.
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(), caso.categoria) << caso.cliente;
        EXPECT_EQ(q.fieldByName("NUMERO_TABELA")->asString(), caso.tabela) << caso.cliente;
        EXPECT_EQ(ed.findChild<QWidget*>("DBEdit5")->isEnabled(), caso.tabelaAberta) << caso.cliente;
        EXPECT_EQ(q.fieldByName("CODIGO_CONDICAO_PAGAMENTO")->asString(), caso.condicao) << caso.cliente;
        EXPECT_EQ(ed.findChild<QWidget*>("DBEdit6")->isEnabled(), caso.condicaoAberta) << caso.cliente;
        EXPECT_EQ(q.fieldByName("ID_ESPECIE_COBRANCA")->asInteger(), caso.especie) << caso.cliente;
        // The editor is freed while the query it points at still has its record; then the unsaved
        // order is cancelled, so the next customer starts from a fresh one.
        F_DigitacaoPedidoDetalhe.free();
        q.cancel();
    }
    // None of the three customers may raise a message while the defaults are applied.
    EXPECT_TRUE(script.shown().isEmpty());
}
