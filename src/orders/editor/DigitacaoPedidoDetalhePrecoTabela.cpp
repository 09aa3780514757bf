// The price row of a table, product and condition, read from the server's price-table function.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

void TF_DigitacaoPedidoDetalhe::AbrePPLTabelaPreco(const QVariant&, const QVariant&, const QVariant&, const QVariant&,
                                                   const QVariant&, const QVariant&, const QVariant&, const QVariant&,
                                                   const QVariant&, const QVariant&, const QVariant&, const QVariant&,
                                                   const QVariant&, const QVariant&, const QVariant&)
{
}
