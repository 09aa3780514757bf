// The order editor's creation and destruction, its opening (what the order's state, the company's
// parameters and the user's rights show and allow) and the payment-species check of each activation.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "approvals/TF_LiberacaoPreco.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/NumeroDigitado.h"
#include "orders/editor/PainelDistribuicaoRede.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/editor/PainelRefaturamento.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <optional>

using orders::OrigemPedido;

namespace {

using orders::editor::numeroDe;
using orders::editor::numeroOuZero;

using platform::lit;
using platform::data::Field;
using platform::ui::clMenu;
using platform::ui::clWindow;
using platform::ui::setControlColor;

} // namespace

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe()
{
    // Freed directly by its opener: the price-release list goes with it, its global cleared first.
    if (!destroyed_)
        freeOwnPriceReleases();
    // The header no longer follows what this editor shows.
    if (orders::PedidoCabecalho* c = cabecalhoVivo_.data()) {
        // These pointers lead into this editor's own parts, so they are cleared while the header
        // is still there to be told. A header that outlives the editor would otherwise keep
        // addresses of freed objects. When cabecalhoVivo_ no longer yields a header there is
        // nothing to clear.
        c->EditorAberto = false;
        c->Itens = nullptr;
        c->LocaisEntrega = nullptr;
        c->Limites = nullptr;
    }
}

// ---- helpers ----

Field* TF_DigitacaoPedidoDetalhe::campo(const char* nome) const { return MainTable->fieldByName(lit(nome)); }

// Insert is a new order, Edit an existing one open for change. Both tests are false in any other
// state, so !inserindo() is wider than editando(): the opening uses the first for the customer's
// state and the second for limits, species and the return note.
bool TF_DigitacaoPedidoDetalhe::inserindo() const { return MainTable->state() == platform::data::DatasetState::Insert; }

bool TF_DigitacaoPedidoDetalhe::editando() const { return MainTable->state() == platform::data::DatasetState::Edit; }

// ---- creation and destruction ----

void TF_DigitacaoPedidoDetalhe::FormCreate()
{
    FConsultaRomaneio = false;
    FEdicaoDoRomaneio = false;
    v_gerado_automatico_ordem_transferencia = false;
    TF_DetailGrid5::FormCreate();
    Cabecalho.promocional_ate = 0;
    Cabecalho.especial_ate = 0;
    Cabecalho.financeiro_ate = 0;
    // The editor passes itself as owner, and freeOwnPriceReleases later compares the list's parent
    // with this to know whether the list is its own.
    F_LiberacaoPreco.create(this);
}

void TF_DigitacaoPedidoDetalhe::FormDestroy()
{
    TF_DetailGrid5::FormDestroy();
    freeOwnPriceReleases();
}

// Only the list this editor made: an editor released later than a newer one was opened must not take
// the newer one's list with it.
void TF_DigitacaoPedidoDetalhe::freeOwnPriceReleases()
{
    // Example: editor A is opened, then B, whose FormCreate points the global at B's list. When A
    // is released the parent is B, the test fails and B's list stays.
    if (F_LiberacaoPreco && F_LiberacaoPreco->parent() == this)
        F_LiberacaoPreco.free();
}

// ---- opening ----

void TF_DigitacaoPedidoDetalhe::FormShow()
{
    // r and Cabecalho are the same object. The numbered steps depend on their order: the
    // parameters are read before the agent rules that test them, the items are opened before the
    // item buttons are decided, and panels are shown or hidden before the header height is added
    // up.
    orders::PedidoCabecalho& r = Cabecalho;
    // 1, 2, 3
    TF_DetailGrid5::FormShow();
    // The callback holds a bare this, so it may only be called while the editor lives. Flag is
    // handed on to GravaObservacoesPedido unchanged.
    OnCommit = [this](int Flag) { GravaObservacoesPedido(Flag); };
    Cabecalho.vProducaoSobEncomenda =
        r.Q_Empresa->fieldByName(QStringLiteral("UTILIZA_PRODUCAO_ENCOMENDA"))->asInteger() == 1;
    // 4
    const bool multiTabela = ValorConfigTorva(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    cxGridItens->setColumnVisible(QStringLiteral("NUMERO_TABELA"), multiTabela);
    cxGridItens->setColumnVisible(QStringLiteral("DESCRICAO_TABELA"), multiTabela);
    // The columns are fitted to the grid's width only while the two price table columns are
    // hidden. With them shown the fitting is switched off.
    cxGridItens->setColumnsFitWidth(!multiTabela);
    // 5, 6, 7
    Credito.Q_Credito_Cliente->setSql(Credito.Q_CreditoCliente->sql());
    abreObservacoes();
    Cabecalho.ValidaIndiceDolar();
    // 8, 9
    Cabecalho.vExigeInfPedidoCompraXML = 0;
    Cabecalho.vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    // Cleared at each opening, so a manifest's order whose species is refused is told about it
    // again the next time it is opened, but only once in between.
    especieRecusada_ = false;
    ignoraAtivacao_ = false;
    const bool variacao = campo("VARIACAO_UNIDADE_VENDIDA")->asInteger() == 1;
    r.vExibirQtdeNegociadaMixProduto = campo("TIPO_QTDE_NEGOCIADA")->asString() == u"P" && variacao;
    r.vQtdeNegociadaPorItem = campo("TIPO_QTDE_NEGOCIADA")->asString() == u"I" && variacao;
    // 10
    if (!inserindo()) {
        vUf_Cliente = BuscaValor(QStringLiteral("TORVA_FIN.CLIENTE"), QStringLiteral("UF"),
                                 QStringLiteral("CODIGO_CLIENTE"), QString(), numeroDe(DBEdit4))
                          .toString();
        // The export tab shows only for a customer whose state code is EX. A new order does not
        // come through here, as its customer is not chosen yet.
        PageControl1->setTabVisible(PageControl1->indexOf(entrega_->Tab_Exp), vUf_Cliente == u"EX");
    }
    // 11, 12, 13
    AtualizaAbasCategoria();
    // The item update statement is kept as one text and taken off until step 15, which puts back
    // either this text or, when the company lets the item's commission be changed, the one of
    // Q_UpdateItemPedido. An empty text must go back as an empty list, because splitting it would
    // give a list with one empty line.
    vUpdateItemPedido = Itens.UpdQ_Item_Pedido.modifySql().join(u'\n');
    Itens.UpdQ_Item_Pedido.setModifySql({});
    const bool cortes = Cabecalho.parametro("CORTE_AUTOMATICO_PEDIDO")->asInteger() != 0;
    for (QToolButton* b : {btnListaCortesProdutos, btnCortarProdutoPedido}) {
        b->setEnabled(cortes);
        b->setVisible(cortes);
    }
    ListadeCortesdeProdutos1->setVisible(cortes);
    CortarProduto1->setVisible(cortes);
    // 14
    const int obsCorpo = int(Cabecalho.parametro("PED_EXIBIR_OBS_CORPO")->asInteger());
    const int obsFaturamento = int(Cabecalho.parametro("PED_EXIBIR_OBS_FATURAMENTO")->asInteger());
    gbObservacaoCorpoNota->setVisible(obsCorpo == 1);
    gbObservacaoFaturamento->setVisible(obsFaturamento == 1);
    // Two groups are always shown, hence the 2, and each optional one adds its parameter, which
    // must be 0 or 1 for the sum to be right. A panel 1000 wide gives 250 each with both options
    // on, 333 with one and 500 with none.
    const int largura = pnObervacao->width() / (obsCorpo + obsFaturamento + 2);
    for (QGroupBox* g : {gbObservacaoPedido, gbObservacaoExpedicao, gbObservacaoCorpoNota, gbObservacaoFaturamento})
        g->setFixedWidth(largura);
    // 15
    if (Cabecalho.parametro("ALTERA_COMISSAO_ITEM_PEDIDO")->asInteger() != 0)
        Itens.UpdQ_Item_Pedido.setModifySql(Itens.Q_UpdateItemPedido->sql());
    else
        Itens.UpdQ_Item_Pedido.setModifySql(vUpdateItemPedido.isEmpty() ? QStringList()
                                                                        : vUpdateItemPedido.split(u'\n'));
    // 16, 17
    const QVariant empresa = campo("CODIGO_EMPRESA")->value();
    // The parameters come from the order's own company, not from the one the user is working in,
    // so an order of another company follows that company's rules.
    const auto parametroEmpresa = [&](const char* coluna) {
        return BuscaValor(QStringLiteral("TORVA_VEN.PARAMETROS"), lit(coluna), QStringLiteral("CODIGO_EMPRESA"),
                          QString(), empresa);
    };
    vFiltroCategoriaVenda = parametroEmpresa("FILTRO_CATEGORIA_PEDIDO").toInt();
    vFiltro_digitacao_pedido = parametroEmpresa("FILTRO_DIGITACAO_PEDIDO").toString();
    vCota_Estoque_Segmentar = parametroEmpresa("COTA_ESTOQUE_SEGMENTAR").toString();
    // The value E makes the sales team part of the entry: its panel is shown and gets the focus
    // instead of the agent. The agent methods further on test the same value, so it has to be read
    // before they are called.
    Panel_EquipeVenda->setVisible(vFiltro_digitacao_pedido == u"E");
    platform::ui::setFocusIfCan(vFiltro_digitacao_pedido == u"E" ? static_cast<QWidget*>(dbEquipeVenda)
                                                                 : static_cast<QWidget*>(DBEdit1));
    // 18, 19, 20
    pnlNumeroReservado->setVisible(false);
    const QVariant replicacao = ValorConfigTorva(QStringLiteral("utiliza_replicacao_dados"));
    // A missing setting becomes 0, so later readers find a number here and not a null variant.
    vUtilizaReplicacaoDados = replicacao.isNull() ? QVariant(0) : replicacao;
    Credito.vUtilizaLimiteCreditoRpl = Cabecalho.parametro("UTILIZA_LIMITE_CREDITO_RPL")->value();
    vcodClienteAntigo = campo("CODIGO_ENTIDADE_CLIENTE")->asFloat();
    pnlOrdem->setVisible(r.vGerarRomaneioPedido == 0);
    // 21
    Cabecalho.modifica_item = Cabecalho.inseriu = false;
    // These checks start as not passed, for an existing order too. The ones below start as passed,
    // since they matter only in some orders: the return note is set again in step 41, and the
    // delivery date starts as not passed only under export layout 3.
    Cabecalho.Agente_OK = Cabecalho.Cliente_OK = Cabecalho.Categoria_OK = Cabecalho.TabelaPreco_OK =
        Cabecalho.CondicaoPagamento_OK = Cabecalho.EspeciePagamento_OK = Cabecalho.Secao_OK = false;
    Cabecalho.NotaDevolucao_Ok = Cabecalho.QuantidadePrevista_OK = true;
    Cabecalho.DataEntrega_OK = Cabecalho.parametro("LAYOUT_EXPORTACAO_DADOS")->asInteger() != 3;
    // 22, 23
    const bool categoria = campo("SITUACAO")->asString() != u"F" && campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull();
    // The category can be changed only while the order's situation is not F and the order did not
    // come from another one. The edit, its button and its colour follow the same test.
    DBEdit3->setEnabled(categoria);
    B_Categoria->setEnabled(categoria);
    setControlColor(DBEdit3, categoria ? clWindow() : clMenu());
    entrega_->Panel_Secao->setVisible(false);
    // 24
    if (editando()) {
        Visualiza_Descontos();
        Cabecalho.vExigeInfQtdeAuxiliar = int(campo("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->asInteger());
        ExibeNumeroNotaReservado();
        Credito.AbreCliente();
        Label20->setText(Q_Cliente->fieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->asString() == u"D"
                             ? QStringLiteral("Limite p/ Dia")
                             : QStringLiteral("Limite p/ Pedido"));
        ExibeLimitesCredito();
    } else {
        // A new order shows neither of these two tabs. An existing one keeps them as they were
        // before this point.
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), false);
        PageControl1->setTabVisible(PageControl1->indexOf(entrega_->tabRemessaContaOrdem), false);
    }
    // 25, 26, 27, 28
    entrega_->abreLocalEntrega();
    Cabecalho.vExecutouAtualizacaoLimiteCredCliente = false;
    Credito.AtualizaCreditoCliente();
    abreItensPedido();
    sair = false;
    // 29
    if (editando()) {
        const auto especies =
            frame::openQuery(lit(orders::editor::kEspeciesCliente),
                             {{"CLIENTE", campo("CODIGO_CLIENTE")->value()},
                              {"SEQUENCIAL_CONDICAO_PAGAMENTO", campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()}});
        // The query's first column is reduced to a flag: 3 species give 1, none gives 0. A new
        // order has no customer to ask about and leaves the flag untouched.
        Cabecalho.especie_pagamento_cliente = especies->field(0)->asInteger() > 0 ? 1 : 0;
    }
    // 30, 31
    entrega_->CheckBox1->setChecked(!campo("DATA_ENTREGA")->isNull());
    // Called after the box is ticked or cleared from DATA_ENTREGA, so that it finds the box
    // already in the state of the stored date.
    entrega_->HabilitaDataEntrega();
    btnHabilitaPedido->setEnabled(campo("SITUACAO_SINTEGRA")->asString() == u"N");
    txtSituacaoConsultaSefaz->setText(campo("DESCRICAO_SITUACAO_SINTEGRA")->asString());
    // 32
    for (QWidget* w : {static_cast<QWidget*>(chkCobrarFrete), static_cast<QWidget*>(lblValorFrete),
                       static_cast<QWidget*>(edtValorFrete)})
        w->setVisible(false);
    // The freight controls were just hidden and come back only when both the company and the user
    // have the option at 1. The user's record is not looked up when the company's parameter
    // already says no.
    if (Cabecalho.parametro("UTILIZA_FRETE_PEDIDO")->asInteger() == 1
        && BuscaValor(QStringLiteral("TORVA_RH.FUNCIONARIO"), QStringLiteral("VISUALIZA_FRETE_PEDIDO"),
                      QStringLiteral("USERNAME"), QString(), UsuarioAtual())
                   .toInt()
               == 1)
        for (QWidget* w : {static_cast<QWidget*>(chkCobrarFrete), static_cast<QWidget*>(lblValorFrete),
                           static_cast<QWidget*>(edtValorFrete)})
            w->setVisible(true);
    // 33, 34, 35, 36, 37
    habilitaBotoesItens();
    // Must run before habilitaRepresentanteCliente, which reads the agent flag and type set here.
    // On an existing order that second call then disables the agent's edit and button, whatever
    // this one allowed.
    representanteDoUsuario();
    habilitaRepresentanteCliente();
    B_Altera->setEnabled(true);
    controlesRefaturamento();
    // 38: a failing registry switch only hides the group
    bool sefaz = false;
    try {
        sefaz = Cabecalho.ativaConsultaSEFAZ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asFloat());
    } catch (const std::exception&) {
        sefaz = false;
    }
    // The header height is worked out later from this group's visibility, so it must be settled
    // before AjustaAlturaCabecalho runs.
    gbConsultaSefaz->setVisible(sefaz);
    // 39, 40
    AjustaPainelSituacaoCliente();
    if (Itens.Q_Item_Pedido->isActive())
        Itens.Q_Item_Pedido->first();
    Itens.LeConfiguracao();
    // 41
    const bool notaDevolucao = editando() && !campo("NOTA_DEVOLUCAO")->isNull();
    // An existing order with a return note shows the note's panel and starts with that check not
    // passed, replacing the value given in step 21. Every other order, new ones included, hides
    // the panel and counts as passed.
    entrega_->pnlNotaDevolucao->setVisible(notaDevolucao);
    Itens.NotaDevolucaoExibida = notaDevolucao;
    Cabecalho.NotaDevolucao_Ok = !notaDevolucao;
    // 42
    if (r.origem == OrigemPedido::Romaneio) {
        // An order opened from a manifest can be looked at and left, but the new, save, add and
        // delete actions are off.
        B_Sair->setEnabled(true);
        for (QAction* a : {Novo1, Grava1, Adiciona2, Exclui2})
            a->setEnabled(false);
    }
    // 43, 44
    v_gerado_automatico_ordem_transferencia =
        Cabecalho.GeradoPorOrdemTransferencia(campo("SEQUENCIAL_PEDIDO")->asFloat());
    BloqueiaPedidoOrdemTransferencia();
    AtualizaQuantidadeNegociada();
    // 45, 46, 47, 48
    Cabecalho.vPERMITE_LIBERAR_PRECO_VENDA =
        BuscaValor(QStringLiteral("TORVA_RH.FUNCIONARIO"), QStringLiteral("PERMITE_LIBERAR_PRECO_VENDA"),
                   QStringLiteral("USERNAME"), QString(), UsuarioAtual())
            .toInt()
        == 1;
    const bool variaUnidade = campo("VARIACAO_UNIDADE_VENDIDA")->asFloat() > 0;
    cxGridItens->setColumnVisible(QStringLiteral("QUANTIDADE_ITEM_FATOR"), variaUnidade);
    cxGridItens->setColumnVisible(QStringLiteral("PRECO_MINIMO"), variaUnidade);
    // The caption of the close button serves as the order's state here, ampersand included:
    // changing that text, or its shortcut letter, would disable the price release. Whether the
    // button is seen at all depends on the user's right alone.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->text() == u"&Fechar"
                                     && campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull());
    btnLiberarPrecoVenda->setVisible(Cabecalho.vPERMITE_LIBERAR_PRECO_VENDA);
    AtualizaPrecoMinimoItens();
    // 49, 50
    abreDistribuicao();
    AtualizaEstadoEdicao();
    orders::editor::corSituacaoPedido(txtSituacaoPedido, campo("SITUACAO_PED")->asString());
    CarregaModalidadeFrete();
    // 51
    chkCobrarFrete->setLayoutDirection(Qt::LeftToRight);
    dblkModalidadeFrete->setKeyValue(campo("CODIGO_MODALIDADE_FRETE")->value());
    // The key was set by code and not by the user picking from the list, so the handler of the
    // pick is called by hand for the stored freight mode.
    dblkModalidadeFreteCloseUp();
    // Placed after the steps that show or hide the header's panels, because it counts only those
    // not hidden.
    AjustaAlturaCabecalho();
    // 52, 53, 54
    botaoSolicitaCredito();
    // When the company derives the species itself, the user cannot type or search one.
    // FormActivate leaves out its species check under the same parameter.
    if (Cabecalho.parametro("BUSCA_ESPECIE_COBRANCA_VENDA")->asInteger() == 1) {
        DBEdit11->setEnabled(false);
        setControlColor(DBEdit11, clMenu());
        B_EspeciePagamento->setEnabled(DBEdit11->isEnabled());
    }
    if (Cabecalho.PermiteAlterarPedidoCliente()) {
        entrega_->DBEdit12->setReadOnly(false);
        entrega_->DBEdit12->setEnabled(true);
    }
    // 55, 56, 57
    {
        // Choosing the page here is no tab change of the user's.
        const QSignalBlocker semTroca(PageControl1);
        if (PageControl1->isTabVisible(PageControl1->indexOf(entrega_->Tab_LocalEntrega)))
            PageControl1->setCurrentWidget(entrega_->Tab_LocalEntrega);
        // The product page is selected last, so it is the one the editor opens on.
        PageControl1->setCurrentWidget(Tab_Produto);
    }
    pnlSituacaoPagamento->setVisible(campo("TIPO_ESPECIE_COBRANCA")->asString() == u"CT");
    AjustaPainelSituacaoCliente();
    Cabecalho.vValidarCotaEstoqueComercial = campo("UTILIZA_COTA_ESTOQUE")->asInteger() == 1;
    // 58, 59
    entrega_->historicoReentrega();
    HabilitaObservacoesPedidoFilho();
}

void TF_DigitacaoPedidoDetalhe::abreObservacoes()
{
    // The query is closed before its parameter changes and opened again for the current order. It
    // is then left in edit mode, so the observations can be typed without a further command.
    platform::data::Query& obs = *Cabecalho.Q_Observacoes;
    obs.close();
    obs.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    obs.open();
    if (!obs.isEditing())
        obs.edit();
}

// Which item commands the order allows, by the company's invoicing form, the origin and the order's state.
void TF_DigitacaoPedidoDetalhe::habilitaBotoesItens()
{
    // Under this invoicing method the buttons are not touched and keep the state they had.
    if (ValorConfigTorva(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C")
        return;
    const OrigemPedido origem = Cabecalho.origem;
    const bool faturado = campo("SITUACAO_PED")->asString() == u"Faturado";
    const bool refaturado = campo("PEDIDO_REFATURADO")->asInteger() == 1;
    // True when nothing shows that the current item has been shipped: items closed, no rows, no
    // EXPEDIDO column, or a value of zero or less. The tests run in this order so that the value
    // is read only when the column exists. With 3 shipped, the delete button is disabled even
    // where items may be added.
    const bool semLotes = !Itens.Q_Item_Pedido->isActive() || Itens.Q_Item_Pedido->isEmpty()
                          || !Itens.Q_Item_Pedido->findField(QStringLiteral("EXPEDIDO"))
                          || Itens.Q_Item_Pedido->fieldByName(QStringLiteral("EXPEDIDO"))->asFloat() <= 0;
    // An empty altera means that B_Altera is left as it is, which is not the same as disabling it.
    struct Estado {
        bool adiciona;
        std::optional<bool> altera;
        bool exclui;
    };
    const auto aplica = [this](const Estado& e) {
        B_Adiciona->setEnabled(e.adiciona);
        if (e.altera)
            B_Altera->setEnabled(*e.altera);
        B_Exclui->setEnabled(e.exclui);
    };
    // The first rule that fits decides. A bulletin order already invoiced fails the first on its
    // state, the second on its origin and the third on its state again, so adding and deleting are
    // off. A register order with a seal can still pass by the third, when its MODO_EMBARQUE is
    // above 0 and it is neither invoiced nor re-invoiced.
    if (ValorConfigTorva(QStringLiteral("forma_faturamento")).toString() == u"R") {
        if (origem == OrigemPedido::Boletim && !faturado)
            aplica({false, true, true});
        else if (campo("NUMERO_LACRE")->isNull() && origem == OrigemPedido::Cadastro)
            aplica({true, true, semLotes});
        else if (campo("MODO_EMBARQUE")->asFloat() > 0 && !faturado && !refaturado)
            aplica({true, true, semLotes});
        else
            aplica({false, std::nullopt, false});
        return;
    }
    // This is another column than the SITUACAO_PED tested above, and it is compared in capitals;
    // the comparison is case-sensitive. A re-invoiced order is closed to item changes unless it
    // comes from a bulletin, which goes on to its own rule below.
    if (campo("CONDICAO_PEDIDO")->asString() == u"FATURADO")
        aplica({false, std::nullopt, false});
    else if (refaturado && origem != OrigemPedido::Boletim)
        aplica({false, std::nullopt, false});
    else if (origem == OrigemPedido::Cadastro)
        aplica({true, true, semLotes});
    else if (origem == OrigemPedido::Boletim)
        aplica({false, true, true});
    else
        aplica({false, std::nullopt, false});
}

// Whether the user is an agent, and what that lets the user change of the order's agent.
void TF_DigitacaoPedidoDetalhe::representanteDoUsuario()
{
    const bool alteravel = Cabecalho.RepresentanteAlteravel();
    const orders::PedidoCabecalho::RepresentanteUsuario usuario = Cabecalho.RepresentanteDoUsuario(inserindo());
    vRepresentanteDigitando = usuario.digitando;
    vCodigoRepresentanteConectado = usuario.entidade;
    vTipoRepresentante = usuario.tipo;
    if (vRepresentanteDigitando) {
        // Only a new order with no team yet takes the team of its agent, so a team already chosen
        // is never replaced. The exit handler is called by hand because the value did not come
        // from the user leaving the edit.
        if (inserindo() && campo("CODIGO_EQUIPE_VENDA")->isNull() && vFiltro_digitacao_pedido == u"E") {
            campo("CODIGO_EQUIPE_VENDA")
                ->setValue(Cabecalho.BuscaEquipeRepresentante(campo("CODIGO_REPRESENTANTE")->asFloat()));
            dbEquipeVendaExit();
        }
        // An agent who may not choose others keeps the agent edit readable but read-only, with the
        // menu colour and no search. Outside the team filter, or when the order's agent cannot be
        // changed, the controls stay as they are.
        if (vFiltro_digitacao_pedido == u"E" && alteravel) {
            const bool outros = usuario.escolheOutros;
            DBEdit1->setReadOnly(!outros);
            setControlColor(DBEdit1, outros ? clWindow() : clMenu());
            b_representante->setEnabled(outros);
        }
        // The unlocking below is meant for users who are not agents, so an agent must not reach
        // it.
        return;
    }
    if (alteravel) {
        DBEdit1->setReadOnly(false);
        setControlColor(DBEdit1, clWindow());
        b_representante->setEnabled(true);
    }
}

// An existing order keeps its agent and customer; a new one takes them here.
void TF_DigitacaoPedidoDetalhe::habilitaRepresentanteCliente()
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabFretes), true);
    if (editando()) {
        for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(b_representante),
                           static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(B_Cliente)})
            w->setEnabled(false);
        setControlColor(DBEdit1, clMenu());
        setControlColor(DBEdit4, clMenu());
        return;
    }
    // Enabled and read-only are separate settings: an agent locked by representanteDoUsuario still
    // has a read-only edit after this line.
    DBEdit1->setEnabled(true);
    setControlColor(DBEdit1, clWindow());
    // The search is closed to an agent typing under the team filter, except for types S and G. A
    // user who is not an agent, or a company without that filter, always has it.
    b_representante->setEnabled(!(vFiltro_digitacao_pedido == u"E" && vRepresentanteDigitando)
                                || vTipoRepresentante == u"S" || vTipoRepresentante == u"G");
    DBEdit4->setEnabled(true);
    setControlColor(DBEdit4, clWindow());
    B_Cliente->setEnabled(true);
}

// The re-invoicing commands exist only for an order of a return bulletin.
void TF_DigitacaoPedidoDetalhe::controlesRefaturamento()
{
    const bool boletim = Cabecalho.origem == OrigemPedido::Boletim;
    refaturamento_->gbAdicionaItensBO->setVisible(boletim);
    IncluirProdutodoBoletimOcorrncia1->setVisible(boletim);
    IncluirProdutoComposio1->setVisible(boletim);
    // Showing the group is not enough to use it: the order must also be open for insert or edit
    // and not yet invoiced.
    HabilitaControles(refaturamento_->gbAdicionaItensBO,
                      boletim && (editando() || inserindo()) && campo("SITUACAO_PED")->asString() != u"Faturado");
    cxGridItens->setColumnVisible(QStringLiteral("QUANTIDADE_EXPEDIDO"), boletim);
}

void TF_DigitacaoPedidoDetalhe::abreDistribuicao()
{
    const bool rede = campo("DISTRIBUICAO_REDE")->asInteger() == 1;
    const bool filho = campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger() == 1;
    // The boxes are set through marca so that their handlers run as on a click. When the editor is
    // shown again with the same flags no state changes, so neither handler runs, and the panel is
    // opened by the test below.
    orders::editor::marca(distribuicao_->ckbDistribuicaoRede, rede,
                          [this] { distribuicao_->ckbDistribuicaoRedeClick(); });
    orders::editor::marca(distribuicao_->ckbDistribuirPedidoFilho, filho,
                          [this] { distribuicao_->ckbDistribuirPedidoFilhoClick(); });
    if (rede || filho)
        distribuicao_->abre();
    PageControl1->setTabVisible(PageControl1->indexOf(distribuicao_->tabDistribuicaoRede), rede || filho);
}

// The credit request: shown when the company analyses credit, enabled for a user who may request it.
void TF_DigitacaoPedidoDetalhe::botaoSolicitaCredito()
{
    Q_ValidaBotaoSolicitaCredito->close();
    Q_ValidaBotaoSolicitaCredito->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    Q_ValidaBotaoSolicitaCredito->open();
    // Without a row for the company every column reads as 0, so the request button ends up hidden
    // and disabled instead of failing on a missing record.
    const bool linha = !Q_ValidaBotaoSolicitaCredito->isEmpty();
    const auto valor = [&](const char* coluna) {
        return linha ? Q_ValidaBotaoSolicitaCredito->fieldByName(lit(coluna))->asInteger() : 0;
    };
    B_SolicitaCredito->setEnabled(campo("FECHADO")->asInteger() != 1);
    B_SolicitaCredito->setVisible(valor("ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    B_SolicitaCredito->setEnabled(valor("SOLICITAR_CREDITO") == 1);
    // The hint tells why the button cannot be used, so it follows the button's final state.
    B_SolicitaCredito->setToolTip(B_SolicitaCredito->isEnabled()
                                      ? QStringLiteral("Criar Solicitação de Crédito")
                                      : QStringLiteral("Você não possui permissão para Solicitar Crédito!"));
}

// ---- transfer orders ----

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoOrdemTransferencia()
{
    if (!v_gerado_automatico_ordem_transferencia)
        return;
    // The whole form is disabled first and the exit button enabled after it; the other way round
    // the user could not leave by that button.
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    platform::ui::messageBox(
        QStringLiteral("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. "
                       "Somente é permitido visualizar os dados"),
        platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
}

// ---- header height ----

void TF_DigitacaoPedidoDetalhe::AjustaAlturaCabecalho()
{
    // Adds up the panels that are not hidden. One with a fixed height, its minimum equal to its
    // maximum, counts with that height, any other with its size hint. isHidden is used because
    // isVisible is also false for a panel whose window is not on the screen yet.
    const auto altura = [](std::initializer_list<QWidget*> paineis) {
        int soma = 0;
        for (QWidget* p : paineis)
            if (!p->isHidden())
                soma += p->height() > 0 && p->minimumHeight() == p->maximumHeight() ? p->maximumHeight()
                                                                                    : p->sizeHint().height();
        return soma;
    };
    int categoria = altura({Panel4, entrega_->pnlNotaDevolucao, entrega_->pnlDataEntrega});
    // The SEFAZ group needs at least 170: panels adding up to 96 are raised to 170, while 210
    // stays 210.
    if (!gbConsultaSefaz->isHidden())
        categoria = std::max(categoria, 170);
    // Fixed before the next sum, which includes this panel and must count its new height, not the
    // previous one.
    Panel_Categoria_Tabela_Condi_Esp->setFixedHeight(categoria);
    Panel_Abaixo_DbEdits->setFixedHeight(altura({Panel7, Panel_Agente_Cliente, Panel_EquipeVenda, Panel_AgenteCliente,
                                                 entrega_->Panel_Secao, Panel_Categoria_Tabela_Condi_Esp}));
    platform::ui::processMessages();
}

// ---- activation ----

void TF_DigitacaoPedidoDetalhe::FormActivate()
{
    TF_DetailGrid5::FormActivate();
    // A new order may not have its customer or species yet, so there is nothing to compare.
    if (inserindo())
        return;
    // The activation that the check's own message box gives back is not checked again.
    if (ignoraAtivacao_)
        return;
    // The order's payment species must be the customer's (or, for a customer without species of its own,
    // the agent's), unless the company derives species itself. An empty edit is no customer, agent or
    // species, as on the other exits: it is not authorized.
    if (Cabecalho.parametro("BUSCA_ESPECIE_COBRANCA_VENDA")->asInteger() != 0
        || Cabecalho.EspecieAutorizada(numeroOuZero(DBEdit11), numeroOuZero(DBEdit4),
                                       Cabecalho.codigoRepresentanteDoAgente(numeroOuZero(DBEdit1))))
        return;
    // A manifest's order may not change its species: it is told once per opening and stays locked.
    const bool manifesto = !editaPedidoInteiro(Cabecalho.origem);
    // Its species edit is not opened below, so repeating the message at each activation would only
    // hold up a user who cannot correct it. Orders that can be edited are checked again each time
    // until the species is authorized.
    if (manifesto && especieRecusada_)
        return;
    especieRecusada_ = true;
    {
        // The guard covers both the box and the event processing after it, and puts the old value
        // back on leaving the block, also when an exception passes through. Without it the
        // returning activation would open the same message again.
        const QScopedValueRollback<bool> ignorando(ignoraAtivacao_, true);
        platform::ui::messageBox(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"),
                                 platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok);
        // The activation that closing the box gives back arrives here.
        platform::ui::processMessages();
    }
    if (!manifesto) {
        DBEdit11->setEnabled(true);
        setControlColor(DBEdit11, platform::ui::clWhite());
        platform::ui::setFocusIfCan(DBEdit11);
        B_EspeciePagamento->setEnabled(true);
    }
    // Thrown after the guard has ended and the edit is open for correction, so the next activation
    // is checked as usual.
    throw platform::Abort();
}

// The editor's statements, in the order of its SQL header.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalhe()
{
    using namespace orders::editor;
    // The names at the left are plain text, so the compiler does not notice one paired with the
    // wrong statement. EspeciesCliente, EspeciesDoCliente and EspecieDoCliente are three different
    // entries; the first is the one counted at the opening.
    return {
        {"TF_DigitacaoPedidoDetalhe.Cliente", kCliente},
        {"TF_DigitacaoPedidoDetalhe.Entidade", kEntidade},
        {"TF_DigitacaoPedidoDetalhe.Categoria", kCategoria},
        {"TF_DigitacaoPedidoDetalhe.RemessaInativaSefaz", kRemessaInativaSefaz},
        {"TF_DigitacaoPedidoDetalhe.ConsultaSefazCategoria", kConsultaSefazCategoria},
        {"TF_DigitacaoPedidoDetalhe.LocalEntrega", kLocalEntrega},
        {"TF_DigitacaoPedidoDetalhe.HistoricoReentrega", kHistoricoReentrega},
        {"TF_DigitacaoPedidoDetalhe.ValidaBotaoSolicitaCredito", kValidaBotaoSolicitaCredito},
        {"TF_DigitacaoPedidoDetalhe.BuscaSituacao", kBuscaSituacao},
        {"TF_DigitacaoPedidoDetalhe.NotaDenegada", kNotaDenegada},
        {"TF_DigitacaoPedidoDetalhe.PedidoDistribui", kPedidoDistribui},
        {"TF_DigitacaoPedidoDetalhe.PedidosFilhos", kPedidosFilhos},
        {"TF_DigitacaoPedidoDetalhe.OrdemTransferencia", kOrdemTransferencia},
        {"TF_DigitacaoPedidoDetalhe.QuantidadeItensPedido", kQuantidadeItensPedido},
        {"TF_DigitacaoPedidoDetalhe.EspeciesCliente", kEspeciesCliente},
        {"TF_DigitacaoPedidoDetalhe.RepresentanteUsuario", kRepresentanteUsuario},
        {"TF_DigitacaoPedidoDetalhe.EspeciesDoCliente", kEspeciesDoCliente},
        {"TF_DigitacaoPedidoDetalhe.EspecieDoCliente", kEspecieDoCliente},
        {"TF_DigitacaoPedidoDetalhe.EspecieDoRepresentante", kEspecieDoRepresentante},
        {"TF_DigitacaoPedidoDetalhe.ExcluiRefaturamentoBoletim", kExcluiRefaturamentoBoletim},
        {"TF_DigitacaoPedidoDetalhe.ExcluiRefaturamentoItens", kExcluiRefaturamentoItens},
        {"TF_DigitacaoPedidoDetalhe.ExcluiRefaturamentoPedido", kExcluiRefaturamentoPedido},
    };
}
