// The price row of a table, product and condition, read from the server's price-table function.
#include "orders/PedidoItens.h"

#include "platform/Lit.h"
#include "platform/data/Query.h"

// Refills and opens the shared query Q_PPL_TABELA_PRECO for one set of pricing arguments. The
// method returns nothing: a caller reads the price row from that query afterwards, and the next
// call replaces it. The steps run in a fixed order, which is close, set the parameters, then open.
void orders::PedidoItens::AbrePPLTabelaPreco(const QVariant& SeqTabelaPreco, const QVariant& SeqProduto,
                                             const QVariant& CodigoEmpresa, const QVariant& CodigoCliente,
                                             const QVariant& SeqCondicaoPagamento, const QVariant& Data,
                                             const QVariant& SequencialLinha, const QVariant& SequencialRegiaoVenda,
                                             const QVariant& CodigoRepresentante, const QVariant& SeqEspecieCobranca,
                                             const QVariant& IdSecaoComercial, const QVariant& Peso,
                                             const QVariant& QuantidadePrevista, const QVariant& SequencialItemPedido,
                                             const QVariant& IdCampanhaFifo)
{
    // The query object is reused between calls, so the old result is closed first and the new
    // parameters take effect with the open below.
    platform::data::Query& q = *Q_PPL_TABELA_PRECO;
    q.close();
    // The pairs hold references to the arguments, not copies, which is enough because the array
    // lives no longer than this call. The names on the left must match the parameters of the
    // query's statement.
    const std::pair<const char*, const QVariant&> valores[] = {{"SEQ_TABELA_PRECO", SeqTabelaPreco},
                                                               {"SEQ_PRODUTO", SeqProduto},
                                                               {"CODIGO_EMPRESA", CodigoEmpresa},
                                                               {"CODIGO_CLIENTE", CodigoCliente},
                                                               {"SEQ_CONDICAO_PAGAMENTO", SeqCondicaoPagamento},
                                                               {"DATA", Data},
                                                               {"SEQUENCIAL_LINHA", SequencialLinha},
                                                               {"SEQUENCIAL_REGIAO_VENDA", SequencialRegiaoVenda},
                                                               {"CODIGO_REPRESENTANTE", CodigoRepresentante},
                                                               {"SEQ_ESPECIE_COBRANCA", SeqEspecieCobranca},
                                                               {"ID_SECAO_COMERCIAL", IdSecaoComercial},
                                                               {"PESO", Peso},
                                                               {"QUANTIDADE_PREVISTA", QuantidadePrevista},
                                                               {"SEQUENCIAL_ITEM_PEDIDO", SequencialItemPedido},
                                                               {"ID_CAMPANHA_FIFO", IdCampanhaFifo}};
    // Values go through as they came, so a null argument becomes a null parameter.
    for (const auto& [nome, valor] : valores)
        q.paramByName(platform::lit(nome)).setValue(valor);
    // An empty result is not reported here; the caller has to test for it.
    q.open();
}
