// The gallery's table: one line per screen (and per further state of a screen), each with the way a user
// takes to it on the demo database. A screen the host opens by name (--open) is reached by the host's own
// way; the order screens through the order register's list and its buttons.
#include "Gallery.h"
#include "GallerySteps.h"
#include "ScreenOpeners.h"
#include "TituloDemo.h"
#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal2.h"
#include "base/TF_PesquisaGlobal5Report.h"
#include "boleto/RegistraBancos.h"
#include "boleto/TgbTitulo.h"
#include "boleto/impressao/FormularioBoleto.h"
#include "boleto/impressao/ImpressaoBoleto.h"
#include "boleto/impressao/PreencherBoleto.h"
#include "frame/Globals.h"
#include "lookups/TF_CEP.h"
#include "lookups/TF_ExpedicaoNovoConsultaClienteSefaz.h"
#include "lookups/TF_SEFAZ.h"
#include "orders/impressao/TF_DigitacaoPedidoParametroRelatorio.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/report/Report.h"
#include "platform/ui/HandlerGuard.h"
#include "suitedb/suitedb.h"

#include <memory>
#include <stdexcept>

namespace gallery {

namespace {

using namespace screensteps;
using namespace steps;
using platform::ui::Answer;

// Passed to busca() as the field's place in the list, not as a region's number: the stock-quota
// row calls busca(6, "1"), where 6 picks the field and the text "1" is the region searched. The
// value has to follow the list's search fields if their order changes.
constexpr int kRegiaoVenda = 6; // the list's search field "Região de Venda"

// The setting under which the order register's list offers "&Gerar Romaneio".
constexpr const char* kGerarRomaneio = "UPDATE TORVA.CONFIG_TORVA SET GERAR_ROMANEIO_PEDIDO = 1";

// The demo user's right to release an order without the registry consult, and order 8880 in the state a
// consult that could not be made leaves.
constexpr const char* kLiberaSemSintegra =
    "UPDATE TORVA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1 WHERE USERNAME = 'QUILLORA'";
// Goes with kLiberaSemSintegra in the TF_MotivoSintegra row, where both run before pedidos(), so
// the list and the editor open on data already changed. The key is part of the text and has to
// stay the same as in that row's editaPedido(8880); with a key that no order has, the UPDATE
// changes no row and still succeeds. TF_ExpedicaoLogin takes the right alone, since its way opens
// no order.
constexpr const char* kSemConsulta8880 =
    "UPDATE TORVA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N' WHERE SEQUENCIAL_PEDIDO = 8880";

// What a failed accounting posting leaves on the server for the session (the embedded server's list).
constexpr const char* kInconsistencias = R"(INSERT INTO temp.SUITEDB__INCONSISTENCIA_PENDENTE
    (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
SELECT 1, TRUNC(SYSDATE), '3101', 'NFE', '4711', 'Conta contábil do cliente 501 não cadastrada' FROM DUAL
UNION ALL
SELECT 1, TRUNC(SYSDATE), '3102', 'NFE', '4712', 'Centro de custo da categoria 1 inativo' FROM DUAL)";

// The customers, for the search dialogs nothing in the module opens.
constexpr const char* kClientes =
    R"(SELECT CODIGO_CLIENTE "Código", NOME_FANTAZIA "Nome Fantasia", RAZAO_SOCIAL "Razão Social"
  FROM TORVA_FIN.CLIENTE
 ORDER BY CODIGO_CLIENTE)";

// The same customers for the multi-select search of the suite's reports, whose first column is the tick SEL.
constexpr const char* kClientesMarcaveis =
    R"(SELECT 0 SEL, CODIGO_CLIENTE "Código", NOME_FANTAZIA "Nome Fantasia", RAZAO_SOCIAL "Razão Social"
  FROM TORVA_FIN.CLIENTE
 ORDER BY CODIGO_CLIENTE)";

// The slip of the slip demo's title, in its preview.
void boletoDemo(const QString& banco)
{
    // The banks are registered on each call, ahead of the two calls that work from the bank:
    // tituloDemo fills the title for the number in banco, and FormularioDoTitulo picks the form
    // from that filled title. Done here, it spares the row from relying on another screen having
    // registered them.
    boleto::RegistraBancos();
    // Declared before the form so that it is destroyed after it: whatever the form still refers to
    // in the title stays valid until the preview is closed.
    boleto::TgbTitulo titulo;
    boleto::tituloDemo(titulo, banco);
    const std::unique_ptr<boleto::FormularioBoleto> form = boleto::FormularioDoTitulo(titulo);
    // Opens the PreviewWindow that the row's chama step names. The preview is modal, so the call
    // comes back only after it is closed, and then the form and the title go, in that order.
    boleto::visualizarFormulario(*form);
}

// A screen the host reaches by name, with further steps from there.
Screen host(const char* name, const char* shows, const char* screen, const char* key = "", std::vector<Step> more = {})
{
    // Puts the row's own steps after those screenSteps gives, so the first step in more already
    // finds the host's screen open: for TF_FiltroGlobal the steps to "romaneio" come first, then
    // the click on B_Filtro. The key is not given to screenSteps but kept in the Screen beside the
    // steps, "1001" for the detail of manifest 1001 and empty for the register itself. The name,
    // screen and key are plain ASCII, so Latin-1 reads them correctly.
    return {QString::fromLatin1(name), QString::fromUtf8(shows), screenSteps(QString::fromLatin1(screen)) + more,
            QString::fromLatin1(key)};
}

// A screen reached by steps alone, with the whole way spelled out in the row. The rows below leave
// the key empty and name their order or manifest in a step instead: editaPedido(8880) for an
// order, escolhe("b_Romaneio", "Romaneio", 1050) for a manifest.
Screen way(const char* name, const char* shows, std::vector<Step> steps, const char* key = "")
{
    // The braces fill Screen in the same order as in host(), so a change to that order has to be
    // made in both. The description is read as UTF-8 because some hold accented letters, as in
    // "Distribuição Rede"; each of those is two bytes, which fromLatin1 would turn into two
    // characters.
    return {QString::fromLatin1(name), QString::fromUtf8(shows), std::move(steps), QString::fromLatin1(key)};
}

} // namespace

// The table is made on the first call and kept until the program ends, so the reference stays
// valid and later calls build nothing. host() and way() run while it is made, and so do the calls
// that make the steps, suitedb::demoUser() among them; the lambdas given to chama run only when
// their step does. Those lambdas capture nothing: they work with globals, the constants above and
// the window handed to them.
const std::vector<Screen>& screens()
{
    // A row's steps run in the order written and build on one another. ajusta comes first in its
    // rows, so the windows open with the change in place, and responde stands right before the
    // click whose question it answers. In the TF_Login_Confirmacao row the setting is written, the
    // list opened, B_Carregamento clicked, manifest 1050 chosen, order 8505 selected, Yes prepared
    // and b_Adiciona clicked. The company matters too: B_Carregamento opens
    // F_AdicionaPedidoRomaneio after empresa(2), and F_AdicionaPedidoRomaneioCarregamento without
    // that step. A suffix after a hyphen tells apart rows that show the same form.
    static const std::vector<Screen> table{
        // ---- what the host's main window opens ----
        host("TF_Romaneio", "the manifest register on today's manifests", "romaneio"),
        host("TF_Romaneio-planejamento", "the register's day planning", "planejamento"),
        host("TF_Romaneio_Legenda", "the register's colour legend", "legenda"),
        host("TF_Fretes_CTRC", "the host's freight list", "fretes"),
        host("TF_Romaneio_Detalhe", "the detail of manifest 1001", "detalhe", "1001"),
        host("TF_Romaneio_Detalhe-certificados", "the sanitary certificates of manifest 1130", "certificados", "1130"),
        host("TF_Romaneio_Detalhe-anexos", "the attached files of manifest 1130", "anexos", "1130"),
        host("TF_Romaneio_Detalhe_Anexo", "the entry of a file attached to manifest 1130", "anexo", "1130"),
        host("TF_InformaMotivoCancelamento", "the reason asked when manifest 1001 is cancelled", "cancelamento",
             "1001"),
        host("TF_VisualizaMotivoCancelamentoPedido",
             "the cancellation reason of the cancelled manifest 1004, from its detail", "motivo", "1004"),
        host("TF_Login_Romaneio", "the re-login before orders are removed from manifest 1001", "login", "1001"),
        host("TF_InformarMotivoRemocaoPedido", "the reason asked when orders are removed from manifest 1001", "remocao",
             "1001"),
        host("TF_Romaneio_Detalhe_Pedido_Romaneio", "the load assembly of manifest 1001", "montagem", "1001"),
        host("TF_Romaneio_Detalhe_Ordem_Carregamento", "the loading order of manifest 1001", "ordem", "1001"),
        host("TF_Romaneio_Detalhe_Itens_Pedido", "the items of the current order on the load of manifest 1001", "itens",
             "1001"),
        host("TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado", "the holidays of the load assembly of manifest 1001",
             "feriados", "1001"),
        host("TF_DigitacaoPedidoDetalhe-romaneio",
             "the current order on the load of manifest 1001 in the order editor (\"Detalhes do Pedido\")", "pedido",
             "1001"),
        host("TF_Romaneio_Detalhe_Transbordo", "the editor of the current sub-manifest of manifest 1003", "transbordo",
             "1003"),
        host("TF_Romaneio_Detalhe_Pedido_Transbordo", "the load assembly of the current sub-manifest of manifest 1003",
             "montagem-transbordo", "1003"),

        // ---- further on from the host's screens ----
        host("TF_RomaneioArquivoExpedicao", "the expedition file of manifest 1001", "romaneio", "1001",
             {manifesto(), clica("B_ArquivoExpedicao", "F_RomaneioArquivoExpedicao")}),
        host("TF_FiltroGlobal", "the register's filter", "romaneio", "", {clica("B_Filtro", "F_FiltroGlobal")}),
        host("PreviewWindow-listagem", "the register's list printed (\"&Imprime\")", "romaneio", "",
             {clica("B_Print", "platform::report::PreviewWindow")}),
        host("TF_PesquisaGlobal", "the carrier search of the detail of manifest 1001", "detalhe", "1001",
             {clica("b_transportadora", "F_PesquisaGlobal"), aperta("B_Pesquisa")}),
        host("TF_Preview", "the loading order of manifest 1001 previewed (\"Visualizar\")", "ordem", "1001",
             {clica("B_Visualiza", "F_Preview")}),
        host("TF_Romaneio_Detalhe-monitoramento", "the trip monitoring of manifest 1140", "detalhe", "1140",
             {aba("PageControl1", "TabSheetMonitoramento")}),
        host("TF_RomaneioDetalheMonitoramento",
             "the protocol asked when manifest 1140 is marked as sent to the monitoring", "detalhe", "1140",
             {aba("PageControl1", "TabSheetMonitoramento"), responde(Answer::Yes),
              clica("btnMarcarEnviado", "F_RomaneioDetalheMonitoramento")}),
        host("TF_Romaneio_Detalhe-safetrace", "the meat-traceability messages of manifest 1120", "detalhe", "1120",
             {aba("PageControl1", "TabSheetSafeTrace")}),

        // ---- the order register's list and what it opens ----
        way("TF_DigitacaoPedido", "the order register's list on the last week's orders", {pedidos(), semana()}),
        way("TF_DigitacaoPedidoConsultaSaldo", "the day's stock quota of region 1 (\"Est&oque\")",
            {pedidos(), busca(kRegiaoVenda, QStringLiteral("1")),
             clica("B_Pesquisa_Principal", "F_DigitacaoPedidoConsultaSaldo")}),
        way("TF_FiltroGlobal2", "the list's filter, with a criterion begun",
            {pedidos(), clica("B_Filtro", "F_FiltroGlobal2"), aperta("NavInsere")}),
        way("TF_DigitacaoPedidoCancelamento", "the reason asked when order 8204 is cancelled",
            {pedidos(), pedido(8204), responde(Answer::Yes), clica("B_Cancela", "F_DigitacaoPedidoCancelamento")}),
        way("TF_DigitacaoPedidoMover", "the closed order 8301 moved to another company",
            {pedidos(), pedido(8301), clica("B_MoverPedido", "F_DigitacaoPedidoMover")}),
        way("TF_DigitacaoPedidoParametroRelatorio", "the print of the week's orders (\"&Imprime\")",
            {pedidos(), semana(), clica("B_Print", "F_DigitacaoPedidoParametroRelatorio")}),
        way("TF_Preview-pedidos", "the week's orders in the A4 layout \"Venda\", previewed",
            {pedidos(), semana(), aperta("b_SelecionarTodos"), clica("B_Print", "F_DigitacaoPedidoParametroRelatorio"),
             clica("B_Visualiza", "F_Preview")}),
        way("PreviewWindow-matricial", "the week's orders in the 80-column layout \"Venda (Matricial)\", previewed",
            {pedidos(), semana(), aperta("b_SelecionarTodos"), clica("B_Print", "F_DigitacaoPedidoParametroRelatorio"),
             opcao("RadioGroup1", 1), clica("B_Visualiza", "platform::report::PreviewWindow")}),
        way("TF_PesquisaGlobal5", "the list's customer search",
            {pedidos(), clica("btnPesquisaCliente", "F_PesquisaGlobal5")}),

        // ---- the order editor from the list, and its commands ----
        way("TF_DigitacaoPedidoDetalhe", "order 8880 in the order editor, from the list",
            {pedidos(), editaPedido(8880)}),
        way("TF_DigitacaoPedidoDetalhe-distribuicao",
            "order 8978 spread over three stores of a chain (\"Distribuição Rede\")",
            {pedidos(), editaPedido(8978), aba("PageControl1", "tabDistribuicaoRede")}),
        way("TF_DigitacaoPedidoDetalhesRedeLojas", "the stores of order 8978 (\"Destinos\")",
            {pedidos(), editaPedido(8978), aba("PageControl1", "tabDistribuicaoRede"),
             clica("btnDestinos", "F_DigitacaoPedidoDetalhesRedeLojas")}),
        way("TF_DigitacaoPedidoDetalheDistribuicaoFilho", "the child-order deliveries of order 8979 (\"Entregas\")",
            {pedidos(), editaPedido(8979), aba("PageControl1", "tabDistribuicaoRede"),
             clica("btnEntregas", "F_DigitacaoPedidoDetalheDistribuicaoFilho")}),
        way("TF_DigitacaoPedidoCorteProduto", "an item of order 8984 cut",
            {pedidos(), editaPedido(8984), clica("btnCortarProdutoPedido", "F_DigitacaoPedidoCorteProduto")}),
        way("TF_DigitacaoPedidoListaCortesProdutos", "the customer's cut products, from order 8985",
            {pedidos(), editaPedido(8985), clica("btnListaCortesProdutos", "F_DigitacaoPedidoListaCortesProdutos")}),
        way("TF_HistoricoTransacaoPagamento", "the card transactions of order 8102",
            {pedidos(), editaPedido(8102), clica("btnSituacaoPagamento", "F_HistoricoTransacaoPagamento")}),
        way("TF_Solicita_Alteracao_Limite_Credito_Detalhe",
            "a credit-limit request for the customer of order 8880 (\"Solicitar &Crédito\")",
            {pedidos(), editaPedido(8880), clica("B_SolicitaCredito", "F_Solicita_Alteracao_Limite_Credito_Detalhe")}),
        way("TF_Erro", "the error window: a credit limit typed as a date (\"Solicitar &Crédito\", order 8880)",
            {pedidos(), editaPedido(8880), clica("B_SolicitaCredito", "F_Solicita_Alteracao_Limite_Credito_Detalhe"),
             tecla("DBE_LimiteSolicitado", QStringLiteral("10/2/1172"), Qt::Key_Return, "F_Erro")}),
        way("TF_LiberacaoPrecoDetalhe", "the price release of the current item of order 8871",
            {pedidos(), editaPedido(8871), clica("btnLiberarPrecoVenda", "F_LiberacaoPrecoDetalhe")}),

        // ---- the item editor ----
        way("TF_DigitacaoPedidoDetalheProduto", "the item of order 8880 with the day's commercial stock",
            {pedidos(), editaPedido(8880), clica("Tab_Produto/B_Altera", "F_DigitacaoPedidoDetalheProduto")}),
        way("TF_DigitacaoPedidoDetalheProduto-campanha", "the item of order 8902 in the FIFO campaign 9741",
            {pedidos(), editaPedido(8902), clica("Tab_Produto/B_Altera", "F_DigitacaoPedidoDetalheProduto")}),
        way("TF_DigitacaoPedidoDetalheProduto-criterios", "the shipping criteria of the item of order 8962",
            {pedidos(), editaPedido(8962), clica("Tab_Produto/B_Altera", "F_DigitacaoPedidoDetalheProduto"),
             aba("PageControl1", "TabSheet2")}),
        way("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", "a shipping criterion of the item of order 8962",
            {pedidos(), editaPedido(8962), clica("Tab_Produto/B_Altera", "F_DigitacaoPedidoDetalheProduto"),
             aba("PageControl1", "TabSheet2"),
             clica("CriteriosExpedicao/B_Altera", "F_DigitacaoPedidoDetalheProdutoCriterioExpedicao")}),
        way("TF_DigitacaoPedidoDetalheProduto-exportacao", "the export notes of the item of order 8963",
            {pedidos(), editaPedido(8963), clica("Tab_Produto/B_Altera", "F_DigitacaoPedidoDetalheProduto"),
             aba("PageControl1", "TabSheetExport")}),
        way("TF_DigitacaoPedidoDetalheReservaCaixa", "the boxes a user may reserve for the item of order 8962",
            {pedidos(), editaPedido(8962), clica("Tab_Produto/B_Altera", "F_DigitacaoPedidoDetalheProduto"),
             clica("gbReservas/B_AdicionaCaixa", "F_DigitacaoPedidoDetalheReservaCaixa")}),
        way("TF_DigitacaoPedidoDetalheReservaPallet", "the pallets a user may reserve for the item of order 8962",
            {pedidos(), editaPedido(8962), clica("Tab_Produto/B_Altera", "F_DigitacaoPedidoDetalheProduto"),
             clica("gbReservas/B_AdicionaPallet", "F_DigitacaoPedidoDetalheReservaPallet")}),

        // ---- the lists the suite shows beside the host ----
        way("TF_LiberacaoPreco", "the price releases of company 1", {liberacoes()}),
        way("TF_LiberacaoPrecoProduto", "the bulk price-release sheet",
            {liberacoes(), clica("SpeedButton1", "F_LiberacaoPrecoProduto")}),
        way("TF_LiberacaoPrecoProdutoPadrao", "the sheet's default products",
            {liberacoes(), clica("SpeedButton1", "F_LiberacaoPrecoProduto"),
             clica("b_produtos", "F_LiberacaoPrecoProdutoPadrao")}),
        way("TF_Solicita_Alteracao_Limite_Credito", "the credit-limit requests", {solicitacoes()}),

        // ---- the add-to-manifest dialogs, with the setting that shows "&Gerar Romaneio" ----
        way("TF_AdicionaPedidoRomaneioCarregamento", "the orders company 1 may load (\"&Gerar Romaneio\")",
            {ajusta(kGerarRomaneio), pedidos(), clica("B_Carregamento", "F_AdicionaPedidoRomaneioCarregamento")}),
        way("TF_DigitacaoPedidoSelecionaRomaneio", "the manifest an order is added to, when no new one is made",
            {ajusta(kGerarRomaneio), pedidos(), clica("B_Carregamento", "F_AdicionaPedidoRomaneioCarregamento"),
             clicaLinha("DBGrid1", "SEQUENCIAL_PEDIDO", QStringLiteral("8501")), responde(Answer::No),
             clica("b_Adiciona", "F_DigitacaoPedidoSelecionaRomaneio")}),

        way("TF_Login_Confirmacao",
            "the confirmation log-in asked when an order of a customer with overdue bills is added to manifest 1050 "
            "(order 8505)",
            {ajusta(kGerarRomaneio), pedidos(), clica("B_Carregamento", "F_AdicionaPedidoRomaneioCarregamento"),
             escolhe("b_Romaneio", "Romaneio", 1050),
             clicaLinha("DBGrid1", "SEQUENCIAL_PEDIDO", QStringLiteral("8505")), responde(Answer::Yes),
             clica("b_Adiciona", "F_Login_Confirmacao")}),
        way("TF_ExpedicaoNovoConsultaClienteSefaz",
            "the registry consult of the customers of manifest 1050, sent for expedition",
            {ajusta(kGerarRomaneio), pedidos(), clica("B_Carregamento", "F_AdicionaPedidoRomaneioCarregamento"),
             escolhe("b_Romaneio", "Romaneio", 1050), clica("b_Enviar", "F_ExpedicaoNovoConsultaClienteSefaz")}),
        way("TF_AdicionaPedidoRomaneio", "the orders company 2 may add to a manifest",
            {ajusta(kGerarRomaneio), pedidos(), empresa(2), clica("B_Carregamento", "F_AdicionaPedidoRomaneio")}),

        // ---- with a user's right (and, for the order, the state a failed registry consult leaves) ----
        way("TF_MotivoSintegra",
            "the reason asked when order 8880, whose registry consult could not be made, is released by hand",
            {ajusta(kLiberaSemSintegra), ajusta(kSemConsulta8880), pedidos(), editaPedido(8880),
             clica("btnHabilitaPedido", "F_Login_Confirmacao"), digita("Usuario", suitedb::demoUser()), senha("Senha"),
             clica("B_OK", "F_MotivoSintegra")}),
        way("TF_ExpedicaoLogin",
            "the log-in asked to release a manifest whose customers the registry could not be consulted for, as the "
            "send asks it after such a consult (the demo's registry answers every consult)",
            {ajusta(kLiberaSemSintegra), chama("F_ExpedicaoLogin", [](QWidget&) { validarPedidosSemConsulta(); })}),
        way("TF_ProcessarContabilizacaoInconsistencia",
            "the inconsistencies of a failed accounting posting, as the error window shows them when the server "
            "reports one (the demo server posts no accounting: the gallery reports a failure with two inconsistencies)",
            {chama("F_ProcessarContabilizacaoInconsistencia",
                   [](QWidget&) {
                       // The two rows are put in before the error is raised, because the window
                       // opens while guard handles the error and shows what is pending by then.
                       // They go to the temp schema, which SQLite keeps apart for each connection,
                       // so the insert has to run on the connection the window reads from.
                       Data_Base().execSql(QString::fromUtf8(kInconsistencias));
                       // The exception is thrown inside guard so that it takes the way of an error
                       // raised in a screen's handler. The window has to open before guard
                       // returns, since chama expects it from this call. The message only has the
                       // form of an Oracle application error (ORA-20000 to ORA-20999); no posting
                       // is tried.
                       platform::ui::guard(
                           [] { throw std::runtime_error("ORA-20001: Erro CTB_ONLINE na contabilização"); });
                   })}),

        way("TF_DigitacaoPedidoDetalheProdutoExportacao",
            "an export note of the item of order 8963 (the item is saved before a note opens)",
            {pedidos(), editaPedido(8963),
             clica("Tab_Produto/B_Altera", "F_DigitacaoPedidoDetalheProduto"), aba("PageControl1", "TabSheetExport"),
             clica("Exportacao/B_AlteraNota", "F_DigitacaoPedidoDetalheProdutoExportacao")}),

        // ---- what nothing in the module opens: opened as the suite's callers open them ----
        way("TF_PesquisaGlobal2", "the search dialog of the suite's older screens, on the customers",
            {chama("F_PesquisaGlobal2",
                   [](QWidget&) { F_PesquisaGlobal2->Open(QString::fromUtf8(kClientes), 1, 2, 1, pgWordSearch); })}),
        way("TF_PesquisaGlobal5Report", "the multi-select search of the suite's reports, on the customers",
            {chama("F_PesquisaGlobal5Report",
                   [](QWidget&) {
                       // This Open() takes no arguments: the search is described in
                       // parametrosPesquisa beforehand, unlike F_PesquisaGlobal2->Open in the row
                       // above, which gets its SQL in the call. The SQL has to be the one with SEL
                       // as its first column; it selects 0 there for each customer.
                       F_PesquisaGlobal5Report->parametrosPesquisa.Sql = QString::fromUtf8(kClientesMarcaveis);
                       // Belongs with the SEL column of the SQL above; kClientes lacks that column
                       // and so would not do here. Like the SQL, it has to be set before Open().
                       F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
                       F_PesquisaGlobal5Report->Open();
                   })}),
        way("TF_RelatorioExportar", "the export of the week's orders' print, as a print form exports",
            {pedidos(), semana(), clica("B_Print", "F_DigitacaoPedidoParametroRelatorio"),
             chama("F_RelatorioExportar",
                   [](QWidget& front) {
                       // The cast is not checked at run time. It holds because the step before,
                       // the click on B_Print, left F_DigitacaoPedidoParametroRelatorio in front;
                       // if a step between them opened another window, front would be a different
                       // form and the cast undefined behaviour.
                       auto& impressao = static_cast<TF_DigitacaoPedidoParametroRelatorio&>(front);
                       // The form's own buttons are not used here, so the query is opened by hand
                       // before the report is built and exported. semana() ran before the print
                       // was asked for, which is why the row shows the week's orders.
                       impressao.Q_Pedidos->open();
                       // MontaRelatorio hands over a report that this step then owns. The export
                       // below gets only a bare pointer, so the report is kept in a named variable
                       // that lives until the lambda ends.
                       const std::unique_ptr<platform::report::Report> relatorio = impressao.MontaRelatorio(false);
                       // Opens F_RelatorioExportar, the form this chama step names, and returns
                       // after it is closed. The query is passed along with the report, so it must
                       // not be closed between the two calls.
                       impressao.exportar_relatorio(impressao.Q_Pedidos, relatorio.get(), 0);
                   })}),
        way("TF_SEFAZ", "the interactive registry consult of a customer's tax number, as the suite opens it",
            {pedidos(), chama("F_SEFAZ",
                              [](QWidget& lista) {
                                  // F_SEFAZ is reached as a member of the order list, not as a
                                  // global, so the row starts with pedidos(): that step puts a
                                  // TF_DigitacaoPedido in front, which the unchecked cast relies
                                  // on. The tax number is passed as its 14 digits, without dots,
                                  // slash or hyphen.
                                  static_cast<TF_DigitacaoPedido&>(lista).F_SEFAZ->ConsultaNovoCNPJ(
                                      1, QStringLiteral("11222333000181"));
                              })}),
        way("TF_CEP", "the postcode search, as the suite opens it",
            {chama("F_CEP",
                   [](QWidget& front) {
                       // The form lives on the stack with the front window as its Qt parent. It is
                       // destroyed at the end of the lambda, which takes it off the parent's
                       // children, so the parent does not delete it a second time. No cast is
                       // made, so the row needs no particular window in front.
                       TF_CEP cep(&front);
                       // Has to stay modal: cep is destroyed as soon as the lambda ends, so a
                       // window that was merely shown would be gone before it could be pictured.
                       cep.Pesquisa();
                   })}),
        way("PreviewWindow-boleto", "the bank slip of a demo title of bank 341",
            {chama("platform::report::PreviewWindow", [](QWidget&) { boletoDemo(QStringLiteral("341")); })}),
    };
    return table;
}

} // namespace gallery
