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

platform::ui::FormInstance<TF_DigitacaoPedidoDetalhe> F_DigitacaoPedidoDetalhe;

namespace {

using platform::lit;
using platform::data::Query;
using platform::ui::DataGrid;
using platform::ui::GridColumn;
using platform::ui::GridSummary;
using platform::ui::SummaryKind;

GridColumn coluna(const char* campo, const char* titulo, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    GridColumn c(lit(campo));
    c.caption = lit(titulo);
    c.alignment = alinhamento;
    return c;
}

const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(orders::PedidoCabecalho& cabecalho, QWidget* owner)
    : TF_DetailGrid5(owner), Cabecalho(cabecalho), Itens(*new orders::PedidoItens(Data_Base(), cabecalho, this)),
      Credito(*new orders::CreditoCliente(Data_Base(), cabecalho, Itens, this)),
      Fechamento(*new orders::FechamentoPedido(Data_Base(), cabecalho, Itens, this)), cabecalhoVivo_(&cabecalho)
{
    distribuicao_ = new orders::editor::PainelDistribuicaoRede(
        *this, MainTable, {[this] { Grava(); }, [this] { ExibeDistribuirPedidoFilho(); }});
    entrega_ = new orders::editor::PainelEntrega(*this, Cabecalho, MainTable, Credito,
                                                 {[this] { Grava(); }, [this] { adicionaSeCabecalhoCompleto(); },
                                                  [this] { return B_FecharPedido->isEnabled(); },
                                                  [this] {
                                                      if (!platform::ui::setFocusIfCan(DBEdit4))
                                                          platform::ui::setFocusIfCan(Panel_AgenteCliente);
                                                  }});
    refaturamento_ = new orders::editor::PainelRefaturamento(*this, MainTable, Itens, Credito, Q_Cliente,
                                                             {[this] { Grava(); }, [this] { abreItensPedido(); }});
    createComponents();
    createLayout();
    wireHandlers();
    wireCabecalho();
    // Created by the manifest detail right before it is shown: its creation steps run now.
    created();
}

void TF_DigitacaoPedidoDetalhe::createComponents()
{
    using namespace platform::ui;
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe Pedido"));
    orders::PedidoCabecalho& r = Cabecalho;
    platform::data::Dataset* cabecalho = r.DS_MainTable;
    platform::data::Dataset* observacoes = r.DS_Observacoes;

    const auto consulta = [this](const char* nome, const char* sql) {
        auto* q = new Query(&Data_Base(), this);
        q->setObjectName(lit(nome));
        if (sql)
            q->setSqlText(lit(sql));
        return q;
    };
    Q_Cliente = consulta("Q_Cliente", orders::editor::kCliente);
    Q_Entidade = consulta("Q_Entidade", orders::editor::kEntidade);
    Q_Categoria = consulta("Q_Categoria", orders::editor::kCategoria);
    Q_LocalEntrega = entrega_->Q_LocalEntrega;
    Q_HistoricoReentrega = entrega_->Q_HistoricoReentrega;
    Q_ValidaBotaoSolicitaCredito =
        consulta("Q_ValidaBotaoSolicitaCredito", orders::editor::kValidaBotaoSolicitaCredito);
    Q_BuscaSituacao = consulta("Q_BuscaSituacao", orders::editor::kBuscaSituacao);
    // The statements of these are given with their rules.
    Q_ItemComissao = consulta("Q_ItemComissao", nullptr);
    Q_ItemComissao->setCachedUpdates(true);
    Q_ItemDistribuicaoRede = distribuicao_->Q_ItemDistribuicaoRede;
    Q_ModalidadePadrao = consulta("Q_ModalidadePadrao", orders::editor::kModalidadePadrao);
    Q_LogoAnaliseCredito = consulta("Q_LogoAnaliseCredito", nullptr);

    const auto painel = [this](const char* nome) {
        auto* p = new QFrame(this);
        p->setObjectName(lit(nome));
        return p;
    };
    const auto grupo = [this](const char* nome, const char* titulo) {
        auto* g = new QGroupBox(lit(titulo), this);
        g->setObjectName(lit(nome));
        return g;
    };
    const auto aba = [this](const char* nome) {
        auto* w = new QWidget(this);
        w->setObjectName(lit(nome));
        return w;
    };
    const auto rotulo = [this](const char* nome, const char* texto) {
        auto* l = new QLabel(lit(texto), this);
        if (nome)
            l->setObjectName(lit(nome));
        return l;
    };
    const auto edit = [this](const char* nome, platform::data::Dataset* ds, const char* campo) {
        auto* e = new DBEdit(this);
        e->setObjectName(lit(nome));
        e->setDataSource(ds, lit(campo));
        return e;
    };
    const auto texto = [this](const char* nome, platform::data::Dataset* ds, const char* campo) {
        auto* l = new DBLabel(this);
        l->setObjectName(lit(nome));
        l->setDataSource(ds, lit(campo));
        return l;
    };
    const auto memo = [this](const char* nome, platform::data::Dataset* ds, const char* campo) {
        auto* m = new DBMemo(this);
        m->setObjectName(lit(nome));
        m->setDataSource(ds, lit(campo));
        return m;
    };
    const auto botao = [this](const char* nome, const char* legenda, const char* dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(lit(nome));
        b->setText(lit(legenda));
        if (dica)
            b->setToolTip(lit(dica));
        return b;
    };
    const auto pesquisa = [&](const char* nome, const char* dica) { return botao(nome, "...", dica); };

    // ---- toolbar: "&Fechar" / "&Reabrir" after "&Grava" ----
    B_FecharPedido = base::addToolButton(Bar, QStringLiteral("B_FecharPedido"), QStringLiteral("&Fechar"),
                                         QStringLiteral("Fechar Pedido"), 70, 26);
    Bar.buttons->removeWidget(B_FecharPedido);
    Bar.buttons->insertWidget(Bar.buttons->indexOf(B_Grava) + 1, B_FecharPedido);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // ---- header ----
    Panel_Abaixo_DbEdits = painel("Panel_Abaixo_DbEdits");
    Panel7 = painel("Panel7");
    txtSituacaoPedido = texto("txtSituacaoPedido", cabecalho, "SITUACAO_PED");
    distribuicao_->criaModos();
    ckbDistribuicaoRede = distribuicao_->ckbDistribuicaoRede;
    pnlDistribuirPedidoFilho = distribuicao_->pnlDistribuirPedidoFilho;
    ckbDistribuirPedidoFilho = distribuicao_->ckbDistribuirPedidoFilho;
    pnlOrdem = painel("pnlOrdem");
    DBEdit10 = edit("DBEdit10", cabecalho, "ORDEM_CARREGAMENTO");
    pnlNumeroReservado = painel("pnlNumeroReservado");
    dbtnumres = edit("dbtnumres", cabecalho, "NUMERO_RESERVADO_NOTA");
    // The column is a whole number of up to ten digits; emptied, the reservation goes.
    dbtnumres->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), dbtnumres));
    dbEdtSerieRes = edit("dbEdtSerieRes", cabecalho, "SERIE_RESERVADO_NOTA");
    Panel_Agente_Cliente = painel("Panel_Agente_Cliente");
    Panel_EquipeVenda = painel("Panel_EquipeVenda");
    dbEquipeVenda = edit("dbEquipeVenda", cabecalho, "CODIGO_EQUIPE_VENDA");
    b_EquipeVenda = pesquisa("b_EquipeVenda", "Pesquisa Equipes de Venda");
    Panel_AgenteCliente = painel("Panel_AgenteCliente");
    DBEdit1 = edit("DBEdit1", cabecalho, "CODIGO_ENTIDADE_REPRESENTANTE");
    b_representante = pesquisa("b_representante", "Pesquisa Representantes");
    DBEdit4 = edit("DBEdit4", cabecalho, "CODIGO_ENTIDADE_CLIENTE");
    B_Cliente = pesquisa("B_Cliente", "Pesquisa Clientes");
    DBText2 = texto("DBText2", cabecalho, "NOME_CLIENTE");
    entrega_->criaSecao();
    Panel_Secao = entrega_->Panel_Secao;
    DBEdit9 = entrega_->DBEdit9;
    b_secao = entrega_->b_secao;
    Panel_Categoria_Tabela_Condi_Esp = painel("Panel_Categoria_Tabela_Condi_Esp");
    Panel4 = painel("Panel4");
    DBEdit3 = edit("DBEdit3", cabecalho, "SEQUENCIAL_CATEGORIA_PEDIDO");
    B_Categoria = pesquisa("B_Categoria", "Pesquisa Categorias");
    DBText1 = texto("DBText1", cabecalho, "DESCRICAO_CATEGORIA");
    DBEdit5 = edit("DBEdit5", cabecalho, "NUMERO_TABELA");
    B_TabelaPreco = pesquisa("B_TabelaPreco", "Pesquisa Tabelas de Preço");
    DBText3 = texto("DBText3", cabecalho, "DESCRICAO_TABELA_PRECO");
    DBEdit6 = edit("DBEdit6", cabecalho, "CODIGO_CONDICAO_PAGAMENTO");
    B_CondicaoPagamento = pesquisa("B_CondicaoPagamento", "Pesquisa Condições de Pagamento");
    DBText4 = texto("DBText4", cabecalho, "DESCRICAO_CONDICAO_PAGAMENTO");
    DBEdit11 = edit("DBEdit11", cabecalho, "ID_ESPECIE_COBRANCA");
    B_EspeciePagamento = pesquisa("B_EspeciePagamento", "Pesquisa Espécies de Cobrança");
    DBText5 = texto("DBText5", cabecalho, "DESCRICAO_ESPECIE_COBRANCA");
    entrega_->criaNotaEData();
    pnlNotaDevolucao = entrega_->pnlNotaDevolucao;
    DBNotaDevolucao = entrega_->DBNotaDevolucao;
    pnlDataEntrega = entrega_->pnlDataEntrega;
    CheckBox1 = entrega_->CheckBox1;
    AdrockDBDateTimeEdit1 = entrega_->AdrockDBDateTimeEdit1;

    // ---- the customer's situation ----
    gbSituacaoCliente = grupo("gbSituacaoCliente", "Situação do Cliente ");
    pnlSituacao = painel("pnlSituacao");
    Label20 = rotulo("Label20", "Limite p/ Pedido");
    dbLimiteCreditoC = texto("dbLimiteCreditoC", Credito.DsQ_Credito_Cliente, "VALOR_CREDITO_TOTAL");
    dbLimiteCreditoR = texto("dbLimiteCreditoR", Credito.DsQ_Credito_Cliente, "VALOR_CREDITO_TOTAL");
    dbDebitoC = texto("dbDebitoC", Credito.DsQ_Credito_Cliente, "VALOR_DEBITO_FINANCEIRO");
    dbDebitoR = texto("dbDebitoR", Credito.DsQ_Credito_Cliente, "VALOR_DEBITO_FINANCEIRO");
    dbSaldoC = texto("dbSaldoC", Credito.DsQ_Credito_Cliente, "VALOR_DISPONIVEL_EXIBICAO");
    dbSaldoR = texto("dbSaldoR", Credito.DsQ_Credito_Cliente, "VALOR_DISPONIVEL_EXIBICAO");
    dbLimitePedidoC = texto("dbLimitePedidoC", Credito.DsQ_Credito_Cliente, "VALOR_LIMITE_PEDIDO");
    dbLimitePedidoR = texto("dbLimitePedidoR", Credito.DsQ_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE");
    dbPedPendenteC = texto("dbPedPendenteC", Credito.DsQ_Credito_Cliente, "VALOR_DEBITO_PED_EXIBICAO");
    dbPedPendenteR = texto("dbPedPendenteR", Credito.DsQ_Credito_Cliente, "VALOR_DEBITO_PED_EXIBICAO");
    dbTolLimiteCreditoC = texto("dbTolLimiteCreditoC", Credito.DsQ_Credito_Cliente, "VALOR_TOLERANCIA_CTG");
    dbTolLimiteCreditoR = texto("dbTolLimiteCreditoR", Credito.DsQ_Credito_Cliente, "VALOR_TOLERANCIA_CTG");
    DBText6 = texto("DBText6", Credito.DsQ_Credito_Cliente, "DESCRICAO_SITUACAO");
    pnlVencimentos = painel("pnlVencimentos");
    dbSitVencimento = texto("dbSitVencimento", Credito.DsQ_Credito_Cliente, "VENCIMENTOS");
    dbtValorMinimoParcela = texto("dbtValorMinimoParcela", cabecalho, "DESCR_VALOR_MIN_PARCELA");
    dbObsAtualizacaoLimiteCredito =
        memo("dbObsAtualizacaoLimiteCredito", Credito.DsQ_Credito_Cliente, "OBSERVACAO_ATUALIZACAO");
    dbObsAtualizacaoLimiteCredito->setReadOnly(true);
    btnAtualizaLimiteCredito = botao("btnAtualizaLimiteCredito", "Atualizar", "Atualizar Situação do Cliente");
    B_SolicitaCredito = botao("B_SolicitaCredito", "Solicitar &Crédito", nullptr);
    pnlLogoAnaliseCredito = painel("pnlLogoAnaliseCredito");
    imgFoto = rotulo("imgFoto", "");
    imgFoto->setScaledContents(false);
    pnlSituacaoPagamento = painel("pnlSituacaoPagamento");
    DBTextCartaoSituacao = texto("DBTextCartaoSituacao", cabecalho, "DESCRICAO_CARTAO_SITUACAO");
    btnSituacaoPagamento = botao("btnSituacaoPagamento", "...", "Consultar Histórico das Transações de Pagamento");
    gbConsultaSefaz = grupo("gbConsultaSefaz", "Situação Cliente Sefaz");
    txtSituacaoConsultaSefaz = rotulo("txtSituacaoConsultaSefaz", "");
    btnHabilitaPedido = botao("btnHabilitaPedido", "&Habilitar Pedido", nullptr);

    // ---- items ----
    Tab_Produto = aba("Tab_Produto");
    gbQtdeNegociadaMixProduto = grupo("gbQtdeNegociadaMixProduto", "Quantidade Negociada Por Pedido (Mix de Produtos)");
    edtQuantidadePrevista = edit("edtQuantidadePrevista", cabecalho, "QUANTIDADE_PREVISTA");
    DBText9 = texto("DBText9", cabecalho, "RESTANTE_MIX_PRODUTO");
    btnCalcular = botao("btnCalcular", "&Calcular", "Calcula Preço Mínimo para os itens do pedido");
    cxGridItens = new DataGrid(this);
    cxGridItens->setObjectName(QStringLiteral("cxGridItens"));
    cxGridItens->setDataset(Itens.Q_Item_Pedido);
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
        cxGridItens->addColumn(c);
    for (const char* oculta :
         {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO", "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO",
          "TOTAL_QUANTIDADE_ITEM", "SEQUENCIAL_LINHA", "ID_CAMPANHA_FIFO", "SEQUENCIAL_TABELA_PRECO"})
        cxGridItens->setColumnVisible(lit(oculta), false);
    cxGridItens->addSummary(
        {QStringLiteral("PESO_ITEM"), SummaryKind::Sum, QStringLiteral("###,##0.000"), QStringLiteral("PESO_ITEM")});
    cxGridItens->addSummary(
        {QStringLiteral("VALOR_TOTAL"), SummaryKind::Sum, QStringLiteral("###,##0.00"), QStringLiteral("VALOR_TOTAL")});
    cxGridItens->addSummary({QStringLiteral("QUANTIDADE_ORIGINAL"), SummaryKind::Sum, QStringLiteral("###,##0.000"),
                             QStringLiteral("QUANTIDADE_ORIGINAL")});
    cxGridItens->addSummary({QStringLiteral("QUANTIDADE_ITEM_FATOR"), SummaryKind::Sum, QStringLiteral(",##0"),
                             QStringLiteral("QUANTIDADE_ITEM_FATOR")});
    cxGridItens->addSummary(
        {QStringLiteral("QUANTIDADE_ITEM"), SummaryKind::Sum, QStringLiteral("###,##0"), QString()});
    cxGridItens->addSummary(
        {QStringLiteral("QUANTIDADE_ITEM_FATOR"), SummaryKind::Sum, QStringLiteral("###,##0"), QString()});
    pnlMensagemGrid = painel("pnlMensagemGrid");
    Panel2 = painel("Panel2");
    B_Adiciona = botao("B_Adiciona", "+", "Inclui Itens Pedido");
    B_Altera = botao("B_Altera", "~", "Altera Itens Pedido");
    B_Exclui = botao("B_Exclui", "-", "Exclui Itens Pedido");
    btnLiberarPrecoVenda = botao("btnLiberarPrecoVenda", "$", "Liberar Preço de Venda");
    btnCortarProdutoPedido = botao("btnCortarProdutoPedido", "C", "Cortar Produto do Pedido");
    btnListaCortesProdutos = botao("btnListaCortesProdutos", "L", "Lista de Cortes de Produtos");
    refaturamento_->cria();
    gbAdicionaItensBO = refaturamento_->gbAdicionaItensBO;
    PopupMenu5 = new QMenu(this);
    PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
    const auto item = [this](const char* nome, const char* legenda, const QKeySequence& atalho) {
        auto* a = new QAction(lit(legenda), PopupMenu5);
        a->setObjectName(lit(nome));
        a->setShortcut(atalho);
        PopupMenu5->addAction(a);
        return a;
    };
    Adiciona2 = item("Adiciona2", "&Adiciona", QKeySequence(Qt::Key_Insert));
    Modifica2 = item("Modifica2", "&Modifica", QKeySequence(Qt::CTRL | Qt::Key_Return));
    Exclui2 = item("Exclui2", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu5->addSeparator();
    ListadeCortesdeProdutos1 = item("ListadeCortesdeProdutos1", "Lista de Cortes de Produtos", {});
    CortarProduto1 = item("CortarProduto1", "Cortar Produto", {});
    PopupMenu5->addSeparator();
    IncluirProdutodoBoletimOcorrncia1 =
        item("IncluirProdutodoBoletimOcorrncia1", "Incluir Produto do Boletim Ocorrência", {});
    IncluirProdutoComposio1 = item("IncluirProdutoComposio1", "Incluir Produto Composição", {});

    // ---- delivery ----
    entrega_->criaAbaEntrega();
    Tab_LocalEntrega = entrega_->Tab_LocalEntrega;
    DBEdit12 = entrega_->DBEdit12;

    // ---- freight ----
    TabFretes = aba("TabFretes");
    dblkModalidadeFrete = new DBLookupCombo(this);
    dblkModalidadeFrete->setObjectName(QStringLiteral("dblkModalidadeFrete"));
    dblkModalidadeFrete->setListSource(Q_ModalidadePadrao, QStringLiteral("CODIGO_MODALIDADE_FRETE"),
                                       QStringLiteral("DESC_MODALIDADE"));
    dblkModalidadeFrete->setDataSource(cabecalho, QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    chkCobrarFrete = new DBCheckBox(QStringLiteral("Cobrar Frete do Cliente"), this);
    chkCobrarFrete->setObjectName(QStringLiteral("chkCobrarFrete"));
    chkCobrarFrete->setDataSource(cabecalho, QStringLiteral("COBRAR_FRETE_VENDA"));
    lblValorFrete = rotulo("lblValorFrete", "Valor do Frete ");
    edtValorFrete = edit("edtValorFrete", cabecalho, "VALOR_FRETE");

    // ---- export, remittance, discounts ----
    entrega_->criaExportacaoRemessa();
    Tab_Exp = entrega_->Tab_Exp;
    tabRemessaContaOrdem = entrega_->tabRemessaContaOrdem;
    TabSheet1 = aba("TabSheet1");
    LabelDescontoPromocional = rotulo("LabelDescontoPromocional", "Desconto Promocional");
    LabelDescontoEspecial = rotulo("LabelDescontoEspecial", "Desconto Especial");
    LabelDescontoFinanceiro = rotulo("LabelDescontoFinanceiro", "Desconto Financeiro");
    DBEdit2 = edit("DBEdit2", cabecalho, "DESCONTO_PROMOCIONAL");
    DBEdit7 = edit("DBEdit7", cabecalho, "DESCONTO_ESPECIAL");
    DBEdit8 = edit("DBEdit8", cabecalho, "DESCONTO_DUPLICATA");
    Label19 = rotulo("Label19", "%");
    Label21 = rotulo("Label21", "%");
    Label22 = rotulo("Label22", "%");
    Label34 = rotulo("Label34", "* Desconto referênte ao Suframa");

    // ---- chain distribution and commission ----
    distribuicao_->criaAba();
    tabDistribuicaoRede = distribuicao_->tabDistribuicaoRede;
    cxGridDistribuicaoRede = distribuicao_->cxGridDistribuicaoRede;
    tabComissao = aba("tabComissao");
    cxGridComissao = new DataGrid(this);
    cxGridComissao->setObjectName(QStringLiteral("cxGridComissao"));
    cxGridComissao->setDataset(Q_ItemComissao);
    for (GridColumn c :
         {coluna("DATA_CRIACAO", "Data Criação"), coluna("DATA_LIBERACAO", "Data Liberação"), coluna("NOME", "Espécie"),
          coluna("OPERACAO", "Operação"), coluna("DOCUMENTO", "Documento"),
          coluna("SEQUENCIAL_TITULO_LIBERACAO", "Título Liberação", kDireita),
          coluna("VALOR_BASE", "Valor Base", kDireita), coluna("ALIQUOTA_COMISSAO", "Aliquota (%)", kDireita),
          coluna("VALOR_COMISSAO", "Valor Comissão", kDireita)})
        cxGridComissao->addColumn(c);
    cxGridComissao->addSummary({QStringLiteral("VALOR_COMISSAO_TOTAL"), SummaryKind::Min, QStringLiteral("###,##0.00"),
                                QStringLiteral("VALOR_COMISSAO")});

    // ---- observations ----
    pnObervacao = painel("pnObervacao");
    gbObservacaoPedido = grupo("gbObservacaoPedido", "Observação Pedido");
    gbObservacaoExpedicao = grupo("gbObservacaoExpedicao", "Observação Expedição");
    gbObservacaoCorpoNota = grupo("gbObservacaoCorpoNota", "Observação Corpo Nota");
    gbObservacaoFaturamento = grupo("gbObservacaoFaturamento", "Observação Faturamento");
    DBMemo5 = memo("DBMemo5", observacoes, "OBSERVACAO_PEDIDO");
    DBMemo1 = memo("DBMemo1", observacoes, "OBSERVACAO");
    DBMemo2 = memo("DBMemo2", observacoes, "OBSERVACAO_CORPO_NOTA");
    DBMemo3 = memo("DBMemo3", observacoes, "OBSERVACAO_NOTA");
}

void TF_DigitacaoPedidoDetalhe::createLayout()
{
    resize(1016, 742);
    using platform::ui::setControlColor;

    // Panel7: number, issue date, situation, distribution and loading order.
    {
        auto* l = new QHBoxLayout(Panel7);
        l->setContentsMargins(4, 2, 4, 2);
        l->addWidget(new QLabel(QStringLiteral("Nº Pedido"), Panel7));
        auto* numero = new platform::ui::DBLabel(Panel7);
        numero->setObjectName(QStringLiteral("DBTextNumeroPedido"));
        numero->setDataSource(Cabecalho.DS_MainTable, QStringLiteral("NUMERO_PEDIDO"));
        l->addWidget(numero);
        l->addSpacing(12);
        l->addWidget(new QLabel(QStringLiteral("Emissão"), Panel7));
        auto* emissao = new platform::ui::DBLabel(Panel7);
        emissao->setObjectName(QStringLiteral("DBTextDataEmissao"));
        emissao->setDataSource(Cabecalho.DS_MainTable, QStringLiteral("DATA_EMISSAO"));
        l->addWidget(emissao);
        l->addSpacing(12);
        QFont negrito = txtSituacaoPedido->font();
        negrito.setBold(true);
        negrito.setPointSize(negrito.pointSize() + 3);
        txtSituacaoPedido->setFont(negrito);
        l->addWidget(txtSituacaoPedido);
        l->addStretch(1);
        distribuicao_->montaModos(*l);
        auto* ordem = new QHBoxLayout(pnlOrdem);
        ordem->setContentsMargins(0, 0, 0, 0);
        ordem->addWidget(new QLabel(QStringLiteral("Ordem"), pnlOrdem));
        DBEdit10->setFixedWidth(50);
        ordem->addWidget(DBEdit10);
        l->addWidget(pnlOrdem);
        auto* reservado = new QHBoxLayout(pnlNumeroReservado);
        reservado->setContentsMargins(0, 0, 0, 0);
        reservado->addWidget(new QLabel(QStringLiteral("Número Nota  Fiscal"), pnlNumeroReservado));
        dbtnumres->setFixedWidth(90);
        reservado->addWidget(dbtnumres);
        reservado->addWidget(new QLabel(QStringLiteral("Série"), pnlNumeroReservado));
        dbEdtSerieRes->setFixedWidth(40);
        reservado->addWidget(dbEdtSerieRes);
        pnlNumeroReservado->setVisible(false);
        l->addWidget(pnlNumeroReservado);
        Panel7->setFixedHeight(30);
    }
    using orders::editor::gradeCodigos;
    using orders::editor::linhaCodigo;
    {
        auto* l = new QHBoxLayout(Panel_Agente_Cliente);
        l->setContentsMargins(4, 0, 4, 0);
        l->addWidget(new QLabel(QStringLiteral("Região Venda"), Panel_Agente_Cliente));
        auto* regiao = new platform::ui::DBLabel(Panel_Agente_Cliente);
        regiao->setObjectName(QStringLiteral("DBTextRegiaoVenda"));
        regiao->setDataSource(Cabecalho.DS_MainTable, QStringLiteral("REGIAO_VENDA"));
        l->addWidget(regiao, 1);
        Panel_Agente_Cliente->setFixedHeight(22);
    }
    {
        QGridLayout* g = gradeCodigos(Panel_EquipeVenda);
        auto* descricao = new platform::ui::DBLabel(Panel_EquipeVenda);
        descricao->setObjectName(QStringLiteral("DBTextEquipeVenda"));
        descricao->setDataSource(Cabecalho.DS_MainTable, QStringLiteral("DESCRICAO_EQUIPE_VENDA"));
        linhaCodigo(g, 0, "Equipe de Venda", dbEquipeVenda, b_EquipeVenda, descricao);
        Panel_EquipeVenda->setFixedHeight(26);
    }
    {
        QGridLayout* g = gradeCodigos(Panel_AgenteCliente);
        auto* agente = new platform::ui::DBLabel(Panel_AgenteCliente);
        agente->setObjectName(QStringLiteral("DBTextRepresentante"));
        agente->setDataSource(Cabecalho.DS_MainTable, QStringLiteral("NOME_FANTASIA_REPRESENTANTE"));
        linhaCodigo(g, 0, "Agente", DBEdit1, b_representante, agente);
        linhaCodigo(g, 1, "Cliente", DBEdit4, B_Cliente, DBText2);
        Panel_AgenteCliente->setFixedHeight(50);
    }
    entrega_->montaSecao();
    {
        QGridLayout* g = gradeCodigos(Panel4);
        linhaCodigo(g, 0, "Categoria", DBEdit3, B_Categoria, DBText1);
        linhaCodigo(g, 1, "Tabela Preço", DBEdit5, B_TabelaPreco, DBText3);
        linhaCodigo(g, 2, "Condição Pagamento", DBEdit6, B_CondicaoPagamento, DBText4);
        linhaCodigo(g, 3, "Espécie Cobrança", DBEdit11, B_EspeciePagamento, DBText5);
        Panel4->setFixedHeight(100);
        entrega_->montaNotaEData();
        auto* c = new QVBoxLayout(Panel_Categoria_Tabela_Condi_Esp);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(0);
        c->addWidget(Panel4);
        c->addWidget(pnlNotaDevolucao);
        c->addWidget(pnlDataEntrega);
        c->addStretch(1);
    }
    {
        auto* l = new QVBoxLayout(Panel_Abaixo_DbEdits);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        for (QWidget* p : {static_cast<QWidget*>(Panel7), static_cast<QWidget*>(Panel_Agente_Cliente),
                           static_cast<QWidget*>(Panel_EquipeVenda), static_cast<QWidget*>(Panel_AgenteCliente),
                           static_cast<QWidget*>(Panel_Secao), static_cast<QWidget*>(Panel_Categoria_Tabela_Condi_Esp)})
            l->addWidget(p);
        l->addStretch(1);
    }

    // The customer's situation, with the registry consult below it.
    {
        auto* s = new QGridLayout(pnlSituacao);
        s->setContentsMargins(2, 2, 2, 2);
        s->setVerticalSpacing(1);
        s->addWidget(new QLabel(QStringLiteral("Cliente"), pnlSituacao), 0, 1, Qt::AlignRight);
        s->addWidget(new QLabel(QStringLiteral("Rede"), pnlSituacao), 0, 2, Qt::AlignRight);
        const auto valores = [&](int row, QLabel* titulo, QLabel* cliente, QLabel* rede) {
            s->addWidget(titulo, row, 0);
            cliente->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            s->addWidget(cliente, row, 1);
            if (rede) {
                rede->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                s->addWidget(rede, row, 2);
            }
        };
        valores(1, new QLabel(QStringLiteral("Limite Crédito"), pnlSituacao), dbLimiteCreditoC, dbLimiteCreditoR);
        valores(2, new QLabel(QStringLiteral("Débito"), pnlSituacao), dbDebitoC, dbDebitoR);
        valores(3, new QLabel(QStringLiteral("Saldo"), pnlSituacao), dbSaldoC, dbSaldoR);
        valores(4, Label20, dbLimitePedidoC, dbLimitePedidoR);
        valores(5, new QLabel(QStringLiteral("Pedidos Pendentes"), pnlSituacao), dbPedPendenteC, dbPedPendenteR);
        valores(6, new QLabel(QStringLiteral("Tolerância Categ."), pnlSituacao), dbTolLimiteCreditoC,
                dbTolLimiteCreditoR);
        s->addWidget(new QLabel(QStringLiteral("Situação Cliente"), pnlSituacao), 7, 0);
        s->addWidget(DBText6, 7, 1, 1, 2);
        pnlSituacao->setFixedHeight(116);
        auto* v = new QGridLayout(pnlVencimentos);
        v->setContentsMargins(2, 0, 2, 0);
        v->addWidget(new QLabel(QStringLiteral("Vencimentos"), pnlVencimentos), 0, 0);
        v->addWidget(dbSitVencimento, 0, 1);
        v->addWidget(new QLabel(QStringLiteral("Mínimo Parcela"), pnlVencimentos), 1, 0);
        v->addWidget(dbtValorMinimoParcela, 1, 1);
        v->addWidget(B_SolicitaCredito, 2, 0, 1, 2, Qt::AlignLeft);
        auto* logo = new QHBoxLayout(pnlLogoAnaliseCredito);
        logo->setContentsMargins(0, 0, 0, 0);
        logo->addWidget(imgFoto);
        pnlLogoAnaliseCredito->setVisible(false);
        auto* pagamento = new QHBoxLayout(pnlSituacaoPagamento);
        pagamento->setContentsMargins(2, 0, 2, 0);
        pagamento->addWidget(new QLabel(QStringLiteral("Situação Pagamento"), pnlSituacaoPagamento));
        pagamento->addWidget(DBTextCartaoSituacao, 1);
        pagamento->addWidget(btnSituacaoPagamento);
        pnlSituacaoPagamento->setVisible(false);
        auto* atualiza = new QHBoxLayout;
        dbObsAtualizacaoLimiteCredito->setFixedHeight(34);
        atualiza->addWidget(dbObsAtualizacaoLimiteCredito, 1);
        atualiza->addWidget(btnAtualizaLimiteCredito);
        auto* g = new QVBoxLayout(gbSituacaoCliente);
        g->setContentsMargins(4, 2, 4, 2);
        g->setSpacing(1);
        g->addWidget(pnlSituacao);
        g->addWidget(pnlLogoAnaliseCredito);
        g->addLayout(atualiza);
        g->addWidget(pnlSituacaoPagamento);
        g->addWidget(pnlVencimentos);
        auto* sefaz = new QVBoxLayout(gbConsultaSefaz);
        sefaz->setContentsMargins(4, 2, 4, 2);
        QFont negrito = txtSituacaoConsultaSefaz->font();
        negrito.setBold(true);
        txtSituacaoConsultaSefaz->setFont(negrito);
        sefaz->addWidget(txtSituacaoConsultaSefaz);
        sefaz->addWidget(btnHabilitaPedido, 0, Qt::AlignLeft);
    }

    // Items: the mix group over the grid, the item buttons beside it.
    {
        auto* mix = new QHBoxLayout(gbQtdeNegociadaMixProduto);
        mix->setContentsMargins(4, 2, 4, 2);
        mix->addWidget(new QLabel(QStringLiteral("Quantidade Prevista"), gbQtdeNegociadaMixProduto));
        edtQuantidadePrevista->setFixedWidth(90);
        mix->addWidget(edtQuantidadePrevista);
        mix->addWidget(new QLabel(QStringLiteral("Restante"), gbQtdeNegociadaMixProduto));
        mix->addWidget(DBText9);
        mix->addWidget(btnCalcular);
        mix->addStretch(1);
        gbQtdeNegociadaMixProduto->setVisible(false);
        auto* mensagem = new QHBoxLayout(pnlMensagemGrid);
        mensagem->setContentsMargins(2, 0, 2, 0);
        auto* aviso =
            new QLabel(QStringLiteral("* Preço unitário venda menor que o preço mínimo permitido"), pnlMensagemGrid);
        QPalette vermelho = aviso->palette();
        vermelho.setColor(QPalette::WindowText, Qt::red);
        aviso->setPalette(vermelho);
        mensagem->addWidget(aviso);
        pnlMensagemGrid->setVisible(false);
        auto* botoes = new QVBoxLayout(Panel2);
        botoes->setContentsMargins(2, 2, 2, 2);
        for (QToolButton* b :
             {B_Adiciona, B_Altera, B_Exclui, btnLiberarPrecoVenda, btnCortarProdutoPedido, btnListaCortesProdutos}) {
            b->setFixedSize(30, 30);
            botoes->addWidget(b);
        }
        refaturamento_->monta(*botoes);
        botoes->addStretch(1);
        auto* p = new QGridLayout(Tab_Produto);
        p->setContentsMargins(2, 2, 2, 2);
        p->addWidget(gbQtdeNegociadaMixProduto, 0, 0, 1, 2);
        p->addWidget(cxGridItens, 1, 0);
        p->addWidget(Panel2, 1, 1);
        p->addWidget(pnlMensagemGrid, 2, 0, 1, 2);
        p->setRowStretch(1, 1);
    }
    entrega_->montaAbaEntrega();
    {
        auto* f = new QGridLayout(TabFretes);
        f->addWidget(new QLabel(QStringLiteral("Modalidade Frete"), TabFretes), 0, 0);
        dblkModalidadeFrete->setMinimumWidth(320);
        f->addWidget(dblkModalidadeFrete, 0, 1);
        f->addWidget(chkCobrarFrete, 1, 1);
        f->addWidget(lblValorFrete, 2, 0);
        edtValorFrete->setFixedWidth(100);
        f->addWidget(edtValorFrete, 2, 1, Qt::AlignLeft);
        f->setColumnStretch(2, 1);
        f->setRowStretch(3, 1);
        for (QWidget* w : {static_cast<QWidget*>(chkCobrarFrete), static_cast<QWidget*>(lblValorFrete),
                           static_cast<QWidget*>(edtValorFrete)})
            w->setVisible(false);
    }
    {
        entrega_->montaExportacaoRemessa();
        auto* d = new QGridLayout(TabSheet1);
        const auto desconto = [&](int row, QLabel* titulo, QWidget* edit, QLabel* porcento) {
            d->addWidget(titulo, row, 0);
            edit->setFixedWidth(80);
            d->addWidget(edit, row, 1);
            d->addWidget(porcento, row, 2);
        };
        desconto(0, LabelDescontoPromocional, DBEdit2, Label19);
        desconto(1, LabelDescontoEspecial, DBEdit7, Label21);
        desconto(2, LabelDescontoFinanceiro, DBEdit8, Label22);
        d->addWidget(Label34, 3, 0, 1, 3);
        Label34->setVisible(false);
        d->setColumnStretch(3, 1);
        d->setRowStretch(4, 1);
    }
    {
        auto* c = new QVBoxLayout(tabComissao);
        c->setContentsMargins(2, 2, 2, 2);
        c->addWidget(cxGridComissao);
    }
    PageControl1->addTab(Tab_Produto, QStringLiteral("&Produtos"));
    PageControl1->addTab(Tab_LocalEntrega, QStringLiteral("&Entrega"));
    PageControl1->addTab(TabFretes, QStringLiteral("&Fretes"));
    PageControl1->addTab(Tab_Exp, QStringLiteral("E&xportação"));
    PageControl1->addTab(tabRemessaContaOrdem, QStringLiteral("Remessa por Conta e Ordem"));
    PageControl1->addTab(TabSheet1, QStringLiteral("&Descontos"));
    distribuicao_->montaAba(*PageControl1);
    PageControl1->addTab(tabComissao, QStringLiteral("Comissão"));

    // Observations: side by side, each box as wide as the company shows boxes.
    {
        auto* o = new QHBoxLayout(pnObervacao);
        o->setContentsMargins(0, 0, 0, 0);
        o->setSpacing(0);
        const struct {
            QGroupBox* caixa;
            platform::ui::DBMemo* memo;
        } caixas[] = {{gbObservacaoPedido, DBMemo5},
                      {gbObservacaoExpedicao, DBMemo1},
                      {gbObservacaoCorpoNota, DBMemo2},
                      {gbObservacaoFaturamento, DBMemo3}};
        for (const auto& c : caixas) {
            auto* l = new QVBoxLayout(c.caixa);
            l->setContentsMargins(2, 2, 2, 2);
            l->addWidget(c.memo);
            o->addWidget(c.caixa);
        }
        o->addStretch(1);
        pnObervacao->setFixedHeight(96);
    }

    auto* topo = new QHBoxLayout;
    topo->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(Panel_Abaixo_DbEdits, 1);
    auto* lado = new QVBoxLayout;
    gbSituacaoCliente->setFixedWidth(330);
    gbConsultaSefaz->setFixedWidth(330);
    lado->addWidget(gbSituacaoCliente);
    lado->addWidget(gbConsultaSefaz);
    lado->addStretch(1);
    topo->addLayout(lado);
    FormLayout->addLayout(topo);
    FormLayout->addWidget(PageControl1, 1);
    FormLayout->addWidget(pnObervacao);
}

void TF_DigitacaoPedidoDetalhe::wireHandlers()
{
    using platform::data::Dataset;
    using platform::ui::connectGuarded;
    Q_Cliente->afterOpen.add([this](Dataset& ds) { Q_ClienteAfterOpen(ds); });
    Q_Categoria->afterOpen.add([this](Dataset& ds) { Q_CategoriaAfterOpen(ds); });
    Itens.Q_Item_Pedido->afterScroll.add([this](Dataset& ds) { Q_Item_PedidoAfterScroll(ds); });
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connectGuarded(B_SolicitaCredito, &QToolButton::clicked, this, [this] { B_SolicitaCreditoClick(); });
    connectGuarded(Adiciona2, &QAction::triggered, this, [this] { B_Adiciona->click(); });
    connectGuarded(Exclui2, &QAction::triggered, this, [this] { B_Exclui->click(); });
    connectGuarded(ListadeCortesdeProdutos1, &QAction::triggered, this, [this] { btnListaCortesProdutos->click(); });
    connectGuarded(CortarProduto1, &QAction::triggered, this, [this] { btnCortarProdutoPedido->click(); });
    connectGuarded(IncluirProdutodoBoletimOcorrncia1, &QAction::triggered, this,
                   [this] { refaturamento_->B_AdicionaItens->click(); });
    connectGuarded(IncluirProdutoComposio1, &QAction::triggered, this,
                   [this] { refaturamento_->b_Composicao->click(); });
    entrega_->liga();
    connectGuarded(dblkModalidadeFrete, &platform::ui::DBLookupCombo::closeUp, this,
                   [this] { dblkModalidadeFreteCloseUp(); });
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

// ---- the distribution panel's routines that the opening and the limits call ----

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick() { distribuicao_->ckbDistribuicaoRedeClick(); }

void TF_DigitacaoPedidoDetalhe::ckbDistribuirPedidoFilhoClick() { distribuicao_->ckbDistribuirPedidoFilhoClick(); }

void TF_DigitacaoPedidoDetalhe::abreDistribuicaoRede() { distribuicao_->abre(); }
