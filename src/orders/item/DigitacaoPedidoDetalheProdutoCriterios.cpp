// The item's shipping criteria, export notes and box and pallet reservations.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterios() {}

void TF_DigitacaoPedidoDetalheProduto::AjustaCriterioFifo() {}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraExportacao() {}

void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {}

void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {}

void TF_DigitacaoPedidoDetalheProduto::montaAbasCriterioExportacao() {}
