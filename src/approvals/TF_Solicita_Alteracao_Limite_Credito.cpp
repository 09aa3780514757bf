/*
 * Lists credit limit requests for a client and a period, and hands creation, change and deletion
 * to a separate entry form that works on this list's own dataset, MainTable. The constructor
 * already runs the creation handler, which creates the entry form and sets the period. Each
 * showing reloads the list from the filter boxes and then checks the user's permission, closing
 * the form when it is refused. Records inserted into MainTable get their starting values here,
 * through a hook on the dataset. The entry form must be released before the list, because it
 * depends on that dataset.
 */
#include "approvals/TF_Solicita_Alteracao_Limite_Credito.h"

#include "approvals/SolicitaLimiteCreditoSql.h"
#include "approvals/Statements.h"
#include "approvals/TF_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "base/PesquisaGlobais.h"
#include "base/ReabreLista.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TNumEdit.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Solicita_Alteracao_Limite_Credito> F_Solicita_Alteracao_Limite_Credito;

namespace {

using platform::lit;
using platform::data::Query;
namespace sql = approvals::limite;

const char* const kSemControle =
    "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de Crédito\" "
    "estiver marcado. Por favor, verifique!";
const char* const kSemPermissao =
    "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em Parâmetros de "
    "Vendas, abas Crédito e Cobrança, Análise de Crédito.";

} // namespace

// The created() call has to stay last, because the creation handler fills the date boxes made by
// createComponents. As it runs inside the constructor, virtual calls reach this class's versions
// and not those of a class derived from it.
TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(QWidget* owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito"));
    setWindowTitle(QStringLiteral("Solicitação de Limite de Crédito"));
    createComponents();
    createLayout();
    // The order editor uses the list hidden: its creation handler runs now, not at a first show.
    created();
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito()
{
    // The entry edits this list's dataset: it goes first.
    liberaEntrada();
}

// Called from FormDestroy and again from the destructor, so entrada_ must read as null once the
// entry is gone; deleting a null pointer does nothing.
void TF_Solicita_Alteracao_Limite_Credito::liberaEntrada()
{
    // Only this list's own entry (the global instance lets go of it by itself): by now the global may hold
    // the entry of a later list, in the middle of its modal run.
    delete entrada_.data();
}

// MainTable, PopupMenu1 and Filtro1 are used here without being created, so they must exist before
// this runs.
void TF_Solicita_Alteracao_Limite_Credito::createComponents()
{
    using platform::ui::connectGuarded;
    MainTable->setSqlText(lit(sql::kMainTable));
    // The statements go in the order modify, insert, delete, each split at its line breaks into a
    // list of lines. Swapping two of them would still compile.
    UPD_MainTable = platform::data::UpdateSql(lit(sql::kAltera).split(u'\n'), lit(sql::kInsere).split(u'\n'),
                                              lit(sql::kExclui).split(u'\n'));
    // The hook sits on the dataset, so a record started from the entry form, which receives this
    // same MainTable, gets the starting values too.
    MainTable->afterInsert.add([this](platform::data::Dataset&) { MainTableAfterInsert(); });

    Q_ValidaUsuario = new Query(&Data_Base(), this);
    Q_ValidaUsuario->setObjectName(QStringLiteral("Q_ValidaUsuario"));
    Q_ValidaUsuario->setSqlText(lit(sql::kValidaUsuario));

    edtCliente = new TNumEdit(this);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->setDecimals(0);
    edtCliente->setMaximumWidth(90);
    B_ClienteSolicitaLimite = new QToolButton(this);
    B_ClienteSolicitaLimite->setObjectName(QStringLiteral("B_ClienteSolicitaLimite"));
    B_ClienteSolicitaLimite->setText(QStringLiteral("..."));
    lblCliente = new QLabel(QStringLiteral("< Todos >"), this);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    lblCliente->setMinimumWidth(280);
    edtDataInicio = new platform::ui::DateEdit(this);
    edtDataInicio->setObjectName(QStringLiteral("edtDataInicio"));
    edtDataFinal = new platform::ui::DateEdit(this);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));

    connectGuarded(B_ClienteSolicitaLimite, &QToolButton::clicked, this, [this] { B_ClienteSolicitaLimiteClick(); });
    platform::ui::setOnExit(edtCliente, [this] { edtClienteExit(); });
    platform::ui::bindSearchKey(edtCliente, B_ClienteSolicitaLimite);

    Localiza1 = new QAction(QStringLiteral("&Localiza"), this);
    Localiza1->setObjectName(QStringLiteral("Localiza1"));
    // The action is added to the form as well as to the popup menu, and its context is the window,
    // so F9 works wherever the focus is in this window and without opening the menu.
    Localiza1->setShortcut(QKeySequence(Qt::Key_F9));
    Localiza1->setShortcutContext(Qt::WindowShortcut);
    addAction(Localiza1);
    PopupMenu1->insertAction(Filtro1, Localiza1);
    connectGuarded(Localiza1, &QAction::triggered, this, [this] { Localiza1Click(); });

    gridManutencaoCredito = new platform::ui::DataGrid(this);
    gridManutencaoCredito->setObjectName(QStringLiteral("gridManutencaoCredito"));
    gridManutencaoCredito->setDataset(MainTable);
    // Rows are not edited in place: changes go through the entry form.
    gridManutencaoCredito->setReadOnly(true);
    // Field, caption and width, in display order. "Valor", "Data" and "Usuário" each appear twice,
    // once for the request and once for the approval; the bands added below tell them apart.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"ID_LIMITE_SOLICITACAO", "ID", 50},
                   {"ORIGEM_SOLICITACAO", "Origem", 110},
                   {"CODIGO_CLIENTE", "Código Cliente", 80},
                   {"RAZAO_SOCIAL", "Razão Social", 220},
                   {"DATA", "Data", 115},
                   {"USUARIO", "Usuário", 90},
                   {"MOTIVO", "Motivo", 220},
                   {"VALOR_SOLICITADO", "Valor", 90},
                   {"VALOR_APROVADO", "Valor", 90},
                   {"DATA_APROVACAO", "Data", 115},
                   {"USUARIO_APROVACAO", "Usuário", 90},
                   {"INFO_SITUACAO", "Situação", 90}};
    for (const auto& c : colunas) {
        platform::ui::GridColumn coluna(lit(c.campo));
        coluna.caption = lit(c.titulo);
        // The test is on the start of the field name, so VALOR_SOLICITADO and VALOR_APROVADO are
        // right-aligned, and a column added later with that prefix would be too.
        if (QByteArray(c.campo).startsWith("VALOR"))
            coluna.alignment = Qt::AlignRight | Qt::AlignVCenter;
        gridManutencaoCredito->addColumn(coluna);
        // The width is set by field name, so the column has to be added first.
        gridManutencaoCredito->setColumnWidthOf(lit(c.campo), c.largura);
    }
    // The bands name their fields again, in the same order as the column table: the first eight
    // here, the last four under "Aprovação". A column added to or renamed in the table needs the
    // same change here.
    gridManutencaoCredito->addBand(QStringLiteral("Solicitação"),
                                   {QStringLiteral("ID_LIMITE_SOLICITACAO"), QStringLiteral("ORIGEM_SOLICITACAO"),
                                    QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                    QStringLiteral("DATA"), QStringLiteral("USUARIO"), QStringLiteral("MOTIVO"),
                                    QStringLiteral("VALOR_SOLICITADO")});
    gridManutencaoCredito->addBand(QStringLiteral("Aprovação"),
                                   {QStringLiteral("VALOR_APROVADO"), QStringLiteral("DATA_APROVACAO"),
                                    QStringLiteral("USUARIO_APROVACAO"), QStringLiteral("INFO_SITUACAO")});
    gridManutencaoCredito->setSelectedColors(platform::ui::selectedRowBackground(), platform::ui::selectedRowText());
    gridManutencaoCredito->onCustomDraw = [this](const platform::ui::CellInfo& cell, platform::ui::CellStyle& style) {
        gridManutencaoCreditoDBBandedTableView1CustomDrawCell(cell, style);
    };
    gridManutencaoCredito->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view, Qt gives this position in viewport coordinates. Mapping it from the
    // grid itself would shift the menu by the height of the headers.
    connect(gridManutencaoCredito, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(gridManutencaoCredito->viewport()->mapToGlobal(at)); });
    connectGuarded(gridManutencaoCredito, &QAbstractItemView::doubleClicked, this,
                   [this] { gridManutencaoCreditoDBBandedTableView1CellDblClick(); });
    cxGridBandTV = gridManutencaoCredito;
    bindTitleClick(gridManutencaoCredito);
}

void TF_Solicita_Alteracao_Limite_Credito::createLayout()
{
    resize(980, 480);
    auto* filtro = new QHBoxLayout;
    filtro->setContentsMargins(8, 6, 8, 6);
    filtro->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    filtro->addWidget(edtCliente);
    filtro->addWidget(B_ClienteSolicitaLimite);
    filtro->addWidget(lblCliente, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Período"), this));
    filtro->addWidget(edtDataInicio);
    filtro->addWidget(new QLabel(QStringLiteral("a"), this));
    filtro->addWidget(edtDataFinal);
    FormLayout->addLayout(filtro);
    FormLayout->addWidget(gridManutencaoCredito, 1);
    // Each call puts its second widget right after the first, so Tab goes from client to start
    // date, end date and grid. The search button, created between the client and the dates, no
    // longer stands in that path.
    setTabOrder(edtCliente, edtDataInicio);
    setTabOrder(edtDataInicio, edtDataFinal);
    setTabOrder(edtDataFinal, gridManutencaoCredito);
}

// ---- creation, showing, closing ----

void TF_Solicita_Alteracao_Limite_Credito::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    // The pointer is kept apart from the global instance, which may later hold another list's
    // entry; liberaEntrada deletes through this one.
    entrada_ = F_Solicita_Alteracao_Limite_Credito_Detalhe.create(*this, this);
    // One reading serves both ends of the period, so they cannot fall on different days around
    // midnight.
    const QDate hoje = DataHoraServidor().date();
    edtDataInicio->setDate(hoje);
    edtDataFinal->setDate(hoje);
}

// The list is loaded before the permission is checked. A refusal needs no message here, as
// PermiteSolicitarCredito has already shown the reason.
void TF_Solicita_Alteracao_Limite_Credito::FormShow()
{
    TF_EntryGrid5::FormShow();
    reabre();
    if (!PermiteSolicitarCredito())
        postClose();
}

// Closing the dataset drops the loaded rows; the next FormShow loads them again through reabre().
void TF_Solicita_Alteracao_Limite_Credito::FormClose()
{
    TF_EntryGrid5::FormClose();
    MainTable->close();
}

void TF_Solicita_Alteracao_Limite_Credito::FormDestroy()
{
    TF_EntryGrid5::FormDestroy();
    liberaEntrada();
}

// Looks up the settings for the current company and user, and answers whether requests are
// allowed. The general control is tested before the user's permission, so when both are 0 just the
// first message appears.
bool TF_Solicita_Alteracao_Limite_Credito::PermiteSolicitarCredito()
{
    Q_ValidaUsuario->close();
    Q_ValidaUsuario->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    Q_ValidaUsuario->paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
    Q_ValidaUsuario->open();
    // A query without rows counts as 0 in each column, so a missing settings row refuses access
    // with the message about the control.
    const auto valor = [this](const char* coluna) {
        return Q_ValidaUsuario->isEmpty() ? 0 : Q_ValidaUsuario->fieldByName(lit(coluna))->asInteger();
    };
    if (valor("ATIVAR_CONTROLE_ANALI_CREDITO") == 0) {
        platform::ui::messageBox(lit(kSemControle), platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok);
        return false;
    }
    if (valor("SOLICITAR_CREDITO") == 0) {
        platform::ui::messageBox(lit(kSemPermissao), platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok);
        return false;
    }
    return true;
}

// ---- the filter ----

void TF_Solicita_Alteracao_Limite_Credito::reabre()
{
    // The parameters are filled in a callback handed to reabreLista, which reads the boxes when it
    // runs. A box changed by the user therefore has no effect on the list until the next reload.
    base::reabreLista(*MainTable, [this] {
        MainTable->paramByName(QStringLiteral("codigo_cliente")).setAsFloat(edtCliente->Value());
        MainTable->paramByName(QStringLiteral("DATA_INICIO")).setAsDate(edtDataInicio->date());
        MainTable->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(edtDataFinal->date());
    });
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    reabre();
    // F9 can fire while the focus is still in the client box, before its exit handler has run;
    // calling the handler here brings the name beside it up to date.
    edtClienteExit();
}

void TF_Solicita_Alteracao_Limite_Credito::Localiza1Click() { B_LocalizaClick(); }

void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick()
{
    const QVariant escolhido = F_PesquisaGlobal5->Open(lit(sql::kPesquisaCliente), 1, 2, 3, pgWordSearch, QString());
    // An invalid or null result means no client was chosen, and the current filter stays.
    if (!escolhido.isValid() || escolhido.isNull())
        return;
    edtCliente->setValue(escolhido.toDouble());
    // Filling the box from code is not the same as leaving it, so the exit handler is called
    // directly to show the client's name.
    edtClienteExit();
}

void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit()
{
    const double codigo = edtCliente->Value();
    if (codigo == 0) {
        lblCliente->setText(QStringLiteral("< Todos >"));
        return;
    }
    const QVariant nome = BuscaValor(QStringLiteral("TORVA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_CLIENTE"), QString(), codigo);
    // An invalid or null name is taken to mean that the client is not registered.
    if (nome.isValid() && !nome.isNull()) {
        lblCliente->setText(nome.toString());
        return;
    }
    platform::ui::messageBox(QStringLiteral("Cliente não Cadastrado no Sistema!"), platform::ui::MsgKind::Warning,
                             platform::ui::MsgButtons::Ok);
    edtCliente->clear();
    lblCliente->clear();
    platform::ui::setFocusIfCan(edtCliente);
}

// ---- new, change, delete ----

void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick()
{
    F_Solicita_Alteracao_Limite_Credito_Detalhe->NovoRegistro(MainTable);
    // The list is read again under the current filter, so a new request for a client or date
    // outside it need not appear.
    B_LocalizaClick();
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick()
{
    // The entry form gets the dataset itself, not a key, so it works from the record MainTable is
    // positioned on.
    F_Solicita_Alteracao_Limite_Credito_Detalhe->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick()
{
    F_Solicita_Alteracao_Limite_Credito_Detalhe->ExcluiRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::gridManutencaoCreditoDBBandedTableView1CellDblClick()
{
    // A double click follows the state of the change button, so whatever disables the button also
    // blocks this way in.
    if (B_Altera->isEnabled())
        B_AlteraClick();
}

// ---- the request record ----

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(platform::data::Dataset& DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Thousands are grouped and two decimals are fixed, so a zero amount shows as 0.00 instead of
    // blank.
    for (const char* nome : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        MainTable->fieldByName(lit(nome))->setDisplayFormat(QStringLiteral("###,###,##0.00"));
}

// Gives a new record its starting values as soon as it is inserted, before the user fills in the
// rest.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert()
{
    const auto campo = [this](const char* nome) { return MainTable->fieldByName(lit(nome)); };
    // The number is drawn from the sequence at once, so a record abandoned later leaves a gap in
    // the ids.
    campo("ID_LIMITE_SOLICITACAO")->setAsFloat(ProximoSequencial(QStringLiteral("TORVA_FIN.SQ_LIMITE_SOLICITACAO")));
    campo("DATA")->setAsDateTime(DataHoraServidor());
    campo("USUARIO")->setAsString(UsuarioAtual());
    campo("SITUACAO")->setAsString(QStringLiteral("P"));
    // This is the text the grid shows for the "P" set above. It is filled by hand because the new
    // record has not been read back from the database, and the two must be kept in step.
    campo("INFO_SITUACAO")->setAsString(QStringLiteral("Pendente"));
    campo("ORIGEM")->setAsString(QStringLiteral("MA"));
}

void TF_Solicita_Alteracao_Limite_Credito::gridManutencaoCreditoDBBandedTableView1CustomDrawCell(
    const platform::ui::CellInfo& cell, platform::ui::CellStyle& style)
{
    // The selection is handled first and returns, so a selected pending row keeps the selection's
    // text colour instead of turning red.
    if (cell.selected) {
        style.background = platform::ui::selectedRowBackground();
        style.text = platform::ui::selectedRowText();
        return;
    }
    const int coluna = MainTable->fieldByName(QStringLiteral("INFO_SITUACAO"))->index();
    // Reads the row being painted, not the current record, so drawing does not move the dataset.
    // The comparison is exact: the text must stay equal to the one MainTableAfterInsert writes, or
    // new rows lose their red.
    if (MainTable->valueAt(cell.row, coluna).toString() == QLatin1String("Pendente"))
        style.text = Qt::red;
}

// Besides the list's own statements, this registers two used by the entry form, under that form's
// name.
platform::data::StatementList approvals::catalogue::TF_Solicita_Alteracao_Limite_Credito()
{
    using platform::data::Runs;
    return {
        {"TF_Solicita_Alteracao_Limite_Credito.MainTable", sql::kMainTable, Runs::EveryOpening},
        {"TF_Solicita_Alteracao_Limite_Credito.UPD_MainTable (modify)", sql::kAltera},
        {"TF_Solicita_Alteracao_Limite_Credito.UPD_MainTable (insert)", sql::kInsere},
        {"TF_Solicita_Alteracao_Limite_Credito.UPD_MainTable (delete)", sql::kExclui},
        {"TF_Solicita_Alteracao_Limite_Credito.Q_ValidaUsuario", sql::kValidaUsuario, Runs::EveryOpening},
        {"TF_Solicita_Alteracao_Limite_Credito.PesquisaCliente", sql::kPesquisaCliente},
        {"TF_Solicita_Alteracao_Limite_Credito_Detalhe.Cliente", sql::kCliente},
        {"TF_Solicita_Alteracao_Limite_Credito_Detalhe.Q_Situacao_Cliente", sql::kSituacaoCliente, Runs::EveryOpening},
    };
}
