#include "orders/Statements.h"

namespace orders::catalogue {

StatementList all()
{
    return platform::data::gather({DigitacaoPedidoAcoes, DigitacaoPedidoDetalhe, DigitacaoPedidoDetalheEntrega,
                                   DigitacaoPedidoDetalheRepresentante, DigitacaoPedidoItens, DigitacaoPedidoLista,
                                   DigitacaoPedidoNovo, PedidoRomaneioValidacoes, TF_DigitacaoPedido});
}

} // namespace orders::catalogue
