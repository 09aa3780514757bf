#include "orders/Statements.h"

namespace orders::catalogue {

StatementList all()
{
    return platform::data::gather({DigitacaoPedidoDetalhe, DigitacaoPedidoDetalheEntrega, DigitacaoPedidoDetalheRepresentante,
                                     DigitacaoPedidoNovo, PedidoRomaneioValidacoes, TF_DigitacaoPedido});
}

} // namespace orders::catalogue
