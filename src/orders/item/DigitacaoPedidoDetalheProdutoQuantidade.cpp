// The item's quantities, units and weights, its total, the billing criterion, and saving and closing.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/editor/CasasDecimais.h"
#include "orders/PedidoItensChecagensSql.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/DigitacaoPedidoDetalheProdutoSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Field.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/data/WholeNumber.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/RadioGroup.h"

#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <stdexcept>

using orders::OrigemPedido;

namespace {

using platform::lit;
namespace sql = orders::item;

// Half up to a whole number, as the currency rounding does; one past an int is refused for `campo`.
int arredondaMoeda(double valor, const QString& campo)
{
    // Adding a half and rounding down gives 3 for 2.5 and 2 for 2.4; a negative half goes upwards,
    // so -2.5 gives -2.
    return platform::data::wholeNumber<int>(std::floor(valor + 0.5), campo);
}

} // namespace

// Refuses, by an exception, to bring the item's quantity below what has already been shipped.
void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao()
{
    const auto expedido = frame::openQuery(lit(sql::kExpedido), {{"CHAVE", item("SEQUENCIAL_ITEM_PEDIDO")->value()}});
    const bool porUnidade = item("TIPO_UNIDADE_MEDIDA")->asString() == u"U";
    // Pieces are compared with pieces and weight with weight: the item's unit type decides which
    // shipped figure is read.
    const double quantidade =
        expedido->fieldByName(porUnidade ? QStringLiteral("QUANTIDADE") : QStringLiteral("PESO_LIQUIDO"))->asFloat();
    // With 100 shipped, 99.9 is refused and 100 is accepted. Orders that come from a bulletin are
    // not held to this.
    if (quantidade > 0 && Cabecalho.origem != OrigemPedido::Boletim && item("QUANTIDADE")->asFloat() < quantidade)
        throw std::runtime_error(
            QStringLiteral("Este Item está Expedido. Somente quantidades maiores do que a expedida (%1) serão aceitas.")
                .arg(platform::data::formatFloat(QStringLiteral("###,###,##0.000"), quantidade))
                .toStdString());
}

// Works out the item's average and shows it in lbMedia: pieces for an item sold by weight, weight
// per piece for one sold by unit. The label is also an input, since BuscaPrecoTabela() reads it
// back, and Valor_Total() uses the xPeso left here.
void TF_DigitacaoPedidoDetalheProduto::AtualizaMediaExpedida()
{
    xPeso = 0;
    MediaQuantidade = 0;
    MediaPeso = 0;
    const auto expedido = frame::openQuery(lit(sql::kExpedido), {{"CHAVE", item("SEQUENCIAL_ITEM_PEDIDO")->value()}});
    xPeso = MediaPeso = expedido->fieldByName(QStringLiteral("PESO_LIQUIDO"))->asFloat();
    const double pecas = expedido->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat();
    const bool porPeso = item("TIPO_UNIDADE_MEDIDA")->asString() != u"U";
    const bool produtoKg = item("CODIGO_UNIDADE_MEDIDA")->asString() == u"KG";
    // Real shipping figures win over the registered weights, but only when both weight and pieces
    // are there; the test also keeps the division below away from zero.
    if (item("EXPEDIDO_ITEM")->asInteger() == 1 && xPeso != 0 && pecas != 0) {
        if (porPeso) {
            lbDescMedia->setText(QStringLiteral("Unidade Média :"));
            MediaQuantidade = platform::data::wholeNumber<int>(
                pecas, expedido->fieldByName(QStringLiteral("QUANTIDADE"))->displayName());
            lbMedia->setText(platform::data::formatFloat(QStringLiteral(",0"), MediaQuantidade));
        } else {
            lbDescMedia->setText(QStringLiteral("Peso Médio :"));
            if (!produtoKg) {
                lbMedia->setText(QStringLiteral("0,000"));
            } else {
                // A shipped weight of 250 in 100 pieces gives 2.5 for each piece.
                xPeso = MediaPeso / pecas;
                lbMedia->setText(platform::data::formatFloat(QStringLiteral(",0.000"), xPeso));
            }
        }
        return;
    }
    const QString codigo = item("CODIGO_PRODUTO")->asString();
    // With reserved stock in use the weight comes from the average for the company and warehouse;
    // otherwise it is the product's own weight.
    const bool reservado = parametro("UTILIZA_ESTOQUE_RESERVADO").toInt() == 1;
    const auto peso =
        frame::openQuery(lit(reservado ? sql::kPesoMedio : sql::kPesoProduto),
                         reservado ? frame::QueryParams{{"Codigo_Produto", codigo},
                                                        {"CODIGO_EMPRESA", cabecalho("CODIGO_EMPRESA")->value()},
                                                        {"DATA_EMISSAO", DataHoraServidor()},
                                                        {"CODIGO_ALMOXARIFADO", Codigo_Almoxarifado}}
                                   : frame::QueryParams{{"Codigo_Produto", codigo}});
    if (!peso->isEmpty())
        xPeso = MediaPeso = peso->fields().front()->asFloat();
    // A missing or zero stock average falls back to the product's own weight, and to 0 when the
    // product is not found.
    if ((peso->isEmpty() || xPeso == 0) && reservado) {
        const auto liquido = frame::openQuery(lit(sql::kPesoProduto), {{"Codigo_Produto", codigo}});
        xPeso = liquido->isEmpty() ? 0 : liquido->fields().front()->asFloat();
        MediaPeso = xPeso * item("QUANTIDADE")->asFloat();
    }
    const double quantidade = item("QUANTIDADE")->asFloat();
    if (porPeso) {
        lbDescMedia->setText(QStringLiteral("Unidade Média :"));
        // A quantity of 10 at 2.5 each gives 4 pieces. A small positive quantity, say 0.3 at 0.7
        // each, would round to 0 and is raised to 1, while a weight or quantity of zero gives 0
        // without dividing.
        MediaQuantidade = xPeso <= 0 || quantidade <= 0
                              ? 0
                              : std::max(1, arredondaMoeda(quantidade / xPeso, item("QUANTIDADE")->displayName()));
        lbMedia->setText(platform::data::formatFloat(QStringLiteral(",0"), MediaQuantidade));
    } else {
        lbDescMedia->setText(QStringLiteral("Peso Médio :"));
        // A product not measured in KG shows "0,000", which BuscaPrecoTabela() takes as no average
        // and replaces with a factor of 1.
        lbMedia->setText(produtoKg ? platform::data::formatFloat(QStringLiteral(",0.000"), xPeso)
                                   : QStringLiteral("0,000"));
    }
}

void TF_DigitacaoPedidoDetalheProduto::Valor_Total()
{
    // Comes first because the total of a KG product sold by unit needs a current xPeso.
    AtualizaMediaExpedida();
    const double unitario = item("VALOR_UNITARIO")->asFloat();
    const double quantidade = item("QUANTIDADE")->asFloat();
    double bruto = unitario * quantidade;
    // The price is per kilo but the quantity is in pieces, so the average weight joins them: 10
    // pieces of 2.5 at 8.00 come to 200.
    if (item("TIPO_UNIDADE_MEDIDA")->asString() != u"P" && item("CODIGO_UNIDADE_MEDIDA")->asString() == u"KG")
        bruto = unitario * quantidade * xPeso;
    // The discount is a percentage of the gross value: 5 on 200 leaves 190.
    const double total = bruto - item("DESCONTO")->asFloat() / 100 * bruto;
    platform::data::Query& it = *Itens.Q_Item_Pedido;
    // Writing the total needs an open edit, so a mere recalculation can put a browsed item into
    // editing.
    if (!it.isEditing())
        it.edit();
    // A company of country 5860 pricing in its foreign currency keeps every decimal.
    const QVariant pais = ValorConfigTorva(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    const QVariant moeda = ValorConfigTorva(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    // The null test matters: an unset currency would convert to 0 and could match a vIndiceDolar
    // of 0.
    const bool moedaEstrangeira = pais.toInt() == 5860 && !moeda.isNull() && moeda.toDouble() == Cabecalho.vIndiceDolar;
    item("VALOR_TOTAL")->setAsFloat(moedaEstrangeira ? total : ArredondaCasasDecimais(2, total));
}

// ---- units and quantities ----

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick() { item("QUANTIDADE")->clear(); }

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit()
{
    // The unit's description and the average change only during an edit; anything other than "U",
    // an empty type included, is described as kilos.
    if (Itens.Q_Item_Pedido->isEditing()) {
        item("QUANTIDADE")->setDisplayFormat(QStringLiteral("###,###,##0.000"));
        item("DESC_UNIDADE")
            ->setAsString(item("TIPO_UNIDADE_MEDIDA")->asString() != u"U" ? QStringLiteral("QUILOS")
                                                                          : QStringLiteral("UNIDADE"));
        AtualizaMediaExpedida();
    }
    const auto produto = frame::openQuery(lit(sql::kDescricaoProduto), {{"CODIGO_PRODUTO", Codigo_Produto->text()}});
    // A code the query does not find clears the name.
    item("NOME")->setValue(produto->isEmpty() ? QVariant()
                                              : produto->fieldByName(QStringLiteral("DESCRICAO"))->value());
}

void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click()
{
    if (AdrockDBRadioGroup2->itemIndex() == 1) {
        // When the simplified process is on, the choice is locked at this option and the auxiliary
        // quantity panel stays as it was.
        if (Cabecalho.ProcessoSimplificadoExpedicaoManual != 0) {
            AdrockDBRadioGroup2->setEnabled(false);
            return;
        }
        if (Cabecalho.vExigeInfQtdeAuxiliar == 1)
            pnlItemPedidoQtdeAuxiliar->show();
    } else {
        pnlItemPedidoQtdeAuxiliar->hide();
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter()
{
    vUnidadeMedida = item("TIPO_UNIDADE_MEDIDA")->asString() != u"U" ? QStringLiteral("KG") : QStringLiteral("UN");
    if (Codigo_Produto->text().isEmpty())
        platform::ui::setFocusIfCan(Codigo_Produto);
    // Remembered so that DBEdit2Exit() can tell whether the quantity really changed.
    Old_quantidade = item("QUANTIDADE")->asFloat();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit()
{
    // The shipping check comes before the repricing, so when it throws, the price and the total
    // have not been touched.
    if (focusWidget())
        VerificaExpedicao();
    New_quantidade = item("QUANTIDADE")->asFloat();
    // Passing through the field without a change keeps the price and total; otherwise a mere tab
    // across the form could reprice the item.
    if (!Itens.Q_Item_Pedido->isEditing() || Old_quantidade == New_quantidade)
        return;
    const bool mantemPreco = AlteraPreco && cabecalho("CONDICAO_DESCONTO_ACRESCER")->asInteger() != 1;
    platform::data::Field* unitario = item("VALOR_UNITARIO");
    const QString codigo = item("CODIGO_PRODUTO")->asString();
    // The rules differ from those on leaving the product: for a new item a changed quantity brings
    // a new price only where the auxiliary quantity is required and the price need not be kept.
    if (Cabecalho.vQtdeNegociadaPorItem)
        unitario->setAsFloat(BuscaPrecoTabela(codigo));
    else if (inserindo()) {
        if (Cabecalho.vExigeInfQtdeAuxiliar == 1 && !mantemPreco)
            unitario->setAsFloat(BuscaPrecoTabela(codigo));
    } else if (!mantemPreco && unitario->isNull()) {
        unitario->setAsFloat(BuscaPrecoTabela(codigo));
    }
    // An item of a FIFO campaign is repriced on each change of quantity, even when prices are
    // otherwise kept.
    if (item("ID_CAMPANHA_FIFO")->asFloat() != 0)
        unitario->setAsFloat(BuscaPrecoTabela(codigo));
    // Comes last so that the total is made from the price just found.
    Valor_Total();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit()
{
    Valor_Total();
    // Moves on by itself only when neither of the two later fields is shown, price and quantity
    // are above zero, the export tab is not in view and the order is not from a bulletin.
    if (Cabecalho.origem == OrigemPedido::Boletim || DBEdit5->isVisible() || DBEdit1->isVisible()
        || item("VALOR_UNITARIO")->asFloat() <= 0 || item("QUANTIDADE")->asFloat() <= 0 || exportacaoVisivel())
        return;
    // The code is enabled only if its search button is, so a product locked on purpose stays
    // locked and AvancaNovoItem() then does nothing.
    if (!Codigo_Produto->isEnabled())
        Codigo_Produto->setEnabled(B_Produto->isEnabled());
    // A stored item is saved in place; a new one leads on to the next.
    if (editando())
        B_GravaClick();
    else
        AvancaNovoItem();
}

void TF_DigitacaoPedidoDetalheProduto::AvancaNovoItem()
{
    // Needs a filled and enabled code on an item being inserted; in any other state the call has
    // no effect, so callers enable the code first.
    if (!Codigo_Produto->text().isEmpty() && Codigo_Produto->isEnabled() && inserindo())
        B_Novo->click();
}

void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento()
{
    // The product is stored unrounded, unlike the item total in Valor_Total().
    item("VALOR_TOTAL_FATURAMENTO")
        ->setAsFloat(item("QUANTIDADE_FATURAMENTO")->asFloat() * item("VALOR_UNITARIO_FATURAMENTO")->asFloat());
}

// ---- billing criterion ----

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick()
{
    const QVariant codigo =
        F_PesquisaGlobal5->Open(lit(sql::kPesquisaProdutoFaturamento), 2, 2, 3, pgWordSearch, QString());
    if (codigo.isNull())
        return;
    item("CODIGO_PRODUTO_FATURAMENTO")->setValue(codigo);
    // Called directly because the code was set by the search and not typed, and the product's name
    // has to follow it.
    DBEdit4Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit()
{
    item("NOME_PRODUTO_FATURAMENTO")
        ->setValue(BuscaValor(QStringLiteral("torva_ven.produto"), QStringLiteral("descricao"),
                              QStringLiteral("codigo_produto"), QString(),
                              item("CODIGO_PRODUTO_FATURAMENTO")->value()));
}

// The billing product, or the item's own when none is given.
QString TF_DigitacaoPedidoDetalheProduto::produtoFaturamento() const
{
    const QString faturamento = item("CODIGO_PRODUTO_FATURAMENTO")->asString().trimmed();
    return faturamento.isEmpty() ? item("CODIGO_PRODUTO")->asString().trimmed() : faturamento;
}

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick()
{
    // The search is bound to the billing product, so it must be made after that product is chosen.
    const QVariant unidade =
        F_PesquisaGlobal5->Open(lit(sql::kPesquisaUnidadeFaturamento), 2, 2, 1, pgSingle, QString(),
                                {{QStringLiteral("CODIGO_PRODUTO"), produtoFaturamento()}});
    if (unidade.isNull())
        return;
    item("UNIDADE_MEDIDA_FATURAMENTO")->setValue(unidade);
    // Runs the same check as a typed unit, which can end in an Abort.
    DBEdit6Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit()
{
    platform::data::Field* descricao = item("DESC_UNIDADE_MEDIDA_FAT");
    // The check uses the trimmed, upper-case unit, so " kg " is looked up as "KG"; the field keeps
    // what was typed.
    const QString unidade = item("UNIDADE_MEDIDA_FATURAMENTO")->asString().trimmed().toUpper();
    if (unidade.isEmpty()) {
        descricao->clear();
        return;
    }
    // The same check as the item's posting check makes.
    const auto permitida =
        frame::openQuery(lit(orders::editor::kUnidadeFaturamento),
                         {{"CODIGO_UNIDADE_FATURAMENTO", unidade}, {"CODIGO_PRODUTO", produtoFaturamento()}});
    if (permitida->isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade de "
                                                "medida nas conversões de unidade do cadastro de produto."),
                                 platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
        descricao->clear();
        // The user has already seen the message, so the exception serves to stop whatever was to
        // follow.
        throw platform::Abort();
    }
    descricao->setValue(permitida->fieldByName(QStringLiteral("DESCRICAO"))->value());
}

// ---- re-invoiced items ----

// A re-invoicing order keeps its products; the order may be one through a returned order or a bulletin.
bool TF_DigitacaoPedidoDetalheProduto::pedidoRefaturado() const
{
    // A bulletin order answers at once, without running the query.
    return Cabecalho.origem == OrigemPedido::Boletim
           || frame::hasRows(lit(sql::kPedidoRefaturado),
                             {{"SEQUENCIAL_PEDIDO", cabecalho("SEQUENCIAL_PEDIDO")->value()}});
}

// ---- saving, next item, leaving ----

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick()
{
    if (Codigo_Produto->text().isEmpty()) {
        platform::ui::setFocusIfCan(Codigo_Produto);
        return;
    }
    // This check and the total come before the save, so a refused export note stops everything and
    // the stored row carries a current total.
    validaQuantidadeExpIndireta();
    if (!Codigo_Produto->isEnabled())
        Codigo_Produto->setEnabled(true);
    Valor_Total();
    if (item("ID_CAMPANHA_FIFO")->asFloat() == 0)
        PnlItemPedidoCampanhaFIFO->hide();
    try {
        Grava();
    } catch (const platform::Abort&) {
        // The posting checks have shown their own messages.
        Estoque_Vendas(Codigo_Produto->text().toDouble());
        // Marked as not saved so that B_GravaClick() will try again; the form stays on the same
        // item and no new one is started.
        Gravou = false;
        return;
    } catch (...) {
        // Any other error gets the same recovery, stock figures included, but is passed on because
        // nobody has shown it yet.
        Estoque_Vendas(Codigo_Produto->text().toDouble());
        Gravou = false;
        throw;
    }
    Novo();
    Gravou = true;
    FormShow();
}

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick()
{
    // Moving the focus makes the field being typed in lose it, so its exit handling can take place
    // before the checks below.
    platform::ui::setFocusIfCan(Codigo_Produto);
    // An item already marked as saved is not saved twice.
    if (Gravou)
        return;
    if (Codigo_Produto->text().isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Informe os dados antes de gravar !"), platform::ui::MsgKind::Warning,
                                 platform::ui::MsgButtons::Ok);
        FocaEditAposMensagem();
        throw platform::Abort();
    }
    validaQuantidadeExpIndireta();
    Valor_Total();
    // Set before the save, so a second entry while it runs returns at the test above; a failure
    // takes it back.
    Gravou = true;
    try {
        TF_DetailGrid5::B_GravaClick();
    } catch (...) {
        Estoque_Vendas(Codigo_Produto->text().toDouble());
        Gravou = false;
        throw;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick()
{
    // A close the editor refuses (the export notes, the pending-changes question) ends the leave here.
    TF_DetailGrid5::B_SairClick();
    Itens.Q_Item_Pedido->cancelUpdates();
    Close();
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(bool& Fecha)
{
    TF_DigitacaoPedidoDetalhe& ed = Editor;
    // Checked before the base closes the form, so a refusal by exception leaves the form open and
    // the rest undone.
    validaQuantidadeExpIndireta();
    TF_DetailGrid5::FormClose(Fecha);
    // The steps below belong to a close that really happens; a refused one leaves the order and
    // its items alone.
    if (!Fecha)
        return;
    item("QUANTIDADE")->setDisplayFormat(QStringLiteral("###,###,##0.000"));
    Cabecalho.inseriu = true;
    ed.FocaCabecalhoAposItem();
    // The items are read again for the order only when no edit is open, because closing the query
    // would put an open edit at risk.
    if (!Itens.Q_Item_Pedido->isEditing()) {
        Itens.Q_Item_Pedido->close();
        Itens.Q_Item_Pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            .setValue(cabecalho("SEQUENCIAL_PEDIDO")->value());
        Itens.Q_Item_Pedido->open();
    }
}

// Kept as the form carries them; nothing calls them.
double TF_DigitacaoPedidoDetalheProduto::Truncar(double Valor)
{
    const double inteiro = std::trunc(Valor * 100) / 100;
    // Picks out the third decimal: 1.2375 becomes 1237, whose last digit is 7, so the result is
    // 1.24, while 1.2345 gives 4 and stays at 1.23.
    const double terceiro = std::fmod(std::fabs(std::trunc(Valor * 1000)), 10);
    if (terceiro < 5)
        return inteiro;
    const QVariant pais = ValorConfigTorva(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    const QVariant moeda = ValorConfigTorva(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    // In the foreign currency case, the same test as in Valor_Total(), the value goes back with
    // all its decimals.
    if (pais.toInt() == 5860 && !moeda.isNull() && moeda.toDouble() == Cabecalho.vIndiceDolar)
        return Valor;
    return inteiro + 0.01;
}

// Cuts to three decimals towards zero: 1.23456 gives 1.234 and -1.23456 gives -1.234.
double TF_DigitacaoPedidoDetalheProduto::Trunca(double Valor) { return std::trunc(Valor * 1000) / 1000; }

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoQuantidade()
{
    using platform::data::Runs;
    // The entries are the statements of orders::item; the unit check in DBEdit6Exit() uses one of
    // orders::editor and has no entry in this list.
    return {
        {"TF_DigitacaoPedidoDetalheProduto.Expedido", sql::kExpedido, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.PesoProduto", sql::kPesoProduto, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.PesoMedio", sql::kPesoMedio, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.DescricaoProduto", sql::kDescricaoProduto, Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.PesquisaProdutoFaturamento", sql::kPesquisaProdutoFaturamento,
         Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.PesquisaUnidadeFaturamento", sql::kPesquisaUnidadeFaturamento,
         Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.PedidoRefaturado", sql::kPedidoRefaturado, Runs::EveryOpening},
    };
}
