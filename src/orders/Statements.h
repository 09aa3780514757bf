#pragma once
// The statements of the order entry, for the statement catalogue (its test prepares each one and checks
// its plan): every source of this folder that runs SQL lists it in a function declared here, and all()
// gathers them. A source that gets SQL adds its function here and in Statements.cpp.
#include "platform/data/StatementCatalog.h"

namespace orders::catalogue {

using platform::data::StatementList;

StatementList CriteriosExpedicaoItem();
StatementList DigitacaoPedidoAcoes();
StatementList DigitacaoPedidoChecagens();
StatementList DigitacaoPedidoDetalhe();
StatementList DigitacaoPedidoDetalheCategoria();
StatementList DigitacaoPedidoDetalheCliente();
StatementList DigitacaoPedidoDetalheCondicao();
StatementList DigitacaoPedidoDetalheDescontos();
StatementList DigitacaoPedidoDetalheMix();
StatementList DigitacaoPedidoDetalheDistribuicao();
StatementList DigitacaoPedidoDetalheItemChecagens();
StatementList DigitacaoPedidoDetalheItemGravado();
StatementList DigitacaoPedidoDetalheEntrega();
StatementList DigitacaoPedidoDetalheEspecie();
StatementList DigitacaoPedidoDetalheItens();
StatementList DigitacaoPedidoDetalheLimites();
StatementList DigitacaoPedidoDetalheProdutoAbertura();
StatementList DigitacaoPedidoDetalheProdutoCampanha();
StatementList DigitacaoPedidoDetalheProdutoComissao();
StatementList DigitacaoPedidoDetalheProdutoEstoque();
StatementList DigitacaoPedidoDetalheProdutoPreco();
StatementList DigitacaoPedidoDetalheProdutoQuantidade();
StatementList DigitacaoPedidoDetalheFechamento();
StatementList DigitacaoPedidoDetalheReabertura();
StatementList DigitacaoPedidoDetalheRefaturamento();
StatementList DigitacaoPedidoDetalheRepresentante();
StatementList DigitacaoPedidoDetalheTabelaPreco();
StatementList DigitacaoPedidoItens();
StatementList DigitacaoPedidoLista();
StatementList DigitacaoPedidoNovo();
StatementList DistribuicaoRede();
StatementList ExportacaoItem();
StatementList PedidoCabecalho();
StatementList PedidoRomaneioValidacoes();
StatementList ReservasItemPedido();
StatementList TF_DigitacaoPedido();
StatementList TF_DigitacaoPedidoCancelamento();
StatementList TF_DigitacaoPedidoConsultaSaldo();
StatementList TF_DigitacaoPedidoDetalheDistribuicaoFilho();
StatementList TF_DigitacaoPedidoDetalhesRedeLojas();
StatementList TF_DigitacaoPedidoCorteProduto();
StatementList TF_DigitacaoPedidoListaCortesProdutos();
StatementList TF_DigitacaoPedidoMover();
StatementList TF_DigitacaoPedidoParametroRelatorio();

StatementList all();

} // namespace orders::catalogue
