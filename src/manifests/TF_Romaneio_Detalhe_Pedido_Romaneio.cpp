/*
 * Builds the screen on which orders are put into or taken out of one manifest's load, with the
 * candidate lists above and the load below. The SQL of each list is pasted together from shared
 * blocks, and the catalogue at the end names the same texts. Showing the form resets pages and
 * criteria, runs the filter and reopens the load. Before-open hooks bind the parameters of the
 * load and the re-deliveries; after-open hooks resolve the colour fields, set formats and refresh
 * the buttons. What the user may change hangs on the manifest's routing state, which is cached
 * until the manifest number changes.
 */
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"

#include "base/Componentes.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/MontagemCargaBlocos.h"
#include "manifests/MontagemCargaCriterios.h"
#include "manifests/MontagemCargaSql.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe_Itens_Pedido.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Romaneio_Detalhe_Pedido_Romaneio> F_Romaneio_Detalhe_Pedido_Romaneio;

using platform::data::Query;
using platform::ui::DataGrid;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;
namespace sql = manifests::montagem;

namespace {

// Read once per showing for the current company. The answer goes to textosCriterios, which makes
// from it the texts offered in both criterion boxes.
const char* const kFiltroDigitacao =
    "SELECT FILTRO_DIGITACAO_PEDIDO FROM TORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Head, common order query and tail are joined as plain text, so the blocks must fit each other as
// they stand. The middle part is the one the available and assembled lists also use, so a change
// to it reaches those lists too.
QString reentregas()
{
    return QString::fromUtf8(sql::kCabecaReentrega) + TF_Romaneio_Detalhe_Pedido_Romaneio::sqlPedidosBase()
           + QString::fromUtf8(sql::kReentregas);
}

QString carga()
{
    return TF_Romaneio_Detalhe_Pedido_Romaneio::sqlCargaPedidos(true) + QString::fromUtf8(sql::kCargaUniao)
           + QString::fromUtf8(sql::kCargaColunas) + QString::fromUtf8(sql::kCargaOrdem)
           + QString::fromUtf8(sql::kCargaParte3)
                 .replace(QStringLiteral("/*BASE*/"), TF_Romaneio_Detalhe_Pedido_Romaneio::sqlPedidosBase());
}

// Columns are added in the sequence of the pairs, field name first and caption second. Both are
// read as UTF-8, which the accented captions need.
void colunas(DataGrid* g, const std::vector<std::pair<const char*, const char*>>& cols)
{
    for (const auto& [campo, titulo] : cols) {
        platform::ui::GridColumn c{QString::fromUtf8(campo)};
        c.caption = QString::fromUtf8(titulo);
        g->addColumn(c);
    }
}

// Gives the page its object name, hangs it at the end of the tab control and returns it still
// empty; the layout step later puts the grid in. Tabs therefore appear in the order of the calls.
QWidget* pagina(QTabWidget* tabs, const QString& nome, const QString& titulo)
{
    auto* w = new QWidget(tabs);
    w->setObjectName(nome);
    tabs->addTab(w, titulo);
    return w;
}

} // namespace

// The order query shared by the lists, with its three markers filled. The replacements run one
// after the other over the whole text, so a marker brought in by an earlier block is still filled
// by a later replacement, but not the other way round. Static, so that the catalogue can build the
// same text without a form.
QString TF_Romaneio_Detalhe_Pedido_Romaneio::sqlPedidosBase()
{
    return QString::fromUtf8(sql::kPedidosBase)
        .replace(QStringLiteral("/*FERIADO*/"), QString::fromUtf8(sql::kFeriadoNoAnoSaida))
        .replace(QStringLiteral("/*VALOR_ITENS*/"), QString::fromUtf8(sql::kValorItens))
        .replace(QStringLiteral("/*VALOR_ITEM*/"), QString::fromUtf8(sql::kValorItem));
}
// First two branches of the load query. The flag adds the order column to both branches at once,
// because a union breaks when its branches differ in number of columns. With true the text runs
// columns, order, part 1, union, columns, order, part 2; with false both order pieces drop out.
QString TF_Romaneio_Detalhe_Pedido_Romaneio::sqlCargaPedidos(bool ordemCarregamento)
{
    const QString colunas =
        QString::fromUtf8(sql::kCargaColunas) + (ordemCarregamento ? QString::fromUtf8(sql::kCargaOrdem) : QString());
    const QString base = sqlPedidosBase();
    return colunas + QString::fromUtf8(sql::kCargaParte1).replace(QStringLiteral("/*BASE*/"), base)
           + QString::fromUtf8(sql::kCargaUniao) + colunas
           + QString::fromUtf8(sql::kCargaParte2).replace(QStringLiteral("/*BASE*/"), base);
}
QString TF_Romaneio_Detalhe_Pedido_Romaneio::sqlPedidoSetor(const char* entregaProducao)
{
    return QString::fromUtf8(sql::kPedidoSetor)
        .replace(QStringLiteral("/*PRODUCAO*/"), QString::fromUtf8(entregaProducao));
}
// The available orders as listed when the form is first shown. It shares head and base with the
// two builders below and differs from them in the closing block alone. No ordering is included;
// the catalogue appends that separately.
QString TF_Romaneio_Detalhe_Pedido_Romaneio::sqlDisponivelAbertura()
{
    return QString::fromUtf8(sql::kCabecaLista) + sqlPedidosBase() + QString::fromUtf8(sql::kDisponivelAbertura);
}
// The available orders as listed after a change of page, and in every showing after the first
// close.
QString TF_Romaneio_Detalhe_Pedido_Romaneio::sqlDisponivelPagina()
{
    return QString::fromUtf8(sql::kCabecaLista) + sqlPedidosBase() + QString::fromUtf8(sql::kDisponivelPagina);
}
// The orders already assembled in manifests, for the third page. Head and base are those of the
// available orders, so the result can feed the same query object and the same field names.
QString TF_Romaneio_Detalhe_Pedido_Romaneio::sqlMontados()
{
    return QString::fromUtf8(sql::kCabecaLista) + sqlPedidosBase() + QString::fromUtf8(sql::kMontados);
}

// The context is a set of callbacks into the screen that opens this one. They may be left unset,
// so each use tests the callback before calling it. The registry is held by reference and has to
// outlive the form.
TF_Romaneio_Detalhe_Pedido_Romaneio::TF_Romaneio_Detalhe_Pedido_Romaneio(manifests::RomaneioRegistro& registro,
                                                                         manifests::MontagemCargaContexto contexto,
                                                                         QWidget* owner)
    : TF_Single_Form(owner), Registro(registro), contexto_(std::move(contexto))
{
    // Components come first, because the layout step places widgets that must exist by then.
    createComponents();
    createLayout();
}

TF_Romaneio_Detalhe_Pedido_Romaneio::~TF_Romaneio_Detalhe_Pedido_Romaneio() = default;

// Creates queries, widgets and actions, then wires them. The sequence matters: queries before the
// grids that show them, pages before the grids that sit in them, and the signal connections last,
// so that building the screen sets off none of the handlers.
void TF_Romaneio_Detalhe_Pedido_Romaneio::createComponents()
{
    using platform::ui::connectGuarded;
    setObjectName(QStringLiteral("F_Romaneio_Detalhe_Pedido_Romaneio"));
    setWindowTitle(QStringLiteral("Pedidos"));

    auto novaQuery = [this](const QString& nome) {
        auto* q = new Query(&Data_Base(), this);
        q->setObjectName(nome);
        return q;
    };
    Q_Pedido_Disponivel = novaQuery(QStringLiteral("Q_Pedido_Disponivel"));
    Q_Pedido_Disponivel->setSqlText(sqlDisponivelAbertura());
    Q_Reentregas = novaQuery(QStringLiteral("Q_Reentregas"));
    Q_Reentregas->setSqlText(reentregas());
    Q_Carga = novaQuery(QStringLiteral("Q_Carga"));
    Q_Carga->setSqlText(carga());
    Q_Pedido_Setor = novaQuery(QStringLiteral("Q_Pedido_Setor"));
    Q_Pedido_Setor->setSqlText(sqlPedidoSetor(sql::kEntregaProducao));
    // These two start without a statement, unlike the queries around them.
    Q_Valor1 = novaQuery(QStringLiteral("Q_Valor1"));
    Q_Valor2 = novaQuery(QStringLiteral("Q_Valor2"));
    Q_VerificaRoteirizacao = novaQuery(QStringLiteral("Q_VerificaRoteirizacao"));
    Q_VerificaRoteirizacao->setSqlText(QString::fromUtf8(sql::kVerificaRoteirizacao));
    Q_Clausula_in = novaQuery(QStringLiteral("Q_Clausula_in"));
    Q_Clausula_in->setSqlText(QString::fromUtf8(sql::kClausulaIn));
    Q_Feriado = novaQuery(QStringLiteral("Q_Feriado"));
    // Only a placeholder: MontaFeriados replaces this text, and that of Q_Feriado_Carga, each time
    // before it opens them.
    Q_Feriado->setSqlText(QStringLiteral("/* definido em tempo de execução */"));
    Q_Feriado_Carga = novaQuery(QStringLiteral("Q_Feriado_Carga"));
    Q_Feriado_Carga->setSqlText(QStringLiteral("/* definido em tempo de execução */"));

    // Rows are taken off these lists on the screen only.
    const std::pair<Query*, platform::data::UpdateSql*> semEscrita[] = {{Q_Pedido_Disponivel, &UpdateSQL1},
                                                                        {Q_Carga, &UpdateSQL2},
                                                                        {Q_Pedido_Setor, &Upd_Pedido_Setor},
                                                                        {Q_Reentregas, &UpdateSQL_Reentregas}};
    // With cached updates a row deleted from one of these lists goes from memory only, and the
    // next opening reads the list from the database again.
    for (const auto& [q, upd] : semEscrita) {
        q->setCachedUpdates(true);
        q->setUpdateObject(upd);
    }
    // Just Q_Carga and Q_Reentregas bind their own parameters in a before-open hook, so they can
    // be closed and opened from anywhere. Q_Pedido_Disponivel and Q_Pedido_Setor have no such
    // hook: whoever opens them must set the parameters first, as AbreSetores does.
    Q_Pedido_Disponivel->afterOpen.add([this](platform::data::Dataset&) { Q_Pedido_DisponivelAfterOpen(); });
    Q_Carga->beforeOpen.add([this](platform::data::Dataset&) { Q_CargaBeforeOpen(); });
    Q_Carga->afterOpen.add([this](platform::data::Dataset&) { Q_CargaAfterOpen(); });
    Q_Pedido_Setor->afterOpen.add([this](platform::data::Dataset&) { Q_Pedido_SetorAfterOpen(); });
    Q_Reentregas->beforeOpen.add([this](platform::data::Dataset&) { Q_ReentregasBeforeOpen(); });
    Q_Reentregas->afterOpen.add([this](platform::data::Dataset&) { Q_ReentregasAfterOpen(); });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabAvulso = pagina(PageControl1, QStringLiteral("TabAvulso"), QStringLiteral("Avulso"));
    TabSetorEntrega = pagina(PageControl1, QStringLiteral("TabSetorEntrega"), QStringLiteral("Setor Entrega"));

    GroupFiltro = new QGroupBox(TabAvulso);
    CheckBox1 = new QCheckBox(QStringLiteral("F&iltro"), GroupFiltro);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Criterio1 = new QComboBox(GroupFiltro);
    Criterio1->setObjectName(QStringLiteral("Criterio1"));
    Criterio2 = new QComboBox(GroupFiltro);
    Criterio2->setObjectName(QStringLiteral("Criterio2"));
    LookupValor1 = new QComboBox(GroupFiltro);
    LookupValor1->setObjectName(QStringLiteral("LookupValor1"));
    LookupValor2 = new QComboBox(GroupFiltro);
    LookupValor2->setObjectName(QStringLiteral("LookupValor2"));
    b_executa = new QPushButton(QStringLiteral("&Filtrar"), GroupFiltro);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setToolTip(QStringLiteral("Executa o filtro"));
    CheckBox2 = new QCheckBox(QStringLiteral("Preferência Faturamento"), GroupFiltro);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // Hidden and disabled, yet its state still counts: MostraListas ticks it from a configuration
    // value and then runs its click handler, so the setting takes effect without the user seeing
    // the box.
    CheckBox2->setVisible(false);
    CheckBox2->setEnabled(false);
    RadioButton1 = new QRadioButton(QStringLiteral("Vencidas"), GroupFiltro);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Radio buttons with the same parent exclude each other by default in Qt. With that switched
    // off, checking one leaves the other as it is, and any exclusion has to come from the click
    // handlers.
    RadioButton1->setAutoExclusive(false);
    RadioButton1->setChecked(true);
    RadioButton1->setVisible(false);
    RadioButton2 = new QRadioButton(QStringLiteral("A Vencer"), GroupFiltro);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setAutoExclusive(false);
    RadioButton2->setVisible(false);

    PageControl2 = new QTabWidget(TabAvulso);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TabDisponiveis = pagina(PageControl2, QStringLiteral("TabDisponiveis"), QStringLiteral("Pedidos Disponíveis"));
    TabReentregas = pagina(PageControl2, QStringLiteral("TabReentregas"), QStringLiteral("Reentregas"));
    TabMontados = pagina(PageControl2, QStringLiteral("TabMontados"), QStringLiteral("Pedidos Montados"));

    auto grade = [](QWidget* pai, const QString& nome, platform::data::Dataset* ds, bool multi) {
        auto* g = new DataGrid(pai);
        g->setObjectName(nome);
        g->setDataset(ds);
        g->setMultiSelect(multi);
        return g;
    };
    // The available and assembled grids are two views of one query. Which orders it holds depends
    // on the page: PageControl2Change swaps the statement before running the filter. The two pages
    // therefore never hold different data at the same time, and a closed query empties both.
    View_Disponiveis = grade(TabDisponiveis, QStringLiteral("View_Disponiveis"), Q_Pedido_Disponivel, true);
    View_PedidosMontados = grade(TabMontados, QStringLiteral("View_PedidosMontados"), Q_Pedido_Disponivel, true);
    // The re-deliveries are taken one row at a time, so this is the one grid without multiple
    // selection; SelecionaTodos1Click passes it over accordingly.
    View_Reentregas = grade(TabReentregas, QStringLiteral("View_Reentregas"), Q_Reentregas, false);
    View_PedidosDisponiveis = grade(TabSetorEntrega, QStringLiteral("View_PedidosDisponiveis"), Q_Pedido_Setor, true);
    View_PedidosDisponiveis->setColumnsFitWidth(true);
    View_Carga = grade(this, QStringLiteral("View_Carga"), Q_Carga, true);
    createGridColumns();

    MemoObservacao = new QPlainTextEdit(TabAvulso);
    MemoObservacao->setObjectName(QStringLiteral("MemoObservacao"));
    MemoObservacao->setReadOnly(true);
    MemoObservacaoNota = new QPlainTextEdit(TabAvulso);
    MemoObservacaoNota->setObjectName(QStringLiteral("MemoObservacaoNota"));
    MemoObservacaoNota->setReadOnly(true);
    LabelTotais = new QLabel(this);
    LabelTotais->setObjectName(QStringLiteral("LabelTotais"));
    LabelRecusados = new QLabel(this);
    LabelRecusados->setObjectName(QStringLiteral("LabelRecusados"));
    LabelRecusados->setStyleSheet(QStringLiteral("color: red"));
    LabelRecusados->setWordWrap(true);

    b_adiciona = new QPushButton(QStringLiteral("&Adiciona"), this);
    b_adiciona->setObjectName(QStringLiteral("b_adiciona"));
    b_remove = new QPushButton(QStringLiteral("&Remove"), this);
    b_remove->setObjectName(QStringLiteral("b_remove"));
    B_Itens = new QPushButton(QStringLiteral("&Itens Pedido"), this);
    B_Itens->setObjectName(QStringLiteral("B_Itens"));
    // Stays off until AtualizaBotoes finds a load with rows. The double-click handlers read this
    // enabled state as their own permission, so it does more than grey the button.
    B_Itens->setEnabled(false);
    b_ordem = new QPushButton(QStringLiteral("&Ordem Carregamento"), this);
    b_ordem->setObjectName(QStringLiteral("b_ordem"));
    // Depends solely on whether the opener supplied the callback. AtualizaBotoes does not touch
    // this button, so the loading order can be opened even when the load may not be changed.
    b_ordem->setEnabled(bool(contexto_.abreOrdemCarregamento));
    b_Feriados = new QToolButton(this);
    b_Feriados->setObjectName(QStringLiteral("b_Feriados"));
    b_Feriados->setText(QStringLiteral("Feriados"));
    b_Feriados->setToolTip(QStringLiteral("Exibir Feriados"));

    // Makes an action that is both a shortcut and an entry of the owner's context menu.
    auto acao = [](QWidget* dono, const QString& nome, const QString& texto, const QKeySequence& atalho) {
        auto* a = new QAction(texto, dono);
        a->setObjectName(nome);
        a->setShortcut(atalho);
        // Insert and Ctrl+T are each given to more than one action. Limiting a shortcut to its
        // owner and the owner's children lets the focus decide which one runs; with window-wide
        // scope Qt would find them ambiguous and trigger none.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        dono->addAction(a);
        dono->setContextMenuPolicy(Qt::ActionsContextMenu);
        return a;
    };
    Adiciona1 =
        acao(PageControl2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    SelecionaTodos1 = acao(PageControl2, QStringLiteral("SelecionaTodos1"), QStringLiteral("Seleciona Todos"),
                           QKeySequence(Qt::CTRL | Qt::Key_T));
    MenuItem1 = acao(View_PedidosDisponiveis, QStringLiteral("MenuItem1"), QStringLiteral("&Adiciona"),
                     QKeySequence(Qt::Key_Insert));
    MenuItem2 = acao(View_PedidosDisponiveis, QStringLiteral("MenuItem2"), QStringLiteral("Seleciona Todos"),
                     QKeySequence(Qt::CTRL | Qt::Key_T));
    Remove1 =
        acao(View_Carga, QStringLiteral("Remove1"), QStringLiteral("&Remove"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    SelecionaTodos2 = acao(View_Carga, QStringLiteral("SelecionaTodos2"), QStringLiteral("Seleciona Todos"),
                           QKeySequence(Qt::CTRL | Qt::Key_T));

    // The clicked and activated signals come from the user and not from setChecked or from filling
    // a box. MostraListas can thus reset the controls quietly, but has to call the click handlers
    // itself where their effect is wanted.
    connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connectGuarded(Criterio1, &QComboBox::activated, this, [this] { Criterio1Click(); });
    connectGuarded(Criterio2, &QComboBox::activated, this, [this] { Criterio2Click(); });
    connectGuarded(LookupValor1, &QComboBox::activated, this, [this] { LookupValor1CloseUp(); });
    connectGuarded(LookupValor2, &QComboBox::activated, this, [this] { LookupValor2CloseUp(); });
    // Leaving a value box takes its value too (the list's first one when none was chosen).
    platform::ui::setOnExit(LookupValor1, [this] { LookupValor1CloseUp(); });
    platform::ui::setOnExit(LookupValor2, [this] { LookupValor2CloseUp(); });
    connectGuarded(b_executa, &QPushButton::clicked, this, [this] { b_executaClick(); });
    connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connectGuarded(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connectGuarded(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    // Connected after the pages were added, because a tab control emits currentChanged for its
    // first page, which would run the filter on a half-built form.
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connectGuarded(PageControl2, &QTabWidget::currentChanged, this, [this] { PageControl2Change(); });
    connectGuarded(b_adiciona, &QPushButton::clicked, this, [this] { b_adicionaClick(); });
    // The button, the menu of the order lists and the menu of the sector grid all end in one
    // handler, so that handler has to find out from the current page where the selection lies.
    connectGuarded(Adiciona1, &QAction::triggered, this, [this] { b_adicionaClick(); });
    connectGuarded(MenuItem1, &QAction::triggered, this, [this] { b_adicionaClick(); });
    connectGuarded(b_remove, &QPushButton::clicked, this, [this] { b_removeClick(); });
    connectGuarded(Remove1, &QAction::triggered, this, [this] { b_removeClick(); });
    connectGuarded(SelecionaTodos1, &QAction::triggered, this, [this] { SelecionaTodos1Click(); });
    connectGuarded(SelecionaTodos2, &QAction::triggered, this, [this] { SelecionaTodos2Click(); });
    connectGuarded(MenuItem2, &QAction::triggered, this, [this] { MenuItem2Click(); });
    connectGuarded(B_Itens, &QPushButton::clicked, this, [this] { B_ItensClick(); });
    connectGuarded(b_ordem, &QPushButton::clicked, this, [this] { b_ordemClick(); });
    connectGuarded(b_Feriados, &QToolButton::clicked, this, [this] { b_FeriadosClick(); });
    connectGuarded(View_Carga, &QAbstractItemView::doubleClicked, this, [this] { View_CargaDblClick(); });
    connectGuarded(View_Disponiveis, &QAbstractItemView::doubleClicked, this, [this] { View_DisponiveisDblClick(); });
    connectGuarded(View_Reentregas, &QAbstractItemView::doubleClicked, this, [this] { View_ReentregasDblClick(); });
    // Moving to another row refreshes the notes. Both lists report here, and MostraObservacoes
    // drops the call of the one that is not on view.
    QObject::connect(Q_Pedido_Disponivel, &platform::data::Dataset::currentChanged, this,
                     [this] { Q_Pedido_DisponivelAfterScroll(); });
    QObject::connect(Q_Reentregas, &platform::data::Dataset::currentChanged, this,
                     [this] { Q_ReentregasAfterScroll(); });
}

// Defines the columns and hooks the colouring in. Field names must match those the statements
// return, and FormShow later moves and retitles some of these columns by the same names.
void TF_Romaneio_Detalhe_Pedido_Romaneio::createGridColumns()
{
    const std::vector<std::pair<const char*, const char*>> disponiveis{{"NUMERO_PEDIDO", "Pedido"},
                                                                       {"DESCRICAO_SETOR_ENTREGA", "Setor Entrega"},
                                                                       {"DATA_CHEGADA", "Chegada"},
                                                                       {"PREFERENCIA_FATURAMENTO", "Pref. Fat."},
                                                                       {"CIDADE", "Cidade"},
                                                                       {"NOME_FANTAZIA", "Fantasia"},
                                                                       {"RAZAO_SOCIAL", "Cliente"},
                                                                       {"VALOR_TOTAL", "Total"},
                                                                       {"TOTAL_VOLUME", "Total Volumes"},
                                                                       {"CODIGO_REPRESENTANTE", "Agente"},
                                                                       {"PESO_BRUTO", "P. Bruto"},
                                                                       {"CGC", "CNPJ"},
                                                                       {"CODIGO_CLIENTE", "Cod. Cliente"},
                                                                       {"BAIRRO", "Bairro"},
                                                                       {"ENDERECO", "Endereço"},
                                                                       {"CODIGO_SETOR_ENTREGA", "Cód. Setor"},
                                                                       {"ORDEM", "Cód. Ordem"},
                                                                       {"SETOR_VENDA", "Setor Venda"},
                                                                       {"REPRESENTANTE", "Gerente/Supervisor"},
                                                                       {"HORARIO_RECEBIMENTO", "Horário Recebimento"}};
    colunas(View_Disponiveis, disponiveis);
    colunas(View_Reentregas, disponiveis);
    // Derived from the available columns, so a column added there shows up here too. Manifest,
    // order number and re-delivery are put in front; the copy then skips NUMERO_PEDIDO, already
    // placed, and BAIRRO, not shown here. From 20 columns that gives 3 + 18 = 21.
    std::vector<std::pair<const char*, const char*>> montados{
        {"ROMANEIO", "Romaneio"}, {"NUMERO_PEDIDO", "Pedido"}, {"DESCRICAO_REENTREGA", "Reentrega"}};
    for (const auto& c : disponiveis)
        if (qstrcmp(c.first, "NUMERO_PEDIDO") != 0 && qstrcmp(c.first, "BAIRRO") != 0)
            montados.push_back(c);
    colunas(View_PedidosMontados, montados);
    // grouped by the other manifest, every group open
    View_PedidosMontados->datasetModel()->setGroupField(QStringLiteral("ROMANEIO"));
    // The load names its sector column SETOR_ENTREGA, while the lists above use
    // DESCRICAO_SETOR_ENTREGA. FormShow allows for this when it moves the receiving hours.
    colunas(View_Carga, {{"ORDEM_CARREGAMENTO", "Ordem"},
                         {"NUMERO_PEDIDO", "Pedido"},
                         {"DESCRICAO_REENTREGA", "Reentrega"},
                         {"SETOR_ENTREGA", "Setor Entrega"},
                         {"DATA_CHEGADA", "Chegada"},
                         {"PREFERENCIA_FATURAMENTO", "Pref. Fat."},
                         {"NOME_FANTAZIA", "Fantasia"},
                         {"RAZAO_SOCIAL", "Cliente"},
                         {"VALOR_TOTAL", "Total"},
                         {"VALOR_TOTAL_FATURAR", "Faturado"},
                         {"CODIGO_REPRESENTANTE", "Agente"},
                         {"PESO_BRUTO", "P. Bruto"},
                         {"CODIGO_SETOR_ENTREGA", "Cód. Setor"},
                         {"ORDEM", "Cód. Ordem"},
                         {"CIDADE", "Cidade"},
                         {"BAIRRO", "Bairro"},
                         {"SETOR_VENDA", "Setor Venda"},
                         {"REPRESENTANTE", "Gerente/Supervisor"},
                         {"HORARIO_RECEBIMENTO", "Horário Recebimento"}});
    colunas(View_PedidosDisponiveis, {{"NOME_SETOR", "Setor Entrega"},
                                      {"ORDEM", "Ordem"},
                                      {"CODIGO_CIDADE", "Cidade"},
                                      {"NOME_CIDADE", "Nome"},
                                      {"TOTAL_ENTREGAS", "Entregas"},
                                      {"QUANTIDADE", "Quantidade"},
                                      {"VALOR_TOTAL", "Valor Total"},
                                      {"PESO", "Peso (Kg)"}});

    // The second argument says whether the early-invoicing blue may be used. The three order lists
    // pass true and the load passes false. The sector grid gets no colouring at all, as its rows
    // are totals and not orders.
    View_Disponiveis->onCustomDraw = [this](const platform::ui::CellInfo& c, platform::ui::CellStyle& s) {
        View_CustomDrawCell(View_Disponiveis, true, c, s);
    };
    View_PedidosMontados->onCustomDraw = [this](const platform::ui::CellInfo& c, platform::ui::CellStyle& s) {
        View_CustomDrawCell(View_PedidosMontados, true, c, s);
    };
    View_Reentregas->onCustomDraw = [this](const platform::ui::CellInfo& c, platform::ui::CellStyle& s) {
        View_CustomDrawCell(View_Reentregas, true, c, s);
    };
    View_Carga->onCustomDraw = [this](const platform::ui::CellInfo& c, platform::ui::CellStyle& s) {
        View_CustomDrawCell(View_Carga, false, c, s);
    };
}

// Arranges what createComponents made. Adding a widget to a layout also hands it over to the
// widget that owns the layout, which is how View_Carga and the load totals, created as children of
// the form, end up inside the load group.
void TF_Romaneio_Detalhe_Pedido_Romaneio::createLayout()
{
    auto* filtro = new QGridLayout(GroupFiltro);
    filtro->addWidget(CheckBox1, 0, 0);
    filtro->addWidget(new QLabel(QStringLiteral("Critério"), GroupFiltro), 0, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Valor"), GroupFiltro), 0, 2);
    filtro->addWidget(Criterio1, 1, 1);
    filtro->addWidget(LookupValor1, 1, 2);
    filtro->addWidget(Criterio2, 2, 1);
    filtro->addWidget(LookupValor2, 2, 2);
    filtro->addWidget(b_executa, 1, 3);
    filtro->addWidget(CheckBox2, 2, 3);
    filtro->addWidget(RadioButton1, 1, 4);
    filtro->addWidget(RadioButton2, 2, 4);

    for (auto [pag, grid] :
         {std::pair{TabDisponiveis, View_Disponiveis}, std::pair{TabReentregas, View_Reentregas},
          std::pair{TabMontados, View_PedidosMontados}, std::pair{TabSetorEntrega, View_PedidosDisponiveis}}) {
        auto* l = new QVBoxLayout(pag);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
    }
    // Four lines of each note; the room left goes to the lists.
    for (QWidget* memo : {static_cast<QWidget*>(MemoObservacao), static_cast<QWidget*>(MemoObservacaoNota)})
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
    auto* memos = new QHBoxLayout;
    memos->addWidget(new QLabel(QStringLiteral("Observação Expedição"), TabAvulso));
    memos->addWidget(MemoObservacao);
    memos->addWidget(new QLabel(QStringLiteral("Observação Faturamento"), TabAvulso));
    memos->addWidget(MemoObservacaoNota);
    auto* avulso = new QVBoxLayout(TabAvulso);
    avulso->addWidget(GroupFiltro);
    // The stretch of 1 gives all spare height on this page to the order lists; filter and notes
    // keep their natural size.
    avulso->addWidget(PageControl2, 1);
    avulso->addLayout(memos);

    PanelBotoes = new QWidget(this);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    auto* botoes = new QHBoxLayout(PanelBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addWidget(b_adiciona);
    botoes->addWidget(b_remove);
    botoes->addWidget(B_Itens);
    botoes->addWidget(b_ordem);
    botoes->addStretch(1);
    // The legend repeats in words the colours chosen in View_CustomDrawCell; a change of colour or
    // meaning there has to be made here as well.
    botoes->addWidget(new QLabel(QStringLiteral("Legenda: <font color=red>Feriado no local de entrega</font> "
                                                "<font color=green>Pref. Fat. maior que data atual</font> "
                                                "<font color=blue>Faturamento Antecipado</font>"),
                                 PanelBotoes));
    botoes->addWidget(b_Feriados);
    // Stretch 3 here against 2 for the load group shares the spare height between the lists and
    // the load; the button row between them takes none.
    FormLayout->addWidget(PageControl1, 3);
    FormLayout->addWidget(PanelBotoes);
    GroupCarga = new QGroupBox(QStringLiteral("Carga"), this);
    GroupCarga->setObjectName(QStringLiteral("GroupCarga"));
    // The load takes its share of the height, not its own wish, so the lists above keep rows to show.
    GroupCarga->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    View_Carga->setMinimumHeight(120);
    auto* carga = new QVBoxLayout(GroupCarga);
    carga->setContentsMargins(2, 2, 2, 2);
    carga->addWidget(View_Carga, 1);
    carga->addWidget(LabelTotais);
    FormLayout->addWidget(GroupCarga, 2);
    FormLayout->addWidget(LabelRecusados);
    resize(1040, 760);
}

// ---- context ----

QVariant TF_Romaneio_Detalhe_Pedido_Romaneio::manifesto() const
{
    // Key of the manifest on the registry's current row. It is read at each call, so it follows
    // the registry when that moves.
    return Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value();
}
QVariant TF_Romaneio_Detalhe_Pedido_Romaneio::romaneioCarga() const
{
    // The manifest whose load is shown. The opener may name another one through the callback;
    // without it the registry's current manifest is used. The load and the routing check go by
    // this value, the re-deliveries by manifesto().
    return contexto_.romaneio ? contexto_.romaneio() : manifesto();
}
QVariant TF_Romaneio_Detalhe_Pedido_Romaneio::empresa() const
{
    // The company of the manifest itself. The sector list and the holiday queries use
    // Registro.EmpresaSelecionada instead, so the two are not interchangeable.
    return Registro.Q_Romaneio->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
}
QVariant TF_Romaneio_Detalhe_Pedido_Romaneio::dataSaida() const
{
    return Registro.Q_Romaneio->fieldByName(QStringLiteral("DATA_SAIDA"))->value();
}

// ---- creation, showing, closing ----

void TF_Romaneio_Detalhe_Pedido_Romaneio::FormCreate()
{
    // The base class is set up before anything of this form. The opening statement chosen here
    // holds for the first showing, until a page change or the first close puts another in its
    // place.
    TF_Single_Form::FormCreate();
    permitiAdicionarPedido = true;
    sql_pedido_disponivel = sqlDisponivelAbertura();
    // The holiday dialog lives as long as this form: made here, reused at each press of the button
    // and freed in FormDestroy before the base class is torn down.
    F_Romaneio_Detalhe_Pedido_Romaneio_Feriado.create(this);
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::FormDestroy()
{
    F_Romaneio_Detalhe_Pedido_Romaneio_Feriado.free();
    TF_Single_Form::FormDestroy();
}

// Fills the lists first, then adjusts columns that depend on the opener's settings. These are read
// at every showing, so a changed setting takes hold the next time the form appears.
void TF_Romaneio_Detalhe_Pedido_Romaneio::FormShow()
{
    TF_Single_Form::FormShow();
    MostraListas();

    // Where receiving hours are compulsory (value 1) their column moves up beside the delivery
    // sector; with any other value, or no callback, it goes after the manager column near the end.
    const QString depois = contexto_.obrigaHorarioRecebimento && contexto_.obrigaHorarioRecebimento() == 1
                               ? QStringLiteral("DESCRICAO_SETOR_ENTREGA")
                               : QStringLiteral("REPRESENTANTE");
    for (DataGrid* g : {View_Disponiveis, View_Reentregas, View_PedidosMontados})
        g->moveColumnAfter(QStringLiteral("HORARIO_RECEBIMENTO"), depois);
    // Same choice for the load, with its own name for the sector column. With the setting at 1 the
    // lists use DESCRICAO_SETOR_ENTREGA and the load SETOR_ENTREGA; otherwise REPRESENTANTE serves
    // all four grids.
    View_Carga->moveColumnAfter(QStringLiteral("HORARIO_RECEBIMENTO"),
                                depois == QLatin1String("REPRESENTANTE") ? depois : QStringLiteral("SETOR_ENTREGA"));

    // One column serves two uses. At 1 it is titled as loading order and widened to 100 for the
    // longer caption; otherwise, a missing callback included, it is the boarding order at 70.
    const bool carregamento = contexto_.ordemCarregamentoRomaneio && contexto_.ordemCarregamentoRomaneio() == 1;
    View_Carga->setColumnCaption(QStringLiteral("ORDEM_CARREGAMENTO"), carregamento
                                                                           ? QStringLiteral("Ordem Carregamento")
                                                                           : QStringLiteral("Ordem Embarque"));
    View_Carga->setColumnWidthOf(QStringLiteral("ORDEM_CARREGAMENTO"), carregamento ? 100 : 70);
}

// Brings the form back to its starting state for each showing. The criteria have to be filled
// before the filter runs, and the load has to be reopened before its totals are shown.
void TF_Romaneio_Detalhe_Pedido_Romaneio::MostraListas()
{
    {
        // The blockers keep the move to the first pages silent. Otherwise PageControl2Change would
        // replace the opening statement with the page one and run the filter before the criteria
        // are filled. They end with the inner block, so later page changes are heard again.
        const QSignalBlocker b1(PageControl1), b2(PageControl2);
        PageControl1->setCurrentWidget(TabAvulso);
        PageControl2->setCurrentWidget(TabDisponiveis);
    }
    // A company without a parameter row gives an empty value rather than an error, and
    // textosCriterios then receives that.
    filtroDigitacao = [&] {
        const auto q = frame::openQuery(QString::fromUtf8(kFiltroDigitacao), {{"CODIGO_EMPRESA", EmpresaAtual()}});
        return q->isEmpty() ? QString() : q->field(0)->asString();
    }();
    const QStringList textos = sql::textosCriterios(filtroDigitacao);
    // Both boxes offer the same texts. They are cleared first because this runs at each showing
    // and the entries would otherwise pile up.
    for (QComboBox* c : {Criterio1, Criterio2}) {
        c->clear();
        c->addItems(textos);
    }
    // Ticking by code does not emit clicked, so the handler is called by hand to bring the
    // dependent controls into line.
    CheckBox1->setChecked(true);
    CheckBox1Click();
    // Only the value 1 ticks the box; a missing or non-numeric setting converts to 0 and leaves it
    // clear. It is set before the filter runs below, so the first list can already take it into
    // account.
    CheckBox2->setChecked(ValorConfigTorva(QStringLiteral("filtro_preferencia_fat_carga")).toDouble() == 1);
    CheckBox2Click();
    b_executaClick();
    // Closing before opening makes the query run again, and the before-open hook then binds the
    // manifest now in force, which may differ from that of the last showing.
    Q_Carga->close();
    Q_Carga->open();
    PageControl2->setCurrentWidget(TabDisponiveis);
    // Refusals noted in an earlier showing must not appear against this load, so the list and its
    // red label are both emptied.
    recusados.clear();
    LabelRecusados->clear();
    mostraTotais();
}

// The ordering is kept apart from sqlMontados(), so that text can still be added between the
// statement and its final clause. The catalogue joins the two directly.
QString TF_Romaneio_Detalhe_Pedido_Romaneio::ordemMontados() const { return QString::fromUtf8(sql::kOrdemMontados); }

void TF_Romaneio_Detalhe_Pedido_Romaneio::onClose()
{
    // every later showing lists the available orders by the page form
    sql_pedido_disponivel = sqlDisponivelPagina();
    TF_Single_Form::onClose();
}

// ---- lists ----

void TF_Romaneio_Detalhe_Pedido_Romaneio::abreLista(Query* q)
{
    // Rereads a list from the database; rows taken off on the screen come back if the database
    // still returns them.
    q->close();
    q->open();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::Q_CargaBeforeOpen()
{
    // Runs at every opening of the load, so callers need not set parameters. The manifest comes
    // from romaneioCarga(), which the opener may override, while exit date and company come from
    // the registry's current row.
    Q_Carga->paramByName(QStringLiteral("data_saida")).setValue(dataSaida());
    Q_Carga->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneioCarga());
    Q_Carga->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    // Without a callback 0 is sent, the same as a manifest that does not use the loading order.
    Q_Carga->paramByName(QStringLiteral("ordem_carregamento_romaneio"))
        .setAsFloat(contexto_.ordemCarregamentoRomaneio ? contexto_.ordemCarregamentoRomaneio() : 0);
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::Q_ReentregasBeforeOpen()
{
    // Same binding as for the load, except that the manifest is always the registry's own and
    // there is no loading-order parameter.
    Q_Reentregas->paramByName(QStringLiteral("data_saida")).setValue(dataSaida());
    Q_Reentregas->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(manifesto());
    Q_Reentregas->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
}

// The memos follow the focused row of the list they sit under (the re-deliveries on their page, else the
// upper list).
void TF_Romaneio_Detalhe_Pedido_Romaneio::MostraObservacoes(platform::data::Dataset* ds)
{
    // The two sides must agree: re-deliveries with their page on top, or the upper list with one
    // of the other two pages. If the re-deliveries scroll while the available orders are shown,
    // the test is true against false and the call is dropped. Without it a hidden list would
    // overwrite the notes of the visible one.
    if ((ds == Q_Reentregas) != (PageControl2->currentWidget() == TabReentregas))
        return;
    // A closed or empty list clears both notes, so the text of the last order does not linger.
    const bool tem = ds->isActive() && !ds->isEmpty();
    MemoObservacao->setPlainText(tem ? ds->fieldByName(QStringLiteral("OBSERVACAO"))->asString() : QString());
    MemoObservacaoNota->setPlainText(tem ? ds->fieldByName(QStringLiteral("OBSERVACAO_NOTA"))->asString() : QString());
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::Q_Pedido_DisponivelAfterScroll() { MostraObservacoes(Q_Pedido_Disponivel); }

void TF_Romaneio_Detalhe_Pedido_Romaneio::Q_ReentregasAfterScroll() { MostraObservacoes(Q_Reentregas); }

// What the lists' colours read of each row, resolved when the list opens.
void TF_Romaneio_Detalhe_Pedido_Romaneio::ResolveCamposCor(platform::data::Dataset* ds)
{
    // Looking fields up by name for each painted cell would be slow, so they are kept per dataset.
    // A field the list lacks is stored as null, and the colouring then reads it as no value.
    // Stored anew at each opening, since a changed statement may bring other fields. The two grids
    // on Q_Pedido_Disponivel share one entry.
    camposCor_[ds] = {ds->findField(QStringLiteral("FERIADO_CIDADE")),
                      ds->findField(QStringLiteral("PREFERENCIA_FATURAMENTO")),
                      ds->findField(QStringLiteral("FATURAMENTO_ANTECIPADO"))};
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::Q_Pedido_DisponivelAfterOpen()
{
    ResolveCamposCor(Q_Pedido_Disponivel);
    Q_Pedido_Disponivel->fieldByName(QStringLiteral("PESO_BRUTO"))->setDisplayFormat(QStringLiteral(",0.00"));
    Q_Pedido_Disponivel->fieldByName(QStringLiteral("VALOR_TOTAL"))->setDisplayFormat(QStringLiteral(",0.00"));
    Q_Pedido_Disponivel->fieldByName(QStringLiteral("TOTAL_VOLUME"))->setDisplayFormat(QStringLiteral(",0.000"));
    // Every after-open handler ends here, because the buttons depend on whether the lists have
    // rows.
    AtualizaBotoes();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::Q_ReentregasAfterOpen()
{
    ResolveCamposCor(Q_Reentregas);
    Q_Reentregas->fieldByName(QStringLiteral("PESO_BRUTO"))->setDisplayFormat(QStringLiteral(",0.00"));
    Q_Reentregas->fieldByName(QStringLiteral("VALOR_TOTAL"))->setDisplayFormat(QStringLiteral(",0.00"));
    Q_Reentregas->fieldByName(QStringLiteral("TOTAL_VOLUME"))->setDisplayFormat(QStringLiteral(",0.000"));
    AtualizaBotoes();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::Q_CargaAfterOpen()
{
    // The colour fields are resolved here also, although the load never uses the blue one.
    ResolveCamposCor(Q_Carga);
    for (const char* f : {"PESO_BRUTO", "VALOR_TOTAL", "VALOR_TOTAL_FATURAR"})
        Q_Carga->fieldByName(QString::fromUtf8(f))->setDisplayFormat(QStringLiteral(",0.00"));
    AtualizaBotoes();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::Q_Pedido_SetorAfterOpen()
{
    for (const char* f : {"TOTAL_ENTREGAS", "QUANTIDADE"})
        Q_Pedido_Setor->fieldByName(QString::fromUtf8(f))->setDisplayFormat(QStringLiteral("###,###,###"));
    for (const char* f : {"PESO", "VALOR_TOTAL"})
        Q_Pedido_Setor->fieldByName(QString::fromUtf8(f))->setDisplayFormat(QStringLiteral(",0.00"));
    AtualizaBotoes();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::PageControl1Change()
{
    // The sector list is read on entering its page and not at showing, so it costs nothing until
    // wanted, and it is read again on each return.
    if (PageControl1->currentWidget() == TabSetorEntrega)
        AbreSetores();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::AbreSetores()
{
    Q_Pedido_Setor->close();
    // Bound here because this query has no before-open hook. The company is the one selected in
    // the registry, not the one on the manifest row.
    Q_Pedido_Setor->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Registro.EmpresaSelecionada);
    Q_Pedido_Setor->open();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::PageControl2Change()
{
    // Chooses the statement before the filter runs, since the available and assembled pages share
    // one query. The re-deliveries page has its own query, so there the text stays as the previous
    // page left it, and the filter still runs.
    if (PageControl2->currentWidget() == TabDisponiveis)
        sql_pedido_disponivel = sqlDisponivelPagina();
    else if (PageControl2->currentWidget() == TabMontados)
        sql_pedido_disponivel = sqlMontados();
    b_executaClick();
}

// ---- buttons and the routing check ----

void TF_Romaneio_Detalhe_Pedido_Romaneio::AtualizaBotoes()
{
    // Called after each opening of a list. The title goes first, so it is right even when the
    // method leaves early for lack of permission.
    AtualizaTitulo();
    // Without the right to change the load, adding, removing and the items button are all switched
    // off whatever the lists contain.
    if (!PermiteAlterarCarga()) {
        for (QPushButton* b : {b_adiciona, b_remove, B_Itens})
            b->setEnabled(false);
        Adiciona1->setEnabled(false);
        Remove1->setEnabled(false);
        return;
    }
    // Adding depends on the list of the outer page: sectors on theirs, else the upper list.
    // Removing and the items depend on the load alone. With rows above and an empty load,
    // b_adiciona is on and the other two are off.
    const Query* lista = PageControl1->currentWidget() == TabSetorEntrega ? Q_Pedido_Setor : Q_Pedido_Disponivel;
    b_adiciona->setEnabled(lista->isActive() && !lista->isEmpty() && permitiAdicionarPedido);
    Adiciona1->setEnabled(b_adiciona->isEnabled());
    const bool carga = Q_Carga->isActive() && !Q_Carga->isEmpty();
    b_remove->setEnabled(carga);
    Remove1->setEnabled(carga);
    B_Itens->setEnabled(carga);
}

// The manifest's routing state, read again when the manifest changes.
void TF_Romaneio_Detalhe_Pedido_Romaneio::LeRoteirizacao()
{
    // The result is kept in members and the query is left open as the sign that they are valid.
    // The database is asked again when the number differs or the query was closed; otherwise the
    // many calls from the title and the buttons cost nothing. A null number converts to 0.
    const double romaneio = romaneioCarga().toDouble();
    if (!Q_VerificaRoteirizacao->isActive() || romaneioRoteirizacao_ != romaneio) {
        Q_VerificaRoteirizacao->close();
        Q_VerificaRoteirizacao->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
        Q_VerificaRoteirizacao->open();
        romaneioRoteirizacao_ = romaneio;
        possuiRoteirizacao_ =
            Q_VerificaRoteirizacao->fieldByName(QStringLiteral("POSSUI_ROTEIRIZACAO"))->asInteger() == 1;
        const qint64 layout =
            Q_VerificaRoteirizacao->fieldByName(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))->asInteger();
        const char* const descricoes[] = {"Integrado peLo Roteirizador", "Integrado pelo Roteirizador Visilog",
                                          "Integrado pelo Pathfind"};
        const char* const roteirizadores[] = {"Roteirizador", "Roteirizador Visilog", "Pathfind"};
        // Layouts 1 to 3 are known and index the arrays from 0, so layout 2 takes entry 1.
        // Anything else, 0 or 4 for example, would fall outside the arrays and gives empty texts
        // instead.
        const bool conhecido = layout >= 1 && layout <= 3;
        // The short name is kept for any known layout and goes into the refusal message. The
        // longer description is set only when the manifest was in fact routed, since it goes into
        // the window title.
        roteirizador_ = conhecido ? QString::fromUtf8(roteirizadores[layout - 1]) : QString();
        descricaoRoteirizacao_ =
            possuiRoteirizacao_ && conhecido ? QString::fromUtf8(descricoes[layout - 1]) : QString();
    }
}

// Whether the user may change the load: always, unless the manifest was routed and the user lacks the right.
bool TF_Romaneio_Detalhe_Pedido_Romaneio::PermiteAlterarCarga()
{
    // Has to come first: possuiRoteirizacao_ may still belong to the manifest shown before.
    LeRoteirizacao();
    if (!possuiRoteirizacao_)
        return true;
    // Unlike the routing state, the user's right is asked for at each call, so a change in it
    // works at once. Anything but 1, a null included, means no.
    return Data_Base().selectValue(QString::fromUtf8(sql::kPermiteAlterarRomIntegrado)).toDouble() == 1;
}

// "Montagem do Romaneio N", with the routing that integrated it.
void TF_Romaneio_Detalhe_Pedido_Romaneio::AtualizaTitulo()
{
    // Refreshes the description used below, which is empty for a manifest that was not routed; the
    // title then ends with the number.
    LeRoteirizacao();
    // The number comes from the detail's current order, so it is empty while the load is.
    const QVariant numero = contexto_.numeroRomaneio ? contexto_.numeroRomaneio() : QVariant();
    QString titulo = QStringLiteral("Montagem do Romaneio ") + numero.toString();
    if (!descricaoRoteirizacao_.trimmed().isEmpty())
        titulo += QStringLiteral("- ") + descricaoRoteirizacao_;
    setWindowTitle(titulo);
}

// Guard for actions that change the load. It returns quietly when the change is allowed and
// otherwise refuses with a warning that names the routing program. It asks again instead of
// relying on the buttons, whose state dates from the last opening of a list.
void TF_Romaneio_Detalhe_Pedido_Romaneio::ValidaAlteracaoCarga()
{
    // Also loads the routing state, so roteirizador_ belongs to the current manifest when the
    // message is built.
    AtualizaTitulo();
    if (PermiteAlterarCarga())
        return;
    platform::ui::refuse(QStringLiteral("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi "
                                        "integrado no ")
                             + roteirizador_ + QStringLiteral("! Verifique!"),
                         MsgKind::Warning);
}

// ---- colours ----

void TF_Romaneio_Detalhe_Pedido_Romaneio::View_CustomDrawCell(DataGrid* grid, bool azul,
                                                              const platform::ui::CellInfo& cell,
                                                              platform::ui::CellStyle& style)
{
    if (cell.selected)
        return; // the grid's own white on navy
    // The grid tells which dataset is painted, and the fields resolved at its opening are taken
    // from there. Values are read by row number, so painting neither depends on the focused row
    // nor moves it.
    platform::data::Dataset* ds = grid->dataset();
    const CamposCor campos = camposCor_.value(ds);
    const auto valor = [&](const platform::data::Field* f) {
        return f ? ds->valueAt(cell.row, f->index()) : QVariant();
    };
    // The tests run by rank and the first hit wins: holiday, later preference date, early
    // invoicing, plain. An order with a holiday at its destination stays red even if its preferred
    // date lies ahead.
    if (valor(campos.feriado).toDouble() > 0) {
        style.text = Qt::red;
        return;
    }
    const QVariant pref = valor(campos.preferencia);
    // Only whole days are compared. A missing preference counts as today, which is not later than
    // today, so the row goes on to blue or black. A preference for tomorrow is green; one for
    // later today is not.
    const QDate data = pref.isNull() ? QDate::currentDate() : pref.toDateTime().date();
    if (data > QDate::currentDate())
        style.text = QColor(0, 128, 0);
    else if (azul && valor(campos.antecipado).toDouble() == 1)
        style.text = Qt::blue;
    else
        style.text = Qt::black;
}

// ---- selecting all ----

void TF_Romaneio_Detalhe_Pedido_Romaneio::SelecionaTodos1Click()
{
    // Selects on the page in view only. Nothing happens on the re-deliveries page, whose grid
    // takes a single row.
    if (PageControl2->currentWidget() == TabDisponiveis)
        View_Disponiveis->selectAll();
    else if (PageControl2->currentWidget() == TabMontados)
        View_PedidosMontados->selectAll();
}
void TF_Romaneio_Detalhe_Pedido_Romaneio::SelecionaTodos2Click() { View_Carga->selectAll(); }
void TF_Romaneio_Detalhe_Pedido_Romaneio::MenuItem2Click() { View_PedidosDisponiveis->selectAll(); }

// ---- the items and holidays dialogs ----

void TF_Romaneio_Detalhe_Pedido_Romaneio::abreItens(const QVariant& pedido)
{
    // The dialog is made for this one use. The local variable holds its release until the method
    // returns, so it must stay in scope while showModal runs; the order is loaded before the
    // dialog appears.
    F_Romaneio_Detalhe_Itens_Pedido.create();
    auto libera = F_Romaneio_Detalhe_Itens_Pedido.releaseAfterUse();
    F_Romaneio_Detalhe_Itens_Pedido->abre(pedido);
    F_Romaneio_Detalhe_Itens_Pedido->showModal();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::B_ItensClick()
{
    // Tests the load again before reading the field, because there is no current row to read in a
    // closed or empty one.
    if (Q_Carga->isActive() && !Q_Carga->isEmpty())
        abreItens(Q_Carga->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::b_ordemClick()
{
    if (contexto_.abreOrdemCarregamento)
        contexto_.abreOrdemCarregamento();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::View_CargaDblClick()
{
    // The enabled button stands for two conditions at once, a load with rows and the right to
    // change it, so no separate test is made here.
    if (B_Itens->isEnabled())
        abreItens(Q_Carga->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
}
void TF_Romaneio_Detalhe_Pedido_Romaneio::View_DisponiveisDblClick()
{
    // The button's state speaks for the load, not for this list, hence the extra test that this
    // list has a row to read.
    if (B_Itens->isEnabled() && !Q_Pedido_Disponivel->isEmpty())
        abreItens(Q_Pedido_Disponivel->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
}
void TF_Romaneio_Detalhe_Pedido_Romaneio::View_ReentregasDblClick()
{
    // Same pair of tests as for the available orders, on the re-deliveries' own query.
    if (B_Itens->isEnabled() && !Q_Reentregas->isEmpty())
        abreItens(Q_Reentregas->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::b_FeriadosClick()
{
    // The list in use: the re-deliveries on their page, else the upper list as last executed.
    MontaFeriados(PageControl2->currentWidget() == TabReentregas ? Q_Reentregas : Q_Pedido_Disponivel);
    // The size is set at each press, so a resize by the user does not carry over. Both holiday
    // queries have been opened by then, and the dialog only has to show them.
    F_Romaneio_Detalhe_Pedido_Romaneio_Feriado->resize(484, 401);
    F_Romaneio_Detalhe_Pedido_Romaneio_Feriado->mostra(Q_Feriado, Q_Feriado_Carga);
}

// Lists the holidays for the orders on view and for those in the load. The text of each list's
// query is embedded in a holiday statement, so it covers the same orders, the current filter
// included, without the rows being passed on one by one.
void TF_Romaneio_Detalhe_Pedido_Romaneio::MontaFeriados(const Query* lista)
{
    const QDateTime saida = Registro.Q_Romaneio->fieldByName(QStringLiteral("DATA_SAIDA"))->asDateTime();
    // Each holiday query is paired with the query whose text it wraps: the list the caller picked,
    // and the load.
    const std::pair<Query*, const Query*> listas[] = {{Q_Feriado, lista}, {Q_Feriado_Carga, Q_Carga}};
    for (const auto& [feriado, embutida] : listas) {
        feriado->close();
        feriado->setSqlText(MontagemCarga_SqlFeriados(embutida->sqlText()));
        // The embedded text brings its parameters along, so their values are copied from the
        // source query. This must follow setSqlText, which determines the parameters there are.
        // The cast is needed only to reach params(); the source is not altered.
        feriado->params().assignValues(const_cast<Query*>(embutida)->params());
        // Set after the copy so that these two win: exit date from the manifest's current row and
        // company as selected in the registry, whatever the list was last opened with.
        feriado->paramByName(QStringLiteral("data_saida")).setAsDateTime(saida);
        feriado->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(Registro.EmpresaSelecionada);
        feriado->open();
    }
}

// Catalogue of the statements this form runs, each under a label telling where it is used. The
// texts come from the same builders and constants as the form's, so the two cannot drift apart.
// The function bears the name of the form class, hence the leading :: in the alias. A new query on
// the form needs an entry here by hand.
platform::data::StatementList manifests::catalogue::TF_Romaneio_Detalhe_Pedido_Romaneio()
{
    using platform::data::Runs;
    using Form = ::TF_Romaneio_Detalhe_Pedido_Romaneio;
    // Ordering clause of the available orders, added to both of their forms because the builders
    // leave it out.
    const QString disponivel = QString::fromUtf8(sql::kOrdemDisponivel);
    return {
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.FormShow (typing filter)", kFiltroDigitacao, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.Q_Pedido_Disponivel (opening)",
         Form::sqlDisponivelAbertura() + disponivel, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.Q_Pedido_Disponivel (page)", Form::sqlDisponivelPagina() + disponivel,
         Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.Q_Pedido_Disponivel (assembled)",
         Form::sqlMontados() + QString::fromUtf8(sql::kOrdemMontados), Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.Q_Reentregas", reentregas(), Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.Q_Carga", carga(), Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.Q_Pedido_Setor",
         sql::kPedidoSetor,
         Runs::EveryOpening,
         {{"/*PRODUCAO*/", sql::kEntregaProducao}}},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.Q_VerificaRoteirizacao", sql::kVerificaRoteirizacao, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.b_FeriadosClick (holidays of the available orders)",
         MontagemCarga_SqlFeriados(Form::sqlDisponivelAbertura() + disponivel)},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.b_FeriadosClick (holidays of the load)",
         MontagemCarga_SqlFeriados(carga())},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.Q_Clausula_in", sql::kClausulaIn},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.PermiteAlterarCarga", sql::kPermiteAlterarRomIntegrado,
         Runs::EveryOpening},
    };
}
