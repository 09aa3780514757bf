/*
 * Edits one manifest: its header, the orders on its load and the further tabs, such as
 * certificates and attachments. The header controls are bound to the register's own dataset, so
 * typing changes the register's current row directly. Abre stores what the register decided and
 * starts a new or an existing record; FormShow then fills, shows and locks the parts in a fixed
 * order, because later steps read what earlier ones loaded. The orders (Q_Pedido) and their totals
 * (Q_Peso) take their parameters from the header row just before opening, so they are closed and
 * reopened when the load changes.
 */
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/safetrace/AbaSafeTrace.h"

#include "base/Componentes.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/MontagemCargaBlocos.h"
#include "manifests/RomaneioDetalheAnexos.h"
#include "manifests/RomaneioDetalheCertificados.h"
#include "manifests/RomaneioDetalheSql.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"
#include "manifests/TF_VisualizaMotivoCancelamentoPedido.h"
#include "manifests/TotaisCarga.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

platform::ui::FormInstance<TF_Romaneio_Detalhe> F_Romaneio_Detalhe;

namespace {

using platform::data::Field;
using platform::data::Query;
using platform::ui::MsgKind;
namespace sql = manifests::detalhe_sql;

using platform::lit;

} // namespace

// The steps depend on each other: the layout and the grid columns use the controls made by
// createComponents, the certificate and attachment helpers build on tab pages that must exist, and
// wireLookups connects finished controls. The Enter rule comes last, when the controls it applies
// to are there. Registro is held as a reference, so the register's record must outlive this form.
TF_Romaneio_Detalhe::TF_Romaneio_Detalhe(manifests::RomaneioRegistro& registro, QWidget* owner)
    : TF_DetailGrid2(owner), Registro(registro)
{
    setObjectName(QStringLiteral("F_Romaneio_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Romaneio"));
    createComponents();
    createLayout();
    createGridColumns();
    createMonitoramento();
    Certificados = new manifests::CertificadosRomaneio(*this, TabSheetCertificado);
    Anexos = new manifests::AnexosRomaneio(*this, TabSheetAnexos);
    abaSafeTrace = new manifests::AbaSafeTrace(*this, TabSheetSafeTrace);
    wireLookups();
    // Enter moves on from every control but a data grid, the memos too.
    platform::ui::setEnterRule(this, platform::ui::EnterRule::B);
}

TF_Romaneio_Detalhe::~TF_Romaneio_Detalhe() = default;

// ---- small helpers ----

namespace {

// Finds a column of the register's manifest row by name. A value set through it changes the same
// row the bound controls show.
Field* campoDe(manifests::RomaneioRegistro& c, const char* nome) { return c.Q_Romaneio->fieldByName(lit(nome)); }

} // namespace

// Reads one column of the company's parameters, running the query again on each call. A company
// without a parameter row gives an invalid QVariant, which converts to 0, so a switch tested with
// toInt() == 1 then counts as off.
QVariant TF_Romaneio_Detalhe::parametro(const char* coluna) const
{
    auto q = frame::openQuery(lit(sql::kParametros), {{"CODIGO_EMPRESA", Registro.EmpresaSelecionada}});
    return q->isEmpty() ? QVariant() : q->fieldByName(lit(coluna))->value();
}

// ---- components ----

void TF_Romaneio_Detalhe::createComponents()
{
    using namespace platform::ui;
    // One dataset feeds all the header controls. Nothing is copied into the form, so there is no
    // separate step that writes the controls back before a save.
    platform::data::Dataset* ds = Registro.DS_Romaneio;
    const auto edit = [&](const char* campo) {
        auto* e = new DBEdit(this);
        e->setDataSource(ds, lit(campo));
        return e;
    };
    const auto texto = [&](const char* campo) { return base::addFieldText(this, ds, lit(campo)); };
    const auto botao = [&](const char* nome) { return base::addSearchButton(this, lit(nome)); };

    Panel1 = new QFrame(this);
    DBText3 = texto("SEQUENCIAL_ROMANEIO");
    LabelCarregamento = new QLabel(QStringLiteral("Carregamento"), this);
    DBEditCarregamento = edit("CARREGAMENTO");
    DBDateEdit1 = new DBDateEdit(this);
    DBDateEdit1->setDataSource(ds, QStringLiteral("DATA"));
    DBDateEdit2 = new DBDateEdit(this);
    DBDateEdit2->setDataSource(ds, QStringLiteral("DATA_SAIDA"));
    DBDateEdit3 = new DBDateEdit(this);
    DBDateEdit3->setDataSource(ds, QStringLiteral("DATA_REMESSA"));
    Edt_HoraSaida = edit("HORARIO_SAIDA");
    // The mask takes four digits around a fixed colon. It does not check the hour itself; leaving
    // the field runs HoraSaidaValidate, which turns 00:00 into an empty value.
    Edt_HoraSaida->setInputMask(QStringLiteral("99:99;_"));
    Edt_HoraSaidaSimples = edit("HORARIO_SAIDA_REMESSA");
    Edt_HoraSaidaSimples->setInputMask(QStringLiteral("99:99;_"));
    LabelDataRemessa = new QLabel(QStringLiteral("Data Saída (Simples Remessa)"), this);
    DBCheckBox1 = new DBCheckBox(QStringLiteral("Exportação"), this);
    DBCheckBox1->setDataSource(ds, QStringLiteral("EXPORTACAO"));
    Panel2 = new QFrame(this);
    DBCheckBox2 = new DBCheckBox(QStringLiteral("Liberar para o Faturamento"), Panel2);
    // This binding is the starting one. PainelLiberacao points the same box at EXPEDIDO when the
    // company's branch is FRIG, so code that reads the box must not assume it shows LIBERADO.
    DBCheckBox2->setDataSource(ds, QStringLiteral("LIBERADO"));
    chk_Transbordo = new DBCheckBox(QStringLiteral("Transbordo de Carga"), this);
    chk_Transbordo->setDataSource(ds, QStringLiteral("POSSUI_ROMANEIO_TRANSBORDO"));
    GBX_CancelamentoRomaneio = new QGroupBox(this);
    // The href leads nowhere; it makes the text clickable, so that the label sends linkActivated
    // and LBLMotivoClick can show the reason.
    LBLMotivo = new QLabel(QStringLiteral("<a href=\"#\">Motivo do Cancelamento</a>"), GBX_CancelamentoRomaneio);

    PageControl1 = new QTabWidget(this);
    TabSheet1 = new QWidget(this);
    TabSheetTransbordo = new QWidget(this);
    TabSheetCarga = new QWidget(this);
    TabSheetCertificado = new QWidget(this);
    TabSheetAnexos = new QWidget(this);
    TabSheetMonitoramento = new QWidget(this);
    TabSheetSafeTrace = new QWidget(this);

    DBEdit2 = edit("SEQUENCIAL_TRANSPORTADORA");
    b_transportadora = botao("b_transportadora");
    DBTextTransportadora = texto("RAZAO_SOCIAL_TRANSPORTADORA");
    radio_transporte = new DBRadioGroup(QStringLiteral("Transporte"), this);
    radio_transporte->setItems({QStringLiteral("Próprio"), QStringLiteral("Terceiros")});
    // Captions and stored codes are matched by position: the first caption stores PR and the
    // second TE. A new choice has to be added at the same place in both lists.
    radio_transporte->setValues({QStringLiteral("PR"), QStringLiteral("TE")});
    radio_transporte->setDataSource(ds, QStringLiteral("TIPO_TRANSPORTE"));
    Q_ModalidadePadrao = new Query(&Data_Base(), this);
    // The text is set once here, but the query is opened by AbreModalidades on each showing,
    // because its VERSAO parameter depends on the company chosen at that time.
    Q_ModalidadePadrao->setSqlText(lit(sql::kModalidade));
    dblkModalidadeFrete = new DBLookupCombo(this);
    dblkModalidadeFrete->setListSource(Q_ModalidadePadrao, QStringLiteral("CODIGO_MODALIDADE_FRETE"),
                                       QStringLiteral("DESC_MODALIDADE"));
    dblkModalidadeFrete->setDataSource(ds, QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    LabelTipoOperacao = new QLabel(QStringLiteral("Tipo Operação"), this);
    Q_TipoOperacaoTransportadora = new Query(&Data_Base(), this);
    // Left closed here. ExibeTipoOperacaoTransportadora opens it when the company uses the field,
    // so other companies do not pay for the query.
    Q_TipoOperacaoTransportadora->setSqlText(lit(sql::kTipoOperacao));
    cmbTipoOperacaoTransportadora = new DBLookupCombo(this);
    cmbTipoOperacaoTransportadora->setListSource(
        Q_TipoOperacaoTransportadora, QStringLiteral("ID_TIPO_OPERACAO_TRANSP"), QStringLiteral("DESCRICAO"));
    cmbTipoOperacaoTransportadora->setDataSource(ds, QStringLiteral("ID_TIPO_OPERACAO_TRANSP"));
    DBEdit4 = edit("CODIGO_VEICULO");
    b_veiculo = botao("b_veiculo");
    DBTextVeiculo = texto("VEICULO_DESCRICAO");
    DBEdit1 = edit("PLACA_VEICULO");
    Q_UF = new Query(&Data_Base(), this);
    Q_UF->setSqlText(lit(sql::kUF));
    cmbUF = new DBLookupCombo(this);
    cmbUF->setListSource(Q_UF, QStringLiteral("UF"), QStringLiteral("UF"));
    cmbUF->setDataSource(ds, QStringLiteral("UF_PLACA"));
    DBEdit11 = edit("PLACA_CARRETA");
    DBEdit12 = edit("PLACA_CARRETA2");
    DBEdit5 = edit("CODIGO_MOTORISTA");
    b_motorista = botao("b_motorista");
    DBTextMotorista = texto("MOTORISTA_NOME");
    DBEdit6 = edit("CODIGO_ENTREGADOR");
    b_entregador = botao("b_entregador");
    DBTextEntregador = texto("ENTREGADOR_NOME");
    DBE_Entregador2 = edit("CODIGO_ENTREGADOR2");
    b_entregador2 = botao("b_entregador2");
    DBTextEntregador2 = texto("ENTREGADOR_NOME2");
    DBEdit7 = edit("SEQUENCIAL_REGIAO_VENDA");
    b_regiao_venda = botao("b_regiao_venda");
    DBText8 = texto("NOME_REGIAO");
    edt_SetorEntrega = edit("CODIGO_SETOR_ENTREGA");
    b_setor_entrega = botao("b_setor_entrega");
    DBTextSetor = texto("DESCRICAO_SETOR_ENTREGA");
    Label21 = new QLabel(QStringLiteral("Romaneio Mestre"), this);
    DBEdit8 = edit("SEQUENCIAL_ROMANEIO_MESTRE");
    b_romaneio_mestre = botao("b_romaneio_mestre");
    DBText10 = texto("DESCRICAO_ROMANEIO_MESTRE");
    lblRomaneioFrete = new QLabel(QStringLiteral("Romaneio Frete"), this);
    edtRomaneioFrete = edit("SEQUENCIAL_ROMANEIO_FRETE");
    btnRomaneioFrete = botao("btnRomaneioFrete");
    txtRomaneioFrete = texto("DESCRICAO_ROMANEIO_FRETE");
    DBEdit13 = edit("ID_PESAGEM");
    btn_pesagem = botao("btn_pesagem");
    lblPedidoCTe = new QLabel(QStringLiteral("Pedido CT-e"), this);
    edtPedidoCTe = edit("ID_CTE_PEDIDO");
    btnPesquisaPedidoCTe = botao("btnPesquisaPedidoCTe");
    DBEdit3 = edit("EMBARCACAO");
    LabelLacre = new QLabel(QStringLiteral("Lacre"), this);
    DBEdit9 = edit("NUMERO_LACRE");
    LabelSelo = new QLabel(QStringLiteral("Selo Fiscal / Série"), this);
    DBEdit14 = edit("SELO_FISCAL_NUMERO");
    DBEdit15 = edit("SELO_FISCAL_SERIE");
    DBEdit16 = edit("SELO_FISCAL_DIGITO");
    // Plates and the fiscal seal are typed in capitals.
    for (DBEdit* e : {DBEdit1, DBEdit11, DBEdit12, DBEdit14, DBEdit15, DBEdit16})
        e->setCharCase(CharCase::Upper);
    DBMemo1 = new DBMemo(this);
    DBMemo1->setDataSource(ds, QStringLiteral("OBSERVACOES"));
    DBMemo1->setMaxLength(512);
    DBMemo2 = new DBMemo(this);
    DBMemo2->setDataSource(ds, QStringLiteral("OBSERVACAO_NOTA_GERAL"));
    DBMemo2->setMaxLength(512);
    DBMemo2->setToolTip(
        QStringLiteral("A mensagem contida neste campo será impressa em todas\nas notas fiscais do romaneio."));
    cxDBRGLocalExpedicao = new DBRadioGroup(QStringLiteral("Expedição"), this);
    cxDBRGLocalExpedicao->setItems({QStringLiteral("Local"), QStringLiteral("Armazém"), QStringLiteral("Ambos")});
    // The header can hold M for both places, whereas the order column LOCAL_EXPEDICAO in the grid
    // offers just L and A.
    cxDBRGLocalExpedicao->setValues({QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("M")});
    cxDBRGLocalExpedicao->setDataSource(ds, QStringLiteral("LOCAL_EXPEDICAO"));
    DBELocalExpedicao = edit("ID_ARMAZEM_EXPORTACAO");
    B_Armazem = botao("B_Armazem");
    DBTLocalExpedicao = texto("NOME_ARMAZEM");
    // The warehouse file and its e-mail are not built yet.
    B_SalvarArquivo = new QToolButton(this);
    B_SalvarArquivo->setText(QStringLiteral("&Salvar Arquivo"));
    B_EnviarArquivo = new QToolButton(this);
    B_EnviarArquivo->setText(QStringLiteral("&Enviar Arquivo"));
    B_ControlePallet = new QToolButton(this);
    B_ControlePallet->setText(QStringLiteral("&Controle Pallet"));
    Panel5 = new QFrame(this);
    LabelPesoBruto = new QLabel(Panel5);
    LabelPesoBalancao = new QLabel(Panel5);
    Q_Pesagem = new Query(&Data_Base(), this);
    Q_Pesagem->setSqlText(lit(sql::kPesagem));

    // The orders on the load.
    createTransbordo();
    Q_Pedido = new Query(&Data_Base(), this);
    Q_Pedido->setObjectName(QStringLiteral("Q_Pedido"));
    Q_Pedido->setSqlText(lit(sql::kPedido));
    Upd_Pedido.setModifySql(lit(sql::kPedidoUpdate).split(u'\n'));
    // With cached updates a post on an order row is held back by the query. Q_PedidoAfterPost
    // sends it on with the modify statement set above, so the two belong together.
    Q_Pedido->setCachedUpdates(true);
    Q_Pedido->setUpdateObject(&Upd_Pedido);
    DS_Pedido = Q_Pedido;
    // These hooks run on each open, whoever asks for it. A caller that closes and opens the query
    // therefore gets fresh parameters, the display format and the button states without doing
    // anything more.
    Q_Pedido->beforeOpen.add([this](platform::data::Dataset&) { Q_PedidoBeforeOpen(); });
    Q_Pedido->afterOpen.add([this](platform::data::Dataset&) { Q_PedidoAfterOpen(); });
    Q_Pedido->afterScroll.add([this](platform::data::Dataset&) { Q_PedidoAfterScroll(); });
    Q_Pedido->afterPost.add([this](platform::data::Dataset&) { Q_PedidoAfterPost(); });
    Q_Peso = new Query(&Data_Base(), this);
    Q_Peso->setObjectName(QStringLiteral("Q_Peso"));
    Q_Peso->setSqlText(lit(sql::kPeso));
    DS_Peso = Q_Peso;
    // The totals follow the same pattern: the hook before opening reads the header row, and the
    // one after it writes the totals line.
    Q_Peso->beforeOpen.add([this](platform::data::Dataset&) { Q_PesoBeforeOpen(); });
    Q_Peso->afterOpen.add([this](platform::data::Dataset&) { Q_PesoAfterOpen(); });

    grdCarga = new DataGrid(this);
    grdCarga->setDataset(Q_Pedido);
    grdCarga->setSelectedColors(selectedRowBackground(), selectedRowText());
    grdCarga->onCustomDraw = [this](const CellInfo& cell, CellStyle& style) {
        grdCargaDBTableView1CustomDrawCell(cell, style);
    };
    const auto lateral = [this](const char* nome, const char* dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(lit(nome));
        b->setToolTip(lit(dica));
        b->setText(lit(dica));
        return b;
    };
    B_MontagemCarga = lateral("B_MontagemCarga", "Montagem");
    Adiciona1 = new QAction(QStringLiteral("&Detalhes"), grdCarga);
    // Both keys are listed because Qt tells the main Return key from the keypad's Enter. The
    // widget context limits them to the moment when the grid itself has the focus, so Enter in the
    // other fields still moves on.
    Adiciona1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Adiciona1->setShortcutContext(Qt::WidgetShortcut);
    // The action has to belong to the grid for two reasons: its widget shortcut works on the
    // widget that holds it, and the context menu policy below builds the menu from the grid's own
    // actions.
    grdCarga->addAction(Adiciona1);
    grdCarga->setContextMenuPolicy(Qt::ActionsContextMenu);
    B_DetalhesCarga = lateral("B_DetalhesCarga", "Detalhes do Pedido");
    B_RemoverPedido = lateral("B_RemoverPedido", "Remover Pedido do Romaneio");
    B_AdiantarOrdemCarregamento = lateral("B_AdiantarOrdemCarregamento", "Adianta Ordem de Carregamento do Pedido");
    B_RetardarOrdemCarregamento = lateral("B_RetardarOrdemCarregamento", "Retarda Ordem de Carregamento do Pedido");
    b_SelecionarTodos = lateral("b_SelecionarTodos", "Marcar Todos");
    b_DesmarcarTodos = lateral("b_DesmarcarTodos", "Desmarcar Todos");
    b_InverterSelecao = lateral("b_InverterSelecao", "Inverter Seleção");
    LabelTotais = new QLabel(this);

    FirstTabField = DBDateEdit1;
    // This has to stay the last step, since the naming loop uses the pointers without testing them
    // for null.
    nomeiaComponentes();
}

// Every control answers to its design name.
void TF_Romaneio_Detalhe::nomeiaComponentes()
{
    // A control added to this list must have been created by the time createComponents ends.
    // Q_Pedido and Q_Peso are not listed because they get their names where they are made.
    const std::pair<QObject*, const char*> controles[] = {
        {Q_UF, "Q_UF"},
        {Q_ModalidadePadrao, "Q_ModalidadePadrao"},
        {Q_TipoOperacaoTransportadora, "Q_TipoOperacaoTransportadora"},
        {Q_Pesagem, "Q_Pesagem"},
        {Panel1, "Panel1"},
        {DBText3, "DBText3"},
        {LabelCarregamento, "LabelCarregamento"},
        {DBEditCarregamento, "DBEditCarregamento"},
        {DBDateEdit1, "DBDateEdit1"},
        {DBDateEdit2, "DBDateEdit2"},
        {Edt_HoraSaida, "Edt_HoraSaida"},
        {LabelDataRemessa, "LabelDataRemessa"},
        {DBDateEdit3, "DBDateEdit3"},
        {Edt_HoraSaidaSimples, "Edt_HoraSaidaSimples"},
        {DBCheckBox1, "DBCheckBox1"},
        {Panel2, "Panel2"},
        {DBCheckBox2, "DBCheckBox2"},
        {chk_Transbordo, "chk_Transbordo"},
        {GBX_CancelamentoRomaneio, "GBX_CancelamentoRomaneio"},
        {LBLMotivo, "LBLMotivo"},
        {PageControl1, "PageControl1"},
        {TabSheet1, "TabSheet1"},
        {TabSheetTransbordo, "TabSheetTransbordo"},
        {TabSheetCarga, "TabSheetCarga"},
        {TabSheetCertificado, "TabSheetCertificado"},
        {TabSheetAnexos, "TabSheetAnexos"},
        {TabSheetMonitoramento, "TabSheetMonitoramento"},
        {TabSheetSafeTrace, "TabSheetSafeTrace"},
        {DBEdit2, "DBEdit2"},
        {b_transportadora, "b_transportadora"},
        {DBTextTransportadora, "DBTextTransportadora"},
        {radio_transporte, "radio_transporte"},
        {dblkModalidadeFrete, "dblkModalidadeFrete"},
        {LabelTipoOperacao, "LabelTipoOperacao"},
        {cmbTipoOperacaoTransportadora, "cmbTipoOperacaoTransportadora"},
        {DBEdit4, "DBEdit4"},
        {b_veiculo, "b_veiculo"},
        {DBTextVeiculo, "DBTextVeiculo"},
        {DBEdit1, "DBEdit1"},
        {cmbUF, "cmbUF"},
        {DBEdit11, "DBEdit11"},
        {DBEdit12, "DBEdit12"},
        {DBEdit5, "DBEdit5"},
        {b_motorista, "b_motorista"},
        {DBTextMotorista, "DBTextMotorista"},
        {DBEdit6, "DBEdit6"},
        {b_entregador, "b_entregador"},
        {DBTextEntregador, "DBTextEntregador"},
        {DBE_Entregador2, "DBE_Entregador2"},
        {b_entregador2, "b_entregador2"},
        {DBTextEntregador2, "DBTextEntregador2"},
        {DBEdit7, "DBEdit7"},
        {b_regiao_venda, "b_regiao_venda"},
        {DBText8, "DBText8"},
        {edt_SetorEntrega, "edt_SetorEntrega"},
        {b_setor_entrega, "b_setor_entrega"},
        {DBTextSetor, "DBTextSetor"},
        {Label21, "Label21"},
        {DBEdit8, "DBEdit8"},
        {b_romaneio_mestre, "b_romaneio_mestre"},
        {DBText10, "DBText10"},
        {lblRomaneioFrete, "lblRomaneioFrete"},
        {edtRomaneioFrete, "edtRomaneioFrete"},
        {btnRomaneioFrete, "btnRomaneioFrete"},
        {txtRomaneioFrete, "txtRomaneioFrete"},
        {DBEdit13, "DBEdit13"},
        {btn_pesagem, "btn_pesagem"},
        {lblPedidoCTe, "lblPedidoCTe"},
        {edtPedidoCTe, "edtPedidoCTe"},
        {btnPesquisaPedidoCTe, "btnPesquisaPedidoCTe"},
        {DBEdit3, "DBEdit3"},
        {LabelLacre, "LabelLacre"},
        {DBEdit9, "DBEdit9"},
        {LabelSelo, "LabelSelo"},
        {DBEdit14, "DBEdit14"},
        {DBEdit15, "DBEdit15"},
        {DBEdit16, "DBEdit16"},
        {DBMemo1, "DBMemo1"},
        {DBMemo2, "DBMemo2"},
        {cxDBRGLocalExpedicao, "cxDBRGLocalExpedicao"},
        {DBELocalExpedicao, "DBELocalExpedicao"},
        {B_Armazem, "B_Armazem"},
        {DBTLocalExpedicao, "DBTLocalExpedicao"},
        {B_SalvarArquivo, "B_SalvarArquivo"},
        {B_EnviarArquivo, "B_EnviarArquivo"},
        {B_ControlePallet, "B_ControlePallet"},
        {Panel5, "Panel5"},
        {LabelPesoBruto, "LabelPesoBruto"},
        {LabelPesoBalancao, "LabelPesoBalancao"},
        {grdCarga, "grdCarga"},
        {Adiciona1, "Adiciona1"},
        {B_MontagemCarga, "B_MontagemCarga"},
        {B_DetalhesCarga, "B_DetalhesCarga"},
        {B_RemoverPedido, "B_RemoverPedido"},
        {B_AdiantarOrdemCarregamento, "B_AdiantarOrdemCarregamento"},
        {B_RetardarOrdemCarregamento, "B_RetardarOrdemCarregamento"},
        {b_SelecionarTodos, "b_SelecionarTodos"},
        {b_DesmarcarTodos, "b_DesmarcarTodos"},
        {b_InverterSelecao, "b_InverterSelecao"},
        {LabelTotais, "LabelTotais"},
    };
    for (const auto& [controle, nome] : controles)
        controle->setObjectName(lit(nome));
}

// Builds the columns of the orders grid. The first two can be edited, and their changes reach the
// database when the row is posted; the rest are set up by one helper that gives a field and a
// caption. The order given here is a starting point, as FormShow moves three of the columns.
void TF_Romaneio_Detalhe::createGridColumns()
{
    using platform::ui::GridColumn;
    // A tick in this column sets MARCAR on the order. AplicaAbertura hides or shows the column
    // when the opening has a decision about the orders.
    GridColumn remover(QStringLiteral("MARCAR"));
    remover.caption = QStringLiteral("Remover");
    remover.tick = true;
    remover.readOnly = false;
    grdCarga->addColumn(remover);
    GridColumn expedir(QStringLiteral("LOCAL_EXPEDICAO"));
    expedir.caption = QStringLiteral("Expedir");
    expedir.readOnly = false;
    // Each pair is the stored letter and the text shown for it.
    expedir.picks = {{QStringLiteral("L"), QStringLiteral("Local")}, {QStringLiteral("A"), QStringLiteral("Armazem")}};
    grdCarga->addColumn(expedir);
    const auto coluna = [this](const char* campo, const char* titulo) {
        GridColumn c(lit(campo));
        c.caption = lit(titulo);
        grdCarga->addColumn(c);
    };
    coluna("ORDEM_CARREGAMENTO", "Ordem");
    coluna("CODIGO_EMPRESA", "Empresa");
    coluna("SEQUENCIAL_ROMANEIO", "Romaneio");
    coluna("NUMERO_PEDIDO", "Pedido");
    coluna("DESCRICAO_REENTREGA", "Reentrega");
    coluna("CGC", "CNPJ");
    coluna("NOME_FANTAZIA", "Fantasia");
    coluna("RAZAO_SOCIAL", "Cliente");
    coluna("VALOR_PEDIDO", "Valor Total");
    coluna("CODIGO_REPRESENTANTE", "Agente");
    coluna("DESCRICAO_SETOR_ENTREGA", "Setor Entrega");
    coluna("HORARIO_RECEBIMENTO", "Horário Recebimento");
    coluna("CIDADE", "Cidade");
    // Added without a caption and hidden at once. The red text of these rows does not depend on
    // the column, because painting reads the field from the dataset.
    coluna("REENTREGA_PEDIDO", "");
    grdCarga->setColumnVisible(QStringLiteral("REENTREGA_PEDIDO"), false);
    grdCarga->setColumnVisible(QStringLiteral("LOCAL_EXPEDICAO"), false);
}

// Places the controls made by createComponents and the tabs. Labels that never change are created
// on the spot with the form as parent, and Qt's layouts give them to the page they end up on.
// Labels that are hidden or renamed later are members, so they are passed in ready made.
void TF_Romaneio_Detalhe::createLayout()
{
    auto* cabecalho = new QGridLayout(Panel1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Número"), this), 0, 0);
    cabecalho->addWidget(DBText3, 1, 0);
    cabecalho->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 1);
    cabecalho->addWidget(DBDateEdit1, 1, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Data Saída"), this), 0, 2);
    auto* saida = new QHBoxLayout;
    saida->addWidget(DBDateEdit2);
    saida->addWidget(Edt_HoraSaida);
    cabecalho->addLayout(saida, 1, 2);
    cabecalho->addWidget(LabelDataRemessa, 0, 3);
    auto* remessa = new QHBoxLayout;
    remessa->addWidget(DBDateEdit3);
    remessa->addWidget(Edt_HoraSaidaSimples);
    cabecalho->addLayout(remessa, 1, 3);
    cabecalho->addWidget(DBCheckBox1, 1, 4);
    auto* liberacao = new QHBoxLayout(Panel2);
    liberacao->setContentsMargins(0, 0, 0, 0);
    liberacao->addWidget(DBCheckBox2);
    cabecalho->addWidget(Panel2, 1, 5);
    // The two check boxes have no label above them, so they share column 4: this one takes the
    // label row and the export box the field row.
    cabecalho->addWidget(chk_Transbordo, 0, 4);
    cabecalho->addWidget(LabelCarregamento, 0, 6);
    cabecalho->addWidget(DBEditCarregamento, 1, 6);
    auto* cancelamento = new QGridLayout(GBX_CancelamentoRomaneio);
    // Its four lines no taller than the header's two rows of fields.
    cancelamento->setContentsMargins(6, 2, 6, 2);
    cancelamento->setVerticalSpacing(0);
    auto* situacao = new platform::ui::DBLabel(GBX_CancelamentoRomaneio);
    situacao->setDataSource(Registro.DS_Romaneio, QStringLiteral("DESC_SITUACAO_ROMANEIO"));
    auto* usuario = new platform::ui::DBLabel(GBX_CancelamentoRomaneio);
    usuario->setDataSource(Registro.DS_Romaneio, QStringLiteral("USUARIO_CANCELAMENTO"));
    auto* data = new platform::ui::DBLabel(GBX_CancelamentoRomaneio);
    data->setDataSource(Registro.DS_Romaneio, QStringLiteral("DATA_CANCELAMENTO"));
    cancelamento->addWidget(new QLabel(QStringLiteral("Situação"), this), 0, 0);
    cancelamento->addWidget(situacao, 0, 1);
    cancelamento->addWidget(new QLabel(QStringLiteral("Usuário"), this), 1, 0);
    cancelamento->addWidget(usuario, 1, 1);
    cancelamento->addWidget(new QLabel(QStringLiteral("Data"), this), 2, 0);
    cancelamento->addWidget(data, 2, 1);
    cancelamento->addWidget(LBLMotivo, 3, 0, 1, 2);
    // Placed in row 0 and column 7, over two rows and one column, so that it stands beside both
    // the labels and the fields.
    cabecalho->addWidget(GBX_CancelamentoRomaneio, 0, 7, 2, 1);

    // Two columns, the look-ups with their names on the left and the transport, the plain fields and the
    // weighing on the right, the notes and the shipping place below: the tab fits a laptop's screen.
    auto* geral = new QGridLayout(TabSheet1);
    // The fields keep their height; the notes take what is left.
    auto* campos = new QWidget(TabSheet1);
    // The fixed vertical policy holds the block at the height its fields ask for.
    campos->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* colunas = new QHBoxLayout(campos);
    colunas->setContentsMargins(0, 0, 0, 0);
    auto* esquerda = new QGridLayout;
    auto* direita = new QGridLayout;
    // The helpers below capture linha and coluna by reference. They write at the current row of
    // whichever grid coluna points to and then step down, so the order of the calls is the order
    // on the screen.
    int linha = 0;
    QGridLayout* coluna = esquerda;
    // Puts label, edit, search button and name into columns 0 to 3 of one row. Button and name may
    // be null, which leaves their cells empty. When a label is passed, rotulo is not used; that is
    // how labels which are hidden later keep their member pointer.
    const auto busca = [&](const QString& rotulo, QWidget* e, QWidget* b, QWidget* nome, QLabel* label = nullptr) {
        QLabel* l = label ? label : new QLabel(rotulo, this);
        coluna->addWidget(l, linha, 0);
        coluna->addWidget(e, linha, 1);
        if (b)
            coluna->addWidget(b, linha, 2);
        if (nome)
            coluna->addWidget(nome, linha, 3);
        ++linha;
    };
    // For a field without a button: the control starts in column 1 and spans three columns, so its
    // right edge lines up with the names of the search rows.
    const auto inteira = [&](QLabel* rotulo, QWidget* w) {
        coluna->addWidget(rotulo, linha, 0);
        coluna->addWidget(w, linha++, 1, 1, 3);
    };
    const auto inteiraLayout = [&](QLabel* rotulo, QLayout* l) {
        coluna->addWidget(rotulo, linha, 0);
        coluna->addLayout(l, linha++, 1, 1, 3);
    };
    busca(QStringLiteral("Transportadora"), DBEdit2, b_transportadora, DBTextTransportadora);
    inteira(new QLabel(QStringLiteral("Modalidade Frete"), this), dblkModalidadeFrete);
    inteira(LabelTipoOperacao, cmbTipoOperacaoTransportadora);
    busca(QStringLiteral("Veículo"), DBEdit4, b_veiculo, DBTextVeiculo);
    auto* placas = new QHBoxLayout;
    placas->addWidget(DBEdit1, 1);
    placas->addWidget(cmbUF);
    placas->addWidget(new QLabel(QStringLiteral("Placa 1a Carreta"), this));
    placas->addWidget(DBEdit11, 1);
    placas->addWidget(new QLabel(QStringLiteral("Placa 2a Carreta"), this));
    placas->addWidget(DBEdit12, 1);
    inteiraLayout(new QLabel(QStringLiteral("Placa Veículo / UF"), this), placas);
    busca(QStringLiteral("Motorista"), DBEdit5, b_motorista, DBTextMotorista);
    busca(QStringLiteral("Entregador 1"), DBEdit6, b_entregador, DBTextEntregador);
    busca(QStringLiteral("Entregador 2"), DBE_Entregador2, b_entregador2, DBTextEntregador2);
    busca(QStringLiteral("Setor Entrega"), edt_SetorEntrega, b_setor_entrega, DBTextSetor);
    // The two link pairs share one row: only one of them is shown, each control in one cell with its twin.
    const auto gemeos = [](QWidget* mestre, QWidget* frete) {
        auto* cell = new QHBoxLayout;
        cell->setContentsMargins(0, 0, 0, 0);
        cell->addWidget(mestre);
        cell->addWidget(frete);
        return cell;
    };
    // All four cells must go to the same row, so linha is increased in the last call and not
    // before.
    esquerda->addLayout(gemeos(Label21, lblRomaneioFrete), linha, 0);
    esquerda->addLayout(gemeos(DBEdit8, edtRomaneioFrete), linha, 1);
    esquerda->addLayout(gemeos(b_romaneio_mestre, btnRomaneioFrete), linha, 2);
    esquerda->addLayout(gemeos(DBText10, txtRomaneioFrete), linha++, 3);
    busca(QStringLiteral("Região Venda"), DBEdit7, b_regiao_venda, DBText8);
    // The names take the spare width, while the edits and buttons keep theirs.
    esquerda->setColumnStretch(3, 1);

    // From here the same helpers fill the right-hand grid. The row counter has to start again with
    // it, or the new column would begin with empty rows at the top.
    coluna = direita;
    linha = 0;
    radio_transporte->setColumns(2);
    direita->addWidget(radio_transporte, linha++, 0, 1, 3);
    busca(QStringLiteral("Pesagem"), DBEdit13, btn_pesagem, nullptr);
    busca(QString(), edtPedidoCTe, btnPesquisaPedidoCTe, nullptr, lblPedidoCTe);
    busca(QString(), DBEdit9, nullptr, nullptr, LabelLacre);
    auto* selo = new QHBoxLayout;
    selo->addWidget(DBEdit14, 2);
    selo->addWidget(DBEdit15, 1);
    selo->addWidget(DBEdit16, 1);
    direita->addWidget(LabelSelo, linha, 0);
    direita->addLayout(selo, linha++, 1, 1, 2);
    busca(QStringLiteral("Embarcação"), DBEdit3, nullptr, nullptr);
    auto* pesagem = new QVBoxLayout(Panel5);
    pesagem->addWidget(new QLabel(QStringLiteral("Peso Bruto"), Panel5));
    pesagem->addWidget(LabelPesoBruto);
    pesagem->addWidget(new QLabel(QStringLiteral("Peso Balanção"), Panel5));
    pesagem->addWidget(LabelPesoBalancao);
    direita->addWidget(Panel5, linha++, 0, 1, 3);
    // By now linha is the first row after the last control. Giving that empty row the stretch
    // pushes the controls above it to the top.
    direita->setRowStretch(linha, 1);

    auto* notas = new QGridLayout;
    notas->addWidget(new QLabel(QStringLiteral("Observações"), this), 0, 0);
    notas->addWidget(DBMemo1, 1, 0);
    notas->addWidget(new QLabel(QStringLiteral("Observações Nota"), this), 0, 1);
    notas->addWidget(DBMemo2, 1, 1);
    cxDBRGLocalExpedicao->setColumns(3);
    auto* expedicao = new QHBoxLayout;
    expedicao->addWidget(cxDBRGLocalExpedicao);
    expedicao->addWidget(DBELocalExpedicao);
    expedicao->addWidget(B_Armazem);
    expedicao->addWidget(DBTLocalExpedicao, 1);
    expedicao->addWidget(B_SalvarArquivo);
    expedicao->addWidget(B_EnviarArquivo);
    // The left side gets three fifths of the spare width and the right side two fifths.
    colunas->addLayout(esquerda, 3);
    colunas->addLayout(direita, 2);
    geral->addWidget(campos, 0, 0);
    geral->addLayout(notas, 1, 0);
    geral->addLayout(expedicao, 2, 0);

    auto* carga = new QGridLayout(TabSheetCarga);
    auto* lado = new QVBoxLayout;
    for (QToolButton* b :
         {B_MontagemCarga, B_DetalhesCarga, B_RemoverPedido, B_AdiantarOrdemCarregamento, B_RetardarOrdemCarregamento})
        lado->addWidget(b);
    lado->addStretch(1);
    carga->addWidget(grdCarga, 0, 0);
    carga->addLayout(lado, 0, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(b_SelecionarTodos);
    baixo->addWidget(b_DesmarcarTodos);
    baixo->addWidget(b_InverterSelecao);
    auto* legenda = new QLabel(
        QStringLiteral("<b>Legenda</b> <span style=\"color:red\">&#9632;</span> Romaneio removido para Reentrega"),
        this);
    baixo->addWidget(legenda);
    baixo->addStretch(1);
    carga->addLayout(baixo, 1, 0, 1, 2);
    carga->addWidget(LabelTotais, 2, 0, 1, 2);

    // Code that shows or hides a tab asks for its position with indexOf, so tabs may be put in
    // another order here without touching that code.
    PageControl1->addTab(TabSheet1, QStringLiteral("G&eral"));
    PageControl1->addTab(TabSheetTransbordo, QStringLiteral("&Transbordo Carga"));
    PageControl1->addTab(TabSheetCarga, QStringLiteral("&Carga"));
    PageControl1->addTab(TabSheetCertificado, QStringLiteral("Ce&rtificado Sanitário Nacional"));
    PageControl1->addTab(TabSheetAnexos, QStringLiteral("Anexos"));
    PageControl1->addTab(TabSheetMonitoramento, QStringLiteral("Monitoramento"));
    PageControl1->addTab(TabSheetSafeTrace, QStringLiteral("Safe Trace"));

    layoutTransbordo();

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(B_ControlePallet);
    FormLayout->addLayout(barra);
    FormLayout->addWidget(Panel1);
    FormLayout->addWidget(PageControl1, 1);
    // As tall as a laptop's screen allows (the load's list takes the height); on a smaller screen its
    // controls scroll.
    resize(1000, 730);
    setBodyScrolls(true);
}

// Connects the controls to their handlers. A search field comes as a set of edit, button, click
// handler and exit handler, so one table and one loop wire them alike; the remaining buttons and
// fields follow one by one.
void TF_Romaneio_Detalhe::wireLookups()
{
    using platform::ui::bindSearchKey;
    using platform::ui::connectGuarded;
    using platform::ui::setOnExit;
    // Takes a pointer to a member function, so the handlers can be listed as data in the table
    // below. The lambda captures the pointer by value because it runs long after this method has
    // returned.
    const auto liga = [this](QToolButton* b, void (TF_Romaneio_Detalhe::*h)()) {
        connectGuarded(b, &QToolButton::clicked, this, [this, h] { (this->*h)(); });
    };
    const auto sai = [this](QWidget* e, void (TF_Romaneio_Detalhe::*h)()) {
        setOnExit(e, [this, h] { (this->*h)(); });
    };
    // A new search field needs a row here with all four entries. The loop connects the button,
    // runs the exit handler when the edit is left and ties the search key to the button.
    const struct {
        platform::ui::DBEdit* edit;
        QToolButton* botao;
        void (TF_Romaneio_Detalhe::*clique)();
        void (TF_Romaneio_Detalhe::*saida)();
    } buscas[] = {
        {DBEdit2, b_transportadora, &TF_Romaneio_Detalhe::b_transportadoraClick, &TF_Romaneio_Detalhe::DBEdit2Exit},
        {DBEdit4, b_veiculo, &TF_Romaneio_Detalhe::b_veiculoClick, &TF_Romaneio_Detalhe::DBEdit4Exit},
        {DBEdit5, b_motorista, &TF_Romaneio_Detalhe::b_motoristaClick, &TF_Romaneio_Detalhe::DBEdit5Exit},
        {DBEdit6, b_entregador, &TF_Romaneio_Detalhe::b_entregadorClick, &TF_Romaneio_Detalhe::DBEdit6Exit},
        {DBE_Entregador2, b_entregador2, &TF_Romaneio_Detalhe::b_entregador2Click,
         &TF_Romaneio_Detalhe::DBE_Entregador2Exit},
        {DBEdit7, b_regiao_venda, &TF_Romaneio_Detalhe::b_regiao_vendaClick, &TF_Romaneio_Detalhe::DBEdit7Exit},
        {edt_SetorEntrega, b_setor_entrega, &TF_Romaneio_Detalhe::b_setor_entregaClick,
         &TF_Romaneio_Detalhe::edt_SetorEntregaExit},
        {DBEdit13, btn_pesagem, &TF_Romaneio_Detalhe::btn_pesagemClick, &TF_Romaneio_Detalhe::DBEdit13Exit},
        {edtPedidoCTe, btnPesquisaPedidoCTe, &TF_Romaneio_Detalhe::btnPesquisaPedidoCTeClick,
         &TF_Romaneio_Detalhe::edtPedidoCTeExit},
        {DBELocalExpedicao, B_Armazem, &TF_Romaneio_Detalhe::B_ArmazemClick,
         &TF_Romaneio_Detalhe::DBELocalExpedicaoExit},
        {DBEdit8, b_romaneio_mestre, &TF_Romaneio_Detalhe::b_romaneio_mestreClick, &TF_Romaneio_Detalhe::DBEdit8Exit},
        {edtRomaneioFrete, btnRomaneioFrete, &TF_Romaneio_Detalhe::btnRomaneioFreteClick,
         &TF_Romaneio_Detalhe::edtRomaneioFreteExit},
    };
    for (const auto& b : buscas) {
        liga(b.botao, b.clique);
        sai(b.edit, b.saida);
        if (b.edit != DBE_Entregador2)
            bindSearchKey(b.edit, b.botao);
    }
    // F3 in the second deliverer runs its button whether or not it is enabled.
    DBE_Entregador2->installEventFilter(this);

    sai(Edt_HoraSaida, &TF_Romaneio_Detalhe::Edt_HoraSaidaPropertiesValidate);
    sai(Edt_HoraSaidaSimples, &TF_Romaneio_Detalhe::Edt_HoraSaidaSimplesPropertiesValidate);
    sai(radio_transporte, &TF_Romaneio_Detalhe::radio_transporteExit);
    // The signal tells whether a day was picked, and the handler needs that to leave the stored
    // time alone when the calendar is just closed.
    connectGuarded(DBDateEdit1, &platform::ui::DateEdit::closeUp, this,
                   [this](bool diaEscolhido) { DBDateEdit1PropertiesCloseUp(diaEscolhido); });
    // Both check boxes run the same handler, because RegraCheckBoxes reads the two of them
    // together. Qt sends clicked for the user's action and not when code sets the state, so
    // FormShow has to call RegraCheckBoxes itself.
    connectGuarded(DBCheckBox1, &QCheckBox::clicked, this, [this] { DBCheckBox1Click(); });
    connectGuarded(DBCheckBox2, &QCheckBox::clicked, this, [this] { DBCheckBox1Click(); });
    connectGuarded(cxDBRGLocalExpedicao, &platform::ui::RadioGroup::itemClicked, this,
                   [this] { cxDBRGLocalExpedicaoClick(); });
    connectGuarded(LBLMotivo, &QLabel::linkActivated, this, [this] { LBLMotivoClick(); });
    liga(B_MontagemCarga, &TF_Romaneio_Detalhe::B_MontagemCargaClick);
    liga(B_SalvarArquivo, &TF_Romaneio_Detalhe::B_SalvarArquivoClick);
    liga(B_EnviarArquivo, &TF_Romaneio_Detalhe::B_EnviarArquivoClick);
    liga(B_DetalhesCarga, &TF_Romaneio_Detalhe::B_DetalhesCargaClick);
    connectGuarded(Adiciona1, &QAction::triggered, this, [this] { Adiciona1Click(); });
    liga(B_AdiantarOrdemCarregamento, &TF_Romaneio_Detalhe::B_AdiantarOrdemCarregamentoClick);
    liga(B_RetardarOrdemCarregamento, &TF_Romaneio_Detalhe::B_RetardarOrdemCarregamentoClick);
    liga(B_RemoverPedido, &TF_Romaneio_Detalhe::B_RemoverPedidoClick);
    liga(b_SelecionarTodos, &TF_Romaneio_Detalhe::b_SelecionarTodosClick);
    liga(b_DesmarcarTodos, &TF_Romaneio_Detalhe::b_DesmarcarTodosClick);
    liga(b_InverterSelecao, &TF_Romaneio_Detalhe::b_InverterSelecaoClick);
}

// Handles F3 in the second deliverer before the base class sees the key. It calls the handler
// directly instead of clicking the button, so a disabled button does not stop it. The other search
// fields were bound in wireLookups and pass on to the base.
bool TF_Romaneio_Detalhe::FormKeyPress(QKeyEvent* Key)
{
    if (Key->key() == Qt::Key_F3 && focusWidget() == DBE_Entregador2) {
        b_entregador2Click();
        return true;
    }
    return TF_DetailGrid2::FormKeyPress(Key);
}

// ---- opening ----

void TF_Romaneio_Detalhe::Abre(const manifests::AberturaDetalhe& abertura)
{
    // Stored before the record is started, because FormShow and HabilitaBotoesCarga read these
    // members. With flag 1 FormShow fills in the default freight; with 2 the freight of the
    // existing manifest is kept.
    abertura_ = abertura;
    novo = abertura.novo;
    flag = abertura.novo ? 1 : 2;
    if (abertura.novo)
        NovoRegistro(Registro.Q_Romaneio);
    else
        AlteraRegistro(Registro.Q_Romaneio);
}

// What the register decided before opening; the show's rules run afterwards and win.
void TF_Romaneio_Detalhe::AplicaAbertura()
{
    // The decisions are optional values: an empty one means that the register has no opinion,
    // which is different from false. Header and General tab are locked or freed together.
    if (abertura_.cabecalho) {
        Panel1->setEnabled(*abertura_.cabecalho);
        TabSheet1->setEnabled(*abertura_.cabecalho);
    }
    // The detail is reused: an opening that decides nothing gives the buttons back.
    b_incluitransbordo->setEnabled(abertura_.transbordo.value_or(true));
    b_excluitransbordo->setEnabled(abertura_.transbordo.value_or(true));
    // The same decision is read again by HabilitaBotoesCarga, which turns off moving, removing and
    // detailing orders. Hiding the tick column alone would leave those buttons working.
    if (abertura_.pedidosCarga)
        grdCarga->setColumnVisible(QStringLiteral("MARCAR"), *abertura_.pedidosCarga);
}

// Turns the column name of a refused value into the control that edits it. Names other than these
// two leave the focus where it is.
void TF_Romaneio_Detalhe::focusRefusedField(const QString& field)
{
    if (field == u"NUMERO_LACRE")
        platform::ui::setFocusIfCan(DBEdit9);
    else if (field == u"ID_CTE_PEDIDO")
        platform::ui::setFocusIfCan(edtPedidoCTe);
}

// ---- showing ----

void TF_Romaneio_Detalhe::FormShow()
{
    manifests::RomaneioRegistro& c = Registro;
    // 1
    Certificados->Abre();
    // Cleared now and filled by ParametrosEmpresa further down. The column order and the departure
    // hours are settled after that call, since before it they would see these zeros.
    v_obriga_inf_horario_recebimento = 0;
    V_HoraSaidaFaturamento = 0;
    // Compared with 1 near the end of this method to choose the caption of the order column.
    // Q_PedidoBeforeOpen reads the same setting again for the sort direction.
    v_ordem_carregamento_romaneio = ValorConfigTorva(QStringLiteral("ORDEM_CARREGAMENTO_ROMANEIO")).toDouble();
    FirstTabField = DBDateEdit1;
    AplicaAbertura();
    // 2, 3
    ExibeTipoOperacaoTransportadora();
    TF_DetailGrid2::FormShow();
    // 4
    if (c.Q_Romaneio->state() == platform::data::DatasetState::Insert) {
        // One reading of the clock serves both dates, so a new manifest starts with the same date
        // and departure to the second.
        const QDateTime agora = DataHoraServidor();
        campoDe(c, "DATA")->setValue(agora);
        campoDe(c, "DATA_SAIDA")->setValue(agora);
        // Proposes the company's carrier on a new row. Without a parameter row the value becomes
        // 0, not null.
        campoDe(c, "SEQUENCIAL_TRANSPORTADORA")->setValue(parametro("SEQUENCIAL_TRANSPORTADORA").toDouble());
    }
    // 5
    DBEdit2Exit();
    // 6, 7
    BloqueioNota();
    // When a weighing is linked, the plate and its state can no longer be typed. They are freed
    // again when the next manifest shown has none, since the form is reused.
    const bool semPesagem = campoDe(c, "ID_PESAGEM")->isNull();
    DBEdit1->setEnabled(semPesagem);
    cmbUF->setEnabled(semPesagem);
    // 8
    AtualizaPedidosRomaneio();
    // 9
    PainelPesagem();
    // 10, 11
    if (flag == 1)
        FretePadrao();
    // Runs before PainelLiberacao, which may bind the release box to another column. The old and
    // new release values are therefore set once more after that step.
    RegraCheckBoxes();
    // 12, 13
    PainelLiberacao();
    // The form is reused, so without this it would open on the tab where the last manifest was
    // left.
    PageControl1->setCurrentWidget(TabSheet1);
    // 14
    const QString ramo = c.Q_Empresa->fieldByName(QStringLiteral("RAMO_ATIVIDADE"))->asString();
    LabelLacre->setVisible(ramo == u"FRIG" || ramo == u"SOAP");
    DBEdit9->setVisible(ramo == u"FRIG" || ramo == u"SOAP");
    // 15, 16
    ParametrosEmpresa();
    // 17
    cxDBRGLocalExpedicaoClick();
    // 18
    MostraTransbordo();
    // 19
    c.LiberadoOld = c.LiberadoNew = DBCheckBox2->isChecked() ? 1 : 0;
    // 20, 21
    Q_UF->close();
    // Closed and opened on each showing, so the list is read afresh.
    Q_UF->open();
    ExibeAbaMonitoramento();
    ExibeAbaSafeTrace();
    AbreModalidades();
    // 24
    GBX_CancelamentoRomaneio->setVisible(campoDe(c, "SITUACAO")->asString() == u"C");
    // 25
    if (v_ordem_carregamento_romaneio != 1) {
        // Both branches set caption and width, so a reused grid does not keep the look of an
        // earlier showing.
        grdCarga->setColumnCaption(QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("Ordem Embarque"));
        grdCarga->setColumnWidthOf(QStringLiteral("ORDEM_CARREGAMENTO"), 70);
    } else {
        grdCarga->setColumnCaption(QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("Ordem Carregamento"));
        grdCarga->setColumnWidthOf(QStringLiteral("ORDEM_CARREGAMENTO"), 100);
    }
    // Chooses the anchor for the three moves that follow. Each move hangs the next column on the
    // one just placed, so they must run in this order. With the parameter at 1 the result is
    // Reentrega, Setor Entrega, Horário Recebimento, Cidade; otherwise the same three stand after
    // Agente.
    const QString depois = v_obriga_inf_horario_recebimento != 1 ? QStringLiteral("CODIGO_REPRESENTANTE")
                                                                 : QStringLiteral("DESCRICAO_REENTREGA");
    grdCarga->moveColumnAfter(QStringLiteral("DESCRICAO_SETOR_ENTREGA"), depois);
    grdCarga->moveColumnAfter(QStringLiteral("HORARIO_RECEBIMENTO"), QStringLiteral("DESCRICAO_SETOR_ENTREGA"));
    grdCarga->moveColumnAfter(QStringLiteral("CIDADE"), QStringLiteral("HORARIO_RECEBIMENTO"));
    // 26
    HorariosSaida();
    B_ControlePallet->setVisible(campoDe(c, "ATIVAR_CONTROLE_PALLET")->asInteger() == 1);
    // 27
    ExibeLinksRomaneio();
    // The company column appears under the same setting that makes Q_PedidoBeforeOpen pass a
    // freight manifest to the orders query.
    grdCarga->setColumnVisible(QStringLiteral("CODIGO_EMPRESA"),
                               c.Q_Empresa->fieldByName(QStringLiteral("FRETE_ROMANEIO_MESTRE"))->asInteger() == 1);
}

// Shows the carrier's operation type when either of two company settings asks for it: the
// integration switch at 1 or the layout code A. The query is closed in both cases and reopened
// just for a visible field, so a hidden one holds no list from an earlier company.
void TF_Romaneio_Detalhe::ExibeTipoOperacaoTransportadora()
{
    const auto* e = Registro.Q_Empresa;
    const bool exibe = e->fieldByName(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"))->asInteger() == 1
                       || e->fieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->asString() == u"A";
    LabelTipoOperacao->setVisible(exibe);
    cmbTipoOperacaoTransportadora->setVisible(exibe);
    Q_TipoOperacaoTransportadora->close();
    if (exibe)
        Q_TipoOperacaoTransportadora->open();
}

// Locks the dates, the export box, the orders grid and the New button when SEQUENCIAL_NOTA_SAIDA
// reads exactly 1. Each control is set in both directions, which gives them back when the next
// manifest is not locked.
void TF_Romaneio_Detalhe::BloqueioNota()
{
    const bool faturado = campoDe(Registro, "SEQUENCIAL_NOTA_SAIDA")->asInteger() == 1;
    for (platform::ui::DBDateEdit* d : {DBDateEdit1, DBDateEdit2, DBDateEdit3})
        d->setReadOnly(faturado);
    DBCheckBox1->setReadOnly(faturado);
    grdCarga->setReadOnly(faturado);
    B_Novo->setEnabled(!faturado);
}

// Compares the gross weight of the load with the weight from the scale. Q_Peso must already be
// open, which is why FormShow reloads the orders and totals first. The weighing is looked up by
// plate, company and departure date of the header row; if none is found the panel is hidden and
// the comparison skipped.
void TF_Romaneio_Detalhe::PainelPesagem()
{
    Q_Pesagem->close();
    Q_Pesagem->paramByName(QStringLiteral("PLACA")).setValue(campoDe(Registro, "PLACA_VEICULO")->value());
    Q_Pesagem->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campoDe(Registro, "CODIGO_EMPRESA")->value());
    Q_Pesagem->paramByName(QStringLiteral("DATA_SAIDA")).setValue(campoDe(Registro, "DATA_SAIDA")->value());
    Q_Pesagem->open();
    if (Q_Pesagem->isEmpty()) {
        Panel5->setVisible(false);
        return;
    }
    Panel5->setVisible(true);
    const Field* bruto = Q_Peso->fieldByName(QStringLiteral("PESO_BRUTO"));
    const Field* balancao = Q_Pesagem->fieldByName(QStringLiteral("PESO_LIQUIDO"));
    LabelPesoBruto->setText(bruto->displayText());
    LabelPesoBalancao->setText(platform::data::formatFloat(QStringLiteral("###,##0.00"), balancao->asFloat()));
    // With a gross weight of 1000.00, a scale weight of 1040.00 becomes 104000 against a limit of
    // 104000 and is shown in navy. 1040.01 becomes 104001 and turns red, as does 959.99 on the
    // lower side.
    const double g = bruto->asFloat(), p = balancao->asFloat();
    // Compared in hundredths of a kilo, so that 40 kg off exactly is still within.
    const bool dentro =
        std::round(p * 100) >= std::round((g - 40) * 100) && std::round(p * 100) <= std::round((g + 40) * 100);
    // Works on a copy of the label's palette so that just the text colour changes. It is set for
    // both outcomes, or a red from an earlier manifest would remain.
    QPalette pal = LabelPesoBalancao->palette();
    pal.setColor(QPalette::WindowText, dentro ? QColor(0, 0, 128) : QColor(Qt::red));
    LabelPesoBalancao->setPalette(pal);
}

// Sets the freight code of the row from the company's default, replacing what is there. It is
// called for new manifests only, so an existing one keeps its freight.
void TF_Romaneio_Detalhe::FretePadrao()
{
    auto q = frame::openQuery(lit(sql::kParametros), {{"CODIGO_EMPRESA", Registro.EmpresaSelecionada}});
    // E stands when the company has no parameter row. With a row, FRETE_PADRAO equal to C also
    // gives E, and anything else, an empty value included, gives D. The row is tested here because
    // parametro would not tell a missing row from an empty column.
    QString frete = QStringLiteral("E");
    if (!q->isEmpty())
        frete = q->fieldByName(QStringLiteral("FRETE_PADRAO"))->asString() == u"C" ? QStringLiteral("E")
                                                                                   : QStringLiteral("D");
    campoDe(Registro, "FRETE")->setAsString(frete);
}

// Applies what the two check boxes decide. The shipment date, its hour and the vessel can be
// edited for an export manifest and are locked otherwise; their stored values are not cleared.
void TF_Romaneio_Detalhe::RegraCheckBoxes()
{
    const bool exportacao = DBCheckBox1->isChecked();
    DBDateEdit3->setEnabled(exportacao);
    Edt_HoraSaidaSimples->setEnabled(exportacao);
    DBEdit3->setEnabled(exportacao);
    platform::ui::setControlColor(DBEdit3, exportacao ? platform::ui::clWindow() : platform::ui::clBtnFace());
    // Keeps the record up to date with the box after a click. FormShow sets LiberadoOld and
    // LiberadoNew to the same value, so a difference between them later shows a change since the
    // opening.
    Registro.LiberadoNew = DBCheckBox2->isChecked() ? 1 : 0;
}

// Decides whether the release box is shown and which column it edits. The choice depends on the
// company's branch, so it is made again on each showing.
void TF_Romaneio_Detalhe::PainelLiberacao()
{
    Panel2->setVisible(ValorConfigTorva(QStringLiteral("UTILIZA_LIBERACAO_ROMANEIO")).toInt() == 1);
    // isHidden reports that the panel itself was hidden. isVisible would also be false while a
    // parent is not yet on the screen, which could end this method too early.
    if (Panel2->isHidden())
        return;
    if (Registro.Q_Empresa->fieldByName(QStringLiteral("RAMO_ATIVIDADE"))->asString() != u"FRIG") {
        DBCheckBox2->setText(QStringLiteral("Liberar para o Faturamento"));
        DBCheckBox2->setDataSource(Registro.DS_Romaneio, QStringLiteral("LIBERADO"));
    } else {
        DBCheckBox2->setText(QStringLiteral("Liberar para a Expedição"));
        DBCheckBox2->setDataSource(Registro.DS_Romaneio, QStringLiteral("EXPEDIDO"));
        // In this branch the box edits EXPEDIDO, so the user has no control for LIBERADO and the
        // column is set to 1 here.
        campoDe(Registro, "LIBERADO")->setAsInteger(1);
    }
    // The record gets the caption in use, so that it can name the box as the user sees it. When
    // the panel is hidden the method has already returned and the earlier text stays.
    Registro.LegendaLiberacao = DBCheckBox2->text();
}

// Applies the company's parameters to the header and the tabs. It also loads the two members that
// FormShow cleared at its start, so it has to run before the grid columns are ordered and before
// HorariosSaida. Each value comes from its own run of the parameter query.
void TF_Romaneio_Detalhe::ParametrosEmpresa()
{
    const bool csn = parametro("UTILIZA_CONTROLE_CSN").toInt() == 1;
    LabelCarregamento->setVisible(csn);
    DBEditCarregamento->setVisible(csn);
    // Hides the tab itself and not its page, because QTabWidget would otherwise still offer the
    // tab. The tab keeps its position while hidden.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetCertificado), csn);
    v_obriga_inf_horario_recebimento = parametro("OBRIGA_INF_HORARIO_RECEBIMENTO").toDouble();
    V_HoraSaidaFaturamento = parametro("HORA_SAIDA_FATURAMENTO").toDouble();
    PosicaoSeloFiscal(parametro("UTILIZA_SELO_FISCAL").toInt() == 1);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetAnexos),
                                parametro("ANEXAR_ARQUIVOS_ROMANEIO").toInt() == 1);
}

// Without the fiscal seal its edits are hidden; the layout closes the gap they leave.
void TF_Romaneio_Detalhe::PosicaoSeloFiscal(bool visivel)
{
    for (QWidget* w : std::initializer_list<QWidget*>{LabelSelo, DBEdit14, DBEdit15, DBEdit16})
        w->setVisible(visivel);
}

// Shows both departure hours or neither, by the value ParametrosEmpresa loaded. Called before that
// method it would see 0 and hide them.
void TF_Romaneio_Detalhe::HorariosSaida()
{
    const bool exibe = V_HoraSaidaFaturamento == 1;
    Edt_HoraSaida->setVisible(exibe);
    Edt_HoraSaidaSimples->setVisible(exibe);
}

// Opens the list of freight modalities for the company's invoice layout and makes sure that
// something is chosen. The list must be open before its count is tested.
void TF_Romaneio_Detalhe::AbreModalidades()
{
    const QString versao = Registro.Q_Empresa->fieldByName(QStringLiteral("VERSAO_XML_NFE"))->asString();
    Q_ModalidadePadrao->close();
    // The first character of the version is its main number: 4.00 gives 4. An empty version gives
    // 0, because the conversion fails.
    Q_ModalidadePadrao->paramByName(QStringLiteral("VERSAO")).setAsInteger(versao.left(1).toInt());
    Q_ModalidadePadrao->open();
    // A modality already stored is left alone. With an empty list there is no first entry to
    // choose, so the field stays as it is.
    if (campoDe(Registro, "CODIGO_MODALIDADE_FRETE")->isNull() && dblkModalidadeFrete->count() > 0)
        dblkModalidadeFrete->setCurrentIndex(0);
}

// Shows either the freight manifest or the master manifest, never both. createLayout put each pair
// of controls in one cell, so the visible one takes the whole place.
void TF_Romaneio_Detalhe::ExibeLinksRomaneio()
{
    const bool frete = Registro.Q_Empresa->fieldByName(QStringLiteral("FRETE_ROMANEIO_MESTRE"))->asInteger() == 1;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblRomaneioFrete, edtRomaneioFrete, btnRomaneioFrete, txtRomaneioFrete})
        w->setVisible(frete);
    for (QWidget* w : std::initializer_list<QWidget*>{Label21, DBEdit8, b_romaneio_mestre, DBText10})
        w->setVisible(!frete);
}

// ---- new, save ----

void TF_Romaneio_Detalhe::Novo()
{
    // Set before the base class starts the record, so that steps which test flag already see a new
    // manifest.
    flag = 1;
    TF_DetailGrid2::Novo();
}

// A new manifest started from inside the open form does not pass through FormShow's freight step
// here, so the default freight is set after the base class has done its part. If that left no row
// in editing there is nothing to write to, and the step is skipped.
void TF_Romaneio_Detalhe::B_NovoClick()
{
    novo = true;
    TF_DetailGrid2::B_NovoClick();
    if (Registro.Q_Romaneio->isEditing())
        FretePadrao();
}

// The base class saves the header first. Should it leave by an exception, the certificates and the
// order row are not touched.
void TF_Romaneio_Detalhe::B_GravaClick()
{
    TF_DetailGrid2::B_GravaClick();
    Certificados->Grava();
    // A tick or shipping place just changed in the grid may still be unposted. Posting it runs
    // Q_PedidoAfterPost, which sends it to the database. The test for an active query comes first,
    // since a closed one has no row to look at.
    if (Q_Pedido->isActive() && Q_Pedido->isEditing())
        Q_Pedido->post();
}

// ---- check boxes, dates and hours ----

void TF_Romaneio_Detalhe::DBCheckBox1Click() { RegraCheckBoxes(); }

void TF_Romaneio_Detalhe::DBDateEdit1PropertiesCloseUp(bool diaEscolhido)
{
    // Closed without a day (Esc, a click outside): the stored time stays.
    if (!diaEscolhido)
        return;
    Field* data = campoDe(Registro, "DATA");
    // Joins the chosen day to the present time: picking 10 March at 14:35 stores 10 March 14:35. A
    // cleared date stays cleared.
    if (!data->isNull())
        data->setValue(QDateTime(data->asDate(), QTime::currentTime()));
}

// Shared by the two departure hours; campo names the column behind the edit. An hour of 00:00 is
// taken as not given and stored as null. Outside editing nothing is written, so leaving the field
// while just looking at a manifest is harmless to the row.
void TF_Romaneio_Detalhe::HoraSaidaValidate(QLineEdit* edit, const char* campo)
{
    if (!Registro.Q_Romaneio->isEditing())
        return;
    if (edit->text() == u"00:00")
        campoDe(Registro, campo)->setValue(QVariant());
}

void TF_Romaneio_Detalhe::Edt_HoraSaidaPropertiesValidate() { HoraSaidaValidate(Edt_HoraSaida, "HORARIO_SAIDA"); }

void TF_Romaneio_Detalhe::Edt_HoraSaidaSimplesPropertiesValidate()
{
    HoraSaidaValidate(Edt_HoraSaidaSimples, "HORARIO_SAIDA_REMESSA");
}

// The type of transport is a parameter of the totals query, so the totals are read again after it
// may have changed. Opening runs Q_PesoBeforeOpen, which picks up the new value.
void TF_Romaneio_Detalhe::radio_transporteExit()
{
    Q_Peso->close();
    Q_Peso->open();
}

void TF_Romaneio_Detalhe::LBLMotivoClick()
{
    auto* viewer = new TF_VisualizaMotivoCancelamentoPedido(this);
    // Deletes the viewer when the method ends, also by an exception. The form is its parent as
    // well, but that alone would keep one viewer per click until the form is destroyed. Qt takes a
    // deleted child off its parent, so it is not deleted twice.
    const std::unique_ptr<TF_VisualizaMotivoCancelamentoPedido> libera(viewer);
    viewer->ShowMotivo(QStringLiteral("Motivo: ") + campoDe(Registro, "MOTIVO_CANCELAMENTO")->asString());
}

// ---- the orders on the load ----

void TF_Romaneio_Detalhe::AtualizaPedidosRomaneio()
{
    // Reloads the load from the header row. First it collects the manifests whose orders belong
    // here, then it reopens the orders and the totals.
    const QVariant romaneio = campoDe(Registro, "SEQUENCIAL_ROMANEIO")->value();
    // List 1 is emptied before it is filled, or manifests from the last call would stay in it.
    // Manifest 500 with transshipments 501 and 502 leaves 500, 501 and 502. It has to be complete
    // before the two queries below are opened.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, romaneio);
    Q_RomaneioTransbordo->close();
    Q_RomaneioTransbordo->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
    Q_RomaneioTransbordo->open();
    // The field is looked up once after the opening and then read for each row of the loop.
    const Field* transbordo = Q_RomaneioTransbordo->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    for (Q_RomaneioTransbordo->first(); !Q_RomaneioTransbordo->eof(); Q_RomaneioTransbordo->next())
        InsereClausulaIn(1, transbordo->value());
    // The loop ends behind the last row, so the cursor is put back on the first.
    Q_RomaneioTransbordo->first();
    Q_Pedido->close();
    Q_Pedido->open();
    Q_Peso->close();
    Q_Peso->open();
}

// Reloads the load without losing the user's place. The order is remembered by its key and not by
// its row number, because after a move it stands on another row. With a closed or empty list the
// key stays invalid and no search is made.
void TF_Romaneio_Detalhe::AtualizaMantendoPedido()
{
    const QVariant pedido = Q_Pedido->isActive() && !Q_Pedido->isEmpty()
                                ? Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value()
                                : QVariant();
    AtualizaPedidosRomaneio();
    if (pedido.isValid())
        Q_Pedido->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
}

// Fills the freight parameter and the sort direction just before the orders are read. The
// parameter is -1 unless the company links manifests by freight.
void TF_Romaneio_Detalhe::Q_PedidoBeforeOpen()
{
    manifests::RomaneioRegistro& c = Registro;
    double frete = -1;
    if (c.Q_Empresa->fieldByName(QStringLiteral("FRETE_ROMANEIO_MESTRE"))->asInteger() == 1) {
        // Manifest 700 linked to freight manifest 650 passes 650. With a link of zero or less it
        // passes its own number, 700, so the freight manifest itself and those linked to it arrive
        // at the same value.
        frete = campoDe(c, "SEQUENCIAL_ROMANEIO_FRETE")->asFloat();
        if (frete <= 0)
            frete = campoDe(c, "SEQUENCIAL_ROMANEIO")->asFloat();
    }
    Q_Pedido->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO_FRETE")).setAsFloat(frete);
    // Setting 0 lists the orders 1, 2, 3; another value lists them 3, 2, 1.
    const QString ordem = ValorConfigTorva(QStringLiteral("ORDEM_CARREGAMENTO_ROMANEIO")).toInt() == 0
                              ? QString()
                              : QStringLiteral("DESC");
    // Replaces the ORDER BY line in place, hence the reference. The new line carries the marker
    // again, because the next opening looks for it to change the direction; without it the first
    // choice would stay for good.
    for (QString& linha : Q_Pedido->sql())
        if (linha.contains(QLatin1String("/*ORDEM*/")))
            linha = QStringLiteral(" ORDER BY X.ORDEM_CARREGAMENTO %1 /*ORDEM*/").arg(ordem);
}

void TF_Romaneio_Detalhe::Q_PedidoAfterOpen()
{
    Q_Pedido->fieldByName(QStringLiteral("VALOR_PEDIDO"))->setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    // Kept so that painting a cell needs no search by name. It is set again on each opening, so
    // that it belongs to the fields now in use.
    campoReentrega_ = Q_Pedido->fieldByName(QStringLiteral("REENTREGA_PEDIDO"));
    // Called directly so that the buttons are also settled for an empty list, where no move to a
    // row can be counted on.
    Q_PedidoAfterScroll();
}

void TF_Romaneio_Detalhe::Q_PedidoAfterScroll() { HabilitaBotoesCarga(); }

// The freight family's rows allow no load action. An empty list allows them, so that a new manifest can
// get its first orders.
void TF_Romaneio_Detalhe::HabilitaBotoesCarga()
{
    // The emptiness test comes first, so the field is not read without a row. It is worked out
    // again on each move, as PERMITE_ALTERAR belongs to the row.
    const bool permite =
        Q_Pedido->isEmpty() || Q_Pedido->fieldByName(QStringLiteral("PERMITE_ALTERAR"))->asInteger() == 1;
    // Both the row and the opening must allow it. An opening without a decision counts as allowed,
    // so the row alone decides.
    B_MontagemCarga->setEnabled(permite && abertura_.montagemCarga.value_or(true));
    // The menu action follows the button, so Enter and the context menu cannot offer what the
    // button refuses.
    Adiciona1->setEnabled(B_MontagemCarga->isEnabled());
    const bool ordem = permite && abertura_.pedidosCarga.value_or(true);
    B_AdiantarOrdemCarregamento->setEnabled(ordem);
    B_RetardarOrdemCarregamento->setEnabled(ordem);
    B_RemoverPedido->setEnabled(ordem);
    B_DetalhesCarga->setEnabled(ordem);
}

void TF_Romaneio_Detalhe::Q_PedidoAfterPost()
{
    // The change is first sent to the database and then dropped from the query's cache. The other
    // way round there would be nothing left to send.
    Q_Pedido->applyUpdates();
    Q_Pedido->commitUpdates();
}

// The formats of the totals, and the totals line under the orders.
void TF_Romaneio_Detalhe::Q_PesoAfterOpen() { manifests::MostraTotaisCarga(*Q_Peso, LabelTotais); }

// Vehicle, type of transport and carrier come from the header row as it stands, saved or not. The
// values are taken at opening time, so a later change to one of them reaches the totals when the
// query is opened again.
void TF_Romaneio_Detalhe::Q_PesoBeforeOpen()
{
    Q_Peso->paramByName(QStringLiteral("CODIGO_VEICULO")).setValue(campoDe(Registro, "CODIGO_VEICULO")->value());
    Q_Peso->paramByName(QStringLiteral("TIPO_TRANSPORTE")).setValue(campoDe(Registro, "TIPO_TRANSPORTE")->value());
    Q_Peso->paramByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
        .setValue(campoDe(Registro, "SEQUENCIAL_TRANSPORTADORA")->value());
}

// Colours one cell. A selected row takes the selection colours and returns early, so the red of a
// redelivery does not show on it; the other rows are red when REENTREGA_PEDIDO is 1 or more and
// black when it is 0 or empty.
void TF_Romaneio_Detalhe::grdCargaDBTableView1CustomDrawCell(const platform::ui::CellInfo& cell,
                                                             platform::ui::CellStyle& style)
{
    if (cell.selected) {
        style.background = platform::ui::selectedRowBackground();
        style.text = platform::ui::selectedRowText();
        return;
    }
    // Reads the value by row and column index, so painting does not move the cursor; a move would
    // run the scroll hook and change the buttons. Before the first opening campoReentrega_ is null
    // and the row counts as normal.
    const QVariant reentrega = campoReentrega_ ? Q_Pedido->valueAt(cell.row, campoReentrega_->index()) : QVariant();
    style.text = reentrega.toInt() >= 1 ? QColor(Qt::red) : QColor(Qt::black);
}

// Opens the load assembly for this manifest. The change is checked with the record first, then the
// header is saved, and after the assembly the orders and totals are read again, since it may have
// changed them.
void TF_Romaneio_Detalhe::B_MontagemCargaClick()
{
    Registro.VerificaAlteracaoCarga(manifests::RomaneioRegistro::AlteracaoCarga::Carga);
    // The assembly works on the saved header.
    Grava();
    // Saving ends the editing of the header row. It is put back into editing so that the user can
    // go on with the form after the assembly.
    Registro.Q_Romaneio->edit();
    // Adding orders is allowed while SEQUENCIAL_NOTA_SAIDA reads 0. The value is taken after the
    // save, from the row as it now stands.
    const bool permiteAdicionar = campoDe(Registro, "SEQUENCIAL_NOTA_SAIDA")->asInteger() == 0;
    manifests::MontagemCarga_Abre(Registro, manifests::MontagemCarga_ContextoDetalhe(*this), permiteAdicionar, this);
    AtualizaPedidosRomaneio();
    // With the old value at 0, a ticked release box counts as newly ticked at the next comparison,
    // even if it was ticked when the form opened.
    Registro.LiberadoOld = 0;
    ExibeAbaSafeTrace();
}

// "&Detalhes" of the orders grid, or Enter in it: the load assembly, while its button may be pressed.
void TF_Romaneio_Detalhe::Adiciona1Click()
{
    if (B_MontagemCarga->isEnabled())
        B_MontagemCargaClick();
}

// Moves the current order one way or the other by running the database routine named in rotina.
// The checks go from the cheapest to the dearest, and like the other refusals they count on refuse
// not returning, because the code below needs a current row.
void TF_Romaneio_Detalhe::MoveOrdemCarregamento(const QString& rotina)
{
    if (!Q_Pedido->isActive() || Q_Pedido->isEmpty()) {
        platform::ui::refuse(QStringLiteral("Não existem pedidos à serem alterados!"), MsgKind::Information);
    }
    Registro.VerificaAlteracaoCarga(manifests::RomaneioRegistro::AlteracaoCarga::Carga);
    // Taken from the order row and not from the header, because the list can also hold orders of
    // the transshipment manifests.
    const QVariant romaneio = Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value();
    if (!PermiteAlterarRomaneioIntegrado(romaneio.toDouble())) {
        platform::ui::refuse(QStringLiteral("Operação não permitida para Romaneios Roteirizados Automaticamente!"));
    }
    manifests::montagem::moveOrdemCarregamento(rotina, romaneio,
                                               Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
    // The cursor follows the moved order, so pressing the button again moves the same one further.
    AtualizaMantendoPedido();
}

void TF_Romaneio_Detalhe::B_AdiantarOrdemCarregamentoClick()
{
    MoveOrdemCarregamento(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO"));
}

void TF_Romaneio_Detalhe::B_RetardarOrdemCarregamentoClick()
{
    MoveOrdemCarregamento(QStringLiteral("TORVA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO"));
}

// Sets MARCAR on all the listed orders: 1 or 0 as given, or the opposite of each row's value when
// valor is negative. Each post runs Q_PedidoAfterPost, so a list of 30 orders sends 30 updates.
void TF_Romaneio_Detalhe::MarcaPedidos(int valor)
{
    if (!Q_Pedido->isActive() || Q_Pedido->isEmpty())
        return;
    const QVariant atual = Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    Q_Pedido->disableControls();
    // The destructor gives the controls back when the method ends, also when a post throws.
    // Without it a failure would leave the grid cut off from its query.
    struct Reabilita {
        Query* q;
        ~Reabilita() { q->enableControls(); }
    } reabilita{Q_Pedido};
    Field* marcar = Q_Pedido->fieldByName(QStringLiteral("MARCAR"));
    for (Q_Pedido->first(); !Q_Pedido->eof(); Q_Pedido->next()) {
        // With valor at -1 a row holding 1 gets 0 and one holding 0 gets 1; with valor at 1 both
        // get 1.
        const int novoValor = valor >= 0 ? valor : (marcar->asInteger() == 1 ? 0 : 1);
        Q_Pedido->edit();
        marcar->setAsInteger(novoValor);
        Q_Pedido->post();
    }
    // Goes back to the order that was current. This runs before the controls are enabled again, so
    // the user does not see the walk through the list.
    Q_Pedido->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
}

void TF_Romaneio_Detalhe::InverteSelecaoPedidos() { MarcaPedidos(-1); }

void TF_Romaneio_Detalhe::b_SelecionarTodosClick() { MarcaPedidos(1); }
void TF_Romaneio_Detalhe::b_DesmarcarTodosClick() { MarcaPedidos(0); }
void TF_Romaneio_Detalhe::b_InverterSelecaoClick() { InverteSelecaoPedidos(); }

// Lists this form's statements under readable names. The same constants are given to the queries
// above, so a change to a statement reaches both places, but a new statement has to be added here
// by hand. The update of an order has no EveryOpening mark, because it runs when a row is posted
// and not when the form opens.
platform::data::StatementList manifests::catalogue::TF_Romaneio_Detalhe()
{
    using platform::data::Runs;
    return {
        {"TF_Romaneio_Detalhe.parametro", sql::kParametros, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.Q_UF", sql::kUF, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.Q_ModalidadePadrao", sql::kModalidade, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.Q_TipoOperacaoTransportadora", sql::kTipoOperacao, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.Q_Pesagem", sql::kPesagem, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.Q_Pedido", sql::kPedido, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.Upd_Pedido (modify)", sql::kPedidoUpdate},
        {"TF_Romaneio_Detalhe.Q_Peso", sql::kPeso, Runs::EveryOpening},
    };
}
