/*
 * Runs the manifest screen: a list filtered by company, period, number and state, and a tab with
 * the day's planning, from which manifests are created, opened and cancelled. The list, the
 * planning tab and the detail screen share one Registro, and the current row of its Q_Romaneio is
 * the manifest that actions work on. Opening or cancelling from the planning tab therefore first
 * moves that row to the planned manifest. LeRomaneios hands the filter to Registro; the query's
 * afterOpen and afterScroll hooks then set the fields used for drawing and the state of the
 * buttons.
 */
#include "manifests/TF_Romaneio.h"

#include "base/PesquisaGlobais.h"
#include "base/PesquisaTypes.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TNumEdit.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/RomaneioPlanejamento.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_InformaMotivoCancelamento.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Legenda.h"
#include "manifests/expedicao/TF_RomaneioArquivoExpedicao.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Romaneio> F_Romaneio;

namespace {

using platform::lit;
using platform::ui::MsgKind;

// Cancelling keeps the row and marks it with SITUACAO 'C'. User and time come from the database
// session (USER, SYSDATE), not from the workstation.
const char* const kCancelaRomaneio = R"(UPDATE TORVA_VEN.ROMANEIO
   SET USUARIO_CANCELAMENTO = USER,
       DATA_CANCELAMENTO = SYSDATE,
       ID_MOTIVO_CANCELAMENTO = :ID_MOTIVO_CANCELAMENTO,
       SITUACAO = 'C'
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// The manifest-number search: the company and the period are bound values.
const char* const kPesquisaRomaneio = R"(SELECT SEQUENCIAL_ROMANEIO "Código",
       SUBSTR(OBSERVACOES, 1, 30) "Observação"
  FROM TORVA_VEN.ROMANEIO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DATA >= :DATA_INICIAL AND DATA < :DATA_FINAL + 1)";

// The permission is held per company and database user; the existence of one row is enough.
const char* const kPermiteCancelar = R"(SELECT 1
  FROM TORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND USUARIO = USER)";

// A single order still linked to the manifest is enough to block its cancellation.
const char* const kPedidosRomaneio = R"(SELECT 1
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

const char* const kCampoIntegracao = "SITUACAO_INTEGRACAO";
const char* const kCampoSafeTrace = "SITUACAO_SAFETRACE";

// Reads the dataset's current row, so a caller that needs a certain manifest or company has to
// move the cursor there first.
int inteiro(platform::data::Dataset* ds, const char* campo) { return int(ds->fieldByName(lit(campo))->asInteger()); }

} // namespace

// The record is created on the heap before the body runs; setParent then makes this screen its Qt
// parent, which deletes it together with the screen.
TF_Romaneio::TF_Romaneio(QWidget* owner) : TF_EntryGrid2(owner), Registro(*new manifests::RomaneioRegistro(Data_Base()))
{
    // Parented only now: the application's event filter reaches this screen while a child is added, and
    // must find the widget pointers already set.
    Registro.setParent(this);
    createComponents();
    createLayout();
}

TF_Romaneio::~TF_Romaneio() = default;

void TF_Romaneio::createComponents()
{
    using platform::ui::connectGuarded;
    setObjectName(QStringLiteral("F_Romaneio"));
    setWindowTitle(QStringLiteral("Romaneios"));
    // The inherited delete button serves as Cancel here: B_ExcluiClick marks the manifest as
    // cancelled and deletes no row.
    B_Exclui->setText(QStringLiteral("&Cancelar"));
    B_Exclui->setToolTip(QStringLiteral("Cancela o Romaneio"));
    B_Print->setEnabled(true);
    B_Localiza = base::addToolButton(Bar, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                     QStringLiteral("Localiza um registro"), 67, 26);
    B_Legenda = base::addToolButton(Bar, QStringLiteral("B_Legenda"), QStringLiteral("&Legenda"), QString(), 67, 26);
    B_ArquivoExpedicao = base::addToolButton(Bar, QStringLiteral("B_ArquivoExpedicao"),
                                             QStringLiteral("A&rquivo Expedição"), QString(), 130, 26);
    cxStyle24 = platform::ui::clInfoBk();
    cxStyle25 = QColor(255, 255, 0);

    platform::data::Query* Q_Romaneio = Registro.Q_Romaneio;
    // Both hooks are attached while the screen is built, ahead of the first read in FormShow,
    // because cell drawing depends on the field pointers that the afterOpen hook stores.
    Q_Romaneio->afterOpen.add([this](platform::data::Dataset&) { Q_RomaneioAfterOpen(); });
    Q_Romaneio->afterScroll.add([this](platform::data::Dataset&) { Q_RomaneioAfterScroll(); });

    Q_CancelaRomaneio = new platform::data::Query(&Data_Base(), this);
    Q_CancelaRomaneio->setObjectName(QStringLiteral("Q_CancelaRomaneio"));
    Q_CancelaRomaneio->setSqlText(lit(kCancelaRomaneio));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheetRomaneios = new QWidget(PageControl1);
    TabSheetRomaneios->setObjectName(QStringLiteral("TabSheetRomaneios"));
    PanelFiltro = new QWidget(TabSheetRomaneios);
    PanelFiltro->setObjectName(QStringLiteral("PanelFiltro"));
    LabelEmpresa = new QLabel(QStringLiteral("Empresa"), PanelFiltro);
    combo_empresas = new platform::ui::DBLookupCombo(PanelFiltro);
    combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
    combo_empresas->setListSource(Registro.Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    combo_empresas->setMinimumWidth(320);
    LabelPeriodo = new QLabel(QStringLiteral("Periodo"), PanelFiltro);
    AdrockDateTimeEdit1 = new platform::ui::DateEdit(PanelFiltro);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = new platform::ui::DateEdit(PanelFiltro);
    AdrockDateTimeEdit2->setObjectName(QStringLiteral("AdrockDateTimeEdit2"));
    LabelRomaneio = new QLabel(QStringLiteral("Romaneio"), PanelFiltro);
    NumEdit1 = new TNumEdit(PanelFiltro);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // The field holds a manifest number, so 12345 is shown without decimals or grouping.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    // Sends the field's key presses through eventFilter, where F3 opens the number search.
    NumEdit1->installEventFilter(this);
    b_Romaneio = new QToolButton(PanelFiltro);
    b_Romaneio->setObjectName(QStringLiteral("b_Romaneio"));
    b_Romaneio->setText(QStringLiteral("..."));
    RB_Ativos = new QRadioButton(QStringLiteral("Ativos"), PanelFiltro);
    RB_Ativos->setObjectName(QStringLiteral("RB_Ativos"));
    RB_Ativos->setChecked(true);
    RB_Cancelados = new QRadioButton(QStringLiteral("Cancelados"), PanelFiltro);
    RB_Cancelados->setObjectName(QStringLiteral("RB_Cancelados"));

    grdRomaneio = new platform::ui::DataGrid(TabSheetRomaneios);
    grdRomaneio->setObjectName(QStringLiteral("grdRomaneio"));
    grdRomaneioDBTableView1 = grdRomaneio;
    grdRomaneio->setReadOnly(true);
    grdRomaneio->setDataset(Q_Romaneio);
    createGridColumns();
    // The planning tab gets the same Registro as the list, so both see one current manifest and
    // one chosen company.
    Planejamento = new RomaneioPlanejamento(Registro, PageControl1);

    grdRomaneio->onCustomDraw = [this](const platform::ui::CellInfo& cell, platform::ui::CellStyle& style) {
        grdRomaneioDBTableView1CustomDrawCell(cell, style);
    };

    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(B_Legenda, &QToolButton::clicked, this, [this] { B_LegendaClick(); });
    connectGuarded(B_ArquivoExpedicao, &QToolButton::clicked, this, [this] { B_ArquivoExpedicaoClick(); });
    connectGuarded(combo_empresas, &platform::ui::DBLookupCombo::closeUp, this, [this] { combo_empresasCloseUp(); });
    // Every change of the key the combo signals; its own settings (setKeyValue) are told where made.
    connect(combo_empresas, &QComboBox::currentIndexChanged, this, [this] { InformaEmpresa(); });
    connectGuarded(b_Romaneio, &QToolButton::clicked, this, [this] { b_RomaneioClick(); });
    connectGuarded(RB_Ativos, &QRadioButton::clicked, this, [this] { RB_AtivosClick(); });
    connectGuarded(RB_Cancelados, &QRadioButton::clicked, this, [this] { RB_CanceladosClick(); });
    connectGuarded(grdRomaneio, &QAbstractItemView::doubleClicked, this, [this] { grdRomaneioDBTableView1DblClick(); });
    // Qt also emits currentChanged when createLayout adds the first tab; the handler does nothing
    // then, because the planning tab is not the current one.
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

void TF_Romaneio::createGridColumns()
{
    using platform::ui::GridColumn;
    const auto coluna = [this](const char* campo, const QString& titulo) {
        GridColumn c(lit(campo));
        c.caption = titulo;
        grdRomaneio->addColumn(c);
    };
    coluna("SEQUENCIAL_ROMANEIO", QStringLiteral("Número"));
    coluna("DATA", QStringLiteral("Data"));
    coluna("DATA_SAIDA", QStringLiteral("Saída"));
    coluna("SEQUENCIAL_ROMANEIO_MESTRE", QStringLiteral("Mestre"));
    GridColumn transbordo(QStringLiteral("POSSUI_ROMANEIO_TRANSBORDO"));
    transbordo.caption = QStringLiteral("Transbordo");
    transbordo.tick = true;
    grdRomaneio->addColumn(transbordo);
    coluna("SEQUENCIAL_TRANSPORTADORA", QStringLiteral("Transportadora"));
    coluna("RAZAO_SOCIAL_TRANSPORTADORA", QStringLiteral("Razão Social"));
    coluna("PLACA_VEICULO", QStringLiteral("Placa Veículo"));
    // This caption is only a starting value: AjustaColunasEmpresa replaces it with the title from
    // the company's row and may hide the column.
    coluna(kCampoIntegracao, QStringLiteral("Ravex"));
    coluna(kCampoSafeTrace, QStringLiteral("Safe Trace"));
    coluna("MOTORISTA_NOME", QStringLiteral("Motorista"));
    coluna("FRETE", QStringLiteral("Frete"));
    coluna("DATA_REMESSA", QStringLiteral("Remessa"));
    coluna("EMBARCACAO", QStringLiteral("Embarcação"));
    coluna("OBS_CARGA", QStringLiteral("Observação"));
    coluna("SEQUENCIAL_NOTA_SAIDA", QString());
    coluna("LIBERADO", QString());
    // These two columns stay out of sight; their fields decide the row colours, and the drawing
    // code reads them from the dataset, not from the grid columns.
    grdRomaneio->setColumnVisible(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), false);
    grdRomaneio->setColumnVisible(QStringLiteral("LIBERADO"), false);
}

void TF_Romaneio::createLayout()
{
    setWindowState(Qt::WindowMaximized);
    // Company on the first line; period, number and state on the second.
    auto* filtro = new QGridLayout(PanelFiltro);
    filtro->setContentsMargins(4, 4, 4, 4);
    filtro->addWidget(LabelEmpresa, 0, 0);
    filtro->addWidget(combo_empresas, 0, 1, 1, 3);
    auto* linha = new QHBoxLayout;
    linha->addWidget(AdrockDateTimeEdit1);
    linha->addWidget(AdrockDateTimeEdit2);
    linha->addSpacing(12);
    linha->addWidget(LabelRomaneio);
    linha->addWidget(NumEdit1);
    linha->addWidget(b_Romaneio);
    linha->addSpacing(12);
    linha->addWidget(RB_Ativos);
    linha->addWidget(RB_Cancelados);
    linha->addStretch(1);
    filtro->addWidget(LabelPeriodo, 1, 0);
    filtro->addLayout(linha, 1, 1, 1, 3);
    filtro->setColumnStretch(3, 1);
    NumEdit1->setMinimumWidth(70);
    auto* pagina = new QVBoxLayout(TabSheetRomaneios);
    pagina->setContentsMargins(0, 0, 0, 0);
    pagina->addWidget(PanelFiltro);
    pagina->addWidget(grdRomaneio, 1);
    PageControl1->addTab(TabSheetRomaneios, QStringLiteral("Romaneios"));
    PageControl1->addTab(Planejamento, QStringLiteral("Planejamento do Dia"));
    FormLayout->addWidget(PageControl1, 1);
}

// Gives 0 when no company is chosen, so callers always get a plain number to filter or bind.
int TF_Romaneio::EmpresaSelecionada() const
{
    const QVariant chave = combo_empresas->keyValue();
    return chave.isValid() && !chave.isNull() ? chave.toInt() : 0;
}

// ---- form ----

void TF_Romaneio::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Registro.Q_Romaneio;
    // One detail screen is made per manifest screen and used again at each opening. It works on
    // the same Registro, and this screen is its owner.
    Detalhe_ = new TF_Romaneio_Detalhe(Registro, this);
    F_Romaneio_Detalhe.assign(Detalhe_);
}

void TF_Romaneio::FormShow()
{
    TF_EntryGrid2::FormShow();
    Planejamento->Selecionando = false;
    Planejamento->NO_Update = NO_Update;
    // The order counts: the companies are read before the combo gets its key, and Q_Empresa is
    // moved to that key before AjustaColunasEmpresa, further down, reads the company's row.
    Registro.LeEmpresas();
    combo_empresas->setKeyValue(EmpresaAtual());
    InformaEmpresa();
    Registro.Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), combo_empresas->keyValue());
    // The period starts as today only, by the server's clock, so a wrong date on the workstation
    // does not shift the list.
    const QDate hoje = DataHoraServidor().date();
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
    B_LocalizaClick();
    AjustaColunasEmpresa();
    // The list tab comes to the front only after the read above. If the planning tab was still
    // current from an earlier showing, B_LocalizaClick has refreshed it as well.
    PageControl1->setCurrentWidget(TabSheetRomaneios);
    Planejamento->DesmarcaJanela();
}

void TF_Romaneio::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    Registro.Q_Empresa->close();
}

void TF_Romaneio::InformaEmpresa() { Registro.EmpresaSelecionada = EmpresaSelecionada(); }

// The integration and traceability columns follow the chosen company's parameters.
void TF_Romaneio::AjustaColunasEmpresa()
{
    const QString integracao = lit(kCampoIntegracao);
    platform::data::Query* Q_Empresa = Registro.Q_Empresa;
    // Without a company row no field is read: the caption becomes empty and both columns are
    // hidden. With a row, each flag counts only when it is 1; UTILIZA_MONITORAMENTO_VIAGEM 1 and
    // INTEGRA_SAFE_TRACE 0 show the integration column and hide the other.
    const bool temEmpresa = Q_Empresa->isActive() && !Q_Empresa->isEmpty();
    grdRomaneio->setColumnCaption(
        integracao,
        temEmpresa ? Q_Empresa->fieldByName(QStringLiteral("DESCRICAO_TITULO_INTEG"))->asString() : QString());
    grdRomaneio->setColumnVisible(integracao, temEmpresa && inteiro(Q_Empresa, "UTILIZA_MONITORAMENTO_VIAGEM") == 1);
    grdRomaneio->setColumnVisible(lit(kCampoSafeTrace), temEmpresa && inteiro(Q_Empresa, "INTEGRA_SAFE_TRACE") == 1);
}

void TF_Romaneio::combo_empresasCloseUp()
{
    InformaEmpresa();
    // Moves Q_Empresa to the chosen company, because AjustaColunasEmpresa looks at its current
    // row. The manifest list itself is not read again here; that waits for Localiza or one of the
    // state buttons.
    Registro.Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), combo_empresas->keyValue());
    AjustaColunasEmpresa();
}

// ---- the list ----

void TF_Romaneio::B_LocalizaClick()
{
    // The list is read whichever tab is in front, as the current manifest comes from it; the
    // planning tab is read again only while it is shown.
    LeRomaneios();
    if (PageControl1->currentWidget() == Planejamento)
        Planejamento->Releitura();
}

void TF_Romaneio::PageControl1Change()
{
    if (PageControl1->currentWidget() == Planejamento)
        Planejamento->PageControl1Change();
}

void TF_Romaneio::LeRomaneios()
{
    // Copies the filter widgets into a plain structure, so Registro can build its query without
    // knowing this screen's widgets.
    manifests::FiltroRomaneios filtro;
    filtro.empresa = EmpresaSelecionada();
    filtro.inicio = AdrockDateTimeEdit1->date();
    filtro.fim = AdrockDateTimeEdit2->date();
    filtro.numero = NumEdit1->Value();
    filtro.cancelados = RB_Cancelados->isChecked();
    Registro.LeRomaneios(filtro);
}

void TF_Romaneio::LocalizaRomaneio(const QVariant& romaneio, const QDate& data)
{
    // Widens the period just enough to take in the date and never narrows it: with the 10th to the
    // 12th set and a manifest of the 15th, it becomes the 10th to the 15th. An empty end takes the
    // date itself. The changed period stays in the filter afterwards.
    if (AdrockDateTimeEdit1->isEmpty() || data < AdrockDateTimeEdit1->date())
        AdrockDateTimeEdit1->setDate(data);
    if (AdrockDateTimeEdit2->isEmpty() || data > AdrockDateTimeEdit2->date())
        AdrockDateTimeEdit2->setDate(data);
    // Company, number and state still filter the new read, so a manifest outside them is not found
    // even though its date now fits, and the refusal below is given.
    LeRomaneios();
    if (!Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio))
        platform::ui::refuse(
            QStringLiteral("Romaneio não localizado! Por favor abra a aba Romaneios e altere o romaneio "
                           "desejado por esta aba."));
}

void TF_Romaneio::RB_AtivosClick() { B_Localiza->click(); }

void TF_Romaneio::RB_CanceladosClick() { B_Localiza->click(); }

void TF_Romaneio::Q_RomaneioAfterOpen()
{
    platform::data::Query* Q_Romaneio = Registro.Q_Romaneio;
    // Fetched again at each open so that drawing uses the fields of the result now open, without a
    // search by name for every cell.
    campoNotaSaida_ = Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    campoLiberado_ = Q_Romaneio->fieldByName(QStringLiteral("LIBERADO"));
    campoSituacao_ = Q_Romaneio->fieldByName(QStringLiteral("SITUACAO"));
    // Sets the buttons for the new result at once, an empty one included.
    Q_RomaneioAfterScroll();
}

void TF_Romaneio::Q_RomaneioAfterScroll()
{
    platform::data::Query* Q_Romaneio = Registro.Q_Romaneio;
    // While the record is being edited the buttons keep the state they had.
    if (Q_Romaneio->isEditing())
        return;
    // SEQUENCIAL_NOTA_SAIDA is a flag despite its name: 1 when the manifest (or its family) is invoiced.
    const bool faturado = !Q_Romaneio->isEmpty() && inteiro(Q_Romaneio, "SEQUENCIAL_NOTA_SAIDA") == 1;
    const bool cancelado =
        !Q_Romaneio->isEmpty() && Q_Romaneio->fieldByName(QStringLiteral("SITUACAO"))->asString() == u"C";
    // An invoiced or cancelled manifest can only be looked at: the button reads Detalhes and
    // cancelling is disabled. An empty list counts as changeable, so B_ExcluiClick checks for a
    // current row itself.
    const bool alteravel = !faturado && !cancelado;
    B_Altera->setText(alteravel ? QStringLiteral("&Altera") : QStringLiteral("&Detalhes"));
    B_Exclui->setEnabled(alteravel);
    Exclui1->setEnabled(alteravel);
}

void TF_Romaneio::grdRomaneioDBTableView1CustomDrawCell(const platform::ui::CellInfo& cell,
                                                        platform::ui::CellStyle& style)
{
    platform::data::Query* Q_Romaneio = Registro.Q_Romaneio;
    // The grid can ask for cells before the first open, when the field pointers are not yet set,
    // or for a row outside the result; such cells keep their default style.
    if (!Q_Romaneio->isActive() || !campoSituacao_ || cell.row < 0 || cell.row >= Q_Romaneio->viewRowCount())
        return;
    // Takes the value from the row being drawn without moving the dataset's cursor, since a move
    // would run the afterScroll hook during painting.
    const auto valor = [&](const platform::data::Field* f) {
        return Q_Romaneio->valueAt(cell.row, f->index()).toInt();
    };
    // The first match wins: a row with both flags at 1 is black as invoiced, one that is only
    // LIBERADO is green, and the others are blue.
    if (valor(campoNotaSaida_) == 1)
        style.text = QColor(Qt::black);
    else if (valor(campoLiberado_) == 1)
        style.text = QColor(0, 128, 0);
    else
        style.text = QColor(Qt::blue);
    // Selection comes after the flag colours and replaces them. The red rule below comes later
    // still and changes only the text, so a selected row keeps this background.
    if (cell.selected) {
        style.text = platform::ui::selectedRowText();
        // Delphi colours carry blue in the high byte, so 0x6A240A means red 10, green 36, blue
        // 106: a dark blue.
        style.background = platform::ui::delphiColor(0x6A240A);
    }
    // The current row's state colours every row: a cancelled manifest under the cursor paints the list red,
    // as the suite's register always has.
    if (campoSituacao_->asString() == u"C")
        style.text = QColor(Qt::red);
}

// ---- the manifest-number search ----

void TF_Romaneio::b_RomaneioClick()
{
    NumEdit1->setFocus();
    // The statement adds a day to DATA_FINAL and compares with "less than", so the last day counts
    // in full: the 10th to the 12th finds everything before the 13th at midnight.
    const PesquisaParametros parametros{
        {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()},
        {QStringLiteral("DATA_INICIAL"), AdrockDateTimeEdit1->date()},
        {QStringLiteral("DATA_FINAL"), AdrockDateTimeEdit2->date()},
    };
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(lit(kPesquisaRomaneio), 1, 1, 1, pgWordSearch, QString(), parametros);
    // A search that returns no value leaves the number already in the field untouched.
    if (escolhido.isValid() && !escolhido.isNull())
        NumEdit1->setValue(escolhido.toDouble());
}

// F3 counts as used even when the search button is disabled, so it does not travel on to the base
// filter.
bool TF_Romaneio::NumEdit1KeyDown(QKeyEvent* Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    if (b_Romaneio->isEnabled())
        b_Romaneio->click();
    return true;
}

bool TF_Romaneio::eventFilter(QObject* watched, QEvent* event)
{
    // The event's kind first: the filter also sees the record's events while this screen is being built,
    // before its widget pointers are set.
    if (event->type() == QEvent::KeyPress && watched == NumEdit1) {
        bool consumido = false;
        platform::ui::guard([&] { consumido = NumEdit1KeyDown(static_cast<QKeyEvent*>(event)); }, NumEdit1);
        if (consumido)
            return true;
    }
    // Events not used up above still go to the base class, which has its own filter.
    return TF_EntryGrid2::eventFilter(watched, event);
}

// ---- new, open, cancel ----

void TF_Romaneio::B_NovoClick()
{
    // A new manifest opens with its header enabled; flags not named here keep the defaults of
    // AberturaDetalhe.
    manifests::AberturaDetalhe abertura;
    abertura.novo = true;
    abertura.cabecalho = true;
    AbreDetalhe(abertura);
}

void TF_Romaneio::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    // On the planning tab the current row of Q_Romaneio may be another manifest, so it is moved
    // before any field is read below.
    if (PageControl1->currentWidget() == Planejamento)
        LocalizaRomaneioPlanejado();
    platform::data::Query* Q_Romaneio = Registro.Q_Romaneio;
    manifests::AberturaDetalhe abertura;
    // These flags depend on the manifest only when FORMA_FATURAMENTO is "R"; with another value
    // they keep their defaults. While an order is not yet invoiced, or the invoiced flag is not 1,
    // all four parts are opened.
    if (ValorConfigTorva(QStringLiteral("FORMA_FATURAMENTO")).toString() == u"R") {
        if (inteiro(Q_Romaneio, "POSSUI_PEDIDO_SEM_FATURAR") != 0
            || inteiro(Q_Romaneio, "SEQUENCIAL_NOTA_SAIDA") != 1) {
            abertura.montagemCarga = abertura.transbordo = abertura.cabecalho = abertura.pedidosCarga = true;
        } else {
            // A fully invoiced manifest keeps its orders closed, and ALTERA_TRANSBORDO decides the
            // rest: with 2, load assembly, transshipment and header are open; with 0 they are
            // closed too.
            const bool alteraTransbordo = inteiro(Q_Romaneio, "ALTERA_TRANSBORDO") > 0;
            abertura.montagemCarga = abertura.transbordo = abertura.cabecalho = alteraTransbordo;
            abertura.pedidosCarga = false;
        }
    }
    // Stands after the invoicing rules so that a cancelled manifest overrides them: load assembly
    // and orders are closed in any case, while header and transshipment keep what was set above.
    if (Q_Romaneio->fieldByName(QStringLiteral("SITUACAO"))->asString() == u"C") {
        abertura.montagemCarga = false;
        abertura.pedidosCarga = false;
    }
    abertura.novo = false;
    AbreDetalhe(abertura);
}

void TF_Romaneio::AbreDetalhe(const manifests::AberturaDetalhe& abertura)
{
    // Points the global at this screen's own detail before it opens, so code that goes through
    // F_Romaneio_Detalhe reaches the one being shown.
    F_Romaneio_Detalhe.assign(Detalhe_);
    Detalhe_->Abre(abertura);
}

void TF_Romaneio::LocalizaRomaneioPlanejado()
{
    // The planned manifest's date goes along with its number, because the list may have to be
    // widened to that day before the manifest can be found.
    const auto planejado = Planejamento->RomaneioPlanejadoEscolhido();
    LocalizaRomaneio(planejado.romaneio, planejado.data);
}

// Going through the button gives a double click the same path as Altera, including the read-only
// view that the button offers as Detalhes.
void TF_Romaneio::grdRomaneioDBTableView1DblClick() { B_Altera->click(); }

bool TF_Romaneio::PermiteCancelarRomaneio()
{
    return frame::hasRows(lit(kPermiteCancelar), {{"CODIGO_EMPRESA", EmpresaSelecionada()}});
}

bool TF_Romaneio::VerificaPedidosRomaneio(double romaneio)
{
    return frame::hasRows(lit(kPedidosRomaneio), {{"SEQUENCIAL_ROMANEIO", romaneio}});
}

void TF_Romaneio::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (PageControl1->currentWidget() == Planejamento)
        LocalizaRomaneioPlanejado();
    platform::data::Query* Q_Romaneio = Registro.Q_Romaneio;
    // Selection and permission are checked before the reason dialog is created, so a refusal here
    // has nothing to free.
    if (!Q_Romaneio->isActive() || Q_Romaneio->isEmpty())
        platform::ui::refuse(QStringLiteral("Selecione um registro para Cancelar!"));
    if (!PermiteCancelarRomaneio())
        platform::ui::refuse(QStringLiteral("Usuário sem premissão para Cancelar Romaneios! Por favor, verifique as "
                                            "Permissões nos Parametros Comerciais!"));

    // From here on the dialog is freed and the list read again however the action ends.
    F_InformaMotivoCancelamento.create(this);
    F_InformaMotivoCancelamento->NumeroRomaneio =
        Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asString();
    // Called on both ways out. Refusals and aborts inside the try leave as exceptions, hence the
    // catch that cleans up and rethrows; without it they would leave the dialog allocated and the
    // list stale.
    const auto encerra = [this] {
        F_InformaMotivoCancelamento.free();
        B_Localiza->click();
    };
    try {
        const double motivo = F_InformaMotivoCancelamento->MotivoCancelamento();
        // The dialog's result is tested apart from the reason: any ending other than OK aborts
        // before anything is written.
        if (F_InformaMotivoCancelamento->modalResult() != int(platform::ui::Answer::Ok))
            throw platform::Abort();
        // The number is taken while the row is still current, as encerra reads the list again.
        // Linked orders are looked for only after the dialog, so one added while it was open is
        // seen too.
        const double romaneio = Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat();
        if (VerificaPedidosRomaneio(romaneio))
            platform::ui::refuse(QStringLiteral("Operação não permitida! O Romaneio ")
                                 + Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asString()
                                 + QStringLiteral(" possui Pedidos vinculados a ele!") + u'\r'
                                 + QStringLiteral("Por favor, utilize a opção de Remover Pedidos do Romaneio e "
                                                  "repita a operação!"));
        // A reason of 0 means none was chosen: nothing is updated, though the dialog is still
        // freed and the list refreshed.
        if (motivo != 0)
            CancelaRomaneio(motivo, romaneio);
    } catch (...) {
        encerra();
        throw;
    }
    encerra();
}

void TF_Romaneio::CancelaRomaneio(double motivo, double romaneio)
{
    try {
        // The session is set at each call, so the update runs on the database that Data_Base()
        // gives at that moment.
        Q_CancelaRomaneio->setSession(&Data_Base());
        Q_CancelaRomaneio->paramByName(QStringLiteral("ID_MOTIVO_CANCELAMENTO")).setAsFloat(motivo);
        Q_CancelaRomaneio->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
        Q_CancelaRomaneio->execSql();
    } catch (const platform::Abort&) {
        // Passed on unchanged, so an abort does not turn into the error message below. Other
        // exceptions become a refusal with the database's text, which travels through
        // B_ExcluiClick and its clean-up.
        throw;
    } catch (const std::exception& e) {
        platform::ui::refuse(QStringLiteral("Houve um problema ao cancelar o Romaneio! Erro: ")
                             + QString::fromUtf8(e.what()));
    }
}

// ---- legend and listing ----

void TF_Romaneio::B_LegendaClick()
{
    F_Romaneio_Legenda.create(this);
    // The returned guard must stay in a named variable: it releases the dialog when the method
    // ends, also after an exception, whereas a temporary would do so before showModal.
    auto liberaAoSair = F_Romaneio_Legenda.releaseAfterUse();
    F_Romaneio_Legenda->showModal();
}

void TF_Romaneio::B_ArquivoExpedicaoClick()
{
    // With no manifest listed the button does nothing, since the dialog receives Registro and has
    // no current row to work on.
    if (Registro.Q_Romaneio->isEmpty())
        return;
    F_RomaneioArquivoExpedicao.create(Registro, this);
    auto liberaAoSair = F_RomaneioArquivoExpedicao.releaseAfterUse();
    F_RomaneioArquivoExpedicao->showModal();
}

void TF_Romaneio::B_PrintClick()
{
    // Names the grid for the inherited printing, so it has to be set before the base handler runs.
    cxGridTV = grdRomaneioDBTableView1;
    TF_EntryGrid2::B_PrintClick();
}

// Lists the statements under the same constants that the screen executes, so a change to a text
// reaches both places.
platform::data::StatementList manifests::catalogue::TF_Romaneio()
{
    using platform::data::Runs;
    return {
        {"TF_Romaneio.Q_CancelaRomaneio", kCancelaRomaneio},
        {"TF_Romaneio.b_RomaneioClick (search)", kPesquisaRomaneio},
        {"TF_Romaneio.PermiteCancelar", kPermiteCancelar},
        {"TF_Romaneio.PedidosRomaneio", kPedidosRomaneio},
    };
}
