// The order editor's components and their layout: the toolbar, the header panels, the customer's situation,
// the tabs and the observations.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "frame/Globals.h"
#include "orders/editor/CampoCodigo.h"
#include "orders/editor/DigitacaoPedidoDetalheEntregaSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/PainelDistribuicaoRede.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/editor/PainelRefaturamento.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

// Builds the order editor's window in two passes over the same members. The creation pass makes
// the queries, fields, buttons and pages with the editor as parent, in the order in which the
// focus is to travel; the layout pass then moves them into their panels and tabs and adds the
// fixed captions. Signals and dataset events are connected last, once the widgets they touch
// exist. The distribution, delivery and re-invoicing panels take part in both passes and reach the
// editor's own routines through the callbacks given to them in the constructor.
platform::ui::FormInstance<TF_DigitacaoPedidoDetalhe> F_DigitacaoPedidoDetalhe;

namespace {

using platform::lit;
using platform::data::Query;
using platform::ui::DataGrid;
using platform::ui::GridColumn;
using platform::ui::GridSummary;
using platform::ui::SummaryKind;

// Describes one grid column: the dataset field, its caption and its alignment. Text columns take
// the left default, while numeric ones pass kDireita, as in coluna("PESO_ITEM", "Peso", kDireita).
// An empty caption is used for key columns that the grid carries but hides.
GridColumn coluna(const char* campo, const char* titulo, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    GridColumn c(lit(campo));
    c.caption = lit(titulo);
    c.alignment = alinhamento;
    return c;
}

// Right alignment for numeric columns, so that the digits of successive rows line up. The vertical
// centring is repeated because the argument replaces the whole default of coluna, not just its
// horizontal part.
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

// Builds the editor's panels one at a time, in the order of the focus chain: the panel classes create and
// lay out their own widgets, and the editor keeps the pointers its routines read.
struct TF_DigitacaoPedidoDetalhe::Montagem {
    // The builder's whole state. createComponents and createLayout each make their own Montagem,
    // so whatever the first pass leaves for the second has to be stored in a member of the editor.
    TF_DigitacaoPedidoDetalhe& d;

    // Makes an empty frame with the editor as parent. Its place on the screen comes in the layout
    // pass: adding a widget to a layout installed on another widget makes it that widget's child,
    // without changing its position in the focus chain, since the window stays the same.
    QFrame* painel(const char* nome) const
    {
        auto* p = new QFrame(&d);
        p->setObjectName(lit(nome));
        return p;
    }
    QGroupBox* grupo(const char* nome, const char* titulo) const
    {
        auto* g = new QGroupBox(lit(titulo), &d);
        g->setObjectName(lit(nome));
        return g;
    }
    // Makes the body of one tab. It is a plain child of the editor until abas() hands it to the
    // tab widget, which becomes its owner and gives it its title.
    QWidget* aba(const char* nome) const
    {
        auto* w = new QWidget(&d);
        w->setObjectName(lit(nome));
        return w;
    }
    // Makes a fixed caption that the editor keeps a pointer to, either to change its text or
    // visibility or to place it later. A null nome leaves the object name unset. Captions nobody
    // needs to reach are created straight in the layout methods instead.
    QLabel* rotulo(const char* nome, const char* texto) const
    {
        auto* l = new QLabel(lit(texto), &d);
        if (nome)
            l->setObjectName(lit(nome));
        return l;
    }
    // Makes an edit box bound to one field of the given dataset. The dataset must already exist
    // when this runs, which is why the order's parts are built in the constructor's initialiser
    // list and consultas() comes first in the creation pass.
    platform::ui::DBEdit* edit(const char* nome, platform::data::Dataset* ds, const char* campo) const
    {
        auto* e = new platform::ui::DBEdit(&d);
        e->setObjectName(lit(nome));
        e->setDataSource(ds, lit(campo));
        return e;
    }
    // The display counterpart of edit(): the label shows the field's value and takes no typing. It
    // serves the descriptions beside the codes and the credit figures.
    platform::ui::DBLabel* texto(const char* nome, platform::data::Dataset* ds, const char* campo) const
    {
        auto* l = new platform::ui::DBLabel(&d);
        l->setObjectName(lit(nome));
        l->setDataSource(ds, lit(campo));
        return l;
    }
    platform::ui::DBMemo* memo(const char* nome, platform::data::Dataset* ds, const char* campo) const
    {
        auto* m = new platform::ui::DBMemo(&d);
        m->setObjectName(lit(nome));
        m->setDataSource(ds, lit(campo));
        return m;
    }
    // Makes a tool button; a null dica leaves it without a hint. Connecting the click is no part
    // of this: that is done in the wiring step, after both passes. An ampersand in legenda marks
    // the Alt key letter, as in "Solicitar &Crédito".
    QToolButton* botao(const char* nome, const char* legenda, const char* dica) const
    {
        auto* b = new QToolButton(&d);
        b->setObjectName(lit(nome));
        b->setText(lit(legenda));
        if (dica)
            b->setToolTip(lit(dica));
        return b;
    }
    // The "..." button that stands beside a code field and opens its search. The hint says what is
    // searched, since the caption is the same for them all.
    QToolButton* pesquisa(const char* nome, const char* dica) const { return botao(nome, "...", dica); }
    platform::data::Dataset* cabecalho() const { return d.Cabecalho.DS_MainTable; }
    platform::data::Dataset* observacoes() const { return d.Cabecalho.DS_Observacoes; }

    // ---- components ----

    // The screen's own datasets; the panels' are theirs.
    void consultas()
    {
        // Creates a query on the shared connection, owned by the editor. With a null sql the query
        // has no statement yet, so Q_ItemComissao and Q_LogoAnaliseCredito cannot be opened until
        // one is set.
        const auto consulta = [this](const char* nome, const char* sql) {
            auto* q = new Query(&Data_Base(), &d);
            q->setObjectName(lit(nome));
            if (sql)
                q->setSqlText(lit(sql));
            return q;
        };
        d.Q_Cliente = consulta("Q_Cliente", orders::editor::kCliente);
        d.Q_Entidade = consulta("Q_Entidade", orders::editor::kEntidade);
        d.Q_Categoria = consulta("Q_Categoria", orders::editor::kCategoria);
        d.Q_ValidaBotaoSolicitaCredito =
            consulta("Q_ValidaBotaoSolicitaCredito", orders::editor::kValidaBotaoSolicitaCredito);
        d.Q_BuscaSituacao = consulta("Q_BuscaSituacao", orders::editor::kBuscaSituacao);
        // The statements of these are given with their rules.
        d.Q_ItemComissao = consulta("Q_ItemComissao", nullptr);
        // With cached updates, changes to the commission rows stay in the dataset instead of going
        // to the database one by one as they are posted.
        d.Q_ItemComissao->setCachedUpdates(true);
        // Gets its statement here because fretes() uses it as the list of the freight combo. It
        // must therefore exist before that method runs.
        d.Q_ModalidadePadrao = consulta("Q_ModalidadePadrao", orders::editor::kModalidadePadrao);
        d.Q_LogoAnaliseCredito = consulta("Q_LogoAnaliseCredito", nullptr);
    }

    // "&Fechar" / "&Reabrir" after "&Grava", and the page control.
    void barra()
    {
        d.B_FecharPedido = base::addToolButton(d.Bar, QStringLiteral("B_FecharPedido"), QStringLiteral("&Fechar"),
                                               QStringLiteral("Fechar Pedido"), 70, 26);
        // The button is taken out of the bar's layout and put back right after B_Grava.
        // removeWidget does not delete it. The position is looked up after the removal, so it is
        // valid for the insertion: with B_Grava at index 2, the button goes to index 3.
        d.Bar.buttons->removeWidget(d.B_FecharPedido);
        d.Bar.buttons->insertWidget(d.Bar.buttons->indexOf(d.B_Grava) + 1, d.B_FecharPedido);

        // Created empty, ahead of the header fields. Its pages are made by the later creation
        // steps and attached in abas(), once the layout methods have filled them.
        d.PageControl1 = new QTabWidget(&d);
        d.PageControl1->setObjectName(QStringLiteral("PageControl1"));
    }

    // Number, situation, agent and customer, category, price table, condition and species, with the
    // distribution boxes, the section, the return note and the delivery date of their panels.
    void cabecalhoPedido()
    {
        d.Panel_Abaixo_DbEdits = painel("Panel_Abaixo_DbEdits");
        d.Panel7 = painel("Panel7");
        d.txtSituacaoPedido = texto("txtSituacaoPedido", cabecalho(), "SITUACAO_PED");
        // The distribution panel creates its widgets at this point, between the situation and the
        // loading order, so that they take this place in the focus chain. The calls to entrega_
        // and refaturamento_ further down are interleaved for the same reason; moving one changes
        // where the Tab key goes.
        d.distribuicao_->criaModos();
        d.pnlOrdem = painel("pnlOrdem");
        d.DBEdit10 = edit("DBEdit10", cabecalho(), "ORDEM_CARREGAMENTO");
        // This panel holds both the reserved note number and its series, so one call on it shows
        // or hides the two fields with their captions. The layout pass leaves it hidden.
        d.pnlNumeroReservado = painel("pnlNumeroReservado");
        d.dbtnumres = edit("dbtnumres", cabecalho(), "NUMERO_RESERVADO_NOTA");
        // The column is a whole number of up to ten digits; emptied, the reservation goes.
        d.dbtnumres->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), d.dbtnumres));
        d.dbEdtSerieRes = edit("dbEdtSerieRes", cabecalho(), "SERIE_RESERVADO_NOTA");
        d.Panel_Agente_Cliente = painel("Panel_Agente_Cliente");
        d.Panel_EquipeVenda = painel("Panel_EquipeVenda");
        d.dbEquipeVenda = edit("dbEquipeVenda", cabecalho(), "CODIGO_EQUIPE_VENDA");
        d.b_EquipeVenda = pesquisa("b_EquipeVenda", "Pesquisa Equipes de Venda");
        d.Panel_AgenteCliente = painel("Panel_AgenteCliente");
        d.DBEdit1 = edit("DBEdit1", cabecalho(), "CODIGO_ENTIDADE_REPRESENTANTE");
        d.b_representante = pesquisa("b_representante", "Pesquisa Representantes");
        // The customer's code. It is also where the delivery panel sends the focus through the
        // callback given in the constructor.
        d.DBEdit4 = edit("DBEdit4", cabecalho(), "CODIGO_ENTIDADE_CLIENTE");
        d.B_Cliente = pesquisa("B_Cliente", "Pesquisa Clientes");
        d.DBText2 = texto("DBText2", cabecalho(), "NOME_CLIENTE");
        d.entrega_->criaSecao();
        d.Panel_Categoria_Tabela_Condi_Esp = painel("Panel_Categoria_Tabela_Condi_Esp");
        d.Panel4 = painel("Panel4");
        d.DBEdit3 = edit("DBEdit3", cabecalho(), "SEQUENCIAL_CATEGORIA_PEDIDO");
        d.B_Categoria = pesquisa("B_Categoria", "Pesquisa Categorias");
        d.DBText1 = texto("DBText1", cabecalho(), "DESCRICAO_CATEGORIA");
        d.DBEdit5 = edit("DBEdit5", cabecalho(), "NUMERO_TABELA");
        d.B_TabelaPreco = pesquisa("B_TabelaPreco", "Pesquisa Tabelas de Preço");
        d.DBText3 = texto("DBText3", cabecalho(), "DESCRICAO_TABELA_PRECO");
        d.DBEdit6 = edit("DBEdit6", cabecalho(), "CODIGO_CONDICAO_PAGAMENTO");
        d.B_CondicaoPagamento = pesquisa("B_CondicaoPagamento", "Pesquisa Condições de Pagamento");
        d.DBText4 = texto("DBText4", cabecalho(), "DESCRICAO_CONDICAO_PAGAMENTO");
        d.DBEdit11 = edit("DBEdit11", cabecalho(), "ID_ESPECIE_COBRANCA");
        d.B_EspeciePagamento = pesquisa("B_EspeciePagamento", "Pesquisa Espécies de Cobrança");
        d.DBText5 = texto("DBText5", cabecalho(), "DESCRICAO_ESPECIE_COBRANCA");
        // The last of the header's creation steps: the return note and the delivery date follow
        // the collection species in the focus chain, as they follow Panel4 on the screen.
        d.entrega_->criaNotaEData();
    }

    // The customer's situation, the payment and the registry consult.
    void situacaoCliente()
    {
        d.gbSituacaoCliente = grupo("gbSituacaoCliente", "Situação do Cliente ");
        d.pnlSituacao = painel("pnlSituacao");
        d.Label20 = rotulo("Label20", "Limite p/ Pedido");
        // Labels ending in C go to the "Cliente" column of the grid laid out in
        // montaSituacaoCliente, those ending in R to the "Rede" column. The order limit is the
        // pair that reads two fields, VALOR_LIMITE_PEDIDO and VALOR_LIMITE_PEDIDO_REDE; in the
        // other pairs both labels are bound to the same field.
        d.dbLimiteCreditoC = texto("dbLimiteCreditoC", d.Credito.DsQ_Credito_Cliente, "VALOR_CREDITO_TOTAL");
        d.dbLimiteCreditoR = texto("dbLimiteCreditoR", d.Credito.DsQ_Credito_Cliente, "VALOR_CREDITO_TOTAL");
        d.dbDebitoC = texto("dbDebitoC", d.Credito.DsQ_Credito_Cliente, "VALOR_DEBITO_FINANCEIRO");
        d.dbDebitoR = texto("dbDebitoR", d.Credito.DsQ_Credito_Cliente, "VALOR_DEBITO_FINANCEIRO");
        d.dbSaldoC = texto("dbSaldoC", d.Credito.DsQ_Credito_Cliente, "VALOR_DISPONIVEL_EXIBICAO");
        d.dbSaldoR = texto("dbSaldoR", d.Credito.DsQ_Credito_Cliente, "VALOR_DISPONIVEL_EXIBICAO");
        d.dbLimitePedidoC = texto("dbLimitePedidoC", d.Credito.DsQ_Credito_Cliente, "VALOR_LIMITE_PEDIDO");
        d.dbLimitePedidoR = texto("dbLimitePedidoR", d.Credito.DsQ_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE");
        d.dbPedPendenteC = texto("dbPedPendenteC", d.Credito.DsQ_Credito_Cliente, "VALOR_DEBITO_PED_EXIBICAO");
        d.dbPedPendenteR = texto("dbPedPendenteR", d.Credito.DsQ_Credito_Cliente, "VALOR_DEBITO_PED_EXIBICAO");
        d.dbTolLimiteCreditoC = texto("dbTolLimiteCreditoC", d.Credito.DsQ_Credito_Cliente, "VALOR_TOLERANCIA_CTG");
        d.dbTolLimiteCreditoR = texto("dbTolLimiteCreditoR", d.Credito.DsQ_Credito_Cliente, "VALOR_TOLERANCIA_CTG");
        d.DBText6 = texto("DBText6", d.Credito.DsQ_Credito_Cliente, "DESCRICAO_SITUACAO");
        d.pnlVencimentos = painel("pnlVencimentos");
        d.dbSitVencimento = texto("dbSitVencimento", d.Credito.DsQ_Credito_Cliente, "VENCIMENTOS");
        d.dbtValorMinimoParcela = texto("dbtValorMinimoParcela", cabecalho(), "DESCR_VALOR_MIN_PARCELA");
        d.dbObsAtualizacaoLimiteCredito =
            memo("dbObsAtualizacaoLimiteCredito", d.Credito.DsQ_Credito_Cliente, "OBSERVACAO_ATUALIZACAO");
        // The note on the last limit update is for reading. Without this the memo would let the
        // user type into a field of the credit dataset.
        d.dbObsAtualizacaoLimiteCredito->setReadOnly(true);
        d.btnAtualizaLimiteCredito = botao("btnAtualizaLimiteCredito", "Atualizar", "Atualizar Situação do Cliente");
        d.B_SolicitaCredito = botao("B_SolicitaCredito", "Solicitar &Crédito", nullptr);
        d.pnlLogoAnaliseCredito = painel("pnlLogoAnaliseCredito");
        d.imgFoto = rotulo("imgFoto", "");
        // A picture set on this label is drawn at its own size rather than stretched to the label,
        // which would distort a logo.
        d.imgFoto->setScaledContents(false);
        d.pnlSituacaoPagamento = painel("pnlSituacaoPagamento");
        d.DBTextCartaoSituacao = texto("DBTextCartaoSituacao", cabecalho(), "DESCRICAO_CARTAO_SITUACAO");
        d.btnSituacaoPagamento =
            botao("btnSituacaoPagamento", "...", "Consultar Histórico das Transações de Pagamento");
        d.gbConsultaSefaz = grupo("gbConsultaSefaz", "Situação Cliente Sefaz");
        d.txtSituacaoConsultaSefaz = rotulo("txtSituacaoConsultaSefaz", "");
        d.btnHabilitaPedido = botao("btnHabilitaPedido", "&Habilitar Pedido", nullptr);
    }

    // The items tab, its buttons and its menu, with the re-invoicing group.
    void itens()
    {
        using namespace platform::ui;
        d.Tab_Produto = aba("Tab_Produto");
        // The negotiated quantity group is created for every order but starts hidden in
        // montaItens, so its fields are bound to the header even while they cannot be seen.
        d.gbQtdeNegociadaMixProduto =
            grupo("gbQtdeNegociadaMixProduto", "Quantidade Negociada Por Pedido (Mix de Produtos)");
        d.edtQuantidadePrevista = edit("edtQuantidadePrevista", cabecalho(), "QUANTIDADE_PREVISTA");
        d.DBText9 = texto("DBText9", cabecalho(), "RESTANTE_MIX_PRODUTO");
        d.btnCalcular = botao("btnCalcular", "&Calcular", "Calcula Preço Mínimo para os itens do pedido");
        d.cxGridItens = new DataGrid(&d);
        d.cxGridItens->setObjectName(QStringLiteral("cxGridItens"));
        // The grid reads the items directly from the dataset owned by Itens, the same one whose
        // afterScroll event is connected in wireHandlers. Moving through the rows therefore also
        // runs Q_Item_PedidoAfterScroll.
        d.cxGridItens->setDataset(d.Itens.Q_Item_Pedido);
        for (GridColumn c : {coluna("CODIGO_PRODUTO", "Produto"),
                             coluna("NOME", "Descrição"),
                             coluna("DATA_VALIDADE", "Validade"),
                             coluna("QUANTIDADE_ITEM_FATOR", "Nº Itens", kDireita),
                             coluna("QUANTIDADE_ITEM", "Quantidade", kDireita),
                             coluna("PESO_ITEM", "Peso", kDireita),
                             coluna("TIPO_UNIDADE_MEDIDA", "Und"),
                             coluna("VALOR_UNITARIO", "Unitário", kDireita),
                             coluna("PRECO_MINIMO", "Preço Mínimo", kDireita),
                             coluna("VALOR_TOTAL", "Total", kDireita),
                             coluna("QUANTIDADE_ORIGINAL", "Qtde Original", kDireita),
                             coluna("QUANTIDADE_EXPEDIDO", "Unidade", kDireita),
                             coluna("NUMERO_TABELA", "Código"),
                             coluna("DESCRICAO_TABELA", "Tabela de Preço"),
                             coluna("SEQUENCIAL_ITEM_PEDIDO", ""),
                             coluna("SEQUENCIAL_PRODUTO", ""),
                             coluna("TOTAL_QUANTIDADE_ITEM", ""),
                             coluna("SEQUENCIAL_LINHA", ""),
                             coluna("ID_CAMPANHA_FIFO", ""),
                             coluna("SEQUENCIAL_TABELA_PRECO", "")})
            d.cxGridItens->addColumn(c);
        // Eight of the twenty columns are hidden after they are added, which leaves twelve on the
        // screen. Six of the hidden ones are keys and totals without a caption;
        // QUANTIDADE_ITEM_FATOR and PRECO_MINIMO do have one, so they are ready to be shown. A new
        // column without a caption belongs in this list too.
        for (const char* oculta :
             {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO", "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO",
              "TOTAL_QUANTIDADE_ITEM", "SEQUENCIAL_LINHA", "ID_CAMPANHA_FIFO", "SEQUENCIAL_TABELA_PRECO"})
            d.cxGridItens->setColumnVisible(lit(oculta), false);
        // A summary names the field to add up, the operation, the number format and, last, the
        // column it belongs to. Weights and original quantities keep three decimals, money keeps
        // two and item counts none.
        d.cxGridItens->addSummary({QStringLiteral("PESO_ITEM"), SummaryKind::Sum, QStringLiteral("###,##0.000"),
                                   QStringLiteral("PESO_ITEM")});
        d.cxGridItens->addSummary({QStringLiteral("VALOR_TOTAL"), SummaryKind::Sum, QStringLiteral("###,##0.00"),
                                   QStringLiteral("VALOR_TOTAL")});
        d.cxGridItens->addSummary({QStringLiteral("QUANTIDADE_ORIGINAL"), SummaryKind::Sum,
                                   QStringLiteral("###,##0.000"), QStringLiteral("QUANTIDADE_ORIGINAL")});
        d.cxGridItens->addSummary({QStringLiteral("QUANTIDADE_ITEM_FATOR"), SummaryKind::Sum, QStringLiteral(",##0"),
                                   QStringLiteral("QUANTIDADE_ITEM_FATOR")});
        // This total and the next are given an empty column, unlike those above.
        // QUANTIDADE_ITEM_FATOR thus has two sums: one tied to its own column and one tied to
        // none.
        d.cxGridItens->addSummary(
            {QStringLiteral("QUANTIDADE_ITEM"), SummaryKind::Sum, QStringLiteral("###,##0"), QString()});
        d.cxGridItens->addSummary(
            {QStringLiteral("QUANTIDADE_ITEM_FATOR"), SummaryKind::Sum, QStringLiteral("###,##0"), QString()});
        d.pnlMensagemGrid = painel("pnlMensagemGrid");
        d.Panel2 = painel("Panel2");
        d.B_Adiciona = botao("B_Adiciona", "+", "Inclui Itens Pedido");
        d.B_Altera = botao("B_Altera", "~", "Altera Itens Pedido");
        d.B_Exclui = botao("B_Exclui", "-", "Exclui Itens Pedido");
        d.btnLiberarPrecoVenda = botao("btnLiberarPrecoVenda", "$", "Liberar Preço de Venda");
        d.btnCortarProdutoPedido = botao("btnCortarProdutoPedido", "C", "Cortar Produto do Pedido");
        d.btnListaCortesProdutos = botao("btnListaCortesProdutos", "L", "Lista de Cortes de Produtos");
        // Must run before the layout pass, where monta() places the group, and before the menu
        // entries can be used, since their handlers click the two buttons created here.
        d.refaturamento_->cria();
        d.PopupMenu5 = new QMenu(&d);
        d.PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
        // Adds an entry to the menu, which also owns it. An entry given {} as atalho has an empty
        // key sequence and so no shortcut. The entries do nothing by themselves until they are
        // connected.
        const auto item = [this](const char* nome, const char* legenda, const QKeySequence& atalho) {
            auto* a = new QAction(lit(legenda), d.PopupMenu5);
            a->setObjectName(lit(nome));
            a->setShortcut(atalho);
            d.PopupMenu5->addAction(a);
            return a;
        };
        d.Adiciona2 = item("Adiciona2", "&Adiciona", QKeySequence(Qt::Key_Insert));
        d.Modifica2 = item("Modifica2", "&Modifica", QKeySequence(Qt::CTRL | Qt::Key_Return));
        d.Exclui2 = item("Exclui2", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
        d.PopupMenu5->addSeparator();
        d.ListadeCortesdeProdutos1 = item("ListadeCortesdeProdutos1", "Lista de Cortes de Produtos", {});
        d.CortarProduto1 = item("CortarProduto1", "Cortar Produto", {});
        d.PopupMenu5->addSeparator();
        d.IncluirProdutodoBoletimOcorrncia1 =
            item("IncluirProdutodoBoletimOcorrncia1", "Incluir Produto do Boletim Ocorrência", {});
        d.IncluirProdutoComposio1 = item("IncluirProdutoComposio1", "Incluir Produto Composição", {});
    }

    // Creates the delivery tab's widgets between those of the items and of the freight, so that
    // the focus order follows the order of the pages.
    void entrega() { d.entrega_->criaAbaEntrega(); }

    void fretes()
    {
        using namespace platform::ui;
        d.TabFretes = aba("TabFretes");
        d.dblkModalidadeFrete = new DBLookupCombo(&d);
        d.dblkModalidadeFrete->setObjectName(QStringLiteral("dblkModalidadeFrete"));
        // The combo lists the rows of Q_ModalidadePadrao, showing DESC_MODALIDADE and using
        // CODIGO_MODALIDADE_FRETE as the key. The next binding stores that key in the header's
        // field of the same name, so the two equal names refer to different datasets.
        d.dblkModalidadeFrete->setListSource(d.Q_ModalidadePadrao, QStringLiteral("CODIGO_MODALIDADE_FRETE"),
                                             QStringLiteral("DESC_MODALIDADE"));
        d.dblkModalidadeFrete->setDataSource(cabecalho(), QStringLiteral("CODIGO_MODALIDADE_FRETE"));
        // The charge box, the caption and the freight value are bound to the header like the other
        // fields, but montaFretes hides the three of them at the start.
        d.chkCobrarFrete = new DBCheckBox(QStringLiteral("Cobrar Frete do Cliente"), &d);
        d.chkCobrarFrete->setObjectName(QStringLiteral("chkCobrarFrete"));
        d.chkCobrarFrete->setDataSource(cabecalho(), QStringLiteral("COBRAR_FRETE_VENDA"));
        d.lblValorFrete = rotulo("lblValorFrete", "Valor do Frete ");
        d.edtValorFrete = edit("edtValorFrete", cabecalho(), "VALOR_FRETE");
    }

    // Kept apart from entrega() because the freight tab lies between the delivery tab and the
    // export and remittance tabs. One single call would put their widgets before the freight
    // fields in the focus chain.
    void exportacaoRemessa() { d.entrega_->criaExportacaoRemessa(); }

    void descontos()
    {
        d.TabSheet1 = aba("TabSheet1");
        d.LabelDescontoPromocional = rotulo("LabelDescontoPromocional", "Desconto Promocional");
        d.LabelDescontoEspecial = rotulo("LabelDescontoEspecial", "Desconto Especial");
        d.LabelDescontoFinanceiro = rotulo("LabelDescontoFinanceiro", "Desconto Financeiro");
        d.DBEdit2 = edit("DBEdit2", cabecalho(), "DESCONTO_PROMOCIONAL");
        d.DBEdit7 = edit("DBEdit7", cabecalho(), "DESCONTO_ESPECIAL");
        d.DBEdit8 = edit("DBEdit8", cabecalho(), "DESCONTO_DUPLICATA");
        // One percent sign for each discount field, paired with it row by row in montaDescontos.
        d.Label19 = rotulo("Label19", "%");
        d.Label21 = rotulo("Label21", "%");
        d.Label22 = rotulo("Label22", "%");
        d.Label34 = rotulo("Label34", "* Desconto referênte ao Suframa");
    }

    // The second creation step of the distribution panel. criaModos made its header widgets
    // earlier; these belong to its tab, between the discounts and the commission.
    void distribuicao() { d.distribuicao_->criaAba(); }

    void comissao()
    {
        using namespace platform::ui;
        d.tabComissao = aba("tabComissao");
        d.cxGridComissao = new DataGrid(&d);
        d.cxGridComissao->setObjectName(QStringLiteral("cxGridComissao"));
        // The grid is attached while the query still has no statement, so it has no rows to show
        // until the query is given one and opened.
        d.cxGridComissao->setDataset(d.Q_ItemComissao);
        for (GridColumn c :
             {coluna("DATA_CRIACAO", "Data Criação"), coluna("DATA_LIBERACAO", "Data Liberação"),
              coluna("NOME", "Espécie"), coluna("OPERACAO", "Operação"), coluna("DOCUMENTO", "Documento"),
              coluna("SEQUENCIAL_TITULO_LIBERACAO", "Título Liberação", kDireita),
              coluna("VALOR_BASE", "Valor Base", kDireita), coluna("ALIQUOTA_COMISSAO", "Aliquota (%)", kDireita),
              coluna("VALOR_COMISSAO", "Valor Comissão", kDireita)})
            d.cxGridComissao->addColumn(c);
        // Here the summarised field differs from the column it stands under: VALOR_COMISSAO_TOTAL
        // is shown below VALOR_COMISSAO. Taking the minimum returns a total that is repeated on
        // the rows without multiplying it: with 150 on three rows, Min gives 150 where Sum would
        // give 450.
        d.cxGridComissao->addSummary({QStringLiteral("VALOR_COMISSAO_TOTAL"), SummaryKind::Min,
                                      QStringLiteral("###,##0.00"), QStringLiteral("VALOR_COMISSAO")});
    }

    void observacoesPedido()
    {
        d.pnObervacao = painel("pnObervacao");
        d.gbObservacaoPedido = grupo("gbObservacaoPedido", "Observação Pedido");
        d.gbObservacaoExpedicao = grupo("gbObservacaoExpedicao", "Observação Expedição");
        d.gbObservacaoCorpoNota = grupo("gbObservacaoCorpoNota", "Observação Corpo Nota");
        d.gbObservacaoFaturamento = grupo("gbObservacaoFaturamento", "Observação Faturamento");
        // The memo numbers do not follow the order of the boxes, and nothing here links a memo to
        // its box. The table in montaObservacoes makes that link, so a change of field here must
        // be checked against it.
        d.DBMemo5 = memo("DBMemo5", observacoes(), "OBSERVACAO_PEDIDO");
        d.DBMemo1 = memo("DBMemo1", observacoes(), "OBSERVACAO");
        d.DBMemo2 = memo("DBMemo2", observacoes(), "OBSERVACAO_CORPO_NOTA");
        d.DBMemo3 = memo("DBMemo3", observacoes(), "OBSERVACAO_NOTA");
    }

    // ---- layout ----

    // Panel7: number, issue date, situation, distribution and loading order.
    void montaNumero()
    {
        auto* l = new QHBoxLayout(d.Panel7);
        l->setContentsMargins(4, 2, 4, 2);
        l->addWidget(new QLabel(QStringLiteral("Nº Pedido"), d.Panel7));
        // This label and the issue date are created during layout and not kept in the editor's
        // members. Code that needs them has to find them by object name. Being labels, they do not
        // disturb the focus order.
        auto* numero = new platform::ui::DBLabel(d.Panel7);
        numero->setObjectName(QStringLiteral("DBTextNumeroPedido"));
        numero->setDataSource(d.Cabecalho.DS_MainTable, QStringLiteral("NUMERO_PEDIDO"));
        l->addWidget(numero);
        l->addSpacing(12);
        l->addWidget(new QLabel(QStringLiteral("Emissão"), d.Panel7));
        auto* emissao = new platform::ui::DBLabel(d.Panel7);
        emissao->setObjectName(QStringLiteral("DBTextDataEmissao"));
        emissao->setDataSource(d.Cabecalho.DS_MainTable, QStringLiteral("DATA_EMISSAO"));
        l->addWidget(emissao);
        l->addSpacing(12);
        // The font starts from the label's own one, so it follows the application's family and
        // size: a 9 point font becomes bold 12 point.
        QFont negrito = d.txtSituacaoPedido->font();
        negrito.setBold(true);
        negrito.setPointSize(negrito.pointSize() + 3);
        d.txtSituacaoPedido->setFont(negrito);
        l->addWidget(d.txtSituacaoPedido);
        // The stretch takes the free width, which keeps the number, date and situation at the left
        // and pushes whatever is added afterwards to the right edge.
        l->addStretch(1);
        // The distribution panel adds its widgets to this same row, so the call has to stay
        // between the stretch and the loading order.
        d.distribuicao_->montaModos(*l);
        auto* ordem = new QHBoxLayout(d.pnlOrdem);
        ordem->setContentsMargins(0, 0, 0, 0);
        ordem->addWidget(new QLabel(QStringLiteral("Ordem"), d.pnlOrdem));
        d.DBEdit10->setFixedWidth(50);
        ordem->addWidget(d.DBEdit10);
        l->addWidget(d.pnlOrdem);
        auto* reservado = new QHBoxLayout(d.pnlNumeroReservado);
        reservado->setContentsMargins(0, 0, 0, 0);
        reservado->addWidget(new QLabel(QStringLiteral("Número Nota  Fiscal"), d.pnlNumeroReservado));
        d.dbtnumres->setFixedWidth(90);
        reservado->addWidget(d.dbtnumres);
        reservado->addWidget(new QLabel(QStringLiteral("Série"), d.pnlNumeroReservado));
        d.dbEdtSerieRes->setFixedWidth(40);
        reservado->addWidget(d.dbEdtSerieRes);
        // Hiding the panel hides its children with it, and a widget hidden explicitly stays hidden
        // when the window is shown. It takes no room in the row meanwhile.
        d.pnlNumeroReservado->setVisible(false);
        l->addWidget(d.pnlNumeroReservado);
        d.Panel7->setFixedHeight(30);
    }

    // Region, team, agent and customer.
    void montaAgenteCliente()
    {
        using orders::editor::gradeCodigos;
        using orders::editor::linhaCodigo;
        {
            auto* l = new QHBoxLayout(d.Panel_Agente_Cliente);
            l->setContentsMargins(4, 0, 4, 0);
            l->addWidget(new QLabel(QStringLiteral("Região Venda"), d.Panel_Agente_Cliente));
            auto* regiao = new platform::ui::DBLabel(d.Panel_Agente_Cliente);
            regiao->setObjectName(QStringLiteral("DBTextRegiaoVenda"));
            regiao->setDataSource(d.Cabecalho.DS_MainTable, QStringLiteral("REGIAO_VENDA"));
            // The stretch factor gives the region's name the width left over by its caption.
            l->addWidget(regiao, 1);
            d.Panel_Agente_Cliente->setFixedHeight(22);
        }
        {
            QGridLayout* g = gradeCodigos(d.Panel_EquipeVenda);
            auto* descricao = new platform::ui::DBLabel(d.Panel_EquipeVenda);
            descricao->setObjectName(QStringLiteral("DBTextEquipeVenda"));
            descricao->setDataSource(d.Cabecalho.DS_MainTable, QStringLiteral("DESCRICAO_EQUIPE_VENDA"));
            // A code row consists of caption, edit box, search button and description. The
            // description label is made here because no other routine of the editor holds it,
            // whereas the box and the button come from the creation pass.
            linhaCodigo(g, 0, "Equipe de Venda", d.dbEquipeVenda, d.b_EquipeVenda, descricao);
            d.Panel_EquipeVenda->setFixedHeight(26);
        }
        {
            QGridLayout* g = gradeCodigos(d.Panel_AgenteCliente);
            auto* agente = new platform::ui::DBLabel(d.Panel_AgenteCliente);
            agente->setObjectName(QStringLiteral("DBTextRepresentante"));
            agente->setDataSource(d.Cabecalho.DS_MainTable, QStringLiteral("NOME_FANTASIA_REPRESENTANTE"));
            linhaCodigo(g, 0, "Agente", d.DBEdit1, d.b_representante, agente);
            linhaCodigo(g, 1, "Cliente", d.DBEdit4, d.B_Cliente, d.DBText2);
            // Two code rows in 50 pixels, against 26 for the single row of the sales team. The
            // heights are fixed by hand, so another row needs a larger number here.
            d.Panel_AgenteCliente->setFixedHeight(50);
        }
    }

    // Category, price table, condition and species, with the return note and the delivery date.
    void montaCategoria()
    {
        using orders::editor::gradeCodigos;
        using orders::editor::linhaCodigo;
        QGridLayout* g = gradeCodigos(d.Panel4);
        linhaCodigo(g, 0, "Categoria", d.DBEdit3, d.B_Categoria, d.DBText1);
        linhaCodigo(g, 1, "Tabela Preço", d.DBEdit5, d.B_TabelaPreco, d.DBText3);
        linhaCodigo(g, 2, "Condição Pagamento", d.DBEdit6, d.B_CondicaoPagamento, d.DBText4);
        linhaCodigo(g, 3, "Espécie Cobrança", d.DBEdit11, d.B_EspeciePagamento, d.DBText5);
        // Four rows at 25 pixels each. A fifth row would need about 125, or the rows would be
        // squeezed together.
        d.Panel4->setFixedHeight(100);
        // The delivery panel arranges the inside of its two panels; the lines below decide where
        // those panels stand, under the codes.
        d.entrega_->montaNotaEData();
        auto* c = new QVBoxLayout(d.Panel_Categoria_Tabela_Condi_Esp);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(0);
        c->addWidget(d.Panel4);
        c->addWidget(d.entrega_->pnlNotaDevolucao);
        c->addWidget(d.entrega_->pnlDataEntrega);
        // The stretch keeps the three panels packed at the top. If one is hidden its space closes
        // up, and the free height goes to the bottom instead of between them.
        c->addStretch(1);
    }

    void montaCabecalho()
    {
        auto* l = new QVBoxLayout(d.Panel_Abaixo_DbEdits);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        // The panels from top to bottom. The casts give the braced list a single element type,
        // without which the loop could not deduce it from the differing pointer types. Panel_Secao
        // belongs to the delivery panel but sits between the customer and the category.
        for (QWidget* p : {static_cast<QWidget*>(d.Panel7), static_cast<QWidget*>(d.Panel_Agente_Cliente),
                           static_cast<QWidget*>(d.Panel_EquipeVenda), static_cast<QWidget*>(d.Panel_AgenteCliente),
                           static_cast<QWidget*>(d.entrega_->Panel_Secao),
                           static_cast<QWidget*>(d.Panel_Categoria_Tabela_Condi_Esp)})
            l->addWidget(p);
        l->addStretch(1);
    }

    // The customer's situation, with the registry consult below it.
    void montaSituacaoCliente()
    {
        auto* s = new QGridLayout(d.pnlSituacao);
        s->setContentsMargins(2, 2, 2, 2);
        s->setVerticalSpacing(1);
        s->addWidget(new QLabel(QStringLiteral("Cliente"), d.pnlSituacao), 0, 1, Qt::AlignRight);
        s->addWidget(new QLabel(QStringLiteral("Rede"), d.pnlSituacao), 0, 2, Qt::AlignRight);
        // Fills one row: caption in column 0, customer in column 1, network in column 2. A null
        // rede leaves the last cell empty. Row 0 holds the column titles, so the values start at
        // row 1.
        const auto valores = [&](int row, QLabel* titulo, QLabel* cliente, QLabel* rede) {
            s->addWidget(titulo, row, 0);
            cliente->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            s->addWidget(cliente, row, 1);
            if (rede) {
                rede->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                s->addWidget(rede, row, 2);
            }
        };
        valores(1, new QLabel(QStringLiteral("Limite Crédito"), d.pnlSituacao), d.dbLimiteCreditoC, d.dbLimiteCreditoR);
        valores(2, new QLabel(QStringLiteral("Débito"), d.pnlSituacao), d.dbDebitoC, d.dbDebitoR);
        valores(3, new QLabel(QStringLiteral("Saldo"), d.pnlSituacao), d.dbSaldoC, d.dbSaldoR);
        valores(4, d.Label20, d.dbLimitePedidoC, d.dbLimitePedidoR);
        valores(5, new QLabel(QStringLiteral("Pedidos Pendentes"), d.pnlSituacao), d.dbPedPendenteC, d.dbPedPendenteR);
        valores(6, new QLabel(QStringLiteral("Tolerância Categ."), d.pnlSituacao), d.dbTolLimiteCreditoC,
                d.dbTolLimiteCreditoR);
        s->addWidget(new QLabel(QStringLiteral("Situação Cliente"), d.pnlSituacao), 7, 0);
        // The situation's description spans the customer and network columns, since it is a text
        // and not a pair of figures.
        s->addWidget(d.DBText6, 7, 1, 1, 2);
        // Fixed for the eight rows from 0 to 7. Another row of figures needs more height here, or
        // the existing ones are compressed.
        d.pnlSituacao->setFixedHeight(116);
        auto* v = new QGridLayout(d.pnlVencimentos);
        v->setContentsMargins(2, 0, 2, 0);
        v->addWidget(new QLabel(QStringLiteral("Vencimentos"), d.pnlVencimentos), 0, 0);
        v->addWidget(d.dbSitVencimento, 0, 1);
        v->addWidget(new QLabel(QStringLiteral("Mínimo Parcela"), d.pnlVencimentos), 1, 0);
        v->addWidget(d.dbtValorMinimoParcela, 1, 1);
        v->addWidget(d.B_SolicitaCredito, 2, 0, 1, 2, Qt::AlignLeft);
        auto* logo = new QHBoxLayout(d.pnlLogoAnaliseCredito);
        logo->setContentsMargins(0, 0, 0, 0);
        logo->addWidget(d.imgFoto);
        // Starts hidden, and so does the payment panel below. Both lie in the middle of the
        // group's column, which closes over them while they are hidden.
        d.pnlLogoAnaliseCredito->setVisible(false);
        auto* pagamento = new QHBoxLayout(d.pnlSituacaoPagamento);
        pagamento->setContentsMargins(2, 0, 2, 0);
        pagamento->addWidget(new QLabel(QStringLiteral("Situação Pagamento"), d.pnlSituacaoPagamento));
        pagamento->addWidget(d.DBTextCartaoSituacao, 1);
        pagamento->addWidget(d.btnSituacaoPagamento);
        d.pnlSituacaoPagamento->setVisible(false);
        // This row is created without a parent. Its memo and button move into the group, and the
        // row gets its owner, when g->addLayout(atualiza) runs below.
        auto* atualiza = new QHBoxLayout;
        d.dbObsAtualizacaoLimiteCredito->setFixedHeight(34);
        atualiza->addWidget(d.dbObsAtualizacaoLimiteCredito, 1);
        atualiza->addWidget(d.btnAtualizaLimiteCredito);
        auto* g = new QVBoxLayout(d.gbSituacaoCliente);
        g->setContentsMargins(4, 2, 4, 2);
        g->setSpacing(1);
        // The order of these calls is the order on the screen: figures, logo, update note,
        // payment, due dates. It does not follow the order in which the panels were laid out
        // above.
        g->addWidget(d.pnlSituacao);
        g->addWidget(d.pnlLogoAnaliseCredito);
        g->addLayout(atualiza);
        g->addWidget(d.pnlSituacaoPagamento);
        g->addWidget(d.pnlVencimentos);
        auto* sefaz = new QVBoxLayout(d.gbConsultaSefaz);
        sefaz->setContentsMargins(4, 2, 4, 2);
        QFont negrito = d.txtSituacaoConsultaSefaz->font();
        negrito.setBold(true);
        d.txtSituacaoConsultaSefaz->setFont(negrito);
        sefaz->addWidget(d.txtSituacaoConsultaSefaz);
        sefaz->addWidget(d.btnHabilitaPedido, 0, Qt::AlignLeft);
    }

    // Items: the mix group over the grid, the item buttons beside it.
    void montaItens()
    {
        auto* mix = new QHBoxLayout(d.gbQtdeNegociadaMixProduto);
        mix->setContentsMargins(4, 2, 4, 2);
        mix->addWidget(new QLabel(QStringLiteral("Quantidade Prevista"), d.gbQtdeNegociadaMixProduto));
        d.edtQuantidadePrevista->setFixedWidth(90);
        mix->addWidget(d.edtQuantidadePrevista);
        mix->addWidget(new QLabel(QStringLiteral("Restante"), d.gbQtdeNegociadaMixProduto));
        mix->addWidget(d.DBText9);
        mix->addWidget(d.btnCalcular);
        mix->addStretch(1);
        // The row keeps its place in the tab's grid while the group is hidden, but takes no
        // height, so the item grid starts at the top.
        d.gbQtdeNegociadaMixProduto->setVisible(false);
        auto* mensagem = new QHBoxLayout(d.pnlMensagemGrid);
        mensagem->setContentsMargins(2, 0, 2, 0);
        auto* aviso =
            new QLabel(QStringLiteral("* Preço unitário venda menor que o preço mínimo permitido"), d.pnlMensagemGrid);
        // The palette is copied, changed and set back, so that only the text colour of this one
        // notice turns red.
        QPalette vermelho = aviso->palette();
        vermelho.setColor(QPalette::WindowText, Qt::red);
        aviso->setPalette(vermelho);
        mensagem->addWidget(aviso);
        // The notice about prices below the minimum is hidden at the start; it is text under the
        // grid and reads no dataset itself.
        d.pnlMensagemGrid->setVisible(false);
        auto* botoes = new QVBoxLayout(d.Panel2);
        botoes->setContentsMargins(2, 2, 2, 2);
        for (QToolButton* b : {d.B_Adiciona, d.B_Altera, d.B_Exclui, d.btnLiberarPrecoVenda, d.btnCortarProdutoPedido,
                               d.btnListaCortesProdutos}) {
            b->setFixedSize(30, 30);
            botoes->addWidget(b);
        }
        // Called after the loop so that the re-invoicing group comes below the six item buttons,
        // and before the stretch, which would otherwise push it to the bottom of the column.
        d.refaturamento_->monta(*botoes);
        botoes->addStretch(1);
        auto* p = new QGridLayout(d.Tab_Produto);
        p->setContentsMargins(2, 2, 2, 2);
        p->addWidget(d.gbQtdeNegociadaMixProduto, 0, 0, 1, 2);
        p->addWidget(d.cxGridItens, 1, 0);
        p->addWidget(d.Panel2, 1, 1);
        p->addWidget(d.pnlMensagemGrid, 2, 0, 1, 2);
        // The row of the grid takes the spare height, so enlarging the window shows more items
        // while the mix group and the notice keep their size.
        p->setRowStretch(1, 1);
    }

    void montaFretes()
    {
        auto* f = new QGridLayout(d.TabFretes);
        f->addWidget(new QLabel(QStringLiteral("Modalidade Frete"), d.TabFretes), 0, 0);
        d.dblkModalidadeFrete->setMinimumWidth(320);
        f->addWidget(d.dblkModalidadeFrete, 0, 1);
        f->addWidget(d.chkCobrarFrete, 1, 1);
        f->addWidget(d.lblValorFrete, 2, 0);
        d.edtValorFrete->setFixedWidth(100);
        f->addWidget(d.edtValorFrete, 2, 1, Qt::AlignLeft);
        // Empty column 2 and empty row 3 take the free space, which keeps the fields together in
        // the top left corner. A new field row would have to move the row stretch further down.
        f->setColumnStretch(2, 1);
        f->setRowStretch(3, 1);
        // At the start the tab shows just the freight modality. The caption is hidden along with
        // the value so that neither remains alone.
        for (QWidget* w : {static_cast<QWidget*>(d.chkCobrarFrete), static_cast<QWidget*>(d.lblValorFrete),
                           static_cast<QWidget*>(d.edtValorFrete)})
            w->setVisible(false);
    }

    void montaDescontos()
    {
        auto* grade = new QGridLayout(d.TabSheet1);
        // One discount per row: caption, a box 80 pixels wide and its percent sign. Each call must
        // pair the caption, field and sign that belong together, because the creation pass keeps
        // them as separate members.
        const auto desconto = [&](int row, QLabel* titulo, QWidget* edit, QLabel* porcento) {
            grade->addWidget(titulo, row, 0);
            edit->setFixedWidth(80);
            grade->addWidget(edit, row, 1);
            grade->addWidget(porcento, row, 2);
        };
        desconto(0, d.LabelDescontoPromocional, d.DBEdit2, d.Label19);
        desconto(1, d.LabelDescontoEspecial, d.DBEdit7, d.Label21);
        desconto(2, d.LabelDescontoFinanceiro, d.DBEdit8, d.Label22);
        grade->addWidget(d.Label34, 3, 0, 1, 3);
        // The Suframa notice keeps row 3 under the discounts, without taking up height while it is
        // hidden.
        d.Label34->setVisible(false);
        grade->setColumnStretch(3, 1);
        grade->setRowStretch(4, 1);
    }

    void montaComissao()
    {
        auto* c = new QVBoxLayout(d.tabComissao);
        c->setContentsMargins(2, 2, 2, 2);
        c->addWidget(d.cxGridComissao);
    }

    void abas()
    {
        // The order of these calls sets the page indexes, with the items at 0. The first page
        // added becomes the current one and makes the tab widget emit currentChanged; wireHandlers
        // has not run yet, so PageControl1Change is not called while the screen is half built.
        d.PageControl1->addTab(d.Tab_Produto, QStringLiteral("&Produtos"));
        d.PageControl1->addTab(d.entrega_->Tab_LocalEntrega, QStringLiteral("&Entrega"));
        d.PageControl1->addTab(d.TabFretes, QStringLiteral("&Fretes"));
        d.PageControl1->addTab(d.entrega_->Tab_Exp, QStringLiteral("E&xportação"));
        d.PageControl1->addTab(d.entrega_->tabRemessaContaOrdem, QStringLiteral("Remessa por Conta e Ordem"));
        d.PageControl1->addTab(d.TabSheet1, QStringLiteral("&Descontos"));
        // The distribution panel receives the tab widget instead of handing over its page, and
        // does so here so that its place is between the discounts and the commission. Page indexes
        // after this point depend on what it adds.
        d.distribuicao_->montaAba(*d.PageControl1);
        d.PageControl1->addTab(d.tabComissao, QStringLiteral("Comissão"));
    }

    // Observations: side by side, each box as wide as the company shows boxes.
    void montaObservacoes()
    {
        auto* o = new QHBoxLayout(d.pnObervacao);
        o->setContentsMargins(0, 0, 0, 0);
        o->setSpacing(0);
        // The pairs of box and memo, from left to right. To reorder the boxes on the screen it is
        // enough to reorder these rows; the focus order stays that of creation.
        const struct {
            QGroupBox* caixa;
            platform::ui::DBMemo* memo;
        } caixas[] = {{d.gbObservacaoPedido, d.DBMemo5},
                      {d.gbObservacaoExpedicao, d.DBMemo1},
                      {d.gbObservacaoCorpoNota, d.DBMemo2},
                      {d.gbObservacaoFaturamento, d.DBMemo3}};
        for (const auto& c : caixas) {
            auto* l = new QVBoxLayout(c.caixa);
            l->setContentsMargins(2, 2, 2, 2);
            l->addWidget(c.memo);
            o->addWidget(c.caixa);
        }
        // The boxes have no stretch factor, so the width they do not need collects at the right
        // end.
        o->addStretch(1);
        d.pnObervacao->setFixedHeight(96);
    }

    // The header beside the customer's situation, the tabs, the observations.
    void montaTela()
    {
        // Has no parent yet. The header and the side column become part of the form when
        // FormLayout takes this row below.
        auto* topo = new QHBoxLayout;
        topo->setContentsMargins(0, 0, 0, 0);
        topo->addWidget(d.Panel_Abaixo_DbEdits, 1);
        auto* lado = new QVBoxLayout;
        // The two groups at the side have the same fixed width, so their edges align and a wider
        // window gives its extra width to the header.
        d.gbSituacaoCliente->setFixedWidth(330);
        d.gbConsultaSefaz->setFixedWidth(330);
        lado->addWidget(d.gbSituacaoCliente);
        lado->addWidget(d.gbConsultaSefaz);
        lado->addStretch(1);
        topo->addLayout(lado);
        d.FormLayout->addLayout(topo);
        // The tabs have the stretch factor and so receive the spare height; the observations below
        // keep the 96 pixels set in montaObservacoes.
        d.FormLayout->addWidget(d.PageControl1, 1);
        d.FormLayout->addWidget(d.pnObervacao);
    }
};

// Credito and Fechamento are given Itens, so Itens has to be initialised before them; the order of
// declaration in the class decides that, not the order of this list. The three are bound as
// references to objects created with the editor as parent, which is passed to them for that
// purpose.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(orders::PedidoCabecalho& cabecalho, QWidget* owner)
    : TF_DetailGrid5(owner), Cabecalho(cabecalho), Itens(*new orders::PedidoItens(Data_Base(), cabecalho, this)),
      Credito(*new orders::CreditoCliente(Data_Base(), cabecalho, Itens, this)),
      Fechamento(*new orders::FechamentoPedido(Data_Base(), cabecalho, Itens, this)), cabecalhoVivo_(&cabecalho)
{
    // The three panels must exist before createComponents, which calls them in the middle of its
    // steps. The callbacks capture the editor and are run later, so they may name routines and
    // buttons that are not ready at this point.
    distribuicao_ = new orders::editor::PainelDistribuicaoRede(
        *this, MainTable, {[this] { Grava(); }, [this] { ExibeDistribuirPedidoFilho(); }});
    // The third callback reads B_FecharPedido, which barra() creates only later. The delivery
    // panel must not call it while it is being constructed.
    entrega_ = new orders::editor::PainelEntrega(*this, Cabecalho, MainTable, Credito,
                                                 {[this] { Grava(); }, [this] { adicionaSeCabecalhoCompleto(); },
                                                  [this] { return B_FecharPedido->isEnabled(); },
                                                  [this] {
                                                      // Tries the customer's code first and falls back to
                                                      // the panel around it when the field cannot take the
                                                      // focus.
                                                      if (!platform::ui::setFocusIfCan(DBEdit4))
                                                          platform::ui::setFocusIfCan(Panel_AgenteCliente);
                                                  }});
    // Q_Cliente is not created yet. The panel takes a reference to the pointer, not its present
    // value, so it sees the query as soon as consultas() assigns the member. Passing a copy of the
    // pointer would leave it with the old value.
    refaturamento_ = new orders::editor::PainelRefaturamento(*this, MainTable, Itens, Credito, Q_Cliente,
                                                             {[this] { Grava(); }, [this] { abreItensPedido(); }});
    // These steps depend on each other: the layout places widgets that must have been created, and
    // the wiring connects to them. Connecting after the layout also keeps the handlers from
    // running on signals caused by assembling the screen.
    createComponents();
    createLayout();
    wireHandlers();
    wireCabecalho();
    // Created by the manifest detail right before it is shown: its creation steps run now.
    created();
}

// Runs the creation steps. consultas() comes first because later steps bind grids and combos to
// its queries. The rest follows the screen from the toolbar down to the observations, with the
// tabs in the order in which abas() attaches them, so that the Tab key moves the same way.
void TF_DigitacaoPedidoDetalhe::createComponents()
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe Pedido"));
    Montagem m{*this};
    m.consultas();
    m.barra();
    m.cabecalhoPedido();
    m.situacaoCliente();
    m.itens();
    m.entrega();
    m.fretes();
    m.exportacaoRemessa();
    m.descontos();
    m.distribuicao();
    m.comissao();
    m.observacoesPedido();
}

// Places what createComponents made. The inner panels are filled first, then the tabs are attached
// and the large blocks put into the form by montaTela. The delivery panel lays out its own parts
// in between. The size set here is the one the window opens with unless something resizes it
// later.
void TF_DigitacaoPedidoDetalhe::createLayout()
{
    resize(1016, 742);
    Montagem m{*this};
    m.montaNumero();
    m.montaAgenteCliente();
    entrega_->montaSecao();
    m.montaCategoria();
    m.montaCabecalho();
    m.montaSituacaoCliente();
    m.montaItens();
    entrega_->montaAbaEntrega();
    m.montaFretes();
    entrega_->montaExportacaoRemessa();
    m.montaDescontos();
    m.montaComissao();
    m.abas();
    m.montaObservacoes();
    m.montaTela();
}

// Connects the editor's events after both passes, since the connections need existing objects.
// What is general to the screen is connected here; the calls at the end connect the agent,
// category, condition, limits, items, customer, closing and cuts in their own routines.
void TF_DigitacaoPedidoDetalhe::wireHandlers()
{
    using platform::data::Dataset;
    using platform::ui::connectGuarded;
    // The handler is added to the query's afterOpen event, so it runs on each opening of the
    // customer, whichever routine opened it.
    Q_Cliente->afterOpen.add([this](Dataset& ds) { Q_ClienteAfterOpen(ds); });
    Q_Categoria->afterOpen.add([this](Dataset& ds) { Q_CategoriaAfterOpen(ds); });
    Itens.Q_Item_Pedido->afterScroll.add([this](Dataset& ds) { Q_Item_PedidoAfterScroll(ds); });
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connectGuarded(B_SolicitaCredito, &QToolButton::clicked, this, [this] { B_SolicitaCreditoClick(); });
    // The menu entry presses the button instead of calling its routine. A disabled button ignores
    // click(), so disabling the button also stops the menu entry and its shortcut, and the action
    // needs no rule of its own.
    connectGuarded(Adiciona2, &QAction::triggered, this, [this] { B_Adiciona->click(); });
    connectGuarded(Exclui2, &QAction::triggered, this, [this] { B_Exclui->click(); });
    connectGuarded(ListadeCortesdeProdutos1, &QAction::triggered, this, [this] { btnListaCortesProdutos->click(); });
    connectGuarded(CortarProduto1, &QAction::triggered, this, [this] { btnCortarProdutoPedido->click(); });
    // The buttons are read from the panel when the entry is chosen. As with the other entries, the
    // menu follows the enabled state of the group's buttons.
    connectGuarded(IncluirProdutodoBoletimOcorrncia1, &QAction::triggered, this,
                   [this] { refaturamento_->B_AdicionaItens->click(); });
    connectGuarded(IncluirProdutoComposio1, &QAction::triggered, this,
                   [this] { refaturamento_->b_Composicao->click(); });
    // The delivery panel connects its own widgets, so its handlers are also added after the layout
    // is complete.
    entrega_->liga();
    // Reacts when the list closes, that is, to a choice by the user, and not to the field changing
    // as the header moves to another order.
    connectGuarded(dblkModalidadeFrete, &platform::ui::DBLookupCombo::closeUp, this,
                   [this] { dblkModalidadeFreteCloseUp(); });
    // clicked comes from the user's action and is not emitted when code sets the check state, so
    // loading an order into the box does not run this handler.
    connectGuarded(chkCobrarFrete, &QCheckBox::clicked, this, [this] { cxDBCheckBox1PropertiesChange(); });
    wireRepresentante();
    wireCategoria();
    wireCondicao();
    wireLimites();
    wireItens();
    wireItemChecagens();
    wireCliente();
    wireFechamento();
    wireCortes();
}
