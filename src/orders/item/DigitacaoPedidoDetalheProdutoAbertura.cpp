// The item editor's opening, its editability rules and the product field.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/FechamentoPedido.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/DigitacaoPedidoDetalheProdutoSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>

using orders::OrigemPedido;

namespace {

using platform::lit;
namespace sql = orders::item;

// What narrows the products an item may take: the order's payment condition for a table priced by it, the
// materials of the entry note for an order against a return note.
QString restricoesProduto(platform::data::Field* tipoPreco, platform::data::Field* notaDevolucao)
{
    // Both restrictions can apply at once. A TIPO_PRECO of CO with a NOTA_DEVOLUCAO of 15 gives
    // two conditions on separate lines, while an order with neither gives an empty text, which
    // simply removes the marker from the SQL. The parameters named in the conditions are left for
    // the caller to bind.
    QStringList r;
    if (tipoPreco->asString() == u"CO")
        r << lit(sql::kProdutoNaTabelaCondicao);
    if (notaDevolucao->asFloat() > 0)
        r << lit(sql::kProdutoDaNotaDevolucao);
    return r.join(QLatin1Char('\n'));
}

} // namespace

// Prepares the form for a new, edited or merely viewed item. Several steps set the enabled state
// of the same controls and the later one wins: habilitaEdicaoAbertura, then the block for items in
// edit, ControlaEdicaoItem, the campaign rules and finally HabilitaFormaExpedicao. Moving one of
// them changes what the user can edit.
void TF_DigitacaoPedidoDetalheProduto::FormShow()
{
    orders::PedidoCabecalho& reg = Cabecalho;
    TF_DetailGrid5::FormShow();
    lblTipoVenda->setVisible(false);
    rgTipoVenda->setVisible(Cabecalho.vProducaoSobEncomenda);
    vMultiTabelaAppPedido = ValorConfigTorva(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    pnlTabelaPreco->setVisible(vMultiTabelaAppPedido);
    // The list must be open before the price table is chosen below, because its current row takes
    // priority.
    if (vMultiTabelaAppPedido)
        abreTabelasPreco();
    const QVariant tabelaLista = Q_TabelaPreco->isActive() && !Q_TabelaPreco->isEmpty()
                                     ? Q_TabelaPreco->fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->value()
                                     : QVariant();
    // The list's table is used when the parameter is on and the list has a row with a key;
    // otherwise the table of the order applies. With the parameter on, table 7 in the list and 3
    // on the order, the item uses 7; with the parameter off, or an empty list, it uses 3.
    vSequencialTabelaPreco = vMultiTabelaAppPedido && !tabelaLista.isNull()
                                 ? tabelaLista.toDouble()
                                 : cabecalho("SEQUENCIAL_TABELA_PRECO")->asFloat();
    const auto almoxarifado =
        frame::openQuery(lit(sql::kAlmoxarifadoPadrao), {{"CODIGO_EMPRESA", cabecalho("CODIGO_EMPRESA")->value()}});
    // Zero means that the company has no default warehouse.
    Codigo_Almoxarifado = almoxarifado->isEmpty() ? 0 : almoxarifado->fields().front()->asFloat();
    // Codigo_ProdutoExit compares the typed code with this one to tell a real change of product
    // from a mere visit to the field.
    Old_produto = item("CODIGO_PRODUTO")->asString();
    Q_Disponibilidade->close();
    // A new item has no product yet; its availability is opened in Codigo_ProdutoExit once a
    // product is accepted.
    if (!inserindo())
        abreDisponibilidade();
    // The product key the item had on opening goes into the shared header, while
    // sequencial_produto follows later changes of product.
    Cabecalho.old_sequencial_produto = item("SEQUENCIAL_PRODUTO")->asFloat();
    sequencial_produto = Cabecalho.old_sequencial_produto;
    PageControl1->setCurrentWidget(TabSheet1);
    // Depends on the price table chosen above, so it cannot move before that step.
    AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);
    if (Codigo_Produto->isEnabled())
        platform::ui::setFocusIfCan(Codigo_Produto);
    platform::data::Field* tipo = item("TIPO_UNIDADE_MEDIDA");
    // An item in edit may carry the long unit codes, and the form works with the short ones: UN
    // becomes U and KG becomes P. habilitaEdicaoAbertura tests for P, so this has to come first.
    if (editando()) {
        if (tipo->asString() == u"UN")
            tipo->setAsString(QStringLiteral("U"));
        else if (tipo->asString() == u"KG")
            tipo->setAsString(QStringLiteral("P"));
    }
    AtualizaMediaExpedida();
    habilitaEdicaoAbertura();
    if (editando())
        Quantidade = item("QUANTIDADE")->asFloat();
    abreComissaoAbertura();
    const auto funcionario = frame::openQuery(lit(sql::kParametroFuncionario));
    // With no parameter row for the employee, the option to switch off the sales order validation
    // stays hidden.
    pnlDesativarValidacaoOrdemVenda->setVisible(
        !funcionario->isEmpty()
        && funcionario->fieldByName(QStringLiteral("PERMITE_DESATIVAR_VALIDACAO"))->asInteger() == 1);
    const auto criterio = frame::openQuery(lit(sql::kVisualizaCriterioExpedicao));
    // The criteria tab needs both a row and the value 1; an empty result hides it.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2),
                                !criterio->isEmpty() && criterio->fields().front()->asInteger() == 1);
    AtualizaCriterios();
    AtualizaDadosReserva();
    situacao_alteracao = 0;
    vVisualizaCriterioFat = parametro("HABILITA_CRITERIO_FATURAMENTO").toInt();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), vVisualizaCriterioFat == 1);
    lb_descricao_preco->clear();
    // Goes back to the long codes. An edited item stored as KG was turned into P above, which is
    // not U, so the result is KG again. A new item starts with UN.
    vUnidadeMedida =
        inserindo() ? QStringLiteral("UN") : (tipo->asString() != u"U" ? QStringLiteral("KG") : QStringLiteral("UN"));
    // An existing item whose shipping mode is not L shows neither stock box. In the other cases
    // exactly one of the two is visible, chosen by whether the commercial stock quota is
    // validated.
    if (!inserindo() && item("MODO_EMBARQUE")->asString() != u"L") {
        gbEstoqueVirtual->hide();
        gbEstoqueDisponibilidade->hide();
    } else {
        gbEstoqueDisponibilidade->setVisible(Cabecalho.vValidarCotaEstoqueComercial);
        gbEstoqueVirtual->setVisible(!Cabecalho.vValidarCotaEstoqueComercial);
    }
    // A new item has no product to look up, so its stock query is closed to avoid showing figures
    // left from a previous item.
    if (inserindo()) {
        Q_Estoque_venda->close();
    } else {
        Estoque_Vendas(item("CODIGO_PRODUTO")->asFloat());
        item("QUANTIDADE")->setDisplayFormat(QStringLiteral("###,###,##0.000"));
    }
    // The slaughter destination applies to products classified CCO. Codigo_ProdutoExit repeats
    // this rule when the product changes, so the two must stay in step.
    const bool destino = item("TIPO_CLASSIFICACAO")->asString() == u"CCO";
    for (QWidget* w : {static_cast<QWidget*>(Label28), static_cast<QWidget*>(dbedtDestinoAbate),
                       static_cast<QWidget*>(btnDestinoAbate), static_cast<QWidget*>(DBText15)})
        w->setVisible(destino);
    const bool processoManual = reg.ProcessoSimplificadoExpedicaoManual != 0;
    // The product and the unit are fixed once an item exists, even though habilitaEdicaoAbertura
    // may just have enabled them. The shipping mode is locked here as well, but
    // HabilitaFormaExpedicao can open it again further down.
    if (editando()) {
        for (QWidget* w : {static_cast<QWidget*>(AdrockDBRadioGroup2), static_cast<QWidget*>(dbRgTipoUnidadeMedida),
                           static_cast<QWidget*>(Codigo_Produto), static_cast<QWidget*>(B_Produto)})
            w->setEnabled(false);
    } else {
        dbRgTipoUnidadeMedida->setEnabled(true);
        Codigo_Produto->setEnabled(true);
        B_Produto->setEnabled(true);
        AdrockDBRadioGroup2->setEnabled(!processoManual);
    }
    // Criteria can no longer be changed once the item has been shipped.
    pnlCriterioExpedicao->setEnabled(item("EXPEDIDO")->asInteger() == 0);
    Gravou = false;
    pnlProdutoCliente->setVisible(Cabecalho.vExigeInfPedidoCompraXML == 1);
    // The auxiliary quantity needs both the order's setting and shipping mode B.
    pnlItemPedidoQtdeAuxiliar->setVisible(Cabecalho.vExigeInfQtdeAuxiliar == 1
                                          && item("MODO_EMBARQUE")->asString() == u"B");
    ControlaEdicaoItem();
    AjustaCriterioFifo();
    ConfiguraExportacao();
    // An item tied to a campaign keeps the campaign and DBEdit3 fixed. DBEdit2 is additionally
    // locked here when the order is closed. This comes after ControlaEdicaoItem, which enables or
    // disables whole tabs and could undo it.
    if (item("ID_CAMPANHA_FIFO")->asFloat() > 0) {
        edtI_CamanhaFIFO->setEnabled(false);
        B_Campanha->setEnabled(false);
        DBEdit3->setEnabled(false);
        if (cabecalho("FECHADO")->asInteger() == 1)
            DBEdit2->setEnabled(false);
        PnlItemPedidoCampanhaFIFO->show();
    }
    // Comes after the steps that lock AdrockDBRadioGroup2, since it opens the group for users
    // allowed to change the shipping mode.
    HabilitaFormaExpedicao();
    if (processoManual)
        AdrockDBRadioGroup2->setEnabled(false);
    // The product of an existing item cannot be changed, so the focus moves on to DBEdit2; a new
    // item keeps it on the product code.
    if (!inserindo() && DBEdit2->isEnabled())
        platform::ui::setFocusIfCan(DBEdit2);
}

// The first pass over what an item may change: closed and child orders change nothing of the product,
// re-invoicing keeps the product and may lock the quantity.
void TF_DigitacaoPedidoDetalheProduto::habilitaEdicaoAbertura()
{
    orders::PedidoCabecalho& reg = Cabecalho;
    const auto habilita = [](std::initializer_list<QWidget*> ws, bool liga) {
        for (QWidget* w : ws)
            w->setEnabled(liga);
    };
    // The cases are tried in order of strictness and each returns, so an order that is both closed
    // and re-invoiced gets the closed rules. An order with SEQUENCIAL_PEDIDO_ORIGEM filled in
    // counts as a child order.
    if (cabecalho("FECHADO")->asInteger() == 1 || !cabecalho("SEQUENCIAL_PEDIDO_ORIGEM")->isNull()) {
        habilita({Codigo_Produto, dbRgTipoUnidadeMedida, AdrockDBRadioGroup2, B_Produto, DBEdit2, DBEdit3}, false);
        pnlRefaturamento->hide();
        Panel5expindireta->setEnabled(false);
        return;
    }
    if (pedidoRefaturado()) {
        habilita({Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida, AdrockDBRadioGroup2}, false);
        // Relies on FormShow having already turned KG into P, so it must not be called before that
        // conversion.
        pnlRefaturamento->setVisible(item("TIPO_UNIDADE_MEDIDA")->asString() == u"P");
        // When TRAVA_QTDE_ITEM_REFATURADO is 1, both the ordered and the shipped quantity are
        // locked; with any other value both stay open.
        const bool trava = item("TRAVA_QTDE_ITEM_REFATURADO")->asInteger() == 1;
        DBEdit2->setEnabled(!trava);
        edtQtdeExpedido->setEnabled(!trava);
        return;
    }
    // The ordinary order: product, unit and quantity are open, and the shipping mode is too unless
    // the simplified manual process fixes it.
    habilita({Codigo_Produto, dbRgTipoUnidadeMedida, B_Produto, DBEdit2}, true);
    AdrockDBRadioGroup2->setEnabled(reg.ProcessoSimplificadoExpedicaoManual == 0);
    pnlRefaturamento->hide();
    Panel5expindireta->setEnabled(true);
}

void TF_DigitacaoPedidoDetalheProduto::FormActivate()
{
    TF_DetailGrid5::FormActivate();
    // Repeated on each activation, so the export fields are set again when the user comes back to
    // this window, not just when it opens.
    ConfiguraExportacao();
}

// Decides by the state of the whole order. One that came from a bulletin and is not yet invoiced
// can be saved but takes no new items; for the others, alterarPedido opens or closes the tabs and
// the toolbar as a whole.
void TF_DigitacaoPedidoDetalheProduto::ControlaEdicaoItem()
{
    TF_DigitacaoPedidoDetalhe& ed = Editor;
    if (Cabecalho.origem == OrigemPedido::Boletim && cabecalho("SITUACAO_PED")->asString() != u"Faturado") {
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(true);
    } else {
        const bool altera = ed.Fechamento.alterarPedido();
        for (QWidget* w : {TabSheet2, TabSheet3, ToolBar1, tabObs})
            HabilitaControles(w, altera);
    }
    // Must come after the loop, which may have disabled the toolbar with all its buttons; the user
    // has to be able to leave in any case.
    B_Sair->setEnabled(true);
    if (ed.NotaDevolucaoVisivel())
        AdrockDBRadioGroup2->setEnabled(false);
}

// Two levels of control. With the general parameter at 1, the user needs a row in the permission
// query for this company, and the order itself is not consulted. Otherwise the order's own flag
// decides.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao()
{
    if (parametro("BLOQUEIA_FORMA_EXPEDICAO").toInt() == 1)
        return frame::hasRows(lit(sql::kUsuarioFormaExpedicao),
                              {{"CODIGO_EMPRESA", cabecalho("CODIGO_EMPRESA")->value()}});
    // findField is used because the order's dataset may lack this column; a missing column means
    // that the change is allowed.
    platform::data::Field* bloqueia = Cabecalho.MainTable->findField(QStringLiteral("BLOQUEIA_FORMA_EXPEDICAO"));
    return !bloqueia || bloqueia->asInteger() == 0;
}

// Without permission the group is left as the earlier steps set it, not disabled. A caller that
// wants it closed has to close it beforehand.
void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao()
{
    if (Cabecalho.ProcessoSimplificadoExpedicaoManual != 0) {
        AdrockDBRadioGroup2->setEnabled(false);
        return;
    }
    if (PermiteAlterarFormaExpedicao())
        AdrockDBRadioGroup2->setEnabled(true);
}

// Puts the user back where typing goes on: the product on a new item, DBEdit2 on an existing one.
// When the item is just being viewed, the focus is not moved.
void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem()
{
    if (inserindo())
        platform::ui::setFocusIfCan(Codigo_Produto);
    else if (editando())
        platform::ui::setFocusIfCan(DBEdit2);
}

// Returns 0 when no product has the code, so callers must not take 0 for a key.
double TF_DigitacaoPedidoDetalheProduto::RetornaSequencialProduto(double ACod)
{
    // The 'f' format with no decimals matters: by default QString::number would turn 1234567 into
    // 1.23457e+06, which matches no product code.
    const QVariant v = BuscaValor(QStringLiteral("TORVA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                  QStringLiteral("CODIGO_PRODUTO"), QString(), QString::number(ACod, 'f', 0));
    return v.isNull() ? 0 : v.toDouble();
}

// ---- product ----

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter()
{
    // Renews the reference code at each entry, so that the exit handler compares with what the
    // field held just before this visit.
    Old_produto = item("CODIGO_PRODUTO")->asString();
    DBEdit3->setEnabled(true);
}

bool TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoKeyDown(QKeyEvent* Key)
{
    // Enter on an empty code is a shortcut for leaving the form, handy after the last item. Both
    // the main and the keypad key count, and returning true reports the key as handled.
    if ((Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) && Codigo_Produto->text().isEmpty()) {
        B_Sair->click();
        return true;
    }
    return false;
}

// Checks the code and then fills the item from the product, in an order that matters: price table,
// defaults of a new item, release to the agent, product data, material block, price, commission,
// stock and campaign. A failed check ends the method at that point. A blank code skips the product
// steps but still runs the commission, the campaign and the shipping mode.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit()
{
    // Closed before any check, so that a rejected code does not leave the previous product's
    // availability on screen.
    Q_Disponibilidade->close();
    const QString codigo = Codigo_Produto->text().trimmed();
    if (!codigo.isEmpty()) {
        New_produto = item("CODIGO_PRODUTO")->asString();
        // Step 2: the price table must have the product.
        const auto naTabela = frame::openQueryWith(
            lit(sql::kProdutoNaTabela)
                .replace(QStringLiteral("/*CONDICAO*/"),
                         restricoesProduto(cabecalho("TIPO_PRECO"), cabecalho("NOTA_DEVOLUCAO"))),
            {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), vSequencialTabelaPreco},
             {QStringLiteral("CODIGO_PRODUTO"), codigo},
             {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()},
             {QStringLiteral("NOTA_DEVOLUCAO"), cabecalho("NOTA_DEVOLUCAO")->value()}});
        // No row means that the product is missing from the price table or fails one of the
        // restrictions of the order. The code and the name are cleared together so that no
        // half-filled item remains.
        if (naTabela->isEmpty()) {
            item("CODIGO_PRODUTO")->clear();
            item("NOME")->clear();
            platform::ui::setFocusIfCan(Codigo_Produto);
            platform::ui::messageBox(QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "),
                                     platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
            // Abort also ends a caller such as B_ProdutoClick, unlike the plain return used for a
            // line not released to the agent.
            throw platform::Abort();
        }
        // The defaults would overwrite choices already made, so they apply just to a new item
        // whose code really changed, and not to an order against a return note.
        if (inserindo() && codigo != Old_produto && cabecalho("NOTA_DEVOLUCAO")->isNull())
            aplicaPadroesProduto(codigo);
        // Step 4: a product of a line not released to the agent is cleared, and nothing else runs.
        if (!linhaLiberadaAgente(codigo)) {
            platform::ui::messageBox(
                QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\n"
                               "Verifique as preferências do cadastro do agente."),
                platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
            item("CODIGO_PRODUTO")->clear();
            platform::ui::setFocusIfCan(Codigo_Produto);
            return;
        }
        const auto produto = frame::openQuery(lit(sql::kProduto), {{"CODIGO_PRODUTO", codigo}});
        // Runs on a change of product alone: leaving the field with the same code must keep what
        // the user chose for day-production loading and destination.
        if (codigo != Old_produto && !produto->isEmpty()) {
            item("PERMITE_CARREGAR_PRODUCAO_DIA")
                ->setValue(produto->fieldByName(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"))->value());
            const bool destino = produto->fieldByName(QStringLiteral("TIPO_CLASSIFICACAO"))->asString() == u"CCO";
            for (QWidget* w : {static_cast<QWidget*>(Label28), static_cast<QWidget*>(dbedtDestinoAbate),
                               static_cast<QWidget*>(btnDestinoAbate), static_cast<QWidget*>(DBText15)})
                w->setVisible(destino);
            // A destination left from the previous product would otherwise be saved with one that
            // has no such field on screen.
            if (!destino) {
                item("ID_DESTINO_ABATE")->clear();
                item("DESCRICAO_DESTINO_ABATE")->clear();
            }
        }
        item("NOME")->setValue(BuscaValor(QStringLiteral("TORVA_VEN.Produto"), QStringLiteral("Descricao"),
                                          QStringLiteral("Codigo_Produto"), QString(), codigo));
        // Throws for a blocked material, so the line, the product key and the price below are not
        // set for it.
        verificaMaterialBloqueado(codigo);
        Q_Linha->close();
        Q_Linha->paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(codigo);
        Q_Linha->open();
        // The shared header keeps its earlier line when the product has none.
        if (!Q_Linha->isEmpty())
            Cabecalho.sequencial_linha = Q_Linha->fields().front()->asFloat();
        if (!produto->isEmpty()) {
            sequencial_produto = produto->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->asFloat();
            // The list joins the item to its product by this key.
            item("SEQUENCIAL_PRODUTO")->setAsFloat(sequencial_produto);
            // Reopens the availability closed at the top, now that the item holds the key of the
            // new product.
            abreDisponibilidade();
        }
        precoAoSairProduto();
    }
    comissaoAoSairProduto();
    if (!codigo.isEmpty())
        Estoque_Vendas(codigo.toDouble());
    // The customer's own code of the product, as on its latest other order.
    if (Cabecalho.vExigeInfPedidoCompraXML == 1 && !codigo.isEmpty()
        && item("CODIGO_PRODUTO_CLIENTE")->asString().isEmpty()) {
        // Looked up just when the item has no customer code yet, so one typed by the user is kept.
        // The current order is passed along so that the search can leave it out.
        Q_CodigoProdutoClienteAnterior->close();
        const auto param = [this](const char* nome, const QVariant& valor) {
            Q_CodigoProdutoClienteAnterior->paramByName(lit(nome)).setValue(valor);
        };
        param("CODIGO_CLIENTE", cabecalho("CODIGO_CLIENTE")->value());
        param("CODIGO_EMPRESA", cabecalho("CODIGO_EMPRESA")->value());
        param("SEQUENCIAL_PEDIDO", cabecalho("SEQUENCIAL_PEDIDO")->value());
        param("CODIGO_PRODUTO", codigo);
        Q_CodigoProdutoClienteAnterior->open();
        if (!Q_CodigoProdutoClienteAnterior->isEmpty())
            item("CODIGO_PRODUTO_CLIENTE")->setValue(Q_CodigoProdutoClienteAnterior->fields().front()->value());
    }
    // Offered last, when product, price and stock are already settled.
    ofereceCampanha();
    HabilitaFormaExpedicao();
    platform::ui::processMessages();
}

// What a new item takes from its product: shipping mode, sale type and units.
void TF_DigitacaoPedidoDetalheProduto::aplicaPadroesProduto(const QString& codigo)
{
    // A product without defaults leaves the item as it is.
    const auto p = frame::openQuery(lit(sql::kPadroesProduto), {{"CODIGO_PRODUTO", codigo}});
    if (p->isEmpty())
        return;
    const auto v = [&](const char* nome) { return p->fieldByName(lit(nome)); };
    platform::data::Field* modo = item("MODO_EMBARQUE");
    // Material type S and the simplified manual process both force mode B and lock the choice. A
    // visible referenced note also gives B but leaves the group as it was. In the remaining cases
    // the product's own default counts: L gives L, and any other value, blank included, gives B.
    if (v("TIPO_MATERIAL")->asString() == u"S" || Cabecalho.ProcessoSimplificadoExpedicaoManual != 0) {
        AdrockDBRadioGroup2->setEnabled(false);
        modo->setAsString(QStringLiteral("B"));
    } else if (notaReferenciadaVisivel()) {
        modo->setAsString(QStringLiteral("B"));
    } else {
        modo->setAsString(v("FORMA_EXPEDICAO_PADRAO")->asString() == u"L" ? QStringLiteral("L") : QStringLiteral("B"));
    }
    // Stays 0 unless the order's setup works with production to order, whatever the product itself
    // allows.
    item("PRODUTO_ENCOMENDA")
        ->setAsFloat(Cabecalho.vProducaoSobEncomenda ? v("PERMITE_PRODUCAO_ENCOMENDA")->asFloat() : 0);
    item("DESC_UNIDADE_PRODUTO")->setValue(v("DESC_UNIDADE_PRODUTO")->value());
    item("TIPO_UNIDADE_MEDIDA")->setValue(v("TIPO_UNIDADE_EXPEDICAO")->value());
    item("CODIGO_UNIDADE_MEDIDA")->setValue(v("CODIGO_UNIDADE_MEDIDA")->value());
}

// Step 4 and step 8: the agent's line must have the product; its discount opens the discount field.
bool TF_DigitacaoPedidoDetalheProduto::linhaLiberadaAgente(const QString& codigo)
{
    const auto linha = frame::openQuery(
        lit(sql::kLinhaRepresentante),
        {{"CODIGO_REPRESENTANTE", cabecalho("CODIGO_REPRESENTANTE")->value()}, {"CODIGO_PRODUTO", codigo}});
    // No row means that the line is not released to this agent. The discount field is left
    // untouched then, because the caller discards the product anyway.
    if (linha->isEmpty())
        return false;
    // A discount other than zero opens DBEdit5 with the normal background; zero locks it and shows
    // it in silver.
    const bool desconto = linha->fieldByName(QStringLiteral("DESCONTO"))->asFloat() != 0;
    DBEdit5->setEnabled(desconto);
    platform::ui::setControlColor(DBEdit5, desconto ? platform::ui::clWindow() : platform::ui::clSilver());
    return true;
}

// Goes from the product to its material and from there to the material's status. Status B stops
// the operation with an Abort after moving the focus back to the product; a material with no row
// passes.
void TF_DigitacaoPedidoDetalheProduto::verificaMaterialBloqueado(const QString& codigo)
{
    const QVariant material = BuscaValor(QStringLiteral("TORVA_VEN.PRODUTO"), QStringLiteral("CODIGO_MATERIAL"),
                                         QStringLiteral("CODIGO_PRODUTO"), QString(), codigo);
    Q_Verifica->close();
    Q_Verifica->paramByName(QStringLiteral("CODIGO_MATERIAL")).setValue(material);
    Q_Verifica->open();
    if (!Q_Verifica->isEmpty() && Q_Verifica->fields().front()->asString() == u"B") {
        platform::ui::messageBox(QStringLiteral("Não é possível realizar esta operação com um material bloqueado"),
                                 platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok,
                                 QStringLiteral("Material bloqueado"));
        platform::ui::setFocusIfCan(Codigo_Produto);
        throw platform::Abort();
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick()
{
    // The method is public to other callers than the click, so the button's state is tested here
    // to keep a locked product locked.
    if (!B_Produto->isEnabled())
        return;
    platform::ui::setFocusIfCan(Codigo_Produto);
    PesquisaParametros parametros{{QStringLiteral("CODIGO_REPRESENTANTE"), cabecalho("CODIGO_REPRESENTANTE")->value()},
                                  {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), vSequencialTabelaPreco}};
    // These two tests mirror restricoesProduto: each condition it adds to the SQL needs its
    // parameter here. Change both places together, or the search would run with a parameter
    // missing or left over.
    if (cabecalho("TIPO_PRECO")->asString() == u"CO")
        parametros.push_back(
            {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()});
    if (cabecalho("NOTA_DEVOLUCAO")->asFloat() > 0)
        parametros.push_back({QStringLiteral("NOTA_DEVOLUCAO"), cabecalho("NOTA_DEVOLUCAO")->value()});
    const QVariant codigo =
        F_PesquisaGlobal5->Open(lit(sql::kPesquisaProduto)
                                    .replace(QStringLiteral("/*CONDICAO*/"),
                                             restricoesProduto(cabecalho("TIPO_PRECO"), cabecalho("NOTA_DEVOLUCAO"))),
                                2, 1, 3, pgWordSearch, QString(), parametros);
    // No code means that the search was closed without a choice, and the item keeps its product.
    if (codigo.isNull())
        return;
    item("CODIGO_PRODUTO")->setValue(codigo);
    // The exit handler is run by hand so that a product picked from the list passes the same
    // checks as a typed one. It reads the text of Codigo_Produto, so the field has to be set
    // first.
    Codigo_ProdutoExit();
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoAbertura()
{
    using platform::data::Runs;
    return {
        {"TF_DigitacaoPedidoDetalheProduto.ProdutoNaTabela",
         sql::kProdutoNaTabela,
         Runs::OnDemand,
         {{"/*CONDICAO*/", sql::kProdutoNaTabelaCondicao}}},
        {"TF_DigitacaoPedidoDetalheProduto.PadroesProduto", sql::kPadroesProduto, Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.LinhaRepresentante", sql::kLinhaRepresentante, Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.Produto", sql::kProduto, Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.Q_Verifica", sql::kVerifica, Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.Q_Linha", sql::kLinha, Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.Q_Parametro_Funcionario", sql::kParametroFuncionario, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.VisualizaCriterioExpedicao", sql::kVisualizaCriterioExpedicao,
         Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.PesquisaProduto",
         sql::kPesquisaProduto,
         Runs::OnDemand,
         {{"/*CONDICAO*/", sql::kProdutoNaTabelaCondicao}}},
        {"TF_DigitacaoPedidoDetalheProduto.UsuarioFormaExpedicao", sql::kUsuarioFormaExpedicao, Runs::EveryOpening},
    };
}
