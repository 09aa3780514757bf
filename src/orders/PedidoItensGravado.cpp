// What follows an item's post or delete: the item is written at once, the order's weight,
// payment-condition lock and credit are refreshed, the stock notice of an automatic cut, and the item's
// store-chain row; before a delete its export notes and store-chain row go. Also the expedition test of a cut.
#include "orders/PedidoItens.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "orders/PedidoItensCampos.h"
#include "orders/PedidoItensGravadoSql.h"
#include "orders/Statements.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/Dialogs.h"

using platform::lit;
using orders::itens::num;

namespace {

// The store-chain row of an item: the update only finds out whether the item has one; without it the row is
// made with the stores of another item's row of the order.
void gravaDistribuicaoRede(const QVariant& item, const QVariant& pedido)
{
    platform::data::TransactionScope tx(Data_Base(), platform::data::TransactionScope::Nested::Savepoint);
    const int achou =
        frame::execQuery(lit(orders::editor::kDistribuicaoRedeExiste), {{"SEQUENCIAL_ITEM_PEDIDO", item}});
    if (achou == 0)
        frame::execQuery(lit(orders::editor::kDistribuicaoRedeInsere),
                         {{"SEQUENCIAL_ITEM_PEDIDO", item}, {"SEQUENCIAL_PEDIDO", pedido}});
    tx.commit();
}

} // namespace

void orders::PedidoItens::Q_Item_PedidoAfterPost(platform::data::Dataset& DataSet)
{
    const double quantidadeAnterior = DataSet.fieldByName(QStringLiteral("QUANTIDADE"))->oldValue().toDouble();
    // 1: written at once; the item editor's save then has nothing left to apply
    if (DataSet.updatesPending()) {
        DataSet.applyUpdates();
        DataSet.commitUpdates();
    }
    Q_Peso->close();
    Q_Peso->open();
    Cabecalho.vExecutouAtualizacaoLimiteCredCliente = false;
    Q_EMIT itemGravado();

    const auto item = [&](const char* nome) { return DataSet.fieldByName(lit(nome)); };
    // 4: the company cuts what the stock cannot cover; the item's own stored quantity counts as available
    if (Cabecalho.Q_Parametros->fieldByName(QStringLiteral("CORTE_AUTOMATICO_PEDIDO"))->asInteger() == 1
        && item("MODO_EMBARQUE")->asString() == u"L") {
        if (auto disponivel =
                (Edicao ? Edicao->disponivel(item("TIPO_UNIDADE_MEDIDA")->asString() == u"U") : std::nullopt)) {
            if (Cabecalho.modifica_item)
                *disponivel += quantidadeAnterior;
            if (num(item("QUANTIDADE")) > *disponivel)
                platform::ui::messageBox(
                    QStringLiteral("Estoque disponível insuficiente, a quantidade remanescente será "
                                   "incluída no corte de pedidos!"),
                    platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
        }
    }
    // 5
    if (Cabecalho.campo("DISTRIBUICAO_REDE")->asInteger() == 1
        || Cabecalho.campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger() == 1)
        gravaDistribuicaoRede(item("SEQUENCIAL_ITEM_PEDIDO")->value(), Cabecalho.campo("SEQUENCIAL_PEDIDO")->value());
}

// The command that deletes has saved the header already; the item's children go in the delete's own
// transaction, with the item.
void orders::PedidoItens::Q_Item_PedidoBeforeDelete(platform::data::Dataset& DataSet)
{
    Cabecalho.old_sequencial_produto = num(DataSet.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")));
    if (!Cabecalho.MainTable->isEditing())
        Cabecalho.MainTable->edit();
    Cabecalho.campo("VALOR_TOTAL")
        ->setAsFloat(Cabecalho.campo("VALOR_TOTAL")->asFloat()
                     - num(DataSet.fieldByName(QStringLiteral("VALOR_TOTAL"))));
    const QVariant item = DataSet.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value();
    frame::execQuery(lit(orders::editor::kExcluiExportacao), {{"sequencial_item_pedido", item}});
    frame::execQuery(lit(orders::editor::kExcluiDistribuicaoRede), {{"SEQUENCIAL_ITEM_PEDIDO", item}});
}

void orders::PedidoItens::Q_Item_PedidoAfterDelete(platform::data::Dataset& DataSet)
{
    if (DataSet.updatesPending()) {
        DataSet.applyUpdates();
        DataSet.commitUpdates();
    }
    Cabecalho.vExecutouAtualizacaoLimiteCredCliente = false;
    Q_EMIT itemGravado();
}

bool orders::PedidoItens::PermiteCortarItem(const QString&, double SequencialItemPedido)
{
    const auto q =
        frame::openQuery(lit(orders::editor::kPermiteCortarItem), {{"sequencial_item_pedido", SequencialItemPedido}});
    if (q->isEmpty() || q->fieldByName(QStringLiteral("tem_item_lote"))->asInteger() == 0)
        return true;
    platform::ui::messageBox(
        QStringLiteral("ATENÇÃO: O produto ") + q->fieldByName(QStringLiteral("descricao"))->asString()
            + QStringLiteral(" encontra-se em expedição! Não será possível realizar o corte de produtos."),
        platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
    return false;
}

// The statements after an item's post and delete, and the cut's test.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheItemGravado()
{
    using namespace orders::editor;
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoAfterPost (store-chain row found)", kDistribuicaoRedeExiste},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoAfterPost (store-chain row)", kDistribuicaoRedeInsere},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforeDelete (export notes)", kExcluiExportacao},
        {"TF_DigitacaoPedidoDetalhe.Q_Item_PedidoBeforeDelete (store-chain row)", kExcluiDistribuicaoRede},
        {"TF_DigitacaoPedidoDetalhe.PermiteCortarItem", kPermiteCortarItem},
    };
}
