/*
 * Edits one sub-manifest of the detail that opened it: carrier, vehicle, crew, plate and notes on
 * one tab, orders and load totals on the other. The fields are bound to the detail's dataset, so
 * typed values and the lookups done on leaving a field end up in the same record. Each code search
 * is handed the exit handler of its field, so a picked code can go through the same lookups as a
 * typed one. Showing the form loads the orders and totals of the current record. The load assembly
 * opens after a save, and the orders are read again once it returns.
 */
#include "manifests/TF_Romaneio_Detalhe_Transbordo.h"

#include "base/Componentes.h"
#include "base/PesquisaGlobais.h"
#include "base/PesquisaTypes.h"
#include "base/TF_EntryGrid2.h"
#include "base/TF_PesquisaGlobal.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/PesquisaRomaneio.h"
#include "manifests/RomaneioEquipe.h"
#include "manifests/RomaneioTransbordoSql.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Transbordo.h"
#include "manifests/TotaisCarga.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Empty until EditorTransbordo creates the editor, which stays tied to the detail it was created
// for.
platform::ui::FormInstance<TF_Romaneio_Detalhe_Transbordo> F_Romaneio_Detalhe_Transbordo;

using manifests::escolhe;
using manifests::pesquisaAntiga;

namespace {

using platform::data::Field;
using platform::data::Query;
using platform::lit;
using platform::ui::DBEdit;
using platform::ui::DBLabel;
namespace sql = manifests::transbordo_sql;

// Rejects both an unset variant and a typed null from the database. A code of 0 still counts as a
// value.
bool temValor(const QVariant& v) { return v.isValid() && !v.isNull(); }

} // namespace

// The three steps depend on their order: the layout places the controls and the wiring connects
// them, so all must exist first. Detalhe is kept by reference, so the detail has to outlive the
// editor; EditorTransbordo passes the detail as owner for that.
TF_Romaneio_Detalhe_Transbordo::TF_Romaneio_Detalhe_Transbordo(manifests::RomaneioRegistro& registro,
                                                               TF_Romaneio_Detalhe& detalhe, QWidget* owner)
    : TF_DetailGrid2(owner), Registro(registro), Detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_Romaneio_Detalhe_Transbordo"));
    setWindowTitle(QStringLiteral("Detalhes Romaneio Transbordo"));
    createComponents();
    createLayout();
    wireHandlers();
}

// Nothing is freed by hand: the widgets have the form as parent, or DBGrid1 for Adiciona1, and Qt
// deletes children with their parent.
TF_Romaneio_Detalhe_Transbordo::~TF_Romaneio_Detalhe_Transbordo() = default;

void TF_Romaneio_Detalhe_Transbordo::createComponents()
{
    using namespace platform::ui;
    // The dataset belongs to the detail, not to this form. Whatever is typed here changes the
    // detail's current sub-manifest record directly.
    platform::data::Dataset* ds = Detalhe.DS_RomaneioTransbordo;
    const auto edit = [&](const char* nome, const char* campo) {
        auto* e = new DBEdit(this);
        e->setObjectName(lit(nome));
        e->setDataSource(ds, lit(campo));
        return e;
    };
    const auto texto = [&](const char* campo) { return base::addFieldText(this, ds, lit(campo)); };
    const auto botao = [&](const char* nome) { return base::addSearchButton(this, lit(nome)); };
    PageControl1 = new QTabWidget(this);
    TabSheet1 = new QWidget(this);
    TabSheet2 = new QWidget(this);
    DBTextNumero = texto("SEQUENCIAL_ROMANEIO");
    DBEditTransportadora = edit("DBEditTransportadora", "SEQUENCIAL_TRANSPORTADORA");
    b_transportadora = botao("b_transportadora");
    DBTextTransportadora = texto("RAZAO_SOCIAL_TRANSPORTADORA");
    DBEditVeiculo = edit("DBEditVeiculo", "CODIGO_VEICULO");
    b_veiculo = botao("b_veiculo");
    DBTextVeiculo = texto("VEICULO_DESCRICAO");
    DBEditMotorista = edit("DBEditMotorista", "CODIGO_MOTORISTA");
    b_motorista = botao("b_motorista");
    DBTextMotorista = texto("MOTORISTA_NOME");
    DBEditEntregador = edit("DBEditEntregador", "CODIGO_ENTREGADOR");
    b_entregador = botao("b_entregador");
    DBTextEntregador = texto("ENTREGADOR_NOME");
    DBE_Entregador2 = edit("DBE_Entregador2", "CODIGO_ENTREGADOR2");
    b_entregador2 = botao("b_entregador2");
    DBTextEntregador2 = texto("ENTREGADOR_NOME2");
    DBEditPlaca = edit("DBEditPlaca", "PLACA_VEICULO");
    DBEditUFPlaca = edit("DBEditUFPlaca", "UF_PLACA");
    for (DBEdit* e : {DBEditPlaca, DBEditUFPlaca})
        e->setCharCase(CharCase::Upper);
    DBMemoObservacoes = new DBMemo(this);
    DBMemoObservacoes->setObjectName(QStringLiteral("DBMemoObservacoes"));
    DBMemoObservacoes->setDataSource(ds, QStringLiteral("OBSERVACOES"));
    DBMemoObservacoes->setMaxLength(512);
    DBMemoObservacoesNota = new DBMemo(this);
    DBMemoObservacoesNota->setObjectName(QStringLiteral("DBMemoObservacoesNota"));
    DBMemoObservacoesNota->setDataSource(ds, QStringLiteral("OBSERVACAO_NOTA_GERAL"));
    DBMemoObservacoesNota->setMaxLength(512);
    DBMemoObservacoesNota->setToolTip(
        QStringLiteral("A mensagem contida neste campo será impressa em todas\nas notas fiscais do romaneio."));

    // Its only parameter is filled by hand in FormShow, so it must not be opened before the first
    // showing. Later reopenings reuse the number left there.
    Q_Pedido = new Query(&Data_Base(), this);
    Q_Pedido->setObjectName(QStringLiteral("Q_Pedido"));
    Q_Pedido->setSqlText(lit(sql::kPedido));
    DS_Pedido = Q_Pedido;
    Q_Pedido->afterOpen.add([this](platform::data::Dataset&) { Q_PedidoAfterOpen(); });
    // Unlike Q_Pedido it collects its parameters in its own beforeOpen, so a handler can reopen it
    // without preparing anything.
    Q_Peso = new Query(&Data_Base(), this);
    Q_Peso->setObjectName(QStringLiteral("Q_Peso"));
    Q_Peso->setSqlText(sql::pesoTransbordo());
    DS_Peso = Q_Peso;
    Q_Peso->beforeOpen.add([this](platform::data::Dataset&) { Q_PesoBeforeOpen(); });
    Q_Peso->afterOpen.add([this](platform::data::Dataset&) { Q_PesoAfterOpen(); });

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(Q_Pedido);
    // The grid only shows the orders; they are added and removed in the load assembly.
    DBGrid1->setReadOnly(true);
    const std::pair<const char*, const char*> colunas[] = {
        {"NUMERO_PEDIDO", "Pedido"},     {"CGC", "CNPJ"},
        {"NOME_FANTAZIA", "Fantasia"},   {"RAZAO_SOCIAL", "Cliente"},
        {"VALOR_PEDIDO", "Valor Total"}, {"CODIGO_REPRESENTANTE", "Agente"},
    };
    for (const auto& [campo, titulo] : colunas) {
        GridColumn c(lit(campo));
        c.caption = lit(titulo);
        DBGrid1->addColumn(c);
    }
    b_montagem = new QToolButton(this);
    b_montagem->setObjectName(QStringLiteral("b_montagem"));
    b_montagem->setText(QStringLiteral("&Montagem"));
    // Return and the keypad's Enter are separate keys in Qt, so both are registered. The widget
    // context limits them to the focused grid, which keeps Enter free for the edits. The same
    // action also forms the grid's right-click menu.
    Adiciona1 = new QAction(QStringLiteral("&Detalhes"), DBGrid1);
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Adiciona1->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(Adiciona1);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    LabelTotais = new QLabel(this);
    LabelTotais->setObjectName(QStringLiteral("LabelTotais"));
    FirstTabField = DBEditTransportadora;
}

void TF_Romaneio_Detalhe_Transbordo::createLayout()
{
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Número"), this));
    topo->addWidget(DBTextNumero);
    topo->addStretch(1);
    FormLayout->addLayout(topo);

    // Columns are label, edit, search button and name; the name spans columns 3 to 5, so the memos
    // further down span 1 to 5 to end at the same edge.
    auto* geral = new QGridLayout(TabSheet1);
    const struct {
        const char* rotulo;
        QWidget* edit;
        QWidget* botao;
        QWidget* nome;
    } linhas[] = {
        {"Transportadora", DBEditTransportadora, b_transportadora, DBTextTransportadora},
        {"Veículo", DBEditVeiculo, b_veiculo, DBTextVeiculo},
        {"Motorista", DBEditMotorista, b_motorista, DBTextMotorista},
        {"Entregador", DBEditEntregador, b_entregador, DBTextEntregador},
        {"Entregador 2", DBE_Entregador2, b_entregador2, DBTextEntregador2},
    };
    // Counts the rows for the whole tab: the five searches take 0 to 4, the plate 5, the notes 6
    // and the invoice notes 7. A search added to the table moves the rest down by itself.
    int linha = 0;
    for (const auto& l : linhas) {
        geral->addWidget(new QLabel(lit(l.rotulo), this), linha, 0);
        geral->addWidget(l.edit, linha, 1);
        geral->addWidget(l.botao, linha, 2);
        geral->addWidget(l.nome, linha, 3, 1, 3);
        ++linha;
    }
    geral->addWidget(new QLabel(QStringLiteral("Placa"), this), linha, 0);
    geral->addWidget(DBEditPlaca, linha, 1);
    geral->addWidget(new QLabel(QStringLiteral("UF"), this), linha, 2);
    geral->addWidget(DBEditUFPlaca, linha, 3);
    ++linha;
    geral->addWidget(new QLabel(QStringLiteral("Observações"), this), linha, 0);
    geral->addWidget(DBMemoObservacoes, linha, 1, 1, 5);
    ++linha;
    geral->addWidget(new QLabel(QStringLiteral("Observações Nota"), this), linha, 0);
    geral->addWidget(DBMemoObservacoesNota, linha, 1, 1, 5);
    // The name column takes the spare width, so the code edits and buttons stay compact when the
    // window grows.
    geral->setColumnStretch(3, 1);

    auto* carga = new QGridLayout(TabSheet2);
    carga->addWidget(DBGrid1, 0, 0);
    auto* lateral = new QVBoxLayout;
    lateral->addWidget(b_montagem);
    lateral->addStretch(1);
    carga->addLayout(lateral, 0, 1);
    carga->addWidget(LabelTotais, 1, 0, 1, 2);

    PageControl1->addTab(TabSheet1, QStringLiteral("G&eral"));
    PageControl1->addTab(TabSheet2, QStringLiteral("&Carga"));
    FormLayout->addWidget(PageControl1, 1);
    resize(760, 460);
}

void TF_Romaneio_Detalhe_Transbordo::wireHandlers()
{
    using platform::ui::connectGuarded;
    using platform::ui::setOnExit;
    // One row per searchable code, pairing the button's click with the edit's exit. A new search
    // needs a row here and also a branch in FormKeyPress, or F3 will not reach it.
    const struct {
        DBEdit* edit;
        QToolButton* botao;
        void (TF_Romaneio_Detalhe_Transbordo::*clique)();
        void (TF_Romaneio_Detalhe_Transbordo::*saida)();
    } buscas[] = {
        {DBEditTransportadora, b_transportadora, &TF_Romaneio_Detalhe_Transbordo::b_transportadoraClick,
         &TF_Romaneio_Detalhe_Transbordo::DBEditTransportadoraExit},
        {DBEditVeiculo, b_veiculo, &TF_Romaneio_Detalhe_Transbordo::b_veiculoClick,
         &TF_Romaneio_Detalhe_Transbordo::DBEditVeiculoExit},
        {DBEditMotorista, b_motorista, &TF_Romaneio_Detalhe_Transbordo::b_motoristaClick,
         &TF_Romaneio_Detalhe_Transbordo::DBEditMotoristaExit},
        {DBEditEntregador, b_entregador, &TF_Romaneio_Detalhe_Transbordo::b_entregadorClick,
         &TF_Romaneio_Detalhe_Transbordo::DBEditEntregadorExit},
        {DBE_Entregador2, b_entregador2, &TF_Romaneio_Detalhe_Transbordo::b_entregador2Click,
         &TF_Romaneio_Detalhe_Transbordo::DBE_Entregador2Exit},
    };
    for (const auto& b : buscas) {
        // The lambdas outlive this local table, so they capture the member pointers by value
        // instead of a reference to the row.
        const auto clique = b.clique;
        const auto saida = b.saida;
        connectGuarded(b.botao, &QToolButton::clicked, this, [this, clique] { (this->*clique)(); });
        setOnExit(b.edit, [this, saida] { (this->*saida)(); });
        // F3 runs the search whether or not its button is enabled (FormKeyPress).
        b.edit->installEventFilter(this);
    }
    connectGuarded(DBGrid1, &platform::ui::DataGrid::titleClicked, this,
                   [this](int, const QString& campo) { DBGrid1TitleClick(campo); });
    connectGuarded(b_montagem, &QToolButton::clicked, this, [this] { b_montagemClick(); });
    connectGuarded(Adiciona1, &QAction::triggered, this, [this] { Adiciona1Click(); });
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
}

// Maps F3 to the search of the focused edit. Any other key, and F3 with the focus elsewhere, goes
// on to the base class, so its own key handling keeps working.
bool TF_Romaneio_Detalhe_Transbordo::FormKeyPress(QKeyEvent* Key)
{
    if (Key->key() != Qt::Key_F3)
        return TF_DetailGrid2::FormKeyPress(Key);
    QWidget* foco = focusWidget();
    if (foco == DBEditTransportadora)
        b_transportadoraClick();
    else if (foco == DBEditVeiculo)
        b_veiculoClick();
    else if (foco == DBEditMotorista)
        b_motoristaClick();
    else if (foco == DBEditEntregador)
        b_entregadorClick();
    else if (foco == DBE_Entregador2)
        b_entregador2Click();
    else
        return TF_DetailGrid2::FormKeyPress(Key);
    return true;
}

// ---- showing ----

void TF_Romaneio_Detalhe_Transbordo::FormShow()
{
    // The same editor is shown again for other sub-manifests of its detail, so each showing goes
    // back to the first tab instead of the one last used.
    PageControl1->setCurrentWidget(TabSheet1);
    FirstTabField = DBEditTransportadora;
    // Has to run before the button rule below, which combines with the state it finds and so can
    // disable the assembly but not enable it. An opening that leaves the transbordo setting unset
    // counts as true and changes nothing.
    TF_DetailGrid2::FormShow();
    // The register's rule on top of the opening's read-only state.
    b_montagem->setEnabled(b_montagem->isEnabled() && Detalhe.abertura().transbordo.value_or(true));
    // Closed first so that the opening runs again with the new number; otherwise the orders of the
    // previously shown sub-manifest could remain.
    Q_Pedido->close();
    Q_Pedido->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .setValue(Detalhe.Q_RomaneioTransbordo->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value());
    Q_Pedido->open();
    reabrePeso();
}

// Refreshes the totals after a change of carrier or vehicle. Write the new value to the record
// before calling this, because Q_PesoBeforeOpen reads it from there.
void TF_Romaneio_Detalhe_Transbordo::reabrePeso()
{
    Q_Peso->close();
    Q_Peso->open();
}

// Runs on each opening, so the reload after the assembly is formatted like the first one. The
// format groups thousands and keeps two decimals and a leading zero, so half a unit shows a zero
// before the separator.
void TF_Romaneio_Detalhe_Transbordo::Q_PedidoAfterOpen()
{
    Q_Pedido->fieldByName(QStringLiteral("VALOR_PEDIDO"))->setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
}

// Takes the values from the record being edited, not from the saved row, so a carrier or vehicle
// just chosen already counts in the totals before the save.
void TF_Romaneio_Detalhe_Transbordo::Q_PesoBeforeOpen()
{
    const Query* r = Detalhe.Q_RomaneioTransbordo;
    const auto de = [r](const char* nome) { return r->fieldByName(lit(nome))->value(); };
    Q_Peso->paramByName(QStringLiteral("ROMANEIO")).setValue(de("SEQUENCIAL_ROMANEIO"));
    Q_Peso->paramByName(QStringLiteral("CODIGO_VEICULO")).setValue(de("CODIGO_VEICULO"));
    Q_Peso->paramByName(QStringLiteral("TIPO_TRANSPORTE")).setValue(de("TIPO_TRANSPORTE"));
    Q_Peso->paramByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).setValue(de("SEQUENCIAL_TRANSPORTADORA"));
}

// The label is rewritten after each opening of Q_Peso, so reopening the query is all a handler has
// to do to update it.
void TF_Romaneio_Detalhe_Transbordo::Q_PesoAfterOpen() { manifests::MostraTotaisCarga(*Q_Peso, LabelTotais); }

// A column whose field is not in the open dataset is ignored, since findField then gives null.
void TF_Romaneio_Detalhe_Transbordo::DBGrid1TitleClick(const QString& campo)
{
    if (Field* f = Q_Pedido->findField(campo))
        CliqueTituloGrid(DBGrid1, f);
}

// ---- the sub-manifest's load ----

void TF_Romaneio_Detalhe_Transbordo::b_montagemClick()
{
    // The assembly works on the saved sub-manifest.
    Grava();
    // Puts the record back into edit after the save and before the assembly starts on it. If Grava
    // throws, neither this nor the assembly runs.
    Detalhe.Q_RomaneioTransbordo->edit();
    manifests::MontagemCarga_AbreTransbordo(*this);
    // The assembly may have changed the load, so the orders are read again under the number
    // already in the parameter.
    Q_Pedido->close();
    Q_Pedido->open();
}

// The Enter keys, the context menu and the double click arrive here without passing through the
// button. Testing its state here keeps them from opening the assembly when the button is disabled.
void TF_Romaneio_Detalhe_Transbordo::Adiciona1Click()
{
    if (b_montagem->isEnabled())
        b_montagemClick();
}

void TF_Romaneio_Detalhe_Transbordo::DBGrid1DblClick() { Adiciona1Click(); }

// ---- searches ----

void TF_Romaneio_Detalhe_Transbordo::b_transportadoraClick()
{
    platform::ui::setFocusIfCan(DBEditTransportadora);
    // The search runs while the arguments are evaluated, so escolhe receives its result together
    // with the edit and the exit handler that looks up the carrier.
    escolhe(*this, DBEditTransportadora, pesquisaAntiga(sql::kPesquisaTransportadora, 2),
            &TF_Romaneio_Detalhe_Transbordo::DBEditTransportadoraExit);
}

// Uses F_PesquisaGlobal5, while the other four searches go through pesquisaAntiga; the result is
// handed to escolhe in the same way.
void TF_Romaneio_Detalhe_Transbordo::b_veiculoClick()
{
    platform::ui::setFocusIfCan(DBEditVeiculo);
    escolhe(*this, DBEditVeiculo,
            F_PesquisaGlobal5->Open(lit(manifests::equipe_sql::kPesquisaVeiculo), 2, 1, 1, pgWordSearch, QString(), {}),
            &TF_Romaneio_Detalhe_Transbordo::DBEditVeiculoExit);
}

void TF_Romaneio_Detalhe_Transbordo::b_motoristaClick()
{
    platform::ui::setFocusIfCan(DBEditMotorista);
    // Driver and first deliverer search with the same employee statement, so a change to it
    // affects both.
    escolhe(*this, DBEditMotorista, pesquisaAntiga(manifests::equipe_sql::kPesquisaFuncionario, 2),
            &TF_Romaneio_Detalhe_Transbordo::DBEditMotoristaExit);
}

void TF_Romaneio_Detalhe_Transbordo::b_entregadorClick()
{
    platform::ui::setFocusIfCan(DBEditEntregador);
    escolhe(*this, DBEditEntregador, pesquisaAntiga(manifests::equipe_sql::kPesquisaFuncionario, 2),
            &TF_Romaneio_Detalhe_Transbordo::DBEditEntregadorExit);
}

// The second deliverer has a search statement of its own, so changes to the employee search do not
// reach it.
void TF_Romaneio_Detalhe_Transbordo::b_entregador2Click()
{
    platform::ui::setFocusIfCan(DBE_Entregador2);
    escolhe(*this, DBE_Entregador2, pesquisaAntiga(sql::kPesquisaEntregador2, 2),
            &TF_Romaneio_Detalhe_Transbordo::DBE_Entregador2Exit);
}

// ---- exits ----

void TF_Romaneio_Detalhe_Transbordo::DBEditTransportadoraExit()
{
    Query* r = Detalhe.Q_RomaneioTransbordo;
    const auto campo = [r](const char* nome) { return r->fieldByName(lit(nome)); };
    // Read from the record and not from the edit's text, so the edit must have passed its value on
    // by the time this runs.
    const QVariant transportadora = campo("SEQUENCIAL_TRANSPORTADORA")->value();
    // Clearing the carrier clears its name and refreshes the totals, but leaves plate and UF as
    // they are. The checks below need a carrier and are skipped.
    if (!temValor(transportadora)) {
        campo("RAZAO_SOCIAL_TRANSPORTADORA")->setValue(QVariant());
        reabrePeso();
        return;
    }
    auto t = frame::openQuery(lit(sql::kTransportadora), {{"SEQUENCIAL_TRANSPORTADORA", transportadora}});
    // A code that finds no row gets an empty name, so the name of the previous carrier never stays
    // beside it. This comes before the checks, so the name is already in the record when a message
    // appears.
    campo("RAZAO_SOCIAL_TRANSPORTADORA")
        ->setValue(t->isEmpty() ? QVariant() : t->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->value());
    // The row is tested first because the entity number can only be read from a found carrier.
    // EntidadeAtiva returning 0 means inactive.
    if (!t->isEmpty() && EntidadeAtiva(t->fieldByName(QStringLiteral("ID_ENTIDADE"))->asFloat()) == 0)
        platform::ui::refuse(QStringLiteral(
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
    // Without a method the editing goes on; the save refuses the sub-manifest.
    if (!manifests::PossuiMetodoTransbordo(transportadora, campo("CODIGO_EMPRESA")->value())) {
        platform::ui::messageBox(manifests::MensagemMetodoTransbordo(), platform::ui::MsgKind::Error,
                                 platform::ui::MsgButtons::Ok);
        return;
    }
    // Reached only by a carrier with a method. Its plate and UF replace what the record held, even
    // when they are null, whereas the vehicle's exit fills the plate only when it is empty.
    if (!t->isEmpty()) {
        campo("PLACA_VEICULO")->setValue(t->fieldByName(QStringLiteral("PLACA_VEICULO"))->value());
        campo("UF_PLACA")->setValue(t->fieldByName(QStringLiteral("UF_PLACA"))->value());
    }
    // Comes after the lookups and uses the new carrier, which is one of the parameters of the
    // totals.
    reabrePeso();
}

void TF_Romaneio_Detalhe_Transbordo::DBEditVeiculoExit()
{
    Query* r = Detalhe.Q_RomaneioTransbordo;
    const auto campo = [r](const char* nome) { return r->fieldByName(lit(nome)); };
    // The test is on the edit's text, so blanks alone count as no vehicle. The description is
    // cleared, while plate and crew stay as they were.
    if (DBEditVeiculo->text().trimmed().isEmpty()) {
        campo("VEICULO_DESCRICAO")->setValue(QVariant());
        reabrePeso();
        return;
    }
    auto v = frame::openQuery(lit(sql::kVeiculo), {{"CODIGO_EQUIPAMENTO", campo("CODIGO_VEICULO")->value()}});
    campo("VEICULO_DESCRICAO")
        ->setValue(v->isEmpty() ? QVariant() : v->fieldByName(QStringLiteral("DESCRICAO"))->value());
    // Done before the crew is looked at: the vehicle is a parameter of the totals and the crew is
    // not, so the early return below must not skip it.
    reabrePeso();
    // A driver or first deliverer already entered ends the handler, so neither the default crew
    // nor the vehicle's plate is applied. With driver 7 typed and no deliverer it stops here; the
    // second deliverer is not considered.
    if (!DBEditMotorista->text().trimmed().isEmpty() || !DBEditEntregador->text().trimmed().isEmpty())
        return;
    // The two exits go along as callbacks, so that a default driver or deliverer can get the same
    // lookup as a typed one.
    manifests::EquipePadrao(
        r, [this] { DBEditMotoristaExit(); }, [this] { DBEditEntregadorExit(); });
    // A sub-manifest without a plate takes the vehicle's.
    if (campo("PLACA_VEICULO")->asString().isEmpty() && !v->isEmpty()) {
        // The hyphen becomes a space: ABC-1234 is stored as ABC 1234. The carrier's plate is
        // copied without this change.
        campo("PLACA_VEICULO")
            ->setValue(v->fieldByName(QStringLiteral("NUMERO_PLACA"))->asString().replace(u'-', u' '));
        campo("UF_PLACA")->setValue(v->fieldByName(QStringLiteral("UF_PLACA"))->value());
    }
}

// Serves three paths: leaving the edit, the search, and the default crew of a vehicle. The lookup
// works on the record, so it does not depend on which control had the focus.
void TF_Romaneio_Detalhe_Transbordo::DBEditMotoristaExit() { manifests::SaidaMotorista(Detalhe.Q_RomaneioTransbordo); }

void TF_Romaneio_Detalhe_Transbordo::DBEditEntregadorExit()
{
    manifests::SaidaEntregador(Detalhe.Q_RomaneioTransbordo);
}

// Reached from the edit and its search only; the vehicle's default crew is given callbacks for the
// driver and the first deliverer alone.
void TF_Romaneio_Detalhe_Transbordo::DBE_Entregador2Exit()
{
    manifests::SaidaEntregador2(Detalhe.Q_RomaneioTransbordo);
}

// ---- shared with the detail ----

TF_Romaneio_Detalhe_Transbordo& manifests::EditorTransbordo(TF_Romaneio_Detalhe& detalhe)
{
    // One editor per detail: the detail of another register works on another manifest.
    if (!F_Romaneio_Detalhe_Transbordo || &F_Romaneio_Detalhe_Transbordo->Detalhe != &detalhe)
        F_Romaneio_Detalhe_Transbordo.create(detalhe.Registro, detalhe, &detalhe);
    // Callers should ask again instead of keeping this reference, since a call for another detail
    // puts a new editor in the global.
    return *F_Romaneio_Detalhe_Transbordo;
}

// True needs both a row for this carrier and company and a method in it; a row whose
// ID_CALCULO_TRANSBORDO is null counts as none. The row test comes first because an empty result
// has no value to read.
bool manifests::PossuiMetodoTransbordo(const QVariant& transportadora, const QVariant& empresa)
{
    auto m = frame::openQuery(lit(sql::kMetodoTransbordo),
                              {{"SEQUENCIAL_TRANSPORTADORA", transportadora}, {"CODIGO_EMPRESA", empresa}});
    return !m->isEmpty() && !m->fieldByName(QStringLiteral("ID_CALCULO_TRANSBORDO"))->isNull();
}

// Kept beside the check and outside the class, so that other callers of PossuiMetodoTransbordo can
// show the same text.
QString manifests::MensagemMetodoTransbordo()
{
    return QStringLiteral(
        "Atenção! É necessário configurar o Método de Cálculo Frete Transbordo para esta Transportadora! "
        "Verifique cadastro de Transportadora, aba Frete Venda!");
}

// Lists statements under the handler or query that runs them. The entries use the same constants
// and the same pesoTransbordo call as the code above, so an edit to the SQL shows up here by
// itself, but a handler switched to another statement needs its entry changed too.
platform::data::StatementList manifests::catalogue::TF_Romaneio_Detalhe_Transbordo()
{
    using platform::data::Runs;
    return {
        {"TF_Romaneio_Detalhe_Transbordo.Q_Pedido", sql::kPedido, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Transbordo.Q_Peso", sql::pesoTransbordo(), Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Transbordo.DBEditTransportadoraExit", sql::kTransportadora, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Transbordo.DBEditTransportadoraExit (method)", sql::kMetodoTransbordo},
        {"TF_Romaneio_Detalhe_Transbordo.b_transportadoraClick (search)", sql::kPesquisaTransportadora},
        {"TF_Romaneio_Detalhe_Transbordo.b_veiculoClick (search)", manifests::equipe_sql::kPesquisaVeiculo},
        {"TF_Romaneio_Detalhe_Transbordo.b_entregador2Click (search)", sql::kPesquisaEntregador2},
        {"TF_Romaneio_Detalhe_Transbordo.DBEditVeiculoExit", sql::kVeiculo},
    };
}
