// The day planning's components, its four lists and the filters that re-read them.
#include "manifests/RomaneioPlanejamento.h"

#include "base/PesquisaGlobais.h"
#include "base/PesquisaTypes.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TNumEdit.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "manifests/RomaneioPlanejamentoSql.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

using platform::lit;
using platform::data::Dataset;
using platform::data::Query;
using platform::ui::DataGrid;
using platform::ui::GridColumn;

namespace sql = manifests::planejamento::sql;

namespace {

// Shown in lblJanela whenever the window number is 0, that is, when no delivery window is chosen.
const QString kTodas = QStringLiteral("<Todas>");

// The parent owns the button, so nothing here deletes it. The name goes through fromLatin1 and has
// to stay plain Latin-1 text.
QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

// Prepares a list without opening it; parameters are set by the Abre functions first. With cached
// updates a post stays in the query until applyUpdates sends it, as Q_RomaneioPlanejadoAfterPost
// does for the notes.
Query* lista(QWidget* dono, const char* nome, const char* texto)
{
    auto* q = new Query(&Data_Base(), dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->setSqlText(lit(texto));
    q->setCachedUpdates(true);
    return q;
}

// The grid as a whole is made editable so that single columns can take input: the tick column and
// OBSERVACOES clear their own readOnly, while coluna leaves a column at its default.
DataGrid* grade(QWidget* pai, const char* nome, Query* q)
{
    auto* g = new DataGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setDataset(q);
    g->setReadOnly(false);
    return g;
}

// Adds the tick column over SELECIONADO, the same field MarcaRegistros sets to 1 or 0. A grid
// given this column needs a query that returns that field.
void selecao(DataGrid* g)
{
    GridColumn c(QStringLiteral("SELECIONADO"));
    c.caption = QStringLiteral(" "); // no title
    c.tick = true;
    c.readOnly = false;
    g->addColumn(c);
    g->setColumnWidthOf(QStringLiteral("SELECIONADO"), 24);
}

// Adds a column that shows a field under a title. Columns meant to stay hidden are added with an
// empty title and then switched off by the caller.
void coluna(DataGrid* g, const char* campo, const char* titulo)
{
    GridColumn c(lit(campo));
    c.caption = lit(titulo);
    g->addColumn(c);
}

// Looks the fields up by name, so it is called from the afterOpen handlers, when the dataset has
// its fields. A field dropped from a statement has to be dropped from its format list too.
void formata(Dataset& ds, std::initializer_list<std::pair<const char*, const char*>> formatos)
{
    for (const auto& f : formatos)
        ds.fieldByName(lit(f.first))->setDisplayFormat(lit(f.second));
}

// Tests isActive first, so a list that was not opened yet counts as having no rows and isEmpty is
// not asked of a closed dataset.
bool temLinhas(const Dataset& ds) { return ds.isActive() && !ds.isEmpty(); }

} // namespace

// The order of the four steps matters: columns and layout need the widgets to exist, and the
// handlers come last so that setting up defaults and adding tabs, which makes QTabWidget emit
// currentChanged, does not run them early. No list is opened here; PageControl1Change does that
// when the tab is first entered. The register is kept by reference and must outlive this page.
RomaneioPlanejamento::RomaneioPlanejamento(manifests::RomaneioRegistro& registro, QWidget* parent)
    : QWidget(parent), registro_(registro)
{
    setObjectName(QStringLiteral("TabSheetPlanejamento"));
    createComponents();
    createGridColumns();
    createLayout();
    connectHandlers();
}

// Creates widgets and queries with their starting state. Each grid receives its query at creation,
// so the four lists are built before the grids, and the two tab pages before the grids and buttons
// that have them as parent.
void RomaneioPlanejamento::createComponents()
{
    auto* filtro = this;
    edtplanDataBase = new platform::ui::DateEdit(filtro);
    edtplanDataBase->setObjectName(QStringLiteral("edtplanDataBase"));
    ckbplanDataEntrega = new QCheckBox(QStringLiteral("   Data Entrega"), filtro);
    ckbplanDataEntrega->setObjectName(QStringLiteral("ckbplanDataEntrega"));
    edtplanDataEntregaInicial = new platform::ui::DateEdit(filtro);
    edtplanDataEntregaInicial->setObjectName(QStringLiteral("edtplanDataEntregaInicial"));
    edtplanDataEntregaFinal = new platform::ui::DateEdit(filtro);
    edtplanDataEntregaFinal->setObjectName(QStringLiteral("edtplanDataEntregaFinal"));
    // Starts disabled to match the unticked ckbplanDataEntrega; ckbplanDataEntregaClick switches
    // both date fields from then on.
    edtplanDataEntregaInicial->setEnabled(false);
    edtplanDataEntregaFinal->setEnabled(false);
    rgdplanFiltroSetorEntrega = new platform::ui::RadioGroup(QStringLiteral("Setor Entrega"), filtro);
    rgdplanFiltroSetorEntrega->setObjectName(QStringLiteral("rgdplanFiltroSetorEntrega"));
    rgdplanFiltroSetorEntrega->setItems({QStringLiteral("Com Pedidos"), QStringLiteral("Todos")});
    rgdplanFiltroSetorEntrega->setItemIndex(0);
    rgdFiltroIdentificarClientes = new platform::ui::RadioGroup(QStringLiteral("Identificar clientes por"), filtro);
    rgdFiltroIdentificarClientes->setObjectName(QStringLiteral("rgdFiltroIdentificarClientes"));
    // rgdFiltroIdentificarClientesClick tests for index 1, so "Razão Social" has to stay the
    // second item.
    rgdFiltroIdentificarClientes->setItems({QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social")});
    rgdFiltroIdentificarClientes->setItemIndex(0);
    cbJanela = new QCheckBox(QStringLiteral(" Janela Entrega"), filtro);
    cbJanela->setObjectName(QStringLiteral("cbJanela"));
    edtJanela = new TNumEdit(filtro);
    edtJanela->setObjectName(QStringLiteral("edtJanela"));
    // Whole numbers up to the largest int, because janela() hands the value on as an int
    // parameter.
    edtJanela->setDecimals(0);
    edtJanela->setShowSeparator(false);
    edtJanela->setLargest(std::numeric_limits<int>::max());
    btnJanela = botao(filtro, "btnJanela", QStringLiteral("..."));
    lblJanela = new QLabel(kTodas, filtro);
    lblJanela->setObjectName(QStringLiteral("lblJanela"));

    Q_SetorEntrega = lista(this, "Q_SetorEntrega", sql::kSetorEntrega);
    // The three lists with a tick column share Upd_Selecao. The manifest list has an update object
    // of its own, since its edits are notes that are written to the database.
    Q_SetorEntrega->setUpdateObject(&Upd_Selecao);
    Q_PedidoDisponivel = lista(this, "Q_PedidoDisponivel", sql::kPedidoDisponivel);
    Q_PedidoDisponivel->setUpdateObject(&Upd_Selecao);
    Q_RomaneioPlanejado = lista(this, "Q_RomaneioPlanejado", sql::kRomaneioPlanejado);
    // The modify statement is handed over as a list of lines, so the single text from the SQL
    // header is split at its line breaks.
    Upd_RomaneioPlanejado.setModifySql(lit(sql::kObservacoes).split(u'\n'));
    Q_RomaneioPlanejado->setUpdateObject(&Upd_RomaneioPlanejado);
    Q_PedidoRomaneioPlanejado = lista(this, "Q_PedidoRomaneioPlanejado", sql::kPedidoRomaneioPlanejado);
    Q_PedidoRomaneioPlanejado->setUpdateObject(&Upd_Selecao);

    cxGridPlanSetorEntrega = grade(this, "cxGridPlanSetorEntrega", Q_SetorEntrega);
    GroupBoxPedidos = new QGroupBox(QStringLiteral("Pedidos"), this);
    GroupBoxPedidos->setObjectName(QStringLiteral("GroupBoxPedidos"));
    cxGridPlanPedidos = grade(GroupBoxPedidos, "cxGridPlanPedidos", Q_PedidoDisponivel);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    // The pages have the tab widget as parent but become tabs only with addTab in createLayout;
    // until then indexOf does not find them.
    cxTabSheetRomaneios = new QWidget(cxPageControl1);
    cxTabSheetRomaneios->setObjectName(QStringLiteral("cxTabSheetRomaneios"));
    cxTabSheetPedidos = new QWidget(cxPageControl1);
    cxTabSheetPedidos->setObjectName(QStringLiteral("cxTabSheetPedidos"));
    cxGridPlanRomaneio = grade(cxTabSheetRomaneios, "cxGridPlanRomaneio", Q_RomaneioPlanejado);
    cxGridPlanPedidosRomaneio = grade(cxTabSheetPedidos, "cxGridPlanPedidosRomaneio", Q_PedidoRomaneioPlanejado);
    lblRomaneio = new QLabel(cxTabSheetPedidos);
    lblRomaneio->setObjectName(QStringLiteral("lblRomaneio"));
    lblObservacoes = new QLabel(cxTabSheetPedidos);
    lblObservacoes->setObjectName(QStringLiteral("lblObservacoes"));
    // SpeedButton4 goes back and SpeedButton3 forward, against the order of their numbers. With an
    // arrow type and no text, the hint is the only wording the user gets.
    SpeedButton4 = botao(cxTabSheetPedidos, "SpeedButton4", QString(), QStringLiteral("Romaneio anterior"));
    SpeedButton4->setArrowType(Qt::LeftArrow);
    SpeedButton3 = botao(cxTabSheetPedidos, "SpeedButton3", QString(), QStringLiteral("Próximo romaneio"));
    SpeedButton3->setArrowType(Qt::RightArrow);
    btnAdiantaOrdemPedido = botao(cxTabSheetPedidos, "btnAdiantaOrdemPedido", QString(),
                                  QStringLiteral("Adianta o pedido na ordem de carregamento"));
    btnAdiantaOrdemPedido->setArrowType(Qt::UpArrow);
    btnAtrasaOrdemPedido = botao(cxTabSheetPedidos, "btnAtrasaOrdemPedido", QString(),
                                 QStringLiteral("Atrasa o pedido na ordem de carregamento"));
    btnAtrasaOrdemPedido->setArrowType(Qt::DownArrow);

    btnAdicionarRomaneio = botao(this, "btnAdicionarRomaneio", QStringLiteral("+"));
    btnAdicionarPedidosRomaneio = botao(this, "btnAdicionarPedidosRomaneio", QStringLiteral(">"));
    btnRemoverPedidosRomaneio = botao(this, "btnRemoverPedidosRomaneio", QStringLiteral("<"));
    const QString todos = QStringLiteral("Selecionar Todos");
    const QString nenhum = QStringLiteral("Desmarcar Todos");
    const QString inverte = QStringLiteral("Inverter Seleção");
    b_SelecionarTodosSetores = botao(this, "b_SelecionarTodosSetores", QStringLiteral("T"), todos);
    b_DesmarcarTodosSetores = botao(this, "b_DesmarcarTodosSetores", QStringLiteral("D"), nenhum);
    b_InverterSelecaoSetores = botao(this, "b_InverterSelecaoSetores", QStringLiteral("I"), inverte);
    b_SelecionarTodosPedidosDisponiveis =
        botao(GroupBoxPedidos, "b_SelecionarTodosPedidosDisponiveis", QStringLiteral("T"), todos);
    b_DesmarcarTodosPedidosDisponiveis =
        botao(GroupBoxPedidos, "b_DesmarcarTodosPedidosDisponiveis", QStringLiteral("D"), nenhum);
    b_InverterSelecaoPedidosDisponiveis =
        botao(GroupBoxPedidos, "b_InverterSelecaoPedidosDisponiveis", QStringLiteral("I"), inverte);
    b_SelecionarTodosPedidosRomaneio =
        botao(cxTabSheetPedidos, "b_SelecionarTodosPedidosRomaneio", QStringLiteral("T"), todos);
    b_DeselecionarTodosPedidosRomaneio =
        botao(cxTabSheetPedidos, "b_DeselecionarTodosPedidosRomaneio", QStringLiteral("D"), nenhum);
    b_InverterSelecaoPedidosRomaneio =
        botao(cxTabSheetPedidos, "b_InverterSelecaoPedidosRomaneio", QStringLiteral("I"), inverte);
}

// Adds the columns of the four grids. The field names must match those returned by each grid's
// statement, and the same client may appear under different names between lists: the postal code
// is CEP among the waiting orders and CEP_CLIENTE among a manifest's orders.
void RomaneioPlanejamento::createGridColumns()
{
    DataGrid* g = cxGridPlanSetorEntrega;
    selecao(g);
    coluna(g, "CODIGO_SETOR_ENTREGA", "Setor");
    coluna(g, "DESCRICAO_SETOR", "Descrição");
    coluna(g, "QTDE_PEDIDO", "Pedidos");
    coluna(g, "TOTAL_ENTREGAS", "Entregas");
    coluna(g, "PESO_BRUTO", "Peso Bruto");
    // The sector's key is kept out of sight. AbrePedidosDisponiveis reads it from the query's
    // current row, not from this column, to choose which orders to list.
    coluna(g, "ID_SETOR_ENTREGA", "");
    g->setColumnVisible(QStringLiteral("ID_SETOR_ENTREGA"), false);

    g = cxGridPlanPedidos;
    selecao(g);
    coluna(g, "NUMERO_PEDIDO", "Pedido");
    coluna(g, "DATA_EMISSAO", "Emissão");
    coluna(g, "DATA_ENTREGA", "Entrega");
    coluna(g, "VALOR_TOTAL", "Valor");
    coluna(g, "CODIGO_CLIENTE", "Código");
    coluna(g, "FANTASIA", "Nome Fantasia");
    coluna(g, "RAZAO_SOCIAL_CLIENTE", "Razão Social");
    coluna(g, "LOCAL_ENTREGA", "Local de Entrega");
    coluna(g, "DESCRICAO_MODALIDADE_FRETE", "Frete");
    coluna(g, "CEP", "CEP");
    coluna(g, "CIDADE", "Cidade");
    coluna(g, "BAIRRO", "Bairro");
    coluna(g, "DESCRICAO_COMPOSICAO", "Tipo Comissão");
    coluna(g, "PESO_TOTAL_PEDIDO", "Peso Bruto");
    coluna(g, "DATA_EMBARQUE", "Previsão Embarque");
    coluna(g, "SETOR_ENTREGA", "Setor Entrega");
    coluna(g, "HORARIO_ENTREGA", "Horário de Entrega");
    coluna(g, "DESCRICAO_ESPECIE_COBRANCA", "Espécie de Cobrança");
    coluna(g, "CODIGO_MODALIDADE_FRETE", "");
    g->setColumnVisible(QStringLiteral("CODIGO_MODALIDADE_FRETE"), false);

    g = cxGridPlanRomaneio;
    coluna(g, "SEQUENCIAL_ROMANEIO", "Romaneio");
    coluna(g, "DATA", "Data");
    // Built by hand because coluna has no way to make a column editable. The editing right is
    // settled later: Q_RomaneioPlanejadoAfterOpen locks this column when NO_Update is set.
    GridColumn obs(QStringLiteral("OBSERVACOES"));
    obs.caption = QStringLiteral("Observações");
    obs.readOnly = false;
    g->addColumn(obs);
    coluna(g, "CAPACIDADE_CARGA", "Capacidade (Kg)");
    coluna(g, "PESO_BRUTO", "Peso Bruto");
    coluna(g, "CAPACIDADE_DISPONIVEL", "Disponível");
    coluna(g, "QUANTIDADE_TOTAL", "Pedidos");
    coluna(g, "QUANTIDADE_ENTREGAS", "Entregas");
    // These figures are loaded and formatted like the visible ones but their columns start hidden.
    for (const char* oculto :
         {"PESO_LIQUIDO", "VALOR_TOTAL", "CAPACIDADE_M3", "VOLUME_M3", "CAPACIDADE_DISPONIVEL_M3"}) {
        coluna(g, oculto, "");
        g->setColumnVisible(lit(oculto), false);
    }

    g = cxGridPlanPedidosRomaneio;
    selecao(g);
    coluna(g, "ORDEM_CARREGAMENTO", "Ord.");
    coluna(g, "NUMERO_PEDIDO", "Pedido");
    coluna(g, "DATA_EMISSAO", "Emissão");
    coluna(g, "VALOR_TOTAL", "Valor");
    coluna(g, "CODIGO_CLIENTE", "Código");
    coluna(g, "RAZAO_SOCIAL_CLIENTE", "Razão Social");
    coluna(g, "FANTASIA", "Nome Fantasia");
    coluna(g, "CEP_CLIENTE", "CEP");
    coluna(g, "LOCAL_ENTREGA", "Local de Entrega");
    coluna(g, "CODIGO_MODALIDADE_FRETE", "Frete");
    coluna(g, "CIDADE", "Cidade");
    coluna(g, "BAIRRO", "Bairro");
    coluna(g, "PESO_TOTAL_PEDIDO", "Peso Pedido");
    coluna(g, "HORARIO_ENTREGA", "Horário de Entrega");
    coluna(g, "DESCRICAO_ESPECIE_COBRANCA", "Espécie de Cobrança");
    // Applies the radio group's starting choice. It has to come last, as it shows and hides
    // columns in both order grids, which must already have them.
    rgdFiltroIdentificarClientesClick();
}

// Places the widgets made by createComponents. A layout installed on a widget makes that widget
// the parent of what it holds, so the filters created as children of the page end up as children
// of the left panel.
void RomaneioPlanejamento::createLayout()
{
    // Filters over the sectors and the waiting orders on the left; the moves in the middle; the manifests
    // and their orders on the right.
    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Data Base"), this), 0, 0);
    filtro->addWidget(edtplanDataBase, 0, 1);
    filtro->addWidget(ckbplanDataEntrega, 1, 0);
    auto* entrega = new QHBoxLayout;
    entrega->addWidget(edtplanDataEntregaInicial);
    entrega->addWidget(new QLabel(QStringLiteral("a"), this));
    entrega->addWidget(edtplanDataEntregaFinal);
    filtro->addLayout(entrega, 1, 1);
    filtro->addWidget(cbJanela, 2, 0);
    auto* janela = new QHBoxLayout;
    janela->addWidget(edtJanela);
    janela->addWidget(btnJanela);
    janela->addWidget(lblJanela, 1);
    filtro->addLayout(janela, 2, 1);
    auto* radios = new QHBoxLayout;
    radios->addWidget(rgdplanFiltroSetorEntrega);
    radios->addWidget(rgdFiltroIdentificarClientes);
    filtro->addLayout(radios, 3, 0, 1, 2);
    filtro->setColumnStretch(1, 1);
    edtJanela->setMaximumWidth(60);

    auto* setoresBotoes = new QHBoxLayout;
    for (QToolButton* b :
         {b_SelecionarTodosSetores, b_DesmarcarTodosSetores, b_InverterSelecaoSetores, btnAdicionarRomaneio})
        setoresBotoes->addWidget(b);
    setoresBotoes->addStretch(1);

    auto* pedidos = new QVBoxLayout(GroupBoxPedidos);
    auto* pedidosBotoes = new QHBoxLayout;
    for (QToolButton* b :
         {b_SelecionarTodosPedidosDisponiveis, b_DesmarcarTodosPedidosDisponiveis, b_InverterSelecaoPedidosDisponiveis})
        pedidosBotoes->addWidget(b);
    pedidosBotoes->addStretch(1);
    pedidos->addLayout(pedidosBotoes);
    pedidos->addWidget(cxGridPlanPedidos, 1);

    auto* esquerda = new QWidget(this);
    auto* colunaEsquerda = new QVBoxLayout(esquerda);
    colunaEsquerda->setContentsMargins(0, 0, 0, 0);
    colunaEsquerda->addLayout(filtro);
    colunaEsquerda->addLayout(setoresBotoes);
    // The stretch factors 1 and 2 give the orders twice the share of the sectors: of 900 pixels to
    // divide, about 300 go to the sector grid and 600 to the orders, as far as minimum sizes
    // allow.
    colunaEsquerda->addWidget(cxGridPlanSetorEntrega, 1);
    colunaEsquerda->addWidget(GroupBoxPedidos, 2);

    auto* meio = new QVBoxLayout;
    // Equal stretches above and below keep the two move buttons centred between the panels.
    meio->addStretch(1);
    meio->addWidget(btnAdicionarPedidosRomaneio);
    meio->addWidget(btnRemoverPedidosRomaneio);
    meio->addStretch(1);

    auto* romaneios = new QVBoxLayout(cxTabSheetRomaneios);
    romaneios->setContentsMargins(0, 0, 0, 0);
    romaneios->addWidget(cxGridPlanRomaneio);
    auto* pedidosRomaneio = new QVBoxLayout(cxTabSheetPedidos);
    pedidosRomaneio->setContentsMargins(0, 0, 0, 0);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(SpeedButton4);
    cabecalho->addWidget(new QLabel(QStringLiteral("Romaneio"), cxTabSheetPedidos));
    cabecalho->addWidget(lblRomaneio);
    cabecalho->addWidget(SpeedButton3);
    cabecalho->addSpacing(12);
    cabecalho->addWidget(new QLabel(QStringLiteral("Observações"), cxTabSheetPedidos));
    cabecalho->addWidget(lblObservacoes, 1);
    pedidosRomaneio->addLayout(cabecalho);
    auto* ordem = new QHBoxLayout;
    for (QToolButton* b : {b_SelecionarTodosPedidosRomaneio, b_DeselecionarTodosPedidosRomaneio,
                           b_InverterSelecaoPedidosRomaneio, btnAdiantaOrdemPedido, btnAtrasaOrdemPedido})
        ordem->addWidget(b);
    ordem->addStretch(1);
    pedidosRomaneio->addLayout(ordem);
    pedidosRomaneio->addWidget(cxGridPlanPedidosRomaneio, 1);
    // The first tab added becomes the current one, so the page starts on the manifests. From here
    // on indexOf finds both pages, which Q_RomaneioPlanejadoAfterOpen needs to hide or show the
    // second.
    cxPageControl1->addTab(cxTabSheetRomaneios, QStringLiteral("Romaneios"));
    cxPageControl1->addTab(cxTabSheetPedidos, QStringLiteral("Pedidos"));

    auto* direita = new QWidget(this);
    auto* colunaDireita = new QHBoxLayout(direita);
    colunaDireita->setContentsMargins(0, 0, 0, 0);
    colunaDireita->addLayout(meio);
    colunaDireita->addWidget(cxPageControl1, 1);

    auto* divisao = new QSplitter(Qt::Horizontal, this);
    divisao->addWidget(esquerda);
    divisao->addWidget(direita);
    // Equal factors make the two halves grow alike when the window is resized; the user can still
    // drag the divider.
    divisao->setStretchFactor(0, 1);
    divisao->setStretchFactor(1, 1);
    auto* pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(4, 4, 4, 4);
    pagina->addWidget(divisao);
}

// Joins widgets and queries to the methods that do the work. It runs once, from the constructor; a
// second call would add each handler again and repeat its queries.
void RomaneioPlanejamento::connectHandlers()
{
    using platform::ui::connectGuarded;
    using platform::ui::setOnExit;
    setOnExit(edtplanDataBase, [this] { edtplanDataBaseExit(); });
    // The final date triggers the re-read and no exit is set here for the initial one, so a range
    // typed from left to right is read once, when its second date is left.
    setOnExit(edtplanDataEntregaFinal, [this] { edtplanDataEntregaFinalExit(); });
    setOnExit(edtJanela, [this] { edtJanelaExit(); });
    platform::ui::bindSearchKey(edtJanela, btnJanela);
    // QCheckBox emits clicked for the user's action and not for setChecked. Code that changes a
    // box therefore has to call the handler itself, as DesmarcaJanela does.
    connectGuarded(ckbplanDataEntrega, &QCheckBox::clicked, this, [this] { ckbplanDataEntregaClick(); });
    connectGuarded(cbJanela, &QCheckBox::clicked, this, [this] { cbJanelaClick(); });
    connectGuarded(btnJanela, &QToolButton::clicked, this, [this] { btnJanelaClick(); });
    connectGuarded(rgdplanFiltroSetorEntrega, &platform::ui::RadioGroup::itemClicked, this,
                   [this] { rgdplanFiltroSetorEntregaPropertiesChange(); });
    connectGuarded(rgdFiltroIdentificarClientes, &platform::ui::RadioGroup::itemClicked, this,
                   [this] { rgdFiltroIdentificarClientesClick(); });

    // The before and after pair brackets each opening of the sector list with Selecionando, so
    // that row moves made by the opening itself do not read the orders through afterScroll.
    Q_SetorEntrega->beforeOpen.add([this](Dataset&) { Q_SetorEntregaBeforeOpen(); });
    Q_SetorEntrega->afterOpen.add([this](Dataset&) { Q_SetorEntregaAfterOpen(); });
    Q_SetorEntrega->afterScroll.add([this](Dataset&) { Q_SetorEntregaAfterScroll(); });
    Q_PedidoDisponivel->afterOpen.add([this](Dataset&) { Q_PedidoDisponivelAfterOpen(); });
    Q_RomaneioPlanejado->afterOpen.add([this](Dataset&) { Q_RomaneioPlanejadoAfterOpen(); });
    Q_RomaneioPlanejado->afterPost.add([this](Dataset&) { Q_RomaneioPlanejadoAfterPost(); });
    Q_PedidoRomaneioPlanejado->afterOpen.add([this](Dataset&) { Q_PedidoRomaneioPlanejadoAfterOpen(); });
    connectGuarded(cxGridPlanSetorEntrega, &QAbstractItemView::clicked, this,
                   [this] { cxGridPlanSetorEntregaDBTVCellClick(); });
    connectGuarded(cxGridPlanRomaneio, &QAbstractItemView::doubleClicked, this,
                   [this] { cxGridPlanRomaneioDBTVCellDblClick(); });
    // Fires when the current tab really changes. Selecting the tab that is already current emits
    // nothing, which is why several methods call cxPageControl1Change directly.
    connectGuarded(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });

    connectGuarded(btnAdicionarRomaneio, &QToolButton::clicked, this, [this] { btnAdicionarRomaneioClick(); });
    connectGuarded(btnAdicionarPedidosRomaneio, &QToolButton::clicked, this,
                   [this] { btnAdicionarPedidosRomaneioClick(); });
    connectGuarded(btnRemoverPedidosRomaneio, &QToolButton::clicked, this,
                   [this] { btnRemoverPedidosRomaneioClick(); });
    connectGuarded(btnAdiantaOrdemPedido, &QToolButton::clicked, this, [this] { btnAdiantaOrdemPedidoClick(); });
    connectGuarded(btnAtrasaOrdemPedido, &QToolButton::clicked, this, [this] { btnAtrasaOrdemPedidoClick(); });

    // Ties a button to a list and a mode of MarcaRegistros: 0 ticks all rows, 1 unticks them, 2
    // inverts them. The inner lambda copies the query pointer and mode because it runs long after
    // marca has returned.
    const auto marca = [this](QToolButton* b, Query* q, int modo) {
        connectGuarded(b, &QToolButton::clicked, this, [this, q, modo] { MarcaRegistros(*q, modo); });
    };
    marca(b_SelecionarTodosSetores, Q_SetorEntrega, 0);
    marca(b_DesmarcarTodosSetores, Q_SetorEntrega, 1);
    marca(b_InverterSelecaoSetores, Q_SetorEntrega, 2);
    marca(b_SelecionarTodosPedidosDisponiveis, Q_PedidoDisponivel, 0);
    marca(b_DesmarcarTodosPedidosDisponiveis, Q_PedidoDisponivel, 1);
    marca(b_InverterSelecaoPedidosDisponiveis, Q_PedidoDisponivel, 2);
    marca(b_SelecionarTodosPedidosRomaneio, Q_PedidoRomaneioPlanejado, 0);
    marca(b_DeselecionarTodosPedidosRomaneio, Q_PedidoRomaneioPlanejado, 1);
    marca(b_InverterSelecaoPedidosRomaneio, Q_PedidoRomaneioPlanejado, 2);
}

// ---- entering the tab and the register's re-read ----

void RomaneioPlanejamento::PageControl1Change()
{
    // Set before the lists are opened, since AbreRomaneiosPlanejados sends this date as DATA_BASE.
    // A date already in the field is kept when the user comes back to the tab.
    if (edtplanDataBase->isEmpty())
        edtplanDataBase->setDate(DataHoraServidor().date());
    // The sector list stands for all three: once it is open, entering the tab again keeps the rows
    // and ticks as they were, and Releitura is the way to force a new read. Sectors are opened
    // before the orders, which are chosen by the current sector.
    if (!Q_SetorEntrega->isActive()) {
        AbreSetoresEntrega();
        AbrePedidosDisponiveis();
        AbreRomaneiosPlanejados();
    }
    // If the manifests tab is already current, setCurrentWidget emits no signal; the direct call
    // below brings the buttons up to date in that case as well.
    cxPageControl1->setCurrentWidget(cxTabSheetRomaneios);
    cxPageControl1Change();
}

// Reads the lists again whether or not they were open, so ticks set by the user are lost with the
// old rows. The sectors come before the waiting orders because AbrePedidosDisponiveis takes the
// current sector's ID.
void RomaneioPlanejamento::Releitura()
{
    AbreSetoresEntrega();
    AbreRomaneiosPlanejados();
    AbrePedidosDisponiveis();
}

// Clears the delivery window filter without reading any list; a caller that wants the rows to
// follow has to re-read them afterwards.
void RomaneioPlanejamento::DesmarcaJanela()
{
    cbJanela->setChecked(false);
    cbJanelaClick();
}

// ---- the lists ----

int RomaneioPlanejamento::janela() const { return cbJanela->isChecked() ? edtJanela->intValue() : 0; }

// Sets the filter parameters shared by the sector list and the waiting orders, so both statements
// have to declare all five names. The query should be closed when this is called, as both callers
// see to. Keeping the values in one place makes the sectors' order counts and the orders
// themselves follow the same filter.
void RomaneioPlanejamento::parametrosEntrega(Query& q) const
{
    const bool entrega = ckbplanDataEntrega->isChecked();
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(registro_.EmpresaSelecionada);
    q.paramByName(QStringLiteral("DATA_ENTREGA")).setAsInteger(entrega ? 1 : 0);
    // With the box ticked, an initial date and an empty final one, DATA_ENTREGA is 1, the initial
    // date is sent and the final parameter is cleared. With the box unticked the flag is 0 and
    // both dates are cleared, whatever the fields hold.
    for (auto [nome, edit] : {std::pair{"DATA_ENTREGA_INICIAL", edtplanDataEntregaInicial},
                              std::pair{"DATA_ENTREGA_FINAL", edtplanDataEntregaFinal}}) {
        auto& p = q.paramByName(lit(nome));
        p.setAsDate(entrega && !edit->isEmpty() ? edit->date() : QDate());
        if (!entrega || edit->isEmpty())
            p.clear();
    }
    // The value is 0 when cbJanela is unticked, even if a number is still in edtJanela.
    q.paramByName(QStringLiteral("ID_JANELA_ENTREGA")).setAsInteger(janela());
}

// Runs the query again with the parameters it already has. Filters changed since the last opening
// are not picked up; the Abre functions set them anew.
void RomaneioPlanejamento::reabre(Query& q)
{
    q.close();
    q.open();
}

// Opens the sectors and, through the afterOpen handler, refreshes the buttons. It does not read
// the waiting orders, because Selecionando holds back afterScroll during the opening; a caller
// that needs them calls AbrePedidosDisponiveis next.
void RomaneioPlanejamento::AbreSetoresEntrega()
{
    Q_SetorEntrega->close();
    parametrosEntrega(*Q_SetorEntrega);
    Q_SetorEntrega->paramByName(QStringLiteral("EXIBIR_TODOS")).setAsInteger(rgdplanFiltroSetorEntrega->itemIndex());
    Q_SetorEntrega->open();
}

// Lists the waiting orders of the current sector. Call it after the sector list has been opened,
// or it uses the sector of the earlier read.
void RomaneioPlanejamento::AbrePedidosDisponiveis()
{
    Q_PedidoDisponivel->close();
    parametrosEntrega(*Q_PedidoDisponivel);
    // Without any sector row the ID sent is 0, so no field is read from a closed or empty list.
    const bool comSetor = temLinhas(*Q_SetorEntrega);
    Q_PedidoDisponivel->paramByName(QStringLiteral("ID_SETOR_ENTREGA"))
        .setAsInteger(comSetor ? Q_SetorEntrega->fieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->asInteger() : 0);
    Q_PedidoDisponivel->open();
}

void RomaneioPlanejamento::AbreRomaneiosPlanejados()
{
    // A note still being typed is posted first, which writes it through
    // Q_RomaneioPlanejadoAfterPost. Closing the query straight away would bypass that step.
    if (Q_RomaneioPlanejado->isEditing())
        Q_RomaneioPlanejado->post();
    Q_RomaneioPlanejado->close();
    // This list depends on the base date and the window, not on the delivery dates, so the
    // delivery date handlers leave it alone.
    Q_RomaneioPlanejado->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(registro_.EmpresaSelecionada);
    Q_RomaneioPlanejado->paramByName(QStringLiteral("DATA_BASE")).setAsDate(edtplanDataBase->date());
    Q_RomaneioPlanejado->paramByName(QStringLiteral("ID_JANELA_ENTREGA")).setAsInteger(janela());
    Q_RomaneioPlanejado->open();
}

// Re-reads the orders of the same manifest and returns to the order that was current. The search
// goes by SEQUENCIAL_PEDIDO and not by row number, since an order's position can differ after the
// read.
void RomaneioPlanejamento::AtualizaPedidosRomaneioPlanejado()
{
    const QVariant atual = temLinhas(*Q_PedidoRomaneioPlanejado)
                               ? Q_PedidoRomaneioPlanejado->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value()
                               : QVariant();
    reabre(*Q_PedidoRomaneioPlanejado);
    // An empty or closed list leaves atual invalid, and then there is nothing to look for.
    if (atual.isValid())
        Q_PedidoRomaneioPlanejado->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
}

// Sets SELECIONADO on each row by walking the dataset, then puts the cursor back. The list must
// have that field; a closed or empty one is left untouched.
void RomaneioPlanejamento::MarcaRegistros(Dataset& lista, int modo)
{
    if (!temLinhas(lista))
        return;
    // Walking the sector list moves its cursor, and without this flag Q_SetorEntregaAfterScroll
    // would read the waiting orders once for each row passed.
    Selecionando = true;
    const int atual = lista.currentRow();
    lista.disableControls();
    // The destructor restores the state even if a post throws midway. Its order matters: the
    // cursor goes back while Selecionando is still true, so this last move reads no orders either,
    // and the flag is released at the end.
    struct Restaura {
        bool& selecionando;
        Dataset& lista;
        int atual;
        ~Restaura()
        {
            lista.setCurrentRow(atual);
            lista.enableControls();
            selecionando = false;
        }
    } restaura{Selecionando, lista, atual};
    // Fetched once, since the field gives the value of whichever row is current as the loop
    // advances.
    platform::data::Field* selecionado = lista.fieldByName(QStringLiteral("SELECIONADO"));
    for (lista.first(); !lista.eof(); lista.next()) {
        // With ticks 1, 0, 1, mode 0 gives 1, 1, 1, mode 1 gives 0, 0, 0 and mode 2 gives 0, 1, 0.
        // When inverting, a value other than 1 counts as unticked and becomes 1.
        const int valor = modo == 0 ? 1 : modo == 1 ? 0 : (selecionado->asInteger() == 1 ? 0 : 1);
        lista.edit();
        selecionado->setAsInteger(valor);
        lista.post();
    }
}

// ---- filters ----

void RomaneioPlanejamento::edtplanDataBaseExit()
{
    // Runs each time the field is left, also when the date is unchanged. The orders are read after
    // the sectors for the same reason as in Releitura.
    AbreSetoresEntrega();
    AbreRomaneiosPlanejados();
    AbrePedidosDisponiveis();
}

// Ticking the box starts with a range of one day, the base date in both fields, which the user can
// then widen. Unticking empties and disables both fields. The lists are read only after the fields
// are set, because parametrosEntrega takes its values from them.
void RomaneioPlanejamento::ckbplanDataEntregaClick()
{
    const bool marcado = ckbplanDataEntrega->isChecked();
    for (platform::ui::DateEdit* d : {edtplanDataEntregaInicial, edtplanDataEntregaFinal}) {
        d->setEnabled(marcado);
        if (marcado)
            d->setDate(edtplanDataBase->date());
        else
            d->clear();
    }
    AbreSetoresEntrega();
    AbrePedidosDisponiveis();
}

// Also picks up a change in the initial date, since parametrosEntrega reads both fields. The
// planned manifests are not filtered by delivery date and stay as they are.
void RomaneioPlanejamento::edtplanDataEntregaFinalExit()
{
    AbreSetoresEntrega();
    AbrePedidosDisponiveis();
}

void RomaneioPlanejamento::rgdplanFiltroSetorEntregaPropertiesChange() { AbreSetoresEntrega(); }

// Shows one of the two client name columns in both order grids and hides the other. Both fields
// are in the rows already, so no query runs and ticks are kept. An index other than 1, including
// no selection, shows the trade name.
void RomaneioPlanejamento::rgdFiltroIdentificarClientesClick()
{
    const bool fantasia = rgdFiltroIdentificarClientes->itemIndex() != 1;
    for (DataGrid* g : {cxGridPlanPedidos, cxGridPlanPedidosRomaneio}) {
        g->setColumnVisible(QStringLiteral("FANTASIA"), fantasia);
        g->setColumnVisible(QStringLiteral("RAZAO_SOCIAL_CLIENTE"), !fantasia);
    }
}

// Makes the window controls follow the box. It reads no list: the new window counts from the next
// opening, when janela() is asked again.
void RomaneioPlanejamento::cbJanelaClick()
{
    const bool marcado = cbJanela->isChecked();
    edtJanela->setEnabled(marcado);
    btnJanela->setEnabled(marcado);
    lblJanela->setEnabled(marcado);
    // The field is painted in the button colour while disabled. The colour comes from the page's
    // palette, so ticking the box again brings back the normal background.
    QPalette cor = edtJanela->palette();
    cor.setColor(QPalette::Base, marcado ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    edtJanela->setPalette(cor);
    // Resets the number as well as the label, so ticking the box later starts from "<Todas>" and
    // not from an old window.
    if (!marcado) {
        edtJanela->setValue(0);
        lblJanela->setText(kTodas);
    }
}

void RomaneioPlanejamento::btnJanelaClick()
{
    edtJanela->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(lit(sql::kPesquisaJanela), 2, 1, 1, pgWordSearch, QString());
    // Setting the value from code does not count as leaving the field, so edtJanelaExit is called
    // here to fill in the description.
    if (escolhido.isValid() && !escolhido.isNull()) {
        edtJanela->setValue(escolhido.toDouble());
        edtJanelaExit();
    } else {
        // Closing the search without a choice clears the window chosen before instead of keeping
        // it.
        edtJanela->setValue(0);
        lblJanela->setText(kTodas);
    }
}

// Puts the window's description beside its number. Zero or less means no window and skips the
// lookup.
void RomaneioPlanejamento::edtJanelaExit()
{
    if (edtJanela->Value() <= 0) {
        lblJanela->setText(kTodas);
        return;
    }
    // The extra condition restricts the lookup to active windows; a null ATIVO counts as inactive,
    // so such a window's description is not found.
    lblJanela->setText(BuscaValor(QStringLiteral("TORVA_VEN.JANELA_ENTREGA"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("ID_JANELA_ENTREGA"), QStringLiteral("NVL(ATIVO, 0) = 1"),
                                  edtJanela->Value())
                           .toString());
}

// ---- list events ----

void RomaneioPlanejamento::Q_SetorEntregaBeforeOpen() { Selecionando = true; }

// Releases the flag set in Q_SetorEntregaBeforeOpen, so that the user's own row changes read the
// orders again. The buttons are refreshed because their state depends on whether there are
// sectors.
void RomaneioPlanejamento::Q_SetorEntregaAfterOpen()
{
    Selecionando = false;
    formata(*Q_SetorEntrega, {{"QTDE_PEDIDO", "##,##0"}, {"TOTAL_ENTREGAS", "##,##0"}, {"PESO_BRUTO", "##,##0.0"}});
    cxPageControl1Change();
}

// Moving to another sector with keys or mouse lists its orders. The guard covers the moves made by
// code, while the list is opening or MarcaRegistros walks through it; marking 30 sectors would
// otherwise read the orders some 30 times.
void RomaneioPlanejamento::Q_SetorEntregaAfterScroll()
{
    if (!Selecionando)
        AbrePedidosDisponiveis();
}

// A click on the row that is already current moves no cursor and raises no scroll, so the click
// reads the orders on its own account.
void RomaneioPlanejamento::cxGridPlanSetorEntregaDBTVCellClick() { AbrePedidosDisponiveis(); }

// Runs after each change of sector, since the list is reopened for it. The refresh lets the
// marking buttons and ">" follow whether the new sector has waiting orders.
void RomaneioPlanejamento::Q_PedidoDisponivelAfterOpen()
{
    formata(*Q_PedidoDisponivel, {{"VALOR_TOTAL", "##,##0.00"}, {"PESO_TOTAL_PEDIDO", "##,##0.0"}});
    cxPageControl1Change();
}

void RomaneioPlanejamento::Q_RomaneioPlanejadoAfterOpen()
{
    formata(*Q_RomaneioPlanejado, {{"CAPACIDADE_CARGA", "##,##0.0"},
                                   {"PESO_BRUTO", "##,##0.0"},
                                   {"PESO_LIQUIDO", "##,##0.0"},
                                   {"CAPACIDADE_DISPONIVEL", "##,##0.0"},
                                   {"QUANTIDADE_TOTAL", "##,##0"},
                                   {"QUANTIDADE_ENTREGAS", "##,##0"},
                                   {"CAPACIDADE_M3", "##,##0"},
                                   {"VOLUME_M3", "##,##0"},
                                   {"CAPACIDADE_DISPONIVEL_M3", "##,##0"},
                                   {"VALOR_TOTAL", "##,##0.00"}});
    // The notes are a change of the manifest: not for a user without the register's change right.
    cxGridPlanRomaneio->setColumnReadOnly(QStringLiteral("OBSERVACOES"), NO_Update);
    // Without manifests the orders tab has nothing to show and is hidden. If it is the current
    // one, the page first moves to the manifests, which also runs cxPageControl1Change through the
    // tab signal.
    const bool comRomaneios = temLinhas(*Q_RomaneioPlanejado);
    if (!comRomaneios && cxPageControl1->currentWidget() == cxTabSheetPedidos)
        cxPageControl1->setCurrentWidget(cxTabSheetRomaneios);
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(cxTabSheetPedidos), comRomaneios);
}

// Sends the cached note to the database as soon as the row is posted, using the statement in
// Upd_RomaneioPlanejado. commitUpdates comes second, to drop from the cache what has been applied;
// the reverse order would drop it unsent.
void RomaneioPlanejamento::Q_RomaneioPlanejadoAfterPost()
{
    Q_RomaneioPlanejado->applyUpdates();
    Q_RomaneioPlanejado->commitUpdates();
}

// Marking and reordering make sense only with rows, so these five buttons follow the list.
// btnRemoverPedidosRomaneio is not among them: cxPageControl1Change sets it, as it also depends on
// the tab.
void RomaneioPlanejamento::Q_PedidoRomaneioPlanejadoAfterOpen()
{
    formata(*Q_PedidoRomaneioPlanejado, {{"VALOR_TOTAL", "##,##0.00"}, {"PESO_TOTAL_PEDIDO", "##,##0.0"}});
    const bool comPedidos = temLinhas(*Q_PedidoRomaneioPlanejado);
    for (QToolButton* b : {b_SelecionarTodosPedidosRomaneio, b_DeselecionarTodosPedidosRomaneio,
                           b_InverterSelecaoPedidosRomaneio, btnAdiantaOrdemPedido, btnAtrasaOrdemPedido})
        b->setEnabled(comPedidos);
}

// Copies the current manifest's number and description to the labels above its orders. These are
// plain labels, so this has to be called after each move to another manifest; with none, they are
// blanked.
void RomaneioPlanejamento::mostraCabecalhoRomaneio()
{
    const bool comRomaneio = temLinhas(*Q_RomaneioPlanejado);
    lblRomaneio->setText(
        comRomaneio ? Q_RomaneioPlanejado->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asString() : QString());
    lblObservacoes->setText(comRomaneio ? Q_RomaneioPlanejado->fieldByName(QStringLiteral("DESCRICAO"))->asString()
                                        : QString());
}

// The buttons follow the sub-tab: sectors and waiting orders feed "+" and ">", a manifest's orders "<".
void RomaneioPlanejamento::cxPageControl1Change()
{
    // Called on tab changes and after the sector and waiting order lists open, so it has to work
    // with any of the lists closed; temLinhas takes care of that.
    const bool setores = temLinhas(*Q_SetorEntrega);
    const bool disponiveis = temLinhas(*Q_PedidoDisponivel);
    for (QToolButton* b : {b_SelecionarTodosSetores, b_DesmarcarTodosSetores, b_InverterSelecaoSetores})
        b->setEnabled(setores);
    for (QToolButton* b :
         {b_SelecionarTodosPedidosDisponiveis, b_DesmarcarTodosPedidosDisponiveis, b_InverterSelecaoPedidosDisponiveis})
        b->setEnabled(disponiveis);
    if (cxPageControl1->currentWidget() == cxTabSheetPedidos) {
        // The move buttons keep their state when the manifests have not been opened yet.
        if (!Q_RomaneioPlanejado->isActive())
            return;
        // The orders are read again on each call while this tab is current, also when the call
        // came from another list's opening. The cursor is not restored here, unlike in
        // AtualizaPedidosRomaneioPlanejado.
        Q_PedidoRomaneioPlanejado->close();
        Q_PedidoRomaneioPlanejado->paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setAsInteger(registro_.EmpresaSelecionada);
        Q_PedidoRomaneioPlanejado->paramByName(QStringLiteral("ROMANEIO"))
            .setValue(temLinhas(*Q_RomaneioPlanejado)
                          ? Q_RomaneioPlanejado->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value()
                          : QVariant(0));
        Q_PedidoRomaneioPlanejado->open();
        mostraCabecalhoRomaneio();
        // Evaluated after the opening above, so it reflects the manifest now shown. Orders can be
        // taken out on this tab, but adding is switched off until the user returns to the
        // manifests.
        btnRemoverPedidosRomaneio->setEnabled(temLinhas(*Q_PedidoRomaneioPlanejado));
        btnAdicionarRomaneio->setEnabled(false);
        btnAdicionarPedidosRomaneio->setEnabled(false);
    } else {
        btnAdicionarRomaneio->setEnabled(setores);
        btnAdicionarPedidosRomaneio->setEnabled(disponiveis);
        btnRemoverPedidosRomaneio->setEnabled(false);
    }
}

// Changing the tab is enough: the currentChanged signal runs cxPageControl1Change, which loads the
// orders of the manifest under the cursor.
void RomaneioPlanejamento::cxGridPlanRomaneioDBTVCellDblClick() { cxPageControl1->setCurrentWidget(cxTabSheetPedidos); }

// Steps to the next manifest while staying on the orders tab. As the tab does not change there is
// no signal, so the orders and labels are refreshed by the direct call.
void RomaneioPlanejamento::SpeedButton3Click()
{
    Q_RomaneioPlanejado->next();
    cxPageControl1Change();
}

// The counterpart of SpeedButton3Click, moving the same manifest cursor back by one row.
void RomaneioPlanejamento::SpeedButton4Click()
{
    Q_RomaneioPlanejado->prior();
    cxPageControl1Change();
}

// Lists this page's statements under readable names. The entries use the same constants as the
// queries, so a change in the SQL header reaches both; a statement added to the page needs its own
// entry here.
platform::data::StatementList manifests::catalogue::RomaneioPlanejamento()
{
    using platform::data::Runs;
    return {
        {"RomaneioPlanejamento.Q_SetorEntrega", sql::kSetorEntrega, Runs::OnDemand},
        {"RomaneioPlanejamento.Q_PedidoDisponivel", sql::kPedidoDisponivel, Runs::OnDemand},
        {"RomaneioPlanejamento.Q_RomaneioPlanejado", sql::kRomaneioPlanejado, Runs::OnDemand},
        {"RomaneioPlanejamento.Q_PedidoRomaneioPlanejado", sql::kPedidoRomaneioPlanejado, Runs::OnDemand},
        {"RomaneioPlanejamento.Upd_RomaneioPlanejado (modify)", sql::kObservacoes},
        {"RomaneioPlanejamento.btnJanelaClick (search)", sql::kPesquisaJanela},
        {"RomaneioPlanejamento.CriaRomaneioSetor", sql::kCriaRomaneioSetor},
    };
}
