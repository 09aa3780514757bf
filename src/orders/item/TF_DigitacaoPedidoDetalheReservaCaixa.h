#pragma once
// The selection of single boxes of the item's product to reserve for the order item.
#include "orders/item/ReservaSelecao.h"

class TF_DigitacaoPedidoDetalheReservaCaixa : public ReservaSelecao {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(QWidget* owner = nullptr);

    void B_GravaClick() override;
};
