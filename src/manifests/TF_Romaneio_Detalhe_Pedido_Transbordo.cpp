/*
 * Adapts the load assembly to a sub-manifest and gives it a second way of working. At each
 * showing, FormShow reads the record and picks the order mode, which reuses the inherited lists
 * and grids with other statements, colours and buttons, or the invoice mode, which has its own
 * page with two lists. Those two lists run one statement for two manifests, and TransfereNotas
 * moves ticked invoices between them in either direction, then has both read again. In the order
 * mode the load's parameters must be bound before the lists are shown, because its opening event
 * binds nothing.
 */
#include "manifests/TF_Romaneio_Detalhe_Pedido_Transbordo.h"

#include "base/TF_EntryGrid2.h"
#include "frame/Globals.h"
#include "manifests/MontagemCargaBlocos.h"
#include "manifests/MontagemCargaSql.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Romaneio_Detalhe_Pedido_Transbordo> F_Romaneio_Detalhe_Pedido_Transbordo;

using platform::data::Bookmark;
using platform::data::Query;
using platform::ui::DataGrid;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;
namespace sql = manifests::montagem;

namespace {

// Authorised invoices whose order is on :SEQUENCIAL_ROMANEIO, leaving out a re-delivery's invoices on the
// manifest of its re-delivery. The delivery columns are the order's place, else the customer's.
const char* const kNotas = R"(SELECT /*PRG #4712*/ 0 SELECIONA, N.SEQUENCIAL_PEDIDO, N.NOTA_SAIDA DOCUMENTO, N.ESPECIE,
       TRUNC(N.DATA_EMISSAO) DATA_EMISSAO, N.VALOR_TOTAL, N.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,
       C.ID_SETOR_ENTREGA, SE.DESCRICAO SETOR_ENTREGA, NVL(LE.CEP, C.CEP) CEP_LOCAL_ENTREGA,
       NVL(LE.ENDERECO, C.ENDERECO) || ', ' || NVL(LE.NUMERO, C.NUMERO) ENDERECO_LOCAL_ENTREGA,
       NVL(LE.BAIRRO, C.BAIRRO) BAIRRO_LOCAL_ENTREGA, NVL(LE.CODIGO_CIDADE, C.CODIGO_CIDADE) CIDADE_LOCAL_ENTREGA,
       NVL(LE.UF, C.UF) UF_LOCAL_ENTREGA, P.ID_ESPECIE_COBRANCA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
       C.CODIGO_CIDADE, N.SEQUENCIAL_NOTA_SAIDA
  FROM TORVA_VEN.PEDIDO P
  JOIN TORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN TORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO
  JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN TORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
                                      AND LE.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN TORVA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = C.ID_SETOR_ENTREGA
  LEFT JOIN TORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND N.SITUACAO = 'I'
   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NOT (NVL(P.REENTREGA, 0) = 1
            AND EXISTS (SELECT 1 FROM TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE
                         WHERE CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                           AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = P.SEQUENCIAL_ROMANEIO))
 ORDER BY N.SEQUENCIAL_PEDIDO, N.NOTA_SAIDA)";

QToolButton* botao(QWidget* pai, const QString& nome, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(dica);
    b->setToolTip(dica);
    return b;
}

} // namespace

QString TF_Romaneio_Detalhe_Pedido_Transbordo::sqlCarga()
{
    // The false asks the inherited statement for no loading-order column, and this screen's own
    // order clause is put at the end. The constructor and the statement catalogue both take the
    // text from here, so they stay equal.
    return sqlCargaPedidos(false) + QString::fromUtf8(sql::kOrdemCargaTransbordo);
}

QString TF_Romaneio_Detalhe_Pedido_Transbordo::sqlNotas() { return QString::fromUtf8(kNotas); }

TF_Romaneio_Detalhe_Pedido_Transbordo::TF_Romaneio_Detalhe_Pedido_Transbordo(manifests::RomaneioRegistro& registro,
                                                                             manifests::MontagemCargaContexto contexto,
                                                                             QWidget* owner)
    : TF_Romaneio_Detalhe_Pedido_Romaneio(registro, std::move(contexto), owner)
{
    using platform::ui::connectGuarded;
    // The base constructor has already made the queries, pages and grids, so from here on they are
    // only changed. Virtual calls made while the base was being built did not reach this class's
    // overrides, which is why what differs on this screen is set again here.
    setObjectName(QStringLiteral("F_Romaneio_Detalhe_Pedido_Transbordo"));
    Q_Carga->setSqlText(sqlCarga());
    Q_Pedido_Setor->setSqlText(sqlPedidoSetor(""));
    // No re-deliveries here, and only the load opens an order's items.
    PageControl2->removeTab(PageControl2->indexOf(TabReentregas));
    // The null method is a wildcard: every connection from this signal to the form is dropped,
    // whatever it was tied to. A double click added for this grid later must be connected after
    // this line.
    QObject::disconnect(View_Disponiveis, &QAbstractItemView::doubleClicked, this, nullptr);

    // These are second names for the inherited grids, not new widgets. Inherited code that uses
    // View_Carga and code here that uses DBGrid2 work on the same grid, with the same selection
    // and dataset.
    DBGrid1 = View_Disponiveis;
    DBGrid2 = View_Carga;
    DBGrid3 = View_PedidosDisponiveis;
    DBGrid4 = View_PedidosMontados;
    const std::pair<DataGrid*, const char*> nomes[] = {
        {DBGrid1, "DBGrid1"}, {DBGrid2, "DBGrid2"}, {DBGrid3, "DBGrid3"}, {DBGrid4, "DBGrid4"}};
    // The inherited grids lose their former object names here, so a lookup by name must use the
    // DBGrid names.
    for (const auto& [grid, nome] : nomes)
        grid->setObjectName(QString::fromUtf8(nome));
    // A plain list, sorted by a click on a column title.
    DBGrid4->datasetModel()->setGroupField(QString());
    DBGrid4->setColumnVisible(QStringLiteral("ROMANEIO"), false);
    connectGuarded(DBGrid1, &DataGrid::titleClicked, this, [this](int, const QString& c) { DBGrid1TitleClick(c); });
    connectGuarded(DBGrid2, &DataGrid::titleClicked, this, [this](int, const QString& c) { DBGrid2TitleClick(c); });
    connectGuarded(DBGrid3, &DataGrid::titleClicked, this, [this](int, const QString& c) { DBGrid3TitleClick(c); });
    connectGuarded(DBGrid4, &DataGrid::titleClicked, this, [this](int, const QString& c) { DBGrid4TitleClick(c); });

    // Colours: the available orders are blue when invoiced in advance once their preference date is due;
    // the load has no green.
    const auto cor = [](DataGrid* grid, bool comPreferencia, bool azul) {
        // The handler outlives this call, so the grid and the two switches are captured by value;
        // references to the parameters would dangle. The dataset is asked of the grid at each
        // painting and not kept.
        grid->onCustomDraw = [grid, comPreferencia, azul](const platform::ui::CellInfo& cell,
                                                          platform::ui::CellStyle& style) {
            // A selected row keeps the style it came with, so that its text stays readable on the
            // selection colour.
            if (cell.selected)
                return;
            platform::data::Dataset* ds = grid->dataset();
            // Values are read by the painted row's number, without moving the current record. A
            // column that the list does not have gives an empty value, which counts as 0 in the
            // number tests and as no date in the preference test, so one handler can serve lists
            // with different columns.
            const auto valor = [&](const char* campo) {
                const platform::data::Field* f = ds->findField(QString::fromUtf8(campo));
                return f ? ds->valueAt(cell.row, f->index()) : QVariant();
            };
            // The order of the tests sets the priority. A holiday wins over the rest: a row with
            // FERIADO_CIDADE 2 and a preference date of tomorrow is red, not green. The preference
            // is compared with the present moment, not just the day: at 14:00 on 10 May, a
            // preference of 10 May 00:00 is already due and one of 11 May 00:00 is still green. A
            // due or empty preference leads to blue only where azul is set and the order has
            // FATURAMENTO_ANTECIPADO equal to 1.
            if (valor("FERIADO_CIDADE").toDouble() > 0)
                style.text = Qt::red;
            else if (!comPreferencia)
                style.text = Qt::black;
            else if (const QVariant pref = valor("PREFERENCIA_FATURAMENTO");
                     !pref.isNull() && pref.toDateTime() > QDateTime::currentDateTime())
                style.text = QColor(0, 128, 0);
            else
                style.text =
                    azul && valor("FATURAMENTO_ANTECIPADO").toDouble() == 1 ? QColor(Qt::blue) : QColor(Qt::black);
        };
    };
    cor(DBGrid1, true, true);
    cor(DBGrid4, true, false);
    cor(DBGrid2, false, false);

    PanelRomaneio = new QGroupBox(QStringLiteral("Romaneio"), this);
    PanelRomaneio->setObjectName(QStringLiteral("PanelRomaneio"));
    LabelRomaneio = new QLabel(PanelRomaneio);
    LabelRomaneio->setObjectName(QStringLiteral("LabelRomaneio"));
    (new QHBoxLayout(PanelRomaneio))->addWidget(LabelRomaneio);
    // Position 0 puts the panel above everything the base class has already laid out.
    FormLayout->insertWidget(0, PanelRomaneio);

    // The page must come first, since the layout step places the grids and buttons that it
    // creates.
    createInvoicePage();
    createInvoiceLayout();
}

TF_Romaneio_Detalhe_Pedido_Transbordo::~TF_Romaneio_Detalhe_Pedido_Transbordo() = default;

void TF_Romaneio_Detalhe_Pedido_Transbordo::createInvoicePage()
{
    using platform::ui::connectGuarded;
    TabNotas = new QWidget(PageControl1);
    TabNotas->setObjectName(QStringLiteral("TabNotas"));
    PageControl1->addTab(TabNotas, QStringLiteral("Notas Fiscais Autorizadas"));

    // Both lists are built from the same statement and differ only in the manifest that their
    // opening events bind. A column added to the statement therefore reaches both of them.
    const auto lista = [this](const QString& nome, platform::data::UpdateSql* upd) {
        auto* q = new Query(&Data_Base(), this);
        q->setObjectName(nome);
        q->setSqlText(sqlNotas());
        // Ticks stay on the screen.
        q->setCachedUpdates(true);
        q->setUpdateObject(upd);
        return q;
    };
    Q_NotasFiscaisAutorizadas = lista(QStringLiteral("Q_NotasFiscaisAutorizadas"), &UP_NotasFiscaisAutorizadas);
    Q_NovoRomaneio = lista(QStringLiteral("Q_NovoRomaneio"), &UP_NovoRomaneio);
    // The parameters are bound by these events at each opening, so whoever wants fresh rows needs
    // only to close and open the query.
    Q_NotasFiscaisAutorizadas->beforeOpen.add(
        [this](platform::data::Dataset&) { Q_NotasFiscaisAutorizadasBeforeOpen(); });
    Q_NovoRomaneio->beforeOpen.add([this](platform::data::Dataset&) { Q_NovoRomaneioBeforeOpen(); });

    GroupNotasFiscaisAutorizadas = new QGroupBox(TabNotas);
    GroupNotasFiscaisAutorizadas->setObjectName(QStringLiteral("GroupNotasFiscaisAutorizadas"));
    GroupNovoRomaneio = new QGroupBox(TabNotas);
    GroupNovoRomaneio->setObjectName(QStringLiteral("GroupNovoRomaneio"));
    const auto grade = [](QWidget* pai, const QString& nome, Query* ds) {
        auto* g = new DataGrid(pai);
        g->setObjectName(nome);
        g->setDataset(ds);
        g->setReadOnly(false); // the tick column only
        // The statement returns SELECIONA as a constant 0, so each reading of a list starts with
        // no row ticked. The column has to allow editing itself, besides the grid.
        platform::ui::GridColumn tick(QStringLiteral("SELECIONA"));
        tick.caption = QStringLiteral(" ");
        tick.tick = true;
        tick.readOnly = false;
        g->addColumn(tick);
        // Three columns are titled "Código"; each stands just before the text it belongs to: the
        // customer's name, the delivery sector and the charging kind. SEQUENCIAL_NOTA_SAIDA has no
        // column here but must stay in the statement, because TransfereNotas reads it to tell
        // which invoice to move.
        const std::pair<const char*, const char*> colunas[] = {{"SEQUENCIAL_PEDIDO", "Pedido"},
                                                               {"DOCUMENTO", "Documento"},
                                                               {"ESPECIE", "Espécie"},
                                                               {"DATA_EMISSAO", "Emissão"},
                                                               {"VALOR_TOTAL", "Valor"},
                                                               {"CODIGO_CLIENTE", "Código"},
                                                               {"RAZAO_SOCIAL", "Razão Social"},
                                                               {"NOME_FANTAZIA", "Nome Fantasia"},
                                                               {"ID_SETOR_ENTREGA", "Código"},
                                                               {"SETOR_ENTREGA", "Setor de Entrega"},
                                                               {"CEP_LOCAL_ENTREGA", "CEP"},
                                                               {"ENDERECO_LOCAL_ENTREGA", "Endereço"},
                                                               {"BAIRRO_LOCAL_ENTREGA", "Bairro"},
                                                               {"CIDADE_LOCAL_ENTREGA", "Cidade"},
                                                               {"UF_LOCAL_ENTREGA", "UF"},
                                                               {"ID_ESPECIE_COBRANCA", "Código"},
                                                               {"DESCRICAO_ESPECIE_COBRANCA", "Espécie de Cobrança"}};
        for (const auto& [campo, titulo] : colunas) {
            platform::ui::GridColumn c{QString::fromUtf8(campo)};
            c.caption = QString::fromUtf8(titulo);
            g->addColumn(c);
        }
        g->setColumnWidthOf(QStringLiteral("SELECIONA"), 30);
        return g;
    };
    view_NotasFiscaisAutorizadas =
        grade(GroupNotasFiscaisAutorizadas, QStringLiteral("view_NotasFiscaisAutorizadas"), Q_NotasFiscaisAutorizadas);
    view_NovoRomaneio = grade(GroupNovoRomaneio, QStringLiteral("view_NovoRomaneio"), Q_NovoRomaneio);
    for (Query* q : {Q_NotasFiscaisAutorizadas, Q_NovoRomaneio})
        q->afterOpen.add([](platform::data::Dataset& ds) {
            // The field is looked up on the dataset that the event passes in, so the same handler
            // serves both lists without capturing either.
            ds.fieldByName(QStringLiteral("DATA_EMISSAO"))->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        });

    B_AdicionaNovoRomaneio = new QPushButton(QStringLiteral("&Adiciona"), TabNotas);
    B_AdicionaNovoRomaneio->setObjectName(QStringLiteral("B_AdicionaNovoRomaneio"));
    B_RemoveNovoRomaneio = new QPushButton(QStringLiteral("&Remove"), TabNotas);
    B_RemoveNovoRomaneio->setObjectName(QStringLiteral("B_RemoveNovoRomaneio"));
    const QString todos = QStringLiteral("Selecionar Todos"), nenhum = QStringLiteral("Desmarcar Todos"),
                  inverte = QStringLiteral("Inverter Seleção");
    b_SelecionarTodosNotasFiscaisAutorizadas =
        botao(GroupNotasFiscaisAutorizadas, QStringLiteral("b_SelecionarTodosNotasFiscaisAutorizadas"), todos);
    b_DesmarcarTodosNotasFiscaisAutorizadas =
        botao(GroupNotasFiscaisAutorizadas, QStringLiteral("b_DesmarcarTodosNotasFiscaisAutorizadas"), nenhum);
    b_InverterSelecaoNotasFiscaisAutorizadas =
        botao(GroupNotasFiscaisAutorizadas, QStringLiteral("b_InverterSelecaoNotasFiscaisAutorizadas"), inverte);
    b_SelecionarTodosNovoRomaneio = botao(GroupNovoRomaneio, QStringLiteral("b_SelecionarTodosNovoRomaneio"), todos);
    b_DesmarcarTodosNovoRomaneio = botao(GroupNovoRomaneio, QStringLiteral("b_DesmarcarTodosNovoRomaneio"), nenhum);
    b_InverterSelecaoNovoRomaneio = botao(GroupNovoRomaneio, QStringLiteral("b_InverterSelecaoNovoRomaneio"), inverte);

    connectGuarded(B_AdicionaNovoRomaneio, &QPushButton::clicked, this, [this] { B_AdicionaNovoRomaneioClick(); });
    connectGuarded(B_RemoveNovoRomaneio, &QPushButton::clicked, this, [this] { B_RemoveNovoRomaneioClick(); });
    // Each button is paired with its member function, so a new marking button needs one more row
    // here and no further connect call.
    const std::pair<QToolButton*, void (TF_Romaneio_Detalhe_Pedido_Transbordo::*)()> marcas[] = {
        {b_SelecionarTodosNotasFiscaisAutorizadas,
         &TF_Romaneio_Detalhe_Pedido_Transbordo::b_SelecionarTodosNotasFiscaisAutorizadasClick},
        {b_DesmarcarTodosNotasFiscaisAutorizadas,
         &TF_Romaneio_Detalhe_Pedido_Transbordo::b_DesmarcarTodosNotasFiscaisAutorizadasClick},
        {b_InverterSelecaoNotasFiscaisAutorizadas,
         &TF_Romaneio_Detalhe_Pedido_Transbordo::b_InverterSelecaoNotasFiscaisAutorizadasClick},
        {b_SelecionarTodosNovoRomaneio, &TF_Romaneio_Detalhe_Pedido_Transbordo::b_SelecionarTodosNovoRomaneioClick},
        {b_DesmarcarTodosNovoRomaneio, &TF_Romaneio_Detalhe_Pedido_Transbordo::b_DesmarcarTodosNovoRomaneioClick},
        {b_InverterSelecaoNovoRomaneio, &TF_Romaneio_Detalhe_Pedido_Transbordo::b_InverterSelecaoNovoRomaneioClick}};
    for (const auto& m : marcas) {
        // The member pointer is copied before the lambda takes it. The table is local to this
        // function, and a reference into it would dangle by the time the button is clicked.
        auto handler = m.second;
        connectGuarded(m.first, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::createInvoiceLayout()
{
    // Both groups get the same arrangement: the grid takes the free height and its marking buttons
    // stand in a row below it, pushed to the left by the stretch at the end.
    const auto grupo = [](QGroupBox* g, DataGrid* grid, std::initializer_list<QToolButton*> botoes) {
        auto* l = new QVBoxLayout(g);
        l->addWidget(grid, 1);
        auto* linha = new QHBoxLayout;
        for (QToolButton* b : botoes)
            linha->addWidget(b);
        linha->addStretch(1);
        l->addLayout(linha);
    };
    grupo(GroupNotasFiscaisAutorizadas, view_NotasFiscaisAutorizadas,
          {b_SelecionarTodosNotasFiscaisAutorizadas, b_DesmarcarTodosNotasFiscaisAutorizadas,
           b_InverterSelecaoNotasFiscaisAutorizadas});
    grupo(GroupNovoRomaneio, view_NovoRomaneio,
          {b_SelecionarTodosNovoRomaneio, b_DesmarcarTodosNovoRomaneio, b_InverterSelecaoNovoRomaneio});
    auto* meio = new QHBoxLayout;
    meio->addWidget(B_AdicionaNovoRomaneio);
    meio->addWidget(B_RemoveNovoRomaneio);
    meio->addStretch(1);
    // The first list takes half of the page.
    auto* pagina = new QVBoxLayout(TabNotas);
    pagina->addWidget(GroupNotasFiscaisAutorizadas, 1);
    pagina->addLayout(meio);
    pagina->addWidget(GroupNovoRomaneio, 1);
}

// ---- context ----

QString TF_Romaneio_Detalhe_Pedido_Transbordo::ordemMontados() const
{
    // The assembled orders use the same order clause as the available ones. The catalogue adds
    // this clause to sqlMontados() as well, so a change here has to be made there too.
    return QString::fromUtf8(sql::kOrdemDisponivel);
}

// ---- creation, showing, closing ----

void TF_Romaneio_Detalhe_Pedido_Transbordo::FormCreate()
{
    // This calls TF_Single_Form directly and passes over the FormCreate of the class in between.
    // Whatever that one does is not run for this screen, so a step added there that is also needed
    // here must be repeated.
    TF_Single_Form::FormCreate();
    sql_pedido_disponivel = sqlDisponivelAbertura();
}

// As in FormCreate, the version of the class in between is passed over on purpose of the direct
// call, so cleaning up added there does not reach this screen.
void TF_Romaneio_Detalhe_Pedido_Transbordo::FormDestroy() { TF_Single_Form::FormDestroy(); }

// The opening form stays until the inner page changes.
void TF_Romaneio_Detalhe_Pedido_Transbordo::onClose() { TF_Single_Form::onClose(); }

void TF_Romaneio_Detalhe_Pedido_Transbordo::FormShow()
{
    TF_Single_Form::FormShow();
    // The mode is read again at each showing, since the same form may be shown for another
    // manifest. The invoice mode returns early and touches neither the load's query nor the order
    // lists.
    const bool notas = ModoNotas();
    MostraModoNotas(notas);
    if (notas) {
        AbreNotas();
        return;
    }
    // The callback is optional; without it the value is empty and the label shows no number.
    const QVariant numero = contexto_.numeroRomaneio ? contexto_.numeroRomaneio() : QVariant();
    LabelRomaneio->setText(numero.toString());
    // The load's parameters are bound once here and kept for its later readings.
    Q_Carga->close();
    Q_Carga->paramByName(QStringLiteral("data_saida")).setValue(dataSaida());
    Q_Carga->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneioCarga());
    Q_Carga->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    // This comes last because it reads the load, which needs the three parameters bound above.
    MostraListas();
}

// The record's manifest may move its invoiced load to the sub-manifest.
bool TF_Romaneio_Detalhe_Pedido_Transbordo::ModoNotas() const
{
    return Registro.Q_Romaneio->fieldByName(QStringLiteral("ALTERA_TRANSBORDO"))->asFloat() > 0;
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::MostraModoNotas(bool notas)
{
    // Each widget is set in both directions, not just hidden, so that a showing in one mode undoes
    // what an earlier showing in the other mode left behind.
    for (QWidget* w : std::initializer_list<QWidget*>{GroupCarga, PanelBotoes, PanelRomaneio, LabelRecusados})
        w->setVisible(!notas);
    PageControl1->setTabVisible(PageControl1->indexOf(TabAvulso), !notas);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSetorEntrega), !notas);
    PageControl1->setTabVisible(PageControl1->indexOf(TabNotas), notas);
    {
        // This switch of page sends no change signal, so the code that answers to a page change
        // does not run for it; FormShow opens the lists of the chosen mode itself. The inner block
        // ends the silence at once, and later clicks on the tabs are heard as usual.
        const QSignalBlocker b(PageControl1);
        PageControl1->setCurrentWidget(notas ? TabNotas : TabAvulso);
    }
    setWindowTitle(notas ? QStringLiteral("Transbordo de Notas Autorizadas") : QStringLiteral("Pedidos"));
}

// The empty body is needed: it overrides the inherited step, which would otherwise run at each
// opening of the load and could replace the parameters that FormShow has bound.
void TF_Romaneio_Detalhe_Pedido_Transbordo::Q_CargaBeforeOpen() {}

// ---- buttons ----

void TF_Romaneio_Detalhe_Pedido_Transbordo::AtualizaBotoes()
{
    // The available and the assembled orders are two statements of one query, so outside the
    // sector page the same query answers for both inner pages. A closed query is tested before an
    // empty one, and either case leaves adding disabled.
    const Query* lista = PageControl1->currentWidget() == TabSetorEntrega ? Q_Pedido_Setor : Q_Pedido_Disponivel;
    b_adiciona->setEnabled(lista->isActive() && !lista->isEmpty());
    // The menu action copies the button's state, so the two ways of adding cannot disagree.
    Adiciona1->setEnabled(b_adiciona->isEnabled());
    const bool carga = Q_Carga->isActive() && !Q_Carga->isEmpty();
    b_remove->setEnabled(carga);
    Remove1->setEnabled(carga);
    B_Itens->setEnabled(carga);
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::tituloClick(DataGrid* grid, const QString& campo)
{
    // A click on a column whose name is not a field of the dataset is ignored, as there is nothing
    // to sort by.
    if (platform::data::Field* f = grid->dataset()->findField(campo))
        CliqueTituloGrid(grid, f);
}
void TF_Romaneio_Detalhe_Pedido_Transbordo::DBGrid1TitleClick(const QString& campo) { tituloClick(DBGrid1, campo); }
void TF_Romaneio_Detalhe_Pedido_Transbordo::DBGrid2TitleClick(const QString& campo) { tituloClick(DBGrid2, campo); }
void TF_Romaneio_Detalhe_Pedido_Transbordo::DBGrid3TitleClick(const QString& campo) { tituloClick(DBGrid3, campo); }
void TF_Romaneio_Detalhe_Pedido_Transbordo::DBGrid4TitleClick(const QString& campo) { tituloClick(DBGrid4, campo); }

// ---- adding and removing orders ----

namespace {

// The selected rows of a grid, or its current row when none is.
void selecionaAtual(DataGrid* grid)
{
    platform::data::Dataset* ds = grid->dataset();
    // An existing selection is left alone. A closed or empty list has no current row to take, so
    // its selection stays empty.
    if (grid->selectedBookmarks().isEmpty() && ds->isActive() && !ds->isEmpty())
        grid->selectRow(ds->currentRow());
}

} // namespace

void TF_Romaneio_Detalhe_Pedido_Transbordo::b_adicionaClick()
{
    // A routed sub-manifest keeps its load for a user without the right.
    ValidaAlteracaoCarga();
    // The refusals of the last click are cleared before anything is added, because the list is
    // joined below and would otherwise show old reasons beside new ones.
    recusados.clear();
    LabelRecusados->clear();
    // The outer page is tested first: on the sector page the inner page does not matter, even if
    // it still stands on one of the order lists.
    DataGrid* grid = PageControl1->currentWidget() == TabSetorEntrega  ? DBGrid3
                     : PageControl2->currentWidget() == TabDisponiveis ? DBGrid1
                                                                       : DBGrid4;
    selecionaAtual(grid);
    // Sectors are added as whole groups, orders one by one. The two false arguments say that the
    // rows are not re-deliveries and that production is not checked on this screen.
    if (grid == DBGrid3)
        adicionaSetores();
    else
        adicionaPedidos(grid, false, false);
    // All three selections are cleared, not just the one used, so that rows marked earlier on
    // another page are not added by a later click.
    DBGrid1->clearSelection();
    DBGrid4->clearSelection();
    DBGrid3->clearSelection();
    // The refusals go on one line in the order they came. Two of them, "101: motivo" and "102:
    // motivo", are shown as "Não incluídos: 101: motivo; 102: motivo".
    if (!recusados.isEmpty())
        LabelRecusados->setText(QStringLiteral("Não incluídos: ") + recusados.join(QStringLiteral("; ")));
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::b_removeClick()
{
    ValidaAlteracaoCarga();
    const QList<Bookmark> selecionados = DBGrid2->selectedBookmarks();
    // Unlike adding, removing never falls back on the current row: without an explicit selection
    // the user gets an explanation and the load stays as it is.
    if (selecionados.isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Selecione pelo menos 1 pedido para ser removido da carga!\r"
                                                "Caso deseje selecionar vários pedidos, mantenha a tecla \"Ctrl\" "
                                                "pressionada e clique nos pedidos desejados."),
                                 MsgKind::Warning, MsgButtons::Ok, QStringLiteral(".:: Advertência ::."));
        // Ends the click before any order has been touched.
        throw platform::Abort();
    }
    // A first pass only collects the order numbers, so that one question covers the whole
    // selection. It is asked before the first removal, and a No therefore leaves the complete load
    // in place.
    QList<QVariant> pedidos;
    for (const Bookmark& bm : selecionados) {
        Q_Carga->gotoBookmark(bm);
        pedidos << Q_Carga->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    }
    ConfirmaRemocaoExpedidos(pedidos, false);
    QVariant ultimo;
    // The second pass removes. Deleting rows changes the list under the bookmarks, so each one is
    // checked again before use. The order number is read before its row goes, and the assignment
    // is undone before the row is deleted: if undoing throws, the order is still visible on the
    // load.
    for (const Bookmark& bm : selecionados) {
        if (!Q_Carga->bookmarkValid(bm))
            continue;
        Q_Carga->gotoBookmark(bm);
        ultimo = Q_Carga->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
        sql::desfazAtribuiRomaneio(ultimo);
        Q_Carga->deleteRecord();
    }
    DBGrid2->clearSelection();
    // The upper list is read again because a removed order may now belong in it, and the cursor
    // goes to the last one removed.
    Q_Pedido_Disponivel->close();
    Q_Pedido_Disponivel->open();
    Q_Pedido_Disponivel->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), ultimo);
    AbreSetores();
    // The totals of the caller are refreshed only when it has supplied a callback. The screen's
    // own totals and buttons follow, once the load and both upper lists are in their final state.
    if (contexto_.atualizaTotais)
        contexto_.atualizaTotais();
    mostraTotais();
    AtualizaBotoes();
}

// ---- holidays ----

void TF_Romaneio_Detalhe_Pedido_Transbordo::b_FeriadosClick()
{
    // The dialog belongs to the manifest's assembly when that one exists.
    if (!F_Romaneio_Detalhe_Pedido_Romaneio_Feriado)
        F_Romaneio_Detalhe_Pedido_Romaneio_Feriado.create(this);
    // Both holiday lists are prepared before the window opens, since mostra only attaches them and
    // then waits for the user. The upper one is built from the order list even when the sector
    // page is in front.
    MontaFeriados(Q_Pedido_Disponivel);
    F_Romaneio_Detalhe_Pedido_Romaneio_Feriado->mostra(Q_Feriado, Q_Feriado_Carga);
}

// ---- invoice mode ----

void TF_Romaneio_Detalhe_Pedido_Transbordo::Q_NotasFiscaisAutorizadasBeforeOpen()
{
    // This list shows the invoices still on the record's own manifest, the side that
    // B_AdicionaNovoRomaneioClick takes from.
    Q_NotasFiscaisAutorizadas->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(manifesto());
    Q_NotasFiscaisAutorizadas->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::Q_NovoRomaneioBeforeOpen()
{
    // Same statement, but for the manifest whose load is being assembled. Swapping the two sources
    // would reverse the meaning of both lists and of both buttons.
    Q_NovoRomaneio->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneioCarga());
    Q_NovoRomaneio->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::AbreNotas()
{
    // Both titles are rebuilt at each reading, so the manifest numbers in them match the
    // parameters that the opening events bind just below.
    GroupNotasFiscaisAutorizadas->setTitle(QStringLiteral(" Romaneio ") + manifesto().toString()
                                           + QStringLiteral(" - Notas Fiscais Disponíveis "));
    GroupNovoRomaneio->setTitle(QStringLiteral(" Romaneio ") + romaneioCarga().toString()
                                + QStringLiteral(" (Novo Romaneio) - Notas Transferidas "));
    for (Query* q : {Q_NotasFiscaisAutorizadas, Q_NovoRomaneio}) {
        q->close();
        q->open();
    }
}

// Each ticked invoice moves with its order, in list order; the lists are read again whatever happens.
void TF_Romaneio_Detalhe_Pedido_Transbordo::TransfereNotas(Query* notas, const QVariant& romaneio,
                                                           const QString& semSelecao)
{
    // The rows are read by number through these fields, so the search for ticks does not move the
    // current record.
    const platform::data::Field* seleciona = notas->fieldByName(QStringLiteral("SELECIONA"));
    const platform::data::Field* pedido = notas->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    const platform::data::Field* nota = notas->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    // The pairs are copied out before the first transfer and do not depend on the lists any more.
    // There is one pair per invoice, not per order: order 500 with invoices 1 and 2 both ticked
    // gives two transfers, (500, 1) and then (500, 2).
    std::vector<std::pair<QVariant, QVariant>> marcadas;
    for (int row = 0; row < notas->viewRowCount(); ++row)
        if (notas->valueAt(row, seleciona->index()).toInt() == 1)
            marcadas.emplace_back(notas->valueAt(row, pedido->index()), notas->valueAt(row, nota->index()));
    // With nothing ticked the user gets the caller's message and no invoice moves.
    if (marcadas.empty())
        platform::ui::refuse(semSelecao, MsgKind::Warning);
    // The guard also runs when a transfer throws. If the second of three fails, the third is not
    // tried, but both lists are still read again and show what the database holds. The field
    // pointers above must not be used after that.
    const auto releia = qScopeGuard([this] { AbreNotas(); });
    for (const auto& m : marcadas)
        sql::transfereNotaRomaneio(m.first, m.second, romaneio);
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::B_AdicionaNovoRomaneioClick()
{
    // From the record's manifest to the one being assembled; the message is the only other thing
    // that differs from the way back.
    TransfereNotas(Q_NotasFiscaisAutorizadas, romaneioCarga(),
                   QStringLiteral("Atenção! É ncessário selecionar ao menos um pedido para realizar o Transbordo."));
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::B_RemoveNovoRomaneioClick()
{
    // The way back: source list and target manifest are exchanged, so an invoice returns to the
    // record's manifest.
    TransfereNotas(Q_NovoRomaneio, manifesto(),
                   QStringLiteral("Atenção! É ncessário selecionar ao menos um pedido para Desfazer o Transbordo."));
}

// Ticks every row of a list, none, or the reverse of each, row by row by invoice; the current row stays.
void TF_Romaneio_Detalhe_Pedido_Transbordo::Marcar(Query* notas, Marca marca)
{
    // Leaves before a bookmark is taken, as a closed or empty list has no row to come back to.
    if (!notas->isActive() || notas->isEmpty())
        return;
    const Bookmark atual = notas->bookmark();
    platform::data::Field* seleciona = notas->fieldByName(QStringLiteral("SELECIONA"));
    notas->disableControls();
    // Runs on an exception too, so the grid is not left frozen. The cursor goes back first and the
    // controls are switched on after it, which spares the user the sight of the walk through the
    // rows.
    const auto volta = qScopeGuard([&] {
        if (notas->bookmarkValid(atual))
            notas->gotoBookmark(atual);
        notas->enableControls();
    });
    for (notas->first(); !notas->eof(); notas->next()) {
        // Inverting turns a 1 into 0 and whatever else into 1, so ticks of 1, 0, 1 become 0, 1, 0.
        // The other two marks ignore the present value.
        const int valor = marca == Marca::Todos    ? 1
                          : marca == Marca::Nenhum ? 0
                                                   : (seleciona->asInteger() == 1 ? 0 : 1);
        // Each row is posted before next() moves on, so no edit is left open when the cursor
        // leaves it.
        notas->edit();
        seleciona->setAsInteger(valor);
        notas->post();
    }
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::b_SelecionarTodosNotasFiscaisAutorizadasClick()
{
    Marcar(Q_NotasFiscaisAutorizadas, Marca::Todos);
}
void TF_Romaneio_Detalhe_Pedido_Transbordo::b_DesmarcarTodosNotasFiscaisAutorizadasClick()
{
    Marcar(Q_NotasFiscaisAutorizadas, Marca::Nenhum);
}
void TF_Romaneio_Detalhe_Pedido_Transbordo::b_InverterSelecaoNotasFiscaisAutorizadasClick()
{
    Marcar(Q_NotasFiscaisAutorizadas, Marca::Inverte);
}
void TF_Romaneio_Detalhe_Pedido_Transbordo::b_SelecionarTodosNovoRomaneioClick()
{
    Marcar(Q_NovoRomaneio, Marca::Todos);
}
void TF_Romaneio_Detalhe_Pedido_Transbordo::b_DesmarcarTodosNovoRomaneioClick()
{
    Marcar(Q_NovoRomaneio, Marca::Nenhum);
}
void TF_Romaneio_Detalhe_Pedido_Transbordo::b_InverterSelecaoNovoRomaneioClick()
{
    Marcar(Q_NovoRomaneio, Marca::Inverte);
}

// Lists the statements of this screen under the names of the queries that run them. The class is
// reached through the leading :: because this function has the same name and hides it inside its
// own namespace.
platform::data::StatementList manifests::catalogue::TF_Romaneio_Detalhe_Pedido_Transbordo()
{
    using platform::data::Runs;
    using Form = ::TF_Romaneio_Detalhe_Pedido_Transbordo;
    // The invoice statement stands here once, although two queries run it. The holiday entry
    // embeds the complete load statement, order clause included; the sorting of the result comes
    // from the outer statement.
    return {
        {"TF_Romaneio_Detalhe_Pedido_Transbordo.Q_Carga", Form::sqlCarga(), Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Transbordo.Q_Pedido_Setor",
         sql::kPedidoSetor,
         Runs::EveryOpening,
         {{"/*PRODUCAO*/", ""}}},
        {"TF_Romaneio_Detalhe_Pedido_Transbordo.Q_Pedido_Disponivel (assembled)",
         Form::sqlMontados() + QString::fromUtf8(sql::kOrdemDisponivel), Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Transbordo.Q_NotasFiscaisAutorizadas", kNotas, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Transbordo.b_FeriadosClick (holidays of the load)",
         MontagemCarga_SqlFeriados(Form::sqlCarga())},
    };
}
