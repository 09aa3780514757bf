// The item editor's components and their layout.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/EdicaoItem.h"
#include "orders/item/DigitacaoPedidoDetalheProdutoSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

platform::ui::FormInstance<TF_DigitacaoPedidoDetalheProduto> F_DigitacaoPedidoDetalheProduto;

namespace {

using platform::lit;
using platform::data::Query;

} // namespace

// The order of the steps matters. Controls must exist before they are laid out, and handlers are
// attached last because they refer to both controls and queries. The references bind to members of
// the editor, so the editor must outlive this form. EdicaoItem receives the form while no control
// has been created yet, so its constructor can do no more than keep the reference.
TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe& editor)
    : TF_DetailGrid5(&editor), Editor(editor), Cabecalho(editor.Cabecalho), Itens(editor.Itens),
      edicao_(std::make_unique<orders::item::EdicaoItem>(*this))
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheProduto"));
    setWindowTitle(QStringLiteral("Detalhe Itens"));
    createComponents();
    montaAbasCriterioExportacao();
    createLayout();
    wireHandlers();
    created();
    // Registered at the very end, so Itens cannot reach a form that is only partly built.
    Itens.Edicao = edicao_.get();
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto()
{
    // Unregisters only its own object: if another one has taken the place meanwhile, it stays.
    // Without this, Itens would keep a pointer to an object destroyed together with edicao_.
    if (Itens.Edicao == edicao_.get())
        Itens.Edicao = nullptr;
}

// Moves the focus to the control of a refused field. Controls are found by object name, so the
// names in the table must match those given in createComponents; for example, VALOR_UNITARIO leads
// to DBEdit3. A field outside the table falls back to FocaEditAposMensagem, and only when the form
// is on screen.
void TF_DigitacaoPedidoDetalheProduto::focusRefusedField(const QString& field)
{
    static const std::pair<const char*, const char*> controles[] = {
        {"VALOR_UNITARIO", "DBEdit3"},
        {"CODIGO_PRODUTO", "Codigo_Produto"},
        {"UNIDADE_MEDIDA_FATURAMENTO", "DBEdit6"},
        {"CODIGO_ITEM_PEDIDO_CLIENTE", "edtItemPedidoCliente"},
        {"CODIGO_PRODUTO_CLIENTE", "edtCodigoProdutoCliente"},
        {"QUANTIDADE_AUXILIAR", "DBEdit10"},
    };
    for (const auto& [campo, controle] : controles) {
        if (field == QLatin1String(campo)) {
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(controle)))
                platform::ui::setFocusIfCan(w);
            // A listed field ends the search even if its control was not found, so the general
            // fallback does not run for it.
            return;
        }
    }
    if (isVisible())
        FocaEditAposMensagem();
}

platform::data::Field* TF_DigitacaoPedidoDetalheProduto::item(const char* nome) const
{
    // Looked up by name on each call, so the field belongs to the item dataset as it is now and no
    // pointer is kept across reopenings.
    return Itens.Q_Item_Pedido->fieldByName(lit(nome));
}

platform::data::Field* TF_DigitacaoPedidoDetalheProduto::cabecalho(const char* nome) const
{
    return Cabecalho.MainTable->fieldByName(lit(nome));
}

QVariant TF_DigitacaoPedidoDetalheProduto::parametro(const char* nome) const
{
    // Reads the column called nome from the parameters of the order's company. The company comes
    // from the order header at the time of the call, so the header must be open.
    return BuscaValor(QStringLiteral("TORVA_VEN.PARAMETROS"), lit(nome), QStringLiteral("CODIGO_EMPRESA"), QString(),
                      cabecalho("CODIGO_EMPRESA")->value());
}

bool TF_DigitacaoPedidoDetalheProduto::inserindo() const
{
    // Insert and Edit are told apart because a new item and an existing one are handled
    // differently; while the dataset is merely browsing, both inserindo and editando are false.
    return Itens.Q_Item_Pedido->state() == platform::data::DatasetState::Insert;
}

bool TF_DigitacaoPedidoDetalheProduto::editando() const
{
    return Itens.Q_Item_Pedido->state() == platform::data::DatasetState::Edit;
}

bool TF_DigitacaoPedidoDetalheProduto::exportacaoVisivel() const
{
    // Asks the tab widget and not the page, because a page that is not the current one reports
    // itself as not visible even though its tab is offered.
    return PageControl1->isTabVisible(PageControl1->indexOf(TabSheetExport));
}

bool TF_DigitacaoPedidoDetalheProduto::notaReferenciadaVisivel() const
{
    // isHidden tells whether the group itself was hidden, whichever tab is in front; isVisible
    // would be false as soon as the user looked at another tab.
    return exportacaoVisivel() && !gbNotaReferenciada->isHidden();
}

// Creates queries and controls and binds them to their fields, with no placement yet. Controls
// made without a parent argument start as children of the form, and createLayout moves them to
// their page. The object names are part of the contract, since focusRefusedField searches by them.
void TF_DigitacaoPedidoDetalheProduto::createComponents()
{
    using namespace platform::ui;
    // The item's field controls share this one dataset, so they all show and change its current
    // row.
    platform::data::Dataset* ds = Itens.DSQ_Item_Pedido;

    const auto consulta = [this](const char* nome) {
        auto* q = new Query(&Data_Base(), this);
        q->setObjectName(lit(nome));
        return q;
    };
    Q_Estoque_venda = consulta("Q_Estoque_venda");
    Q_Estoque_venda->setSqlText(lit(orders::item::kEstoqueVenda));
    Q_Disponibilidade = consulta("Q_Disponibilidade");
    Q_Disponibilidade->setSqlText(lit(orders::item::kDisponibilidade));
    Q_Verifica = consulta("Q_Verifica");
    Q_Verifica->setSqlText(lit(orders::item::kVerifica));
    Q_Linha = consulta("Q_Linha");
    Q_Linha->setSqlText(lit(orders::item::kLinha));
    // This query, Q_Comissao, Q_TabelaPreco and Q_Tipo_Unidade_Expedicao get only a name here, no
    // statement; their SQL must be set before they are opened.
    Q_Parametro_Funcionario = consulta("Q_Parametro_Funcionario");
    Q_Comissao = consulta("Q_Comissao");
    Q_TabelaPreco = consulta("Q_TabelaPreco");
    Q_CodigoProdutoClienteAnterior = consulta("Q_CodigoProdutoClienteAnterior");
    Q_CodigoProdutoClienteAnterior->setSqlText(lit(orders::item::kCodigoProdutoClienteAnterior));
    Q_Tipo_Unidade_Expedicao = consulta("Q_Tipo_Unidade_Expedicao");

    const auto painel = [this](const char* nome, QWidget* pai = nullptr) {
        auto* p = new QFrame(pai ? pai : this);
        p->setObjectName(lit(nome));
        return p;
    };
    const auto grupo = [this](const char* nome, const char* titulo, QWidget* pai = nullptr) {
        auto* g = new QGroupBox(lit(titulo), pai ? pai : this);
        g->setObjectName(lit(nome));
        return g;
    };
    const auto rotulo = [this](const char* nome, const char* texto, QWidget* pai = nullptr) {
        auto* l = new QLabel(lit(texto), pai ? pai : this);
        if (nome)
            l->setObjectName(lit(nome));
        return l;
    };
    const auto edit = [this, ds](const char* nome, const char* campo, QWidget* pai = nullptr) {
        auto* ed = new DBEdit(pai ? pai : this);
        ed->setObjectName(lit(nome));
        ed->setDataSource(ds, lit(campo));
        return ed;
    };
    const auto texto = [this, ds](const char* nome, const char* campo, platform::data::Dataset* d = nullptr,
                                  QWidget* pai = nullptr) {
        auto* l = new DBLabel(pai ? pai : this);
        l->setObjectName(lit(nome));
        // With no dataset given, the label follows the item row.
        l->setDataSource(d ? d : ds, lit(campo));
        return l;
    };
    const auto botao = [this](const char* nome, const char* caption = "...", QWidget* pai = nullptr) {
        auto* b = new QToolButton(pai ? pai : this);
        b->setObjectName(lit(nome));
        b->setText(lit(caption));
        return b;
    };
    const auto radio = [this, ds](const char* nome, const char* titulo, const char* campo, const QStringList& itens,
                                  const QStringList& valores) {
        auto* r = new DBRadioGroup(lit(titulo), this);
        r->setObjectName(lit(nome));
        // Captions and stored values pair up by position, so both lists need the same length and
        // order. Swapping two captions alone would silently store the wrong code.
        r->setItems(itens);
        r->setValues(valores);
        r->setDataSource(ds, lit(campo));
        return r;
    };

    // Created before the controls that name a tab page as their parent. The tabs appear in the
    // order of the calls to aba.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const auto aba = [this](const char* nome, const char* titulo) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(lit(nome));
        PageControl1->addTab(w, lit(titulo));
        return w;
    };
    TabSheet1 = aba("TabSheet1", "Geral");
    TabSheet2 = aba("TabSheet2", "Critério Expedição");
    TabSheet3 = aba("TabSheet3", "Critério Faturamento");
    tabObs = aba("tabObs", "Observação");
    TabSheetExport = aba("TabSheetExport", "Exportação");

    // product
    Codigo_Produto = edit("Codigo_Produto", "CODIGO_PRODUTO");
    B_Produto = botao("B_Produto");
    DBText1 = texto("DBText1", "NOME");
    // units, shipping mode, sale type, quantity
    dbRgTipoUnidadeMedida =
        radio("dbRgTipoUnidadeMedida", "Tipo de Medida", "TIPO_UNIDADE_MEDIDA",
              {QStringLiteral("Unidade"), QStringLiteral("Quilos")}, {QStringLiteral("U"), QStringLiteral("P")});
    // The stored codes do not follow the captions' initials: Manual is saved as B, so code that
    // tests the shipping mode must compare with L and B.
    AdrockDBRadioGroup2 =
        radio("AdrockDBRadioGroup2", "Forma de Expedição", "MODO_EMBARQUE",
              {QStringLiteral("Leitor"), QStringLiteral("Manual")}, {QStringLiteral("L"), QStringLiteral("B")});
    lblTipoVenda = rotulo("lblTipoVenda", "Tipo Venda");
    // Stored as text: "1" marks an item made to order and "0" one taken from stock.
    rgTipoVenda =
        radio("rgTipoVenda", "Tipo Venda", "PRODUTO_ENCOMENDA",
              {QStringLiteral("Estoque"), QStringLiteral("Por Encomenda")}, {QStringLiteral("0"), QStringLiteral("1")});
    DBEdit2 = edit("DBEdit2", "QUANTIDADE");
    DBText2 = texto("DBText2", "DESC_UNIDADE");
    pnlRefaturamento = painel("pnlRefaturamento");
    edtQtdeExpedido = edit("edtQtdeExpedido", "QUANTIDADE_EXPEDIDO", pnlRefaturamento);
    // Hiding the panel also hides the shipped quantity inside it, so showing that field means
    // showing the panel.
    pnlRefaturamento->hide();
    // stock
    gbEstoqueVirtual = grupo("gbEstoqueVirtual", "Estoque Comercial");
    btnAtualizaEstoque = botao("btnAtualizaEstoque", "Atualizar", gbEstoqueVirtual);
    gbEstoqueDisponibilidade = grupo("gbEstoqueDisponibilidade", "Estoque Vendas (Cota)");
    SpeedButton1 = botao("SpeedButton1", "Atualizar", gbEstoqueDisponibilidade);
    // values
    DBEdit3 = edit("DBEdit3", "VALOR_UNITARIO");
    lblDesconto = rotulo("lblDesconto", "Desconto");
    DBEdit5 = edit("DBEdit5", "DESCONTO");
    lblComissao = rotulo("lblComissao", "Comissão");
    DBEdit1 = edit("DBEdit1", "COMISSAO");
    lblPercComissao = rotulo("lblPercComissao", "%");
    // Discount and commission start hidden, labels included, and have to be shown together with
    // their fields. The casts give the list one common type, as the pointers are to different
    // widget classes.
    for (QWidget* w :
         {static_cast<QWidget*>(lblDesconto), static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(lblComissao),
          static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(lblPercComissao)})
        w->hide();
    DBText5 = texto("DBText5", "VALOR_TOTAL");
    DBText6 = texto("DBText6", "VALOR_TOTAL_GERAL_PEDIDO");
    lbDescMedia = rotulo("lbDescMedia", "Peso Médio :");
    lbMedia = rotulo("lbMedia", "0,000");
    lb_descricao_preco = rotulo("lb_descricao_preco", "");
    // auxiliary quantity, campaign, customer's codes, price table
    pnlItemPedidoQtdeAuxiliar = painel("pnlItemPedidoQtdeAuxiliar");
    DBEdit10 = edit("DBEdit10", "QUANTIDADE_AUXILIAR", pnlItemPedidoQtdeAuxiliar);
    PnlItemPedidoCampanhaFIFO = painel("PnlItemPedidoCampanhaFIFO");
    edtI_CamanhaFIFO = edit("edtI_CamanhaFIFO", "ID_CAMPANHA_FIFO", PnlItemPedidoCampanhaFIFO);
    B_Campanha = botao("B_Campanha", "...", PnlItemPedidoCampanhaFIFO);
    pnlProdutoCliente = painel("pnlProdutoCliente");
    edtItemPedidoCliente = edit("edtItemPedidoCliente", "CODIGO_ITEM_PEDIDO_CLIENTE", pnlProdutoCliente);
    edtCodigoProdutoCliente = edit("edtCodigoProdutoCliente", "CODIGO_PRODUTO_CLIENTE", pnlProdutoCliente);
    pnlTabelaPreco = painel("pnlTabelaPreco");
    cmbTabelaPreco = new DBLookupCombo(pnlTabelaPreco);
    cmbTabelaPreco->setObjectName(QStringLiteral("cmbTabelaPreco"));
    // The list comes from Q_TabelaPreco, which supplies the key and the description shown. The
    // chosen key goes into the item's own SEQUENCIAL_TABELA_PRECO, so choosing a table changes the
    // item row.
    cmbTabelaPreco->setListSource(Q_TabelaPreco, QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
                                  QStringLiteral("DESCRICAO"));
    cmbTabelaPreco->setDataSource(ds, QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    // billing criterion
    DBEdit4 = edit("DBEdit4", "CODIGO_PRODUTO_FATURAMENTO", TabSheet3);
    b_DescFaturamento = botao("b_DescFaturamento", "...", TabSheet3);
    DBEdit6 = edit("DBEdit6", "UNIDADE_MEDIDA_FATURAMENTO", TabSheet3);
    // Typed units are turned to capitals, so a unit entered as "kg" becomes "KG".
    DBEdit6->setCharCase(CharCase::Upper);
    btnUnidade = botao("btnUnidade", "...", TabSheet3);
    DBEdit7 = edit("DBEdit7", "QUANTIDADE_FATURAMENTO", TabSheet3);
    DBEdit8 = edit("DBEdit8", "VALOR_UNITARIO_FATURAMENTO", TabSheet3);
    // observation
    DBMemo1 = new DBMemo(tabObs);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(ds, QStringLiteral("OBSERVACAO"));

    // The controls of the criteria and export tabs that the opening and the product check use.
    pnlCriterioExpedicao = painel("pnlCriterioExpedicao", TabSheet2);
    pnlDesativarValidacaoOrdemVenda = painel("pnlDesativarValidacaoOrdemVenda", TabSheet2);
    Label28 = rotulo("Label28", "Mercado Destino", pnlCriterioExpedicao);
    dbedtDestinoAbate = edit("dbedtDestinoAbate", "ID_DESTINO_ABATE", pnlCriterioExpedicao);
    btnDestinoAbate = botao("btnDestinoAbate", "...", pnlCriterioExpedicao);
    // The null dataset stands for the item row; it is there only to reach the parent argument
    // behind it.
    DBText15 = texto("DBText15", "DESCRICAO_DESTINO_ABATE", nullptr, pnlCriterioExpedicao);
    gbNotaReferenciada = grupo("gbNotaReferenciada", "Nota Entrada Referenciada (Exportação Indireta)", TabSheetExport);
    Panel5expindireta = painel("Panel5expindireta", gbNotaReferenciada);
    // Shown only for an export order, by ConfiguraExportacao.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetExport), false);
    gbNotaReferenciada->hide();

    FirstTabField = Codigo_Produto;
}

// Places the controls on their pages. Adding a control to a page's layout also makes it a child of
// that page, which is how controls created on the form come to show and hide with their tab. The
// criteria and export pages receive no layout here.
void TF_DigitacaoPedidoDetalheProduto::createLayout()
{
    resize(760, 520);
    // Puts controls side by side in a row of their own. The trailing stretch takes the spare
    // width, so fields keep their natural size at the left.
    const auto linha = [](std::initializer_list<QWidget*> ws, bool estica = true) {
        auto* l = new QHBoxLayout;
        for (QWidget* w : ws)
            l->addWidget(w);
        if (estica)
            l->addStretch();
        return l;
    };

    auto* geral = new QVBoxLayout(TabSheet1);
    auto* produto = linha({new QLabel(QStringLiteral("Produto"), TabSheet1), Codigo_Produto, B_Produto, DBText1});
    // The product name shares the spare width with the row's trailing stretch, giving long names
    // room to show.
    produto->setStretchFactor(DBText1, 1);
    geral->addLayout(produto);

    auto* unidades = new QHBoxLayout;
    unidades->addWidget(dbRgTipoUnidadeMedida);
    unidades->addWidget(AdrockDBRadioGroup2);
    unidades->addWidget(rgTipoVenda);
    auto* quantidade = new QVBoxLayout;
    quantidade->addWidget(new QLabel(QStringLiteral("Quantidade"), TabSheet1));
    quantidade->addLayout(linha({DBEdit2, DBText2}));
    // The layout is installed on the panel itself, so hiding the panel removes its caption and
    // field and closes the gap.
    auto* refat = new QHBoxLayout(pnlRefaturamento);
    refat->setContentsMargins(0, 0, 0, 0);
    refat->addWidget(new QLabel(QStringLiteral("Unidade"), pnlRefaturamento));
    refat->addWidget(edtQtdeExpedido);
    quantidade->addWidget(pnlRefaturamento);
    unidades->addLayout(quantidade);
    unidades->addStretch();
    geral->addLayout(unidades);
    lblTipoVenda->hide(); // the radio group carries its own title

    // The stock boxes: their figures come from their queries.
    const auto estoque = [](QGroupBox* g, Query* q, const char* qtde, QToolButton* b) {
        auto* l = new QGridLayout(g);
        const struct {
            const char* titulo;
            // Only the quantity column differs between the two boxes, which is why it arrives as a
            // parameter; both queries must return DISPONIVEL_PESO and UNIDADE_MEDIDA.
            const char* campo;
        } linhas[] = {{"Disponível", qtde}, {"Peso", "DISPONIVEL_PESO"}, {"Unidade", "UNIDADE_MEDIDA"}};
        int r = 0;
        for (const auto& c : linhas) {
            l->addWidget(new QLabel(lit(c.titulo), g), r, 0);
            auto* v = new platform::ui::DBLabel(g);
            // Joining group and field keeps the names distinct between the boxes, such as
            // gbEstoqueVirtual_DISPONIVEL_PESO and gbEstoqueDisponibilidade_DISPONIVEL_PESO.
            v->setObjectName(QStringLiteral("%1_%2").arg(g->objectName(), lit(c.campo)));
            v->setDataSource(q, lit(c.campo));
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The row advances after the value is placed, so caption and value share a line and r
            // ends at 3, the line for the button.
            l->addWidget(v, r++, 1);
        }
        l->addWidget(b, r, 1, Qt::AlignRight);
    };
    estoque(gbEstoqueVirtual, Q_Estoque_venda, "DISPONIVEL_CAIXA", btnAtualizaEstoque);
    estoque(gbEstoqueDisponibilidade, Q_Disponibilidade, "DISPONIVEL", SpeedButton1);

    auto* valores = new QGridLayout;
    // The counter goes up only with the second cell of each line. A new line must keep that
    // pattern, or its caption and value end up on different rows.
    int r = 0;
    valores->addWidget(new QLabel(QStringLiteral("Valor Unitário"), TabSheet1), r, 0);
    valores->addWidget(DBEdit3, r++, 1);
    valores->addWidget(lblDesconto, r, 0);
    valores->addWidget(DBEdit5, r++, 1);
    valores->addWidget(lblComissao, r, 0);
    valores->addLayout(linha({DBEdit1, lblPercComissao}), r++, 1);
    valores->addWidget(new QLabel(QStringLiteral("Valor Total"), TabSheet1), r, 0);
    valores->addWidget(DBText5, r++, 1);
    valores->addWidget(new QLabel(QStringLiteral("Total Pedido"), TabSheet1), r, 0);
    valores->addWidget(DBText6, r++, 1);
    valores->addWidget(lbDescMedia, r, 0);
    valores->addWidget(lbMedia, r++, 1);
    // The price description spans both columns, since its text can be much longer than a value.
    valores->addWidget(lb_descricao_preco, r++, 0, 1, 2);
    auto* meio = new QHBoxLayout;
    meio->addWidget(gbEstoqueVirtual);
    meio->addWidget(gbEstoqueDisponibilidade);
    meio->addLayout(valores);
    meio->addStretch();
    geral->addLayout(meio);

    auto* aux = new QHBoxLayout(pnlItemPedidoQtdeAuxiliar);
    aux->setContentsMargins(0, 0, 0, 0);
    aux->addWidget(new QLabel(QStringLiteral("Quantidade Auxiliar"), pnlItemPedidoQtdeAuxiliar));
    aux->addWidget(DBEdit10);
    auto* descUnidadeProduto = new platform::ui::DBLabel(pnlItemPedidoQtdeAuxiliar);
    descUnidadeProduto->setObjectName(QStringLiteral("DBTextDescUnidadeProduto"));
    // Shows the product's unit beside the auxiliary quantity, a different field from the
    // DESC_UNIDADE shown by DBText2 next to the main one.
    descUnidadeProduto->setDataSource(Itens.DSQ_Item_Pedido, QStringLiteral("DESC_UNIDADE_PRODUTO"));
    aux->addWidget(descUnidadeProduto);
    aux->addStretch();
    geral->addWidget(pnlItemPedidoQtdeAuxiliar);

    auto* campanha = new QHBoxLayout(PnlItemPedidoCampanhaFIFO);
    campanha->setContentsMargins(0, 0, 0, 0);
    campanha->addWidget(new QLabel(QStringLiteral("Campanha"), PnlItemPedidoCampanhaFIFO));
    campanha->addWidget(edtI_CamanhaFIFO);
    campanha->addWidget(B_Campanha);
    auto* descCampanha = new platform::ui::DBLabel(PnlItemPedidoCampanhaFIFO);
    descCampanha->setObjectName(QStringLiteral("DBTextDescricaoCampanha"));
    descCampanha->setDataSource(Itens.DSQ_Item_Pedido, QStringLiteral("DESCRICAO_CAMPANHA"));
    campanha->addWidget(descCampanha, 1);
    // Campaign, customer codes and price table each sit in a panel of their own, so that one can
    // be hidden without leaving an empty row.
    geral->addWidget(PnlItemPedidoCampanhaFIFO);

    auto* cliente = new QHBoxLayout(pnlProdutoCliente);
    cliente->setContentsMargins(0, 0, 0, 0);
    cliente->addWidget(new QLabel(QStringLiteral("Item Pedido Cliente"), pnlProdutoCliente));
    cliente->addWidget(edtItemPedidoCliente);
    cliente->addWidget(new QLabel(QStringLiteral("Código Produto Cliente"), pnlProdutoCliente));
    cliente->addWidget(edtCodigoProdutoCliente);
    cliente->addStretch();
    geral->addWidget(pnlProdutoCliente);

    auto* tabela = new QHBoxLayout(pnlTabelaPreco);
    tabela->setContentsMargins(0, 0, 0, 0);
    tabela->addWidget(new QLabel(QStringLiteral("Tabela Preço"), pnlTabelaPreco));
    tabela->addWidget(cmbTabelaPreco, 1);
    geral->addWidget(pnlTabelaPreco);
    geral->addStretch();

    auto* fat = new QGridLayout(TabSheet3);
    const auto rotuloFat = [this](const char* t) { return new QLabel(lit(t), TabSheet3); };
    const auto campoFat = [this](const char* nome, const char* campo) {
        auto* l = new platform::ui::DBLabel(TabSheet3);
        l->setObjectName(lit(nome));
        l->setDataSource(Itens.DSQ_Item_Pedido, lit(campo));
        return l;
    };
    fat->addWidget(rotuloFat("Produto"), 0, 0);
    fat->addLayout(linha({DBEdit4, b_DescFaturamento, campoFat("DBText3", "NOME_PRODUTO_FATURAMENTO")}), 0, 1);
    fat->addWidget(rotuloFat("Unidade"), 1, 0);
    fat->addLayout(linha({DBEdit6, btnUnidade, campoFat("DBText4", "DESC_UNIDADE_MEDIDA_FAT")}), 1, 1);
    fat->addWidget(rotuloFat("Quantidade"), 2, 0);
    fat->addWidget(DBEdit7, 2, 1);
    fat->addWidget(rotuloFat("Valor Unitário"), 3, 0);
    fat->addWidget(DBEdit8, 3, 1);
    fat->addWidget(rotuloFat("Valor Total"), 4, 0);
    fat->addWidget(campoFat("DBText7", "VALOR_TOTAL_FATURAMENTO"), 4, 1);
    // Row 5 and column 2 hold nothing; stretching them pushes the billing fields to the top left
    // instead of spreading them over the page.
    fat->setRowStretch(5, 1);
    fat->setColumnStretch(2, 1);

    auto* obs = new QVBoxLayout(tabObs);
    obs->addWidget(DBMemo1);

    // Only the tab widget enters the form's layout, because the other controls live inside its
    // pages.
    FormLayout->addWidget(PageControl1, 1);
}

// Connects the controls and queries to the form's methods. It must run once, after
// createComponents: the pointers are used at once, and a second run would make each handler fire
// twice.
void TF_DigitacaoPedidoDetalheProduto::wireHandlers()
{
    using platform::ui::connectGuarded;
    using platform::ui::setOnEnter;
    using platform::ui::setOnExit;
    using platform::ui::bindSearchKey;

    instalaTeclas();
    setOnEnter(Codigo_Produto, [this] { Codigo_ProdutoEnter(); });
    setOnExit(Codigo_Produto, [this] { Codigo_ProdutoExit(); });
    connectGuarded(B_Produto, &QToolButton::clicked, this, [this] { B_ProdutoClick(); });
    // Ties the search key of the field to its button, so key and click end in the same handler.
    // The campaign, billing product and billing unit fields are paired the same way.
    bindSearchKey(Codigo_Produto, B_Produto);
    connectGuarded(btnAtualizaEstoque, &QToolButton::clicked, this, [this] { btnAtualizaEstoqueClick(); });
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(cmbTabelaPreco, &platform::ui::DBLookupCombo::closeUp, this, [this] { cmbTabelaPrecoCloseUp(); });
    setOnExit(cmbTabelaPreco, [this] { cmbTabelaPrecoExit(); });
    connectGuarded(B_Campanha, &QToolButton::clicked, this, [this] { B_CampanhaClick(); });
    bindSearchKey(edtI_CamanhaFIFO, B_Campanha);
    setOnExit(edtI_CamanhaFIFO, [this] { edtI_CamanhaFIFOExit(); });
    // The index of the clicked option is ignored, so the handler has to find the chosen unit type
    // by itself; the same goes for the shipping mode below.
    connectGuarded(dbRgTipoUnidadeMedida, &platform::ui::RadioGroup::itemClicked, this,
                   [this](int) { dbRgTipoUnidadeMedidaClick(); });
    setOnExit(dbRgTipoUnidadeMedida, [this] { dbRgTipoUnidadeMedidaExit(); });
    connectGuarded(AdrockDBRadioGroup2, &platform::ui::RadioGroup::itemClicked, this,
                   [this](int) { AdrockDBRadioGroup2Click(); });
    // The three quantity fields share one pair of handlers, which therefore run whichever of them
    // gains or loses the focus and cannot tell from their arguments which one it was.
    for (platform::ui::DBEdit* q : {DBEdit2, edtQtdeExpedido, DBEdit10}) {
        setOnEnter(q, [this] { DBEdit2Enter(); });
        setOnExit(q, [this] { DBEdit2Exit(); });
    }
    setOnExit(DBEdit3, [this] { DBEdit3Exit(); });
    setOnExit(DBEdit1, [this] { DBEdit1Exit(); });
    setOnExit(DBEdit5, [this] { DBEdit5Exit(); });
    // The discount field has an action of its own for Enter, besides its exit handler. While the
    // field is hidden it cannot take the focus, so this path is then closed.
    platform::ui::setOnEnterKey(DBEdit5, [this] { AvancaNovoItem(); });
    connectGuarded(b_DescFaturamento, &QToolButton::clicked, this, [this] { b_DescFaturamentoClick(); });
    bindSearchKey(DBEdit4, b_DescFaturamento);
    setOnExit(DBEdit4, [this] { DBEdit4Exit(); });
    connectGuarded(btnUnidade, &QToolButton::clicked, this, [this] { btnUnidadeClick(); });
    bindSearchKey(DBEdit6, btnUnidade);
    setOnExit(DBEdit6, [this] { DBEdit6Exit(); });
    // The billing total depends on both quantity and unit value, so leaving either field
    // recalculates it.
    setOnExit(DBEdit7, [this] { CalculaValorFaturamento(); });
    setOnExit(DBEdit8, [this] { CalculaValorFaturamento(); });
    // Attached to the queries and not to the refresh buttons, so the follow-up work happens on
    // every opening, whatever triggered it.
    Q_Estoque_venda->afterOpen.add([this](platform::data::Dataset& d) { Q_Estoque_vendaAfterOpen(d); });
    Q_Disponibilidade->afterOpen.add([this](platform::data::Dataset& d) { Q_DisponibilidadeAfterOpen(d); });
}

void TF_DigitacaoPedidoDetalheProduto::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // The campaign panel starts hidden even though createLayout gave it a place; it stays out of
    // sight until other code shows it.
    PnlItemPedidoCampanhaFIFO->hide();
}

void TF_DigitacaoPedidoDetalheProduto::FormDestroy() { TF_DetailGrid5::FormDestroy(); }
