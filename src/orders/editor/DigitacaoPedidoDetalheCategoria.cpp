// The order's category and price table: whether the header may still be changed before item work.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/data/Query.h"

bool TF_DigitacaoPedidoDetalhe::alterarPedido()
{
    if (!campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull() || campo("FECHADO")->asInteger() == 1
        || campo("SITUACAO_PED")->asString() == u"Faturado")
        return false;
    const QString origem = F_DigitacaoPedido->origem;
    if (campo("PEDIDO_REFATURADO")->asInteger() == 1 && origem != u"BO")
        return false;
    const QString condicao = campo("CONDICAO_PEDIDO")->asString();
    if (condicao == u"FATURADO")
        return false;
    // A cancelled distribution parent still changes for its child orders.
    if (condicao == u"CANCELADO" && !PossuiPedidosFilhos())
        return false;
    if (origem != u"CA" && origem != u"BO")
        return false;
    return campo("NUMERO_LACRE")->isNull();
}
