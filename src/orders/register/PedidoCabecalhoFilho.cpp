// What a child order of a distribution may still change: its customer order number until an invoice of it
// is authorized, its notes when its parent distributes.
#include "orders/register/PedidoCabecalho.h"

#include "frame/TempQuery.h"
#include "orders/editor/DigitacaoPedidoDetalheEntregaSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"

using platform::lit;

namespace orders {

bool PedidoCabecalho::PermiteAlterarPedidoCliente()
{
    if (MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))->isNull())
        return false;
    // Any of the order's invoices counts: the number goes on the NF-e, so it is fixed once one is authorized.
    return !frame::hasRows(
        lit(orders::editor::kNotaAutorizadaPedido),
        {{"SEQUENCIAL_PEDIDO", MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value()}});
}

bool PedidoCabecalho::PedidoFilhoDistribuicao()
{
    const platform::data::Field* origem = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"));
    if (origem->isNull())
        return false;
    const auto q = frame::openQuery(lit(orders::editor::kPedidoDistribui), {{"SEQUENCIAL_PEDIDO", origem->value()}});
    return !q->isEmpty() && q->field(0)->asInteger() == 1;
}

} // namespace orders
