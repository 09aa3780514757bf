// Routines of the order editor whose rules come with its distribution. Until
// those are written they leave the order as it is: the opening, saving
// and leaving run through them, so an order is shown and left without any of their effects.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

// ---- chain distribution ----

void TF_DigitacaoPedidoDetalhe::abreDistribuicaoRede() {}

void TF_DigitacaoPedidoDetalhe::MontaGradeDistribuicaoRede() {}

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick() {}

void TF_DigitacaoPedidoDetalhe::ckbDistribuirPedidoFilhoClick() {}
