// The add-to-manifest dialogs' screen, their lists and filters, and the choice of the manifest (reopening
// one of the user's unsent manifests, the routing lock).
#include "manifests/TF_AdicionaPedidoRomaneioBase.h"
#include "manifests/Statements.h"

#include "base/OrdenacaoSql.h"
#include "base/PesquisaGlobais.h"
#include "base/ReabreLista.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/MontagemCargaSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using platform::lit;
using platform::data::Dataset;
using platform::data::Query;
using platform::ui::DataGrid;
using platform::ui::MsgKind;

namespace {

// Only the presence of a row counts, hence the constant 1. USER is the login of the database
// session, so the manifests found are those of the account connected through Data_Base().
const char* const kVerificaRomaneioAberto =
    "SELECT /*PRG# 6544*/ 1 FROM torva_ven.romaneio WHERE usuario_visto = USER AND expedido = 0";
// An aggregate without GROUP BY gives one row even when nothing matches: 1 when a row with chave 2
// exists, null otherwise. FormShow reads that null as 0.
const char* const kFiltrarPorPedido = "select max(1) filtrar_por_pedido from torva.clausula_in where chave = 2 ";

// The manifests the user may reopen: his own, not sent.
const char* const kPesquisaRomaneio =
    R"(SELECT %1 sequencial_romaneio "Romaneio", data "Data"   FROM torva_ven.romaneio WHERE usuario_visto = USER AND expedido = 0)";

// Until the show gives it a list text, the available list only names its parameters.
const char* const kParametrosPedidos =
    "SELECT :CODIGO_EMPRESA CODIGO_EMPRESA, :DATA DATA, :DATA_FINAL DATA_FINAL FROM DUAL";

const QString kHint =
    QStringLiteral("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");

Query* novaQuery(QObject* owner, const char* nome, const QString& sql = {})
{
    auto* q = new Query(&Data_Base(), owner);
    q->setObjectName(QString::fromUtf8(nome));
    if (!sql.isEmpty())
        q->setSqlText(sql);
    return q;
}

// A parameter of the list's current text, when it has it (the texts do not all take the same ones).
void define(Query& q, const char* nome, const QVariant& valor)
{
    // A misspelt name is skipped as quietly as one the text does not take, so a new parameter
    // needs its spelling checked against every text that uses it.
    if (platform::data::Param* p = q.params().findParam(QString::fromUtf8(nome)))
        p->setValue(valor);
}

QPushButton* botao(QWidget* owner, const char* nome, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), owner);
    b->setObjectName(QString::fromUtf8(nome));
    return b;
}

} // namespace

// The order is fixed: createComponents reads variante_ for the caption, the SQL and the columns,
// and createLayout places the widgets that createComponents made.
TF_AdicionaPedidoRomaneioBase::TF_AdicionaPedidoRomaneioBase(const manifests::adiciona::Variante& variante,
                                                             QWidget* owner)
    : TF_Single_Form5(owner), variante_(variante)
{
    createComponents();
    createLayout();
}

TF_AdicionaPedidoRomaneioBase::~TF_AdicionaPedidoRomaneioBase() = default;

void TF_AdicionaPedidoRomaneioBase::createComponents()
{
    using namespace manifests::adiciona;
    setWindowTitle(lit(variante_.caption));

    b_Enviar = base::addToolButton(Bar, QStringLiteral("b_Enviar"), QStringLiteral("&Enviar Expedição"),
                                   QStringLiteral("Enviar o romaneio para expedição"), 110, 26);
    b_Romaneio = base::addToolButton(Bar, QStringLiteral("b_Romaneio"), QStringLiteral("Romaneio"),
                                     QStringLiteral("Abrir um romaneio ainda não enviado"), 80, 26);
    b_Enviar->setEnabled(false);

    // These four hold list texts by sales team or region, without and with the delivery-date
    // filter. They are not opened here: FormShow and B_FiltrarClick copy their SQL into Q_Pedidos,
    // the query the left grid shows, so that the grid keeps one dataset whatever the text.
    Q_PedidosEquipe = novaQuery(this, "Q_PedidosEquipe", sqlPedidos(variante_, false, false));
    Q_PedidosRegiao = novaQuery(this, "Q_PedidosRegiao", sqlPedidos(variante_, true, false));
    Q_PedidoEquipeFiltroData = novaQuery(this, "Q_PedidoEquipeFiltroData", sqlPedidos(variante_, false, true));
    Q_PedidoRegiaoFiltroData = novaQuery(this, "Q_PedidoRegiaoFiltroData", sqlPedidos(variante_, true, true));
    Q_Pedidos = novaQuery(this, "Q_Pedidos", lit(kParametrosPedidos));
    Q_Pedido_Romaneio = novaQuery(this, "Q_Pedido_Romaneio", sqlPedidoRomaneio(variante_));
    Q_OrdemCarregamento = novaQuery(this, "Q_OrdemCarregamento", sqlOrdemCarregamento(variante_));
    Q_Marchant = novaQuery(this, "Q_Marchant", sqlMarchant(variante_));
    Q_VerificaRoteirizacao = novaQuery(this, "Q_VerificaRoteirizacao", lit(manifests::montagem::kVerificaRoteirizacao));
    // The own-orders parameter and the permission query belong to the dialogs that do not load by
    // order, so only these get the hook. It must be attached before the first open in FormShow,
    // which relies on its effects.
    if (!carregamento())
        Q_Pedidos->beforeOpen.add([this](Dataset& ds) { Q_PedidosBeforeOpen(ds); });
    Q_Pedidos->afterOpen.add([this](Dataset& ds) { Q_PedidosAfterOpen(ds); });
    Q_Pedido_Romaneio->afterOpen.add([this](Dataset& ds) { Q_Pedido_RomaneioAfterOpen(ds); });
    Q_Pedido_Romaneio->afterScroll.add([this](Dataset& ds) { Q_Pedido_RomaneioAfterScroll(ds); });

    GroupBox1 = new QGroupBox(QStringLiteral("Pedidos"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2 = new QGroupBox(QStringLiteral("Romaneio"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DBGrid1 = new DataGrid(GroupBox1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid2 = new DataGrid(GroupBox2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    for (DataGrid* g : {DBGrid1, DBGrid2}) {
        g->setMultiSelect(true);
        g->setReadOnly(true);
        g->setToolTip(kHint);
    }
    DBGrid1->setDataset(Q_Pedidos);
    DBGrid2->setDataset(Q_Pedido_Romaneio);
    criaColunas(DBGrid1, variante_.colunasPedidos);
    criaColunas(DBGrid2, variante_.colunasRomaneio);
    // Both texts are noted before a title click can add an order to them. The first is still the
    // parameter-only text at this point; FormShow replaces it once it has chosen the real one.
    textoInicial_[0] = Q_Pedidos->sql();
    textoInicial_[1] = Q_Pedido_Romaneio->sql();
    platform::ui::connectGuarded(DBGrid1, &DataGrid::titleClicked, this,
                                 [this](int, const QString& campo) { CliqueTitulo(DBGrid1, campo); });
    // Where the variant does not sort the manifest, its titles stay unconnected and the rows keep
    // the order of the query.
    if (variante_.ordenaRomaneio)
        platform::ui::connectGuarded(DBGrid2, &DataGrid::titleClicked, this,
                                     [this](int, const QString& campo) { CliqueTitulo(DBGrid2, campo); });
    platform::ui::connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { b_AdicionaClick(); });

    CHK_FiltroData = new QCheckBox(QStringLiteral("Data Entrega"), GroupBox1);
    CHK_FiltroData->setObjectName(QStringLiteral("CHK_FiltroData"));
    EDT_DataInicial = new platform::ui::DateEdit(GroupBox1);
    EDT_DataInicial->setObjectName(QStringLiteral("EDT_DataInicial"));
    EDT_DataFinal = new platform::ui::DateEdit(GroupBox1);
    EDT_DataFinal->setObjectName(QStringLiteral("EDT_DataFinal"));
    B_Filtrar = botao(GroupBox1, "B_Filtrar", "Filtrar");
    platform::ui::connectGuarded(CHK_FiltroData, &QCheckBox::clicked, this, [this] { CHK_FiltroDataClick(); });
    platform::ui::connectGuarded(B_Filtrar, &QPushButton::clicked, this, [this] { B_FiltrarClick(); });
    // This box exists only when carregamento() is false, which is why the layout, FormShow and
    // Q_PedidosBeforeOpen test the pointer before they use it.
    if (!carregamento()) {
        chkMeusPedidos = new QCheckBox(QStringLiteral("Visualizar Somente  meus Pedidos"), GroupBox1);
        chkMeusPedidos->setObjectName(QStringLiteral("chkMeusPedidos"));
        platform::ui::connectGuarded(chkMeusPedidos, &QCheckBox::clicked, this, [this] { chkMeusPedidosClick(); });
    }
    rdgNomeSocialRazaoSocial = new platform::ui::RadioGroup(GroupBox1);
    rdgNomeSocialRazaoSocial->setObjectName(QStringLiteral("rdgNomeSocialRazaoSocial"));
    rdgNomeSocialRazaoSocial->setItems({QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social")});
    rdgNomeSocialRazaoSocial->setItemIndex(0);
    platform::ui::connectGuarded(rdgNomeSocialRazaoSocial, &platform::ui::RadioGroup::itemClicked, this,
                                 [this](int) { rdgNomeSocialRazaoSocialPropertiesChange(); });

    PanelBotoes = new QWidget(this);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    b_Adiciona = botao(PanelBotoes, "b_Adiciona", ">");
    b_Adiciona_Todos = botao(PanelBotoes, "b_Adiciona_Todos", ">>");
    b_Remove = botao(PanelBotoes, "b_Remove", "<");
    b_Remove_Todos = botao(PanelBotoes, "b_Remove_Todos", "<<");
    PanelOrdem = new QWidget(this);
    PanelOrdem->setObjectName(QStringLiteral("PanelOrdem"));
    b_Sobe = botao(PanelOrdem, "b_Sobe", "▲");
    b_Desce = botao(PanelOrdem, "b_Desce", "▼");
    // All start disabled because no list is open yet; the afterOpen handlers and the routing check
    // enable them according to the rows and the user's rights.
    for (QPushButton* b : {b_Adiciona, b_Adiciona_Todos, b_Remove, b_Remove_Todos, b_Sobe, b_Desce})
        b->setEnabled(false);
    platform::ui::connectGuarded(b_Adiciona, &QPushButton::clicked, this, [this] { b_AdicionaClick(); });
    platform::ui::connectGuarded(b_Adiciona_Todos, &QPushButton::clicked, this, [this] { b_Adiciona_TodosClick(); });
    platform::ui::connectGuarded(b_Remove, &QPushButton::clicked, this, [this] { b_RemoveClick(); });
    platform::ui::connectGuarded(b_Remove_Todos, &QPushButton::clicked, this, [this] { b_Remove_TodosClick(); });
    platform::ui::connectGuarded(b_Sobe, &QPushButton::clicked, this, [this] { b_SobeClick(); });
    platform::ui::connectGuarded(b_Desce, &QPushButton::clicked, this, [this] { b_DesceClick(); });
    platform::ui::connectGuarded(b_Enviar, &QToolButton::clicked, this, [this] { b_EnviarClick(); });
    platform::ui::connectGuarded(b_Romaneio, &QToolButton::clicked, this, [this] { b_RomaneioClick(); });

    Label4 = new QLabel(QStringLiteral("0"), GroupBox2);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(QStringLiteral("0.000"), GroupBox2);
    Label5->setObjectName(QStringLiteral("Label5"));
    LabelObservacoes = new QLabel(QStringLiteral("Observações"), this);
    LabelObservacoes->setObjectName(QStringLiteral("LabelObservacoes"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(2000);
}

// Columns are added in the order of the variant's list, and that order matters:
// rdgNomeSocialRazaoSocialPropertiesChange rewrites the column at index 5 in both grids, so the
// sixth entry of each list has to be the customer's name.
void TF_AdicionaPedidoRomaneioBase::criaColunas(DataGrid* grid, const std::vector<manifests::adiciona::Coluna>& colunas)
{
    for (const auto& c : colunas) {
        platform::ui::GridColumn coluna(QString::fromUtf8(c.campo));
        coluna.caption = QString::fromUtf8(c.titulo);
        grid->addColumn(coluna);
    }
}

void TF_AdicionaPedidoRomaneioBase::createLayout()
{
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(CHK_FiltroData);
    filtro->addWidget(EDT_DataInicial);
    filtro->addWidget(EDT_DataFinal);
    filtro->addWidget(B_Filtrar);
    if (chkMeusPedidos)
        filtro->addWidget(chkMeusPedidos);
    filtro->addWidget(rdgNomeSocialRazaoSocial);
    filtro->addStretch();
    auto* esquerda = new QVBoxLayout(GroupBox1);
    esquerda->addLayout(filtro);
    esquerda->addWidget(DBGrid1);

    auto* totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Quantidade Pedidos"), GroupBox2));
    totais->addWidget(Label4);
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("Peso Total"), GroupBox2));
    totais->addWidget(Label5);
    auto* direita = new QVBoxLayout(GroupBox2);
    direita->addWidget(DBGrid2);
    direita->addLayout(totais);

    auto* meio = new QVBoxLayout(PanelBotoes);
    meio->addStretch();
    for (QPushButton* b : {b_Adiciona, b_Adiciona_Todos, b_Remove, b_Remove_Todos})
        meio->addWidget(b);
    meio->addStretch();
    PanelBotoes->setFixedWidth(50);
    auto* ordemLayout = new QVBoxLayout(PanelOrdem);
    ordemLayout->addStretch();
    ordemLayout->addWidget(b_Sobe);
    ordemLayout->addWidget(b_Desce);
    ordemLayout->addStretch();
    PanelOrdem->setFixedWidth(50);

    auto* listas = new QHBoxLayout;
    listas->addWidget(GroupBox1);
    listas->addWidget(PanelBotoes);
    listas->addWidget(GroupBox2);
    listas->addWidget(PanelOrdem);
    // The observations sit under the manifest's list.
    auto* observacoes = new QHBoxLayout;
    observacoes->addStretch();
    observacoes->addWidget(LabelObservacoes);
    observacoes->addWidget(Edit1);
    // Leaves the width of the order panel free on the right, so that the edit ends below the
    // manifest's list and not below the arrows. The panel's fixed width is set above, so width()
    // already gives 50 here.
    observacoes->addSpacing(PanelOrdem->width());
    FormLayout->addLayout(listas, 1);
    FormLayout->addLayout(observacoes);
    resize(1200, 700);
    setWindowState(Qt::WindowMaximized);
}

void TF_AdicionaPedidoRomaneioBase::resizeEvent(QResizeEvent* event)
{
    TF_Single_Form5::resizeEvent(event);
    platform::ui::guard([this] { FormCanResize(); }, this);
}

void TF_AdicionaPedidoRomaneioBase::FormCanResize() { AjustaLayout(); }

// The two lists share the width left by the button panels; the manifest's is 10 narrower.
void TF_AdicionaPedidoRomaneioBase::AjustaLayout()
{
    // With a form 1200 wide and two panels of 50, livre is 1100 and esquerda 550, so the lists get
    // 540 and 530 and the remaining 30 is left for margins and spacing. Adding 1 before halving
    // rounds an odd width up: 1101 gives 551. The lower bound of 0 matters for a very narrow form,
    // since a widget cannot take a negative fixed width.
    const int livre = width() - PanelBotoes->width() - PanelOrdem->width();
    const int esquerda = (livre + 1) / 2;
    GroupBox1->setMinimumWidth(0);
    GroupBox1->setFixedWidth(std::max(esquerda - 10, 0));
    GroupBox2->setFixedWidth(std::max(esquerda - 20, 0));
    Edit1->setFixedWidth(std::max(esquerda - 20 - LabelObservacoes->sizeHint().width() - 2, 0));
}

void TF_AdicionaPedidoRomaneioBase::FormCreate() { TF_Single_Form5::FormCreate(); }

// ---- show ----

void TF_AdicionaPedidoRomaneioBase::FormShow()
{
    // Each show starts with no manifest taken as existing and no delivery-date text in force,
    // whatever an earlier show left behind.
    existe_romaneio = false;
    textoFiltro_ = nullptr;
    if (!carregamento())
        FIsRegiao = FIsEquipe = false;
    Q_Pedidos->close();
    // Only "R" selects the region text; any other value, an empty one included, selects the sales
    // team. The two flags are set as opposites here, and AtribuiParametrosPedidos and
    // B_FiltrarClick later rely on them to match the text in use.
    if (vFiltro_digitacao_pedido != QLatin1String("R")) {
        Q_Pedidos->setSql(Q_PedidosEquipe->sql());
        FIsEquipe = true;
        FIsRegiao = false;
    } else {
        Q_Pedidos->setSql(Q_PedidosRegiao->sql());
        FIsRegiao = true;
        FIsEquipe = false;
    }
    // Kept as the text that chkMeusPedidosClick goes back to, before any date filter or title
    // order changes the one in Q_Pedidos.
    FSQLRomaneio = Q_Pedidos->sqlText();
    textoInicial_[0] = Q_Pedidos->sql();
    // The answer is turned round: a row with chave 2 gives 1 and so FILTRAR_DATA 0, while no such
    // row gives null, read as 0, and so FILTRAR_DATA 1. It is set after the text is chosen because
    // define looks only at the parameters of the current text.
    if (!carregamento())
        define(*Q_Pedidos, "FILTRAR_DATA", Data_Base().selectValue(lit(kFiltrarPorPedido)).toInt() == 1 ? 0 : 1);
    AtribuiParametrosPedidos();
    Q_Pedidos->open();
    VerificaRomaneioAberto();
    // This has to follow the open above: Q_PedidosBeforeOpen is what opens Q_VerificaPermissao
    // when nobody has yet, and its field is read here.
    if (chkMeusPedidos) {
        const bool somenteMeus =
            F_DigitacaoPedido->Cabecalho.Q_VerificaPermissao->fieldByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"))
                ->asInteger()
            == 1;
        // setChecked does not emit clicked, so the handler is called by hand to read the list
        // again with the restriction. A user limited to his own orders then finds the box ticked
        // and disabled, and cannot widen the list.
        if (somenteMeus) {
            chkMeusPedidos->setChecked(true);
            chkMeusPedidosClick();
        } else {
            chkMeusPedidos->setChecked(false);
        }
        chkMeusPedidos->setEnabled(!somenteMeus);
    }
    // The date controls follow the box as it stands, since it may still be ticked from an earlier
    // show.
    const bool filtra = CHK_FiltroData->isChecked();
    EDT_DataInicial->setEnabled(filtra);
    EDT_DataFinal->setEnabled(filtra);
    B_Filtrar->setEnabled(filtra);
    if (!carregamento())
        rdgNomeSocialRazaoSocialPropertiesChange();
}

double TF_AdicionaPedidoRomaneioBase::empresa() const { return F_DigitacaoPedido->Empresa().toDouble(); }

// Company, the register's period, and its sales team or region typed in the search box.
void TF_AdicionaPedidoRomaneioBase::AtribuiParametrosPedidos()
{
    // Call this after the text is set and before the list is opened, because the values go to the
    // parameters of the current text. It covers the company, the period and the team or region;
    // the delivery-date filter, FILTRAR_DATA and the own-orders flag are set elsewhere.
    TF_DigitacaoPedido& r = *F_DigitacaoPedido;
    QDate inicio = r.Data->date();
    QDate fim = r.DataFinal->date();
    // The plain dialog takes the period of the register's last search, as its list echoes it.
    if (!carregamento() && r.MainTable->isActive()) {
        inicio = r.MainTable->fieldByName(QStringLiteral("DATA"))->asDateTime().date();
        fim = r.MainTable->fieldByName(QStringLiteral("DATA_FINAL"))->asDateTime().date();
    }
    define(*Q_Pedidos, "CODIGO_EMPRESA", empresa());
    // An empty date control gives an invalid date, which is passed as null and not as a date
    // value.
    define(*Q_Pedidos, "DATA", inicio.isValid() ? QVariant(inicio) : QVariant());
    define(*Q_Pedidos, "DATA_FINAL", fim.isValid() ? QVariant(fim) : QVariant());
    if (FIsEquipe) {
        define(*Q_Pedidos, "CODIGO_EQUIPE_VENDA", r.EqpVenda().trimmed());
    } else {
        // The region parameter is a number but comes from a search box as text. "12" is passed as
        // 12, while "12a" or an empty box raises an error here, before the list is opened with a
        // wrong region. The team code needs no such check, as it goes as trimmed text.
        const QString regiao = r.RegVenda();
        bool ok = false;
        const int numero = regiao.toInt(&ok);
        if (!ok)
            throw std::runtime_error(("'" + regiao + "' is not a valid integer value").toStdString());
        define(*Q_Pedidos, "SEQUENCIAL_REGIAO_VENDA", numero);
    }
}

// Runs at each open of the available list, so the code that reopens it need not pass the
// own-orders flag itself. The permission query is opened only when it is closed and then stays
// open, so later openings of the list do not run it again.
void TF_AdicionaPedidoRomaneioBase::Q_PedidosBeforeOpen(Dataset&)
{
    Query& permissao = *F_DigitacaoPedido->Cabecalho.Q_VerificaPermissao;
    if (!permissao.isActive()) {
        permissao.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
        permissao.open();
    }
    define(*Q_Pedidos, "VISUALIZA_PEDIDOS_USUARIO", chkMeusPedidos && chkMeusPedidos->isChecked() ? 1 : 0);
}

// The amounts are looked up with findField because not every text has them: the parameter-only
// text returns just the company and the two dates. The add buttons follow the rows at every open.
void TF_AdicionaPedidoRomaneioBase::Q_PedidosAfterOpen(Dataset& DataSet)
{
    if (platform::data::Field* f = DataSet.findField(QStringLiteral("VALOR_TOTAL")))
        f->setDisplayFormat(QStringLiteral(",0.00"));
    if (platform::data::Field* f = DataSet.findField(QStringLiteral("PESO_TOTAL_PEDIDO")))
        f->setDisplayFormat(QStringLiteral("###,###0.000"));
    const bool linhas = !DataSet.isEmpty();
    b_Adiciona->setEnabled(linhas);
    b_Adiciona_Todos->setEnabled(linhas);
}

// Removing is possible only with rows on the manifest. When carregamento() is true, leaving the
// dialog is tied to the same test: exit is enabled again as soon as a reading of the manifest
// finds no orders.
void TF_AdicionaPedidoRomaneioBase::Q_Pedido_RomaneioAfterOpen(Dataset& DataSet)
{
    DataSet.fieldByName(QStringLiteral("VALOR_TOTAL"))->setDisplayFormat(QStringLiteral(",0.00"));
    DataSet.fieldByName(QStringLiteral("PESO_TOTAL_PEDIDO"))->setDisplayFormat(QStringLiteral("###,###0.000"));
    const bool linhas = !DataSet.isEmpty();
    b_Remove->setEnabled(linhas);
    b_Remove_Todos->setEnabled(linhas);
    if (carregamento())
        B_Sair->setEnabled(!linhas);
}

// ---- lists ----

// The available list with a text of its own (the delivery-date texts) or, with null, the text it has; the
// parameters keep their values across the change.
void TF_AdicionaPedidoRomaneioBase::abrePedidos(Query* texto)
{
    // The list is closed before its text changes. FILTRAR_DATA and the filter dates are not
    // assigned by AtribuiParametrosPedidos, so after a change of text they depend on the values
    // carried over. With null the text stays as it is, including an order given by a title click.
    Q_Pedidos->close();
    if (texto)
        Q_Pedidos->setSql(texto->sql());
    AtribuiParametrosPedidos();
    Q_Pedidos->open();
}

void TF_AdicionaPedidoRomaneioBase::reabrePedidos() { abrePedidos(nullptr); }

void TF_AdicionaPedidoRomaneioBase::abreRomaneio(const QVariant& romaneio)
{
    Q_Pedido_Romaneio->close();
    Q_Pedido_Romaneio->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    Q_Pedido_Romaneio->paramByName(QStringLiteral("ROMANEIO")).setValue(romaneio);
    Q_Pedido_Romaneio->open();
}

// Takes the number from sequencial_romaneio, so that has to be set before the call; an empty text
// would be read as manifest 0.
void TF_AdicionaPedidoRomaneioBase::reabreRomaneio() { abreRomaneio(sequencial_romaneio.toDouble()); }

// Open is the test, not having rows: a manifest whose last order was removed still counts as
// shown.
bool TF_AdicionaPedidoRomaneioBase::romaneioMostrado() const { return Q_Pedido_Romaneio->isActive(); }

// The query repeats the count in its rows, so the current row is enough. An empty list has no row
// to read it from, hence the fixed "0".
void TF_AdicionaPedidoRomaneioBase::mostraQuantidade()
{
    Label4->setText(Q_Pedido_Romaneio->isActive() && !Q_Pedido_Romaneio->isEmpty()
                        ? Q_Pedido_Romaneio->fieldByName(QStringLiteral("QUANTIDADE_REGISTROS"))->asString()
                        : QStringLiteral("0"));
}

// The orders now on the manifest as an IN list, and their weight when there is any.
void TF_AdicionaPedidoRomaneioBase::mostraTotais()
{
    QStringList chaves;
    if (Q_Pedido_Romaneio->isActive()) {
        const int f = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
        // The key goes through qint64 because QString::number on a double keeps six significant
        // digits: 1234567 would become 1.23457e+06, which is no use as a key. Orders 101, 102 and
        // 103 give "101,102,103".
        for (int row = 0; row < Q_Pedido_Romaneio->viewRowCount(); ++row)
            chaves << QString::number(qint64(Q_Pedido_Romaneio->valueAt(row, f).toDouble()));
    }
    // Assigned before the test below, so an emptied manifest also empties clausula_in. No weight
    // is asked for then, since an IN list without values is not valid SQL.
    clausula_in = chaves.join(u',');
    if (clausula_in.isEmpty())
        return;
    const double peso = Data_Base().selectValue(manifests::adiciona::sqlPeso(variante_, clausula_in)).toDouble();
    Label5->setText(platform::data::formatFloat(QStringLiteral("###,###,##0.000"), peso) + QStringLiteral(" KG"));
}

// Back to no manifest: the list closed, the labels and the caption cleared, "Romaneio" hidden.
void TF_AdicionaPedidoRomaneioBase::semRomaneio()
{
    // sequencial_romaneio is not cleared here, so ask romaneioMostrado(), not the number, whether
    // a manifest is on screen.
    Q_Pedido_Romaneio->close();
    Label4->setText(QStringLiteral("0"));
    Label5->setText(QStringLiteral("0.000"));
    GroupBox2->setTitle(QStringLiteral("Romaneio"));
    B_Sair->setEnabled(true);
    b_Enviar->setEnabled(false);
    b_Romaneio->setEnabled(false);
    b_Romaneio->setVisible(false);
    for (QPushButton* b : {b_Remove, b_Remove_Todos, b_Sobe, b_Desce})
        b->setEnabled(false);
    // A manifest the dialog makes after this one is a new one.
    existe_romaneio = false;
    bloqueioRoteirizacao_ = false;
}

// Call this after abreRomaneio, not before: opening the list can enable B_Sair through
// Q_Pedido_RomaneioAfterOpen, and here it must end up disabled while the manifest waits to be
// sent.
void TF_AdicionaPedidoRomaneioBase::romaneioAberto(const QString& romaneio)
{
    GroupBox2->setTitle(QStringLiteral(" Romaneio Número - ") + romaneio);
    B_Sair->setEnabled(false);
    b_Enviar->setEnabled(true);
}

// Reads the current row of the available list, not the rows selected in the grid, so a caller
// working through a selection has to move to each row first.
QVariant TF_AdicionaPedidoRomaneioBase::valorPedido(const char* campo) const
{
    return Q_Pedidos->fieldByName(QString::fromUtf8(campo))->value();
}

void TF_AdicionaPedidoRomaneioBase::VerificaRomaneioAberto()
{
    const bool aberto = frame::hasRows(lit(kVerificaRomaneioAberto));
    b_Romaneio->setVisible(aberto);
    b_Romaneio->setEnabled(aberto);
}

// ---- filters and sorting ----

void TF_AdicionaPedidoRomaneioBase::CHK_FiltroDataClick()
{
    const bool filtra = CHK_FiltroData->isChecked();
    // Each click puts today into both dates, and unticking then clears them again. Ticking alone
    // does not change the list; it only makes the dates and B_Filtrar available.
    EDT_DataInicial->setDate(QDate::currentDate());
    EDT_DataFinal->setDate(QDate::currentDate());
    EDT_DataInicial->setEnabled(filtra);
    EDT_DataFinal->setEnabled(filtra);
    B_Filtrar->setEnabled(filtra);
    if (!filtra) {
        EDT_DataInicial->clear();
        EDT_DataFinal->clear();
    }
}

void TF_AdicionaPedidoRomaneioBase::B_FiltrarClick()
{
    if (!CHK_FiltroData->isChecked())
        return;
    Q_Pedidos->disableControls();
    // The destructor enables the controls again on every way out, including the error that
    // AtribuiParametrosPedidos raises for a region that is not a number. Without it the grid would
    // stay cut off from its dataset after such an error.
    struct Reativa {
        Dataset* ds;
        ~Reativa() { ds->enableControls(); }
    } reativa{Q_Pedidos};
    Query* texto = FIsRegiao ? Q_PedidoRegiaoFiltroData : Q_PedidoEquipeFiltroData;
    // The text comes first because the parameters belong to it: DATA_INICIAL_FILTRO and
    // DATA_FINAL_FILTRO would be skipped by define if the text in place did not have them.
    base::reabreLista(*Q_Pedidos, [&] {
        Q_Pedidos->setSql(texto->sql());
        define(*Q_Pedidos, "DATA_INICIAL_FILTRO", EDT_DataInicial->date());
        define(*Q_Pedidos, "DATA_FINAL_FILTRO", EDT_DataFinal->date());
        AtribuiParametrosPedidos();
    });
    // Noted only once the list has been read with the filter, so an error on the way leaves the
    // previous value.
    textoFiltro_ = texto;
}

// The own-orders box goes back to the show-time text (with the opener's selection).
void TF_AdicionaPedidoRomaneioBase::chkMeusPedidosClick()
{
    // The state of the box is not read here: Q_PedidosBeforeOpen passes it when the list opens.
    // Going back to FSQLRomaneio also drops the delivery-date filter and any order given by a
    // title click.
    textoFiltro_ = nullptr;
    Q_Pedidos->close();
    Q_Pedidos->setSqlText(FSQLRomaneio);
    AtribuiParametrosPedidos();
    Q_Pedidos->open();
    VerificaRomaneioAberto();
}

void TF_AdicionaPedidoRomaneioBase::rdgNomeSocialRazaoSocialPropertiesChange()
{
    const bool razao = rdgNomeSocialRazaoSocial->itemIndex() == 1;
    const QString campo = razao ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("FANTASIA");
    const QString titulo = razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia");
    for (DataGrid* grid : {DBGrid1, DBGrid2}) {
        // columns() is copied, changed and set back as a whole, so the model receives the field
        // and its caption together. Only the sixth column changes; at() raises an error if a
        // variant has fewer, where plain indexing would write outside the vector.
        std::vector<platform::ui::GridColumn> colunas = grid->datasetModel()->columns();
        colunas.at(5).fieldName = campo;
        colunas.at(5).caption = titulo;
        grid->datasetModel()->setColumns(std::move(colunas));
    }
}

// A title click orders the grid's list by that column, replacing the order a previous click gave.
void TF_AdicionaPedidoRomaneioBase::CliqueTitulo(DataGrid* grid, const QString& fieldName)
{
    platform::ui::HourglassCursor ampulheta;
    // The cast holds because createComponents gives both grids a Query. The order is worked into a
    // copy of the text, and the query receives it only when complete.
    auto* q = static_cast<Query*>(grid->dataset());
    QStringList sql = q->sql();
    base::OrdenaSqlPorMarcador(sql, fieldName, QString(), false);
    // A list not read yet takes the order for its first reading.
    if (!q->isActive())
        q->setSql(sql);
    else
        base::reabreLista(*q, [&] { q->setSql(sql); });
}

// ---- choosing a manifest ----

void TF_AdicionaPedidoRomaneioBase::b_RomaneioClick()
{
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(lit(kPesquisaRomaneio).arg(lit(variante_.tag)), 1, 1, 1, pgWordSearch, QString());
    // Leaving the search without a choice gives no value, and the dialog keeps the manifest it
    // had.
    if (!escolhido.isValid() || escolhido.isNull())
        return;
    const double romaneio = escolhido.toDouble();
    // The routing check runs while sequencial_romaneio, the list and the labels still belong to
    // the previous manifest.
    ValidaRomaneioRoteirizado(romaneio);
    sequencial_romaneio = QString::number(qint64(romaneio));
    if (carregamento())
        existe_romaneio = true;
    // The list has to be open before the next calls: the count and the weight are read from its
    // rows, and romaneioAberto must override what opening does to B_Sair.
    abreRomaneio(romaneio);
    romaneioAberto(sequencial_romaneio);
    mostraQuantidade();
    mostraTotais();
    // Last on purpose: opening the list enables the remove buttons whenever there are rows, which
    // would undo the routing lock if it were applied earlier.
    HabilitaBotoesRoteirizacao(romaneio);
}

namespace {

struct Roteirizacao {
    bool possui = false;
    QString roteirizador;
};

// Closing first makes the query run again for the new manifest. Layouts 1 to 3 pick a name from
// the table, so 1 gives nomes[0] and 3 gives nomes[2]; any other number leaves the name empty and
// the refusal message is shown without one. The bounds test also keeps the index inside the table.
Roteirizacao leRoteirizacao(Query& q, double romaneio)
{
    q.close();
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
    q.open();
    Roteirizacao r;
    r.possui = q.fieldByName(QStringLiteral("POSSUI_ROTEIRIZACAO"))->asInteger() == 1;
    const qint64 layout = q.fieldByName(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))->asInteger();
    const char* const nomes[] = {"Roteirizador", "Roteirizador Visilog", "Pathfind"};
    if (layout >= 1 && layout <= 3)
        r.roteirizador = QString::fromUtf8(nomes[layout - 1]);
    return r;
}

// Only the value 1 grants the right; no value at all converts to 0 and denies it.
bool permiteAlterarIntegrado()
{
    return Data_Base().selectValue(lit(manifests::montagem::kPermiteAlterarRomIntegrado)).toDouble() == 1;
}

} // namespace

void TF_AdicionaPedidoRomaneioBase::ValidaRomaneioRoteirizado(double romaneio)
{
    const Roteirizacao r = leRoteirizacao(*Q_VerificaRoteirizacao, romaneio);
    // The permission is queried only for a manifest that has been routed, as the second test is
    // skipped when possui is false.
    if (r.possui && !permiteAlterarIntegrado())
        platform::ui::refuse(
            QStringLiteral("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi "
                           "integrado no ")
                + r.roteirizador + QStringLiteral("! Verifique!"),
            MsgKind::Warning);
}

void TF_AdicionaPedidoRomaneioBase::HabilitaBotoesRoteirizacao(double romaneio)
{
    const Roteirizacao r = leRoteirizacao(*Q_VerificaRoteirizacao, romaneio);
    // A manifest without routing can be changed by anyone; a routed one only with the permission.
    // The result is kept in bloqueioRoteirizacao_ because reopening a list sets buttons from its
    // rows alone, and semRomaneio lifts the lock.
    const bool pode = !r.possui || permiteAlterarIntegrado();
    bloqueioRoteirizacao_ = !pode;
    for (QPushButton* b : {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove, b_Sobe, b_Desce})
        b->setEnabled(pode);
    // The loop enables all six buttons without looking at the rows, so the handler for the current
    // row is run by hand, as no scroll takes place here. Under the lock it is skipped and the
    // buttons stay disabled.
    if (pode)
        Q_Pedido_RomaneioAfterScroll(*Q_Pedido_Romaneio);
}

platform::data::StatementList manifests::catalogue::TF_AdicionaPedidoRomaneioBase()
{
    using platform::data::Runs;
    // kPesquisaRomaneio is a template whose %1 is not valid SQL, so it is listed filled in, once
    // for each tag. Runs::EveryOpening marks the two statements that FormShow executes; the
    // manifest search runs only on a click. A change to one of these constants reaches the
    // catalogue by itself, while a new statement needs its own entry.
    return {
        {"TF_AdicionaPedidoRomaneio.VerificaRomaneioAberto", kVerificaRomaneioAberto, Runs::EveryOpening},
        {"TF_AdicionaPedidoRomaneio.FormShow (filter by order)", kFiltrarPorPedido, Runs::EveryOpening},
        {"TF_AdicionaPedidoRomaneio.b_RomaneioClick", lit(kPesquisaRomaneio).arg(QStringLiteral("/*PRG# 0231*/"))},
        {"TF_AdicionaPedidoRomaneioCarregamento.b_RomaneioClick",
         lit(kPesquisaRomaneio).arg(QStringLiteral("/*PRG# 6544*/"))},
        {"TF_AdicionaPedidoRomaneio.Q_Pedidos (parameters)", kParametrosPedidos},
    };
}
