// Routines of the order editor whose rules come with its item checks and discounts. Until
// those are written they leave the order as it is: the opening, saving
// and leaving run through them, so an order is shown and left without any of their effects.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

// ---- item checks ----

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {}

void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoItens() {}

void TF_DigitacaoPedidoDetalhe::AtualizaQuantidadeNegociada() {}
