/*
 * Builds the complete statement list of the order entry out of the lists that the individual
 * sources supply. Each source defines its own function in this namespace, and all() hands those
 * functions to gather(), so the SQL itself stays beside the code that runs it.
 */
#include "orders/Statements.h"

namespace orders::catalogue {

// A function that is declared in the header but left out here still compiles and links, and its
// statements then stay out of the catalogue without any message. The opposite slip, a name listed
// here that no source defines, stops the build at the link.
StatementList all()
{
    // The braces hold the functions themselves, not their results. Several share their name with a
    // form class of the global namespace; inside orders::catalogue the plain name finds the
    // function first, so no qualification is needed.
    return platform::data::gather({CriteriosExpedicaoItem,
                                   DigitacaoPedidoAcoes,
                                   DigitacaoPedidoChecagens,
                                   DigitacaoPedidoDetalhe,
                                   DigitacaoPedidoDetalheCategoria,
                                   DigitacaoPedidoDetalheCliente,
                                   DigitacaoPedidoDetalheCondicao,
                                   DigitacaoPedidoDetalheDescontos,
                                   DigitacaoPedidoDetalheMix,
                                   DigitacaoPedidoDetalheDistribuicao,
                                   DigitacaoPedidoDetalheItemChecagens,
                                   DigitacaoPedidoDetalheItemGravado,
                                   DigitacaoPedidoDetalheEntrega,
                                   DigitacaoPedidoDetalheEspecie,
                                   DigitacaoPedidoDetalheFechamento,
                                   DigitacaoPedidoDetalheItens,
                                   DigitacaoPedidoDetalheLimites,
                                   DigitacaoPedidoDetalheProdutoAbertura,
                                   DigitacaoPedidoDetalheProdutoCampanha,
                                   DigitacaoPedidoDetalheProdutoComissao,
                                   DigitacaoPedidoDetalheProdutoEstoque,
                                   DigitacaoPedidoDetalheProdutoPreco,
                                   DigitacaoPedidoDetalheProdutoQuantidade,
                                   DigitacaoPedidoDetalheReabertura,
                                   DigitacaoPedidoDetalheRefaturamento,
                                   DigitacaoPedidoDetalheRepresentante,
                                   DigitacaoPedidoDetalheTabelaPreco,
                                   DigitacaoPedidoItens,
                                   DigitacaoPedidoLista,
                                   DigitacaoPedidoNovo,
                                   DistribuicaoRede,
                                   ExportacaoItem,
                                   PedidoCabecalho,
                                   PedidoRomaneioValidacoes,
                                   ReservasItemPedido,
                                   TF_DigitacaoPedido,
                                   TF_DigitacaoPedidoCancelamento,
                                   TF_DigitacaoPedidoConsultaSaldo,
                                   TF_DigitacaoPedidoCorteProduto,
                                   TF_DigitacaoPedidoListaCortesProdutos,
                                   TF_DigitacaoPedidoDetalheDistribuicaoFilho,
                                   TF_DigitacaoPedidoDetalhesRedeLojas,
                                   TF_DigitacaoPedidoMover,
                                   TF_DigitacaoPedidoParametroRelatorio});
}

} // namespace orders::catalogue
