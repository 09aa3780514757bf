#include "orders/Statements.h"

namespace orders::catalogue {

StatementList all()
{
    return platform::data::gather({DigitacaoPedidoAcoes, DigitacaoPedidoDetalhe, DigitacaoPedidoDetalheCategoria,
                                   DigitacaoPedidoDetalheCortes,
                                   DigitacaoPedidoDetalheCliente, DigitacaoPedidoDetalheCondicao,
                                   DigitacaoPedidoDetalheEntrega, DigitacaoPedidoDetalheEspecie,
                                   DigitacaoPedidoDetalheFechamento, DigitacaoPedidoDetalheItens,
                                   DigitacaoPedidoDetalheLimites, DigitacaoPedidoDetalheProdutoAbertura,
                                   DigitacaoPedidoDetalheProdutoPreco, DigitacaoPedidoDetalheProdutoQuantidade,
                                   DigitacaoPedidoDetalheReabertura, DigitacaoPedidoDetalheRefaturamento,
                                   DigitacaoPedidoDetalheRepresentante, DigitacaoPedidoDetalheTabelaPreco, DigitacaoPedidoItens,
                                   DigitacaoPedidoLista, DigitacaoPedidoNovo, PedidoRomaneioValidacoes, TF_DigitacaoPedido,
                                   TF_DigitacaoPedidoCancelamento, TF_DigitacaoPedidoConsultaSaldo,
                                   TF_DigitacaoPedidoCorteProduto, TF_DigitacaoPedidoListaCortesProdutos,
                                   TF_DigitacaoPedidoMover, TF_DigitacaoPedidoParametroRelatorio});
}

} // namespace orders::catalogue
