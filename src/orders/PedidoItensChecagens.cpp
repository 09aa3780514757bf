// The items' checks before one is written: product line, product register, price row
// and its minimum and maximum prices, credit, the table's product list, expedition, invoicing settings,
// grouping and invoicing state, purchase-order demands; then the item's completion and the order total.
#include "orders/PedidoItens.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/PedidoItensCampos.h"
#include "orders/PedidoItensChecagensSql.h"
#include "orders/Statements.h"
#include "orders/editor/CasasDecimais.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"

#include <cmath>
#include <stdexcept>

using orders::OrigemPedido;
using platform::lit;
using orders::itens::num;
using platform::ui::MsgKind;

namespace {

// Prices are compared at four decimals, which keeps binary remainders from deciding a refusal.
double R4(double v) { return ArredondaCasasDecimais(4, v); }
double R2(double v) { return ArredondaCasasDecimais(2, v); }
double T4(double v) { return TruncaCasasDecimais(4, v); }

// A refusal: the message, then the post abandoned naming the item's field whose control the item editor
// focuses (none: the focus goes back where the user typed).
[[noreturn]] void recusa(const QString& texto, MsgKind tipo = MsgKind::Warning, const char* campo = "",
                         const std::optional<QString>& titulo = std::nullopt)
{
    // This never returns, so the code after a call can rely on the refused condition being false
    // without an else.
    platform::ui::refuseField(QString::fromLatin1(campo), texto, tipo, titulo);
}

std::optional<double> quantidadeAbertura(const orders::ItemEmEdicao* edicao)
{
    // An empty result lets each caller pick its own fallback when no editor is open: step 21 takes
    // the stored quantity, step 32 the quantity being posted.
    return edicao ? std::optional<double>(edicao->quantidadeAbertura()) : std::nullopt;
}

QString minimo(double limite)
{
    return QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(platform::ui::formatFixed(limite, 4));
}

} // namespace

void orders::PedidoItens::Q_Item_PedidoBeforePost(platform::data::Dataset& DataSet)
{
    // The steps run in numbered order except 18, the order total, which waits for the end. Later
    // steps use what earlier ones wrote in the row, such as the product key of step 10 and the
    // price row of step 12, so moving one can change another's answer. A refusal leaves the order
    // total untouched, but this method does not put back item fields already written.
    const auto item = [&](const char* nome) { return DataSet.fieldByName(lit(nome)); };
    // This reads whatever row step 12 opened, so it means nothing before that step. With no row
    // each price is 0, and VENDA_LIBERADA at 0 makes step 13 refuse, so the steps after it can
    // count on a row.
    const auto preco = [this](const char* nome) {
        return Q_PPL_TABELA_PRECO->isEmpty() ? 0.0 : Q_PPL_TABELA_PRECO->fieldByName(lit(nome))->asFloat();
    };
    const bool novo = DataSet.state() == platform::data::DatasetState::Insert;
    const OrigemPedido origem = Cabecalho.origem;

    // 1
    QVariant tabela = Cabecalho.campo("SEQUENCIAL_TABELA_PRECO")->value();
    // The item's own table wins over the header's, and tabela keeps the one in force for all later
    // steps. A null column stands for the header's table: with 12 in the header, an item with 12
    // is cleared while tabela stays 12, and an item with 15 keeps it.
    if (!item("SEQUENCIAL_TABELA_PRECO")->isNull()) {
        tabela = item("SEQUENCIAL_TABELA_PRECO")->value();
        if (tabela.toDouble() == Cabecalho.campo("SEQUENCIAL_TABELA_PRECO")->asFloat())
            item("SEQUENCIAL_TABELA_PRECO")->clear();
        // The column is tested again because the line before may have cleared it; only a table
        // that differs from the header's goes to the editor's check.
        if (Edicao && !item("SEQUENCIAL_TABELA_PRECO")->isNull())
            Edicao->checaTabelaPrecoItem();
    }
    // 2: the caption reads back as a number in step 11
    QString media = Edicao ? Edicao->textoMedia() : QStringLiteral("0");
    // Removes the thousands separator, which is whichever of the two marks is not the decimal one.
    // With a decimal comma, "1.234,5" becomes "1234,5", which step 11 can parse as 1234.5.
    media.remove(platform::data::formatSettings().decimalSeparator == u',' ? u'.' : u',');
    if (Edicao)
        Edicao->mostraMedia(media);
    // 3
    const double totalAnterior = item("VALOR_TOTAL")->oldValue().toDouble();
    // A new item or a changed total makes the earlier credit-limit update out of date. The stored
    // total read above is also the base for the difference in step 17.
    if (novo || num(item("VALOR_TOTAL")) != totalAnterior)
        Cabecalho.vExecutouAtualizacaoLimiteCredCliente = false;
    // 4
    if (limite_itens_pedido > 0 && novo
        && QuantidadeItensPedido(Cabecalho.campo("SEQUENCIAL_PEDIDO")->asFloat()) >= limite_itens_pedido)
        recusa(QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
    // 5
    if (Cabecalho.old_sequencial_produto == 0)
        Cabecalho.old_sequencial_produto = num(item("SEQUENCIAL_PRODUTO"));
    // 6
    if (!novo && item("MODO_EMBARQUE")->asString() != item("MODO_EMBARQUE")->oldValue().toString()
        && frame::hasRows(lit(orders::editor::kVerificaExpedicao),
                          {{"SEQUENCIAL_ITEM_PEDIDO", item("SEQUENCIAL_ITEM_PEDIDO")->value()}})) {
        // The exception below names no field, unlike a refusal, so the focus has to be put back
        // before it is thrown.
        if (Edicao)
            Edicao->focaAposMensagem();
        throw std::runtime_error("Existe Expedição efetuada para este item!\r\n"
                                 "Faça o estorno para poder alterar a \"Forma de Expedição\"!");
    }
    // 7
    if (num(item("QUANTIDADE")) <= 0)
        recusa(QStringLiteral("Valor inválido para o campo quantidade.\r\nValor informado: ")
               + platform::ui::floatToStr(num(item("QUANTIDADE"))));
    // 8
    if (!frame::hasRows(lit(orders::editor::kLinhaRepresentante),
                        {{"codigo_representante", Cabecalho.campo("CODIGO_REPRESENTANTE")->value()},
                         {"codigo_produto", item("CODIGO_PRODUTO")->value()}}))
        recusa(QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\r\n"
                              "Verifique as preferências do cadastro do agente."));
    // 9
    const bool porUnidade =
        item("TIPO_UNIDADE_MEDIDA")->asString() == u"U" || item("TIPO_UNIDADE_MEDIDA")->asString() == u"UN";
    // One of the two figures is the typed quantity and the other comes from the editor. An item of
    // 10 U gives 10 pieces and the editor's weight; one of 25 P gives a weight of 25 and the
    // editor's average pieces. With no editor open the second figure is 0. Both are stored near
    // the end, after the checks.
    const double unidades = porUnidade ? num(item("QUANTIDADE")) : (Edicao ? Edicao->mediaQuantidade() : 0);
    const double peso = porUnidade ? (Edicao ? Edicao->mediaPeso() : 0) : num(item("QUANTIDADE"));
    // 10
    {
        // The key is looked up again from the typed code, so the two cannot disagree. This has to
        // come before steps 11 and 12, which look for prices by the key.
        const auto q = frame::openQuery(lit(orders::editor::kProduto), {{"cod", item("CODIGO_PRODUTO")->asString()}});
        item("SEQUENCIAL_PRODUTO")
            ->setAsFloat(q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("SEQUENCIAL"))->asFloat());
        const double liquido = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("PESO_LIQUIDO"))->asFloat();
        const QString tipo = q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("TIPO_MATERIAL"))->asString();
        // Type S is exempt from the net weight. A code that finds no product is refused here as
        // well, since its weight reads as 0 and its type as empty.
        if (liquido <= 0 && tipo != u"S")
            recusa(QStringLiteral("Produto sem Peso Líquido Cadastrado!"));
    }
    // 11
    double quantidadePreco;
    if (Cabecalho.vExibirQtdeNegociadaMixProduto) {
        // An item of 10 in an order planned for 500 is priced as 500; an item of 600 is priced as
        // 600.
        quantidadePreco = std::max(num(item("QUANTIDADE")), Cabecalho.campo("QUANTIDADE_PREVISTA")->asFloat());
    } else if (novo || num(item("QUANTIDADE")) != item("QUANTIDADE")->oldValue().toDouble()) {
        // Weight items look up their factor with the average from the caption cleaned in step 2,
        // other items with the typed quantity.
        const double base = QStringLiteral("KG,P").contains(item("TIPO_UNIDADE_MEDIDA")->asString())
                                ? platform::data::parseFloat(media)
                                : num(item("QUANTIDADE"));
        const auto q = frame::openQuery(lit(orders::editor::kCalculaFator),
                                        {{"sequencial_tabela_preco", tabela},
                                         {"sequencial_produto", item("SEQUENCIAL_PRODUTO")->value()},
                                         {"quantidade", base}});
        quantidadePreco = q->fieldByName(QStringLiteral("quantidade_fator"))->asFloat();
    } else {
        // An edit that leaves the quantity alone keeps the stored factor quantity, so the item
        // stays in the same price range and no statement is run.
        quantidadePreco = num(item("QUANTIDADE_ITEM_FATOR"));
    }
    // 12
    AbrePPLTabelaPreco(
        tabela, item("SEQUENCIAL_PRODUTO")->value(),
        Cabecalho.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value(),
        Cabecalho.campo("CODIGO_CLIENTE")->value(), Cabecalho.campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value(),
        Cabecalho.campo("DATA_EMISSAO")->value(), Cabecalho.sequencial_linha,
        Cabecalho.campo("SEQUENCIAL_REGIAO_VENDA")->value(), Cabecalho.campo("CODIGO_REPRESENTANTE")->value(),
        Cabecalho.campo("ID_ESPECIE_COBRANCA")->value(), Cabecalho.campo("ID_SECAO_COMERCIAL")->value(), 0,
        quantidadePreco, item("SEQUENCIAL_ITEM_PEDIDO")->value(), item("ID_CAMPANHA_FIFO")->value());
    // 13
    if (preco("VENDA_LIBERADA") != 1)
        recusa(QStringLiteral("Este produto não está liberado na tabela de preço ! "));
    // 14
    const bool campanha = num(item("ID_CAMPANHA_FIFO")) > 0;
    // Stays 0 for an item outside a campaign; step 23 tests the campaign first, so that 0 is never
    // taken as a floor.
    double pisoFifo = 0;
    if (item("CODIGO_PRODUTO")->value().toDouble() > 0 && campanha) {
        pisoFifo = preco("PRECO_FIFO");
        // Both sides are rounded, so 9.99996 against a floor of 10 passes here as 10.0000. Step 23
        // then raises the stored price to exactly 10.
        if (pisoFifo > 0 && R4(num(item("VALOR_UNITARIO"))) < R4(pisoFifo)) {
            // Both fields are emptied before the refusal, so quantity and price have to be typed
            // again.
            item("QUANTIDADE")->clear();
            item("VALOR_UNITARIO")->clear();
            recusa(
                QStringLiteral("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %1 ) !")
                    .arg(platform::ui::formatFixed(pisoFifo, 4)));
        }
    }
    // 15: the price refusals leave a FIFO campaign item alone
    const auto recusaMinimo = [&](double limite, double unitario) {
        // Only a limit strictly above the price refuses; a price equal to its minimum passes.
        if (!campanha && limite > unitario)
            recusa(minimo(limite), MsgKind::Warning, "VALOR_UNITARIO");
    };
    // The price is read once, as typed. Step 23 may change the field later, and the checks below
    // must not depend on that.
    const double unitario = num(item("VALOR_UNITARIO"));
    double precoTabela = 0;
    // Step 16 takes the price row's table minimum on every path, as case a stores it.
    const double minimoTabela = preco("PRECO_MINIMO_TABELA");
    // Just one branch runs. With the parameter on, the item may go below the table and neither
    // minimum nor maximum is checked. Otherwise the payment condition's discount rule comes first,
    // then the price table rules if the company uses them. When none applies, step 15 checks no
    // price.
    if (Cabecalho.parametro("ITEM_PEDIDO_ABAIXO_TABELA")->asInteger() != 0) {
        item("VALOR_UNITARIO_TABELA")->setAsFloat(minimoTabela);
    } else if (Cabecalho.campo("CONDICAO_DESCONTO_ACRESCER")->asInteger() == 1) {
        precoTabela = preco("PRECO_TABELA");
        // A released price replaces the agreed price as the minimum. With 9.50 released, a typed
        // 9.49999 is cut to 9.4999 and refused, although plain rounding would have made it 9.50.
        if (preco("PRECO_LIBERADO") <= 0) {
            recusaMinimo(R4(preco("PRECO_ACORDO")), R4(T4(unitario)));
        } else {
            item("PESO_MINIMO_NEGOCIADO")->setAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            recusaMinimo(R4(preco("PRECO_LIBERADO")), R4(T4(unitario)));
        }
        // This runs for campaign items too, and the called method lets them pass after it has read
        // the category again. The maximum is compared with the rounded price, not the truncated
        // one.
        ValidaPrecoMaximo(R4(unitario), R4(precoTabela), R4(preco("PRECO_LIBERADO")), R4(preco("PRECO_MAXIMO")));
    } else if (ValidaTabelaPreco()) {
        // A nonzero value means the table is built on a base table, and the product must then be
        // found in that base as well.
        if (preco("TABELA_PRECO_BASE") != 0) {
            if (Q_PPL_TABELA_PRECO->isEmpty()
                || Q_PPL_TABELA_PRECO->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_BASE"))->isNull())
                recusa(QStringLiteral("O Produto ") + item("CODIGO_PRODUTO")->asString()
                           + QStringLiteral(" não está informado na Tabela Base ")
                           + Q_PPL_TABELA_PRECO->fieldByName(QStringLiteral("NUMERO_TABELA_BASE"))->asString()
                           + QStringLiteral(" .Verifique!"),
                       MsgKind::Warning, "CODIGO_PRODUTO");
            // The minimums below matter only to a price under the base price. At a base of 10, a
            // typed 10 skips them all, while 9.99 goes on to be compared.
            if (R4(preco("PRECO_BASE")) > R4(T4(unitario))) {
                if (preco("PRECO_LIBERADO") <= 0) {
                    precoTabela = preco("PRECO_TABELA");
                    // Without a released price, the promotion price, when there is one, and the
                    // table price are both minimums, checked in that order.
                    if (preco("PRECO_PROMOCAO") > 0)
                        recusaMinimo(R4(preco("PRECO_PROMOCAO")), R4(unitario));
                    recusaMinimo(R4(precoTabela), R4(T4(unitario)));
                } else {
                    item("PESO_MINIMO_NEGOCIADO")->setAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
                    // The limit is truncated too, so digits past the fourth do not count against
                    // the user. A released 9.87658 becomes 9.8765 and a typed 9.8765 passes, where
                    // rounding the limit to 9.8766 would refuse it.
                    recusaMinimo(R4(T4(preco("PRECO_LIBERADO"))), R4(T4(unitario)));
                }
            }
            // Stored whether or not the price was below the base, so each accepted item of such a
            // table carries its negotiated weight, table price and minimum.
            item("PESO_MINIMO_NEGOCIADO")->setAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            item("VALOR_UNITARIO_TABELA")->setAsFloat(minimoTabela);
            item("VALOR_UNITARIO_MINIMO")->setAsFloat(preco("PRECO_MINIMO"));
        } else {
            // With no base table the row's minimum price is the only lower limit, and the typed
            // price is rounded without being truncated first.
            recusaMinimo(R4(preco("PRECO_MINIMO")), R4(unitario));
            item("VALOR_UNITARIO_TABELA")->setAsFloat(minimoTabela);
            item("PESO_MINIMO_NEGOCIADO")->setAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            item("VALOR_UNITARIO_MINIMO")->setAsFloat(preco("PRECO_MINIMO"));
        }
        precoTabela = preco("PRECO_TABELA");
        ValidaPrecoMaximo(R4(unitario), R4(precoTabela), R4(preco("PRECO_LIBERADO")), R4(preco("PRECO_MAXIMO")));
    }
    // 16
    {
        // For an agent whose composition is "O" this step has the last word on the table price and
        // replaces what step 15 stored. For other agents the column keeps its value from step 15.
        const auto q = frame::openQuery(lit(orders::editor::kTipoComissao),
                                        {{"codigo_representante", Cabecalho.campo("CODIGO_REPRESENTANTE")->value()}});
        if (!q->isEmpty() && q->fieldByName(QStringLiteral("composicao"))->asString() == u"O") {
            // Any setting but "T" takes the table minimum from the price row already open; "T"
            // asks the database for the price by table, product, line, condition, customer and
            // region.
            if (ValorConfigTorva(QStringLiteral("VALOR_UNITARIO_TABELA_PRECO")).toString() != u"T") {
                item("VALOR_UNITARIO_TABELA")->setAsFloat(minimoTabela);
            } else {
                const auto v = frame::openQuery(
                    lit(orders::editor::kValorUnitarioTabela),
                    {{"SEQUENCIAL_TABELA_PRECO", tabela},
                     {"SEQUENCIAL_PRODUTO", item("SEQUENCIAL_PRODUTO")->value()},
                     {"SEQUENCIAL_LINHA", Cabecalho.sequencial_linha},
                     {"SEQUENCIAL_CONDICAO_PAGAMENTO", Cabecalho.campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()},
                     {"CODIGO_CLIENTE", Cabecalho.campo("CODIGO_CLIENTE")->value()},
                     {"SEQUENCIAL_REGIAO_VENDA", Cabecalho.campo("SEQUENCIAL_REGIAO_VENDA")->value()}});
                item("VALOR_UNITARIO_TABELA")->setValue(v->fieldByName(QStringLiteral("valor_tabela"))->value());
            }
        }
    }
    // 17
    const double variacao = R2(novo ? num(item("VALOR_TOTAL")) : num(item("VALOR_TOTAL")) - totalAnterior);
    // Only growth is checked against the limits. A new item of 500 counts 500, and an item going
    // from 500 to 620 counts 120. Going from 500 to 450 gives -50, which skips the limits but is
    // still added to the order total at the end.
    if (novo || variacao > 0) {
        // The customer is read again so that the limits are compared with present figures. The
        // parameters are set while the query is closed, since they take effect when it opens.
        Q_Credito_Cliente->close();
        Q_Cliente->close();
        Q_Cliente->paramByName(QStringLiteral("CODIGO_ENTIDADE"))
            .setValue(Cabecalho.campo("CODIGO_ENTIDADE_CLIENTE")->value());
        Q_Cliente->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Cabecalho.campo("CODIGO_EMPRESA")->value());
        Q_Cliente->open();
        const QString advertencia = QStringLiteral(".:: Advertência ::.");
        if (Limites->UltrapassouLimiteCredito(variacao, true))
            recusa(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"), MsgKind::Warning, "",
                   advertencia);
        // The credit limit applies to every customer. After it comes one more limit: per day when
        // the type is "D", per order for any other text.
        if (Q_Cliente->fieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->asString() != u"D") {
            if (Limites->UltrapassouLimitePedido(variacao))
                recusa(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"), MsgKind::Warning,
                       "", advertencia);
        } else if (Limites->UltrapassouLimiteDia(variacao)) {
            recusa(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"), MsgKind::Warning, "",
                   advertencia);
        }
    }
    // 18 comes last: the total grows only once every check has passed.
    // 19
    if (!frame::hasRows(lit(orders::editor::kItemPreco), {{"sequencial_produto", item("SEQUENCIAL_PRODUTO")->value()},
                                                          {"sequencial_tabela_preco", tabela}}))
        recusa(QStringLiteral("Este produto não pertence à esta tabela! "));
    // 20
    if (origem != OrigemPedido::Boletim) {
        // The expedition figures are taken from the item's batches, not from what the row holds,
        // and go to 0 when there are none. A re-invoicing is left out because step 32 works out
        // its quantities.
        const auto q = frame::openQuery(lit(orders::editor::kExpedicaoItem),
                                        {{"sequencial_item_pedido", item("SEQUENCIAL_ITEM_PEDIDO")->value()}});
        const bool lotes = !q->isEmpty() && q->fieldByName(QStringLiteral("tem_item_lote"))->asInteger() > 0;
        item("QUANTIDADE_EXPEDIDO")
            ->setValue(lotes ? q->fieldByName(QStringLiteral("quantidade_expedido"))->value() : 0);
        item("QUANTIDADE_PESO")->setValue(lotes ? q->fieldByName(QStringLiteral("quantidade_peso"))->value() : 0);
        item("EXPEDIDO_ITEM")->setValue(lotes ? q->fieldByName(QStringLiteral("expedido"))->value() : 0);
    }
    // 21
    const double aberto = quantidadeAbertura(Edicao).value_or(item("QUANTIDADE")->oldValue().toDouble());
    // More quantity means there is more to expedite, so the mark is removed: opened at 10 and
    // posted at 12, the item is open again. A smaller quantity leaves the mark alone. This has to
    // follow step 20, which writes the same field.
    if (num(item("QUANTIDADE")) > aberto)
        item("EXPEDIDO_ITEM")->setAsInteger(0);
    // 22
    if (!Cabecalho.ProcessoSimplificadoExpedicaoManual) {
        // Mode B is marked as expedited even if step 21 has just removed the mark, so this step
        // must come after it. Mode L is cleared only while neither pieces nor weight have been
        // expedited; with either one the earlier mark stands.
        if (item("MODO_EMBARQUE")->asString() == u"B")
            item("EXPEDIDO_ITEM")->setAsInteger(1);
        else if (item("MODO_EMBARQUE")->asString() == u"L" && num(item("QUANTIDADE_EXPEDIDO")) == 0
                 && num(item("QUANTIDADE_PESO")) == 0)
            item("EXPEDIDO_ITEM")->setAsInteger(0);
    }
    // 23
    if (campanha && num(item("VALOR_UNITARIO")) < pisoFifo) {
        // The comparison is unrounded, which catches a price that passed step 14 only through
        // rounding.
        item("VALOR_UNITARIO")->setAsFloat(pisoFifo);
    } else {
        // The stored price is the one this statement returns, so the zero test of step 24 works on
        // the final value and not on the typed one.
        const auto q = frame::openQuery(lit(orders::editor::kValor), {{"valor", num(item("VALOR_UNITARIO"))}});
        item("VALOR_UNITARIO")->setValue(q->fieldByName(QStringLiteral("valor"))->value());
    }
    // 24
    if (num(item("VALOR_UNITARIO")) == 0)
        recusa(QStringLiteral("O item está com o valor unitário zerado. Verifique!"), MsgKind::Error, "VALOR_UNITARIO");
    // 25
    if (item("CODIGO_PRODUTO_FATURAMENTO")->isNull())
        item("SEQUENCIAL_PRODUTO_FATURAMENTO")->clear();
    else
        item("SEQUENCIAL_PRODUTO_FATURAMENTO")
            ->setValue(BuscaValor(QStringLiteral("torva_ven.produto"), QStringLiteral("sequencial_produto"),
                                  QStringLiteral("codigo_produto"), QString(),
                                  item("CODIGO_PRODUTO_FATURAMENTO")->value()));
    // 26
    const QString unidadeFaturamento = item("UNIDADE_MEDIDA_FATURAMENTO")->asString().trimmed();
    // An empty invoicing unit needs no check. Otherwise the unit must be registered for the
    // product that will be invoiced: the invoicing product if one was given, else the item's own.
    if (!unidadeFaturamento.isEmpty()) {
        const QString produto = item("CODIGO_PRODUTO_FATURAMENTO")->asString().trimmed().isEmpty()
                                    ? item("CODIGO_PRODUTO")->asString().trimmed()
                                    : item("CODIGO_PRODUTO_FATURAMENTO")->asString().trimmed();
        if (!frame::hasRows(lit(orders::editor::kUnidadeFaturamento),
                            {{"CODIGO_UNIDADE_FATURAMENTO", unidadeFaturamento}, {"CODIGO_PRODUTO", produto}}))
            recusa(QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
                                  "conversões de unidade do cadastro de produto."));
    }
    // 27
    if ((Edicao && Edicao->criterioFaturamento())
        && item("UNIDADE_MEDIDA_FATURAMENTO")->asString() == (Edicao ? Edicao->unidadeMedida() : QString()))
        recusa(QStringLiteral("A unidade de medida do critério de faturamento tem que ser diferente da unidade de "
                              "medida informada no folder geral opção \"Tipo de Medida\"."),
               MsgKind::Error, "UNIDADE_MEDIDA_FATURAMENTO");
    // 28
    if (Edicao)
        Edicao->checaExpedicao();
    // 29
    if (!novo && origem != OrigemPedido::Boletim && Edicao && !Edicao->checaPermissaoUsuario(item("COMISSAO")->value()))
        throw platform::Abort();
    // 30
    if (!novo && ValorConfigTorva(QStringLiteral("UTILIZA_PEDIDO_PLATAFORMA")).toString() == u"1") {
        // Only these columns count as a change, so other edits to a grouped order still pass. The
        // comparison comes after steps 10 and 25 because they rewrite the two product keys.
        bool mudou = false;
        for (const char* nome :
             {"SEQUENCIAL_PRODUTO_FATURAMENTO", "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO",
              "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO", "QUANTIDADE"})
            mudou = mudou || item(nome)->value() != item(nome)->oldValue();
        // The unit price counts as a change only while the invoicing criterion page is shown.
        mudou = mudou
                || ((Edicao && Edicao->criterioFaturamento())
                    && item("VALOR_UNITARIO")->value() != item("VALOR_UNITARIO")->oldValue());
        if (mudou) {
            const QVariant pedido = Cabecalho.campo("SEQUENCIAL_PEDIDO")->value();
            // Grouping is refused from both sides. A platform order is blocked once it has gone
            // into a group, and any other order is blocked when it was itself made by grouping.
            if (Cabecalho.campo("PEDIDO_PLATAFORMA")->asInteger() == 1) {
                if (frame::hasRows(lit(orders::editor::kPedidoAgrupado), {{"SEQUENCIAL_PEDIDO", pedido}}))
                    recusa(
                        QStringLiteral("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento "
                                       "de Pedidos!"),
                        MsgKind::Error);
            } else if (frame::hasRows(lit(orders::editor::kPedidoDoAgrupamento), {{"SEQUENCIAL_PEDIDO", pedido}})) {
                recusa(QStringLiteral("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É "
                                      "necessário Desfazer o Agrupamento para efetuar a alteração!"),
                       MsgKind::Error);
            }
        }
    }
    // 31
    {
        // The state is asked of the database at posting time and not read from the header record,
        // which may have been loaded before the order was invoiced.
        const auto q = frame::openQuery(lit(orders::editor::kSituacaoPedido),
                                        {{"SEQUENCIAL_PEDIDO", item("SEQUENCIAL_PEDIDO")->value()}});
        if (!q->isEmpty() && q->fieldByName(QStringLiteral("SITUACAO"))->asString() == u"F")
            recusa(QStringLiteral("Alteração não permitida! O Pedido já foi faturado!"), MsgKind::Error);
    }
    // 32: re-invoicing weights
    if (origem == OrigemPedido::Boletim && item("QUANTIDADE")->value() != item("QUANTIDADE")->oldValue()) {
        const double quantidade = num(item("QUANTIDADE"));
        // With an editor open this is the quantity it opened with, not the one being posted;
        // without one it is the new quantity.
        const double aberturaEditor = quantidadeAbertura(Edicao).value_or(quantidade);
        const double pesoBruto = num(item("PESO_BRUTO"));
        if (item("TIPO_UNIDADE_MEDIDA")->asString() != u"P" && item("TIPO_UNIDADE_MEDIDA")->asString() != u"KG") {
            item("QUANTIDADE_EXPEDIDO")->setAsFloat(aberturaEditor);
            // The weight follows from the new quantity and the gross weight per package. For 12
            // units, a gross weight of 6 and 4 per package, 12 * 6 / 4 gives 18. The division is
            // skipped for unit P and for a package quantity of 0.
            double pesoItem = quantidade * pesoBruto;
            if (item("CODIGO_UNIDADE_MEDIDA")->asString() != u"P" && num(item("QUANTIDADE_EMBALAGEM")) != 0)
                pesoItem /= num(item("QUANTIDADE_EMBALAGEM"));
            item("QUANTIDADE_PESO")->setAsFloat(pesoItem);
        } else {
            item("QUANTIDADE_PESO")->setAsFloat(aberturaEditor);
            // Pieces come from weight over gross weight, to the nearest whole number: 50 / 2.4 is
            // 20.83, stored as 21. Under the default rounding mode an exact half goes to the even
            // number, so 2.5 gives 2. A gross weight of 0 gives 0 pieces and avoids the division.
            item("QUANTIDADE_EXPEDIDO")->setAsFloat(pesoBruto != 0 ? std::nearbyint(quantidade / pesoBruto) : 0);
        }
        // This has to follow both branches, because it sends the expedited quantity they have just
        // set.
        const auto q = frame::openQuery(lit(orders::editor::kPesoBrutoRefaturar),
                                        {{"p_sequencial_produto", item("SEQUENCIAL_PRODUTO")->value()},
                                         {"p_peso_refaturar", quantidade},
                                         {"p_quantidade_refaturar", item("QUANTIDADE_EXPEDIDO")->value()}});
        const double bruto = q->fieldByName(QStringLiteral("qtde_peso_bruto"))->asFloat();
        // A result of 0 or less leaves the gross weight already in the row.
        if (bruto > 0)
            item("QUANTIDADE_PESO_BRUTO")->setAsFloat(bruto);
    }
    // 33
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        const auto q = frame::openQuery(lit(orders::editor::kItensNota),
                                        {{"sequencial_pedido", Cabecalho.campo("SEQUENCIAL_PEDIDO")->value()},
                                         {"sequencial_item_pedido", item("SEQUENCIAL_ITEM_PEDIDO")->value()}});
        // The limit itself is allowed: at 20 items per invoice a count of 20 passes and 21 is
        // refused.
        if (q->fieldByName(QStringLiteral("quantidade_itens"))->asFloat() > v_total_itens_nota)
            recusa(QStringLiteral("Este pedido excedeu o total de ") + platform::ui::floatToStr(v_total_itens_nota)
                       + QStringLiteral(" itens! Por favor, gere um novo pedido! "),
                   MsgKind::Error);
    }
    // 34
    if (Cabecalho.vExigeInfPedidoCompraXML == 1) {
        // Text that is not a number reads as 0, so it is refused in the same way as an empty
        // field.
        if (num(item("CODIGO_ITEM_PEDIDO_CLIENTE")) <= 0)
            recusa(QStringLiteral("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"),
                   MsgKind::Warning, "CODIGO_ITEM_PEDIDO_CLIENTE");
        if (item("CODIGO_PRODUTO_CLIENTE")->asString().isEmpty())
            recusa(QStringLiteral("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"),
                   MsgKind::Warning, "CODIGO_PRODUTO_CLIENTE");
    }
    // 35
    if (Cabecalho.vExigeInfQtdeAuxiliar == 1 && item("MODO_EMBARQUE")->asString() == u"B"
        && num(item("QUANTIDADE_AUXILIAR")) <= 0)
        recusa(QStringLiteral("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"),
               MsgKind::Warning, "QUANTIDADE_AUXILIAR");
    // 36, 37, 38
    if (!porUnidade)
        item("PESO_MEDIO_ESTOQUE")->setAsFloat(Edicao ? Edicao->pesoPorPeca() : 0);
    // These are the figures from step 9, stored only now that no check is left to refuse the item.
    item("QUANTIDADE_ITEM")->setAsFloat(unidades);
    item("PESO_ITEM")->setAsFloat(peso);
    // The long unit codes are shortened for storage, KG to P and UN to U. Earlier steps accept
    // both forms since a typed row can reach them with either.
    if (item("TIPO_UNIDADE_MEDIDA")->asString() == u"KG")
        item("TIPO_UNIDADE_MEDIDA")->setAsString(QStringLiteral("P"));
    else if (item("TIPO_UNIDADE_MEDIDA")->asString() == u"UN")
        item("TIPO_UNIDADE_MEDIDA")->setAsString(QStringLiteral("U"));
    // 18, once every check has passed
    if (!Cabecalho.MainTable->isEditing())
        Cabecalho.MainTable->edit();
    // The difference is added instead of summing the items again. An order of 1000 whose item goes
    // from 500 to 620 becomes 1120, and with 450 it becomes 950. The header must be in edit before
    // the field is written, which the lines above ensure.
    Cabecalho.campo("VALOR_TOTAL")->setAsFloat(Cabecalho.campo("VALOR_TOTAL")->asFloat() + variacao);
}

void orders::PedidoItens::ValidaPrecoMaximo(double ValorUnitario, double, double PrecoLiberado, double PrecoMaximo)
{
    // The category is read before any early return, so necessitaAprovacao is up to date even when
    // the price passes. The parameter is set between closing and opening so that the new category
    // is the one fetched.
    Q_Categoria->close();
    Q_Categoria->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        .setValue(Cabecalho.campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
    Q_Categoria->open();
    necessitaAprovacao =
        !Q_Categoria->isEmpty() && Q_Categoria->fieldByName(QStringLiteral("NECESSITA_APROVACAO"))->asString() == u"S";
    // A price row without a ceiling (0) sets none: read as a ceiling of 0 it would refuse every price.
    if (ValorUnitario == 0 || PrecoMaximo <= 0 || R4(PrecoMaximo) >= R4(ValorUnitario)
        || num(Q_Item_Pedido->fieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))) != 0)
        return;
    // A released price above the maximum extends it. With a maximum of 10 and 12 released, 11
    // passes, while 13 is refused with 12 in the message. Without a released price the maximum
    // itself is quoted.
    double limite = PrecoMaximo;
    if (PrecoLiberado > 0) {
        if (R4(PrecoLiberado) >= R4(ValorUnitario))
            return;
        limite = PrecoLiberado;
    }
    const QString texto =
        QStringLiteral("O valor máximo permitido é de ") + platform::ui::floatToStrCurrency(limite, 4);
    // Going to approval takes both the category's flag and this calculation method. The user is
    // then only told, and the return lets the post go on; in any other case the price is refused.
    if (necessitaAprovacao && ValorConfigTorva(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_O") {
        platform::ui::messageBox(texto + QStringLiteral(". O Pedido será enviado para Aprovação!"), MsgKind::Warning,
                                 platform::ui::MsgButtons::Ok);
        return;
    }
    recusa(texto);
}

// The item posting checks' statements.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheItemChecagens()
{
    using namespace orders::editor;
    // Each label is paired with a statement that Q_Item_PedidoBeforePost runs. The list repeats
    // those constants by hand, so a statement added to or removed from the steps above has to be
    // changed here too.
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_VerificaExpedicao", kVerificaExpedicao},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (agent's line)", kLinhaRepresentante},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (product)", kProduto},
        {"TF_DigitacaoPedidoDetalhe.Q_CALCULA_FATOR", kCalculaFator},
        {"TF_DigitacaoPedidoDetalhe.Q_TipoComissao", kTipoComissao},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (table price)", kValorUnitarioTabela},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (product in the table)", kItemPreco},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (expedition)", kExpedicaoItem},
        {"TF_DigitacaoPedidoDetalhe.Q_Valor", kValor},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (invoicing unit)", kUnidadeFaturamento},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (grouped)", kPedidoAgrupado},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (made by grouping)", kPedidoDoAgrupamento},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (invoiced)", kSituacaoPedido},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (gross weight)", kPesoBrutoRefaturar},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforePost (items per invoice)", kItensNota},
    };
}
