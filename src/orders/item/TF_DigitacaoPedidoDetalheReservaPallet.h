#pragma once
// The selection of whole pallets of the item's product to reserve for the order item, up to what the
// item still misses.
#include "orders/item/ReservaSelecao.h"

#include <functional>

class TF_DigitacaoPedidoDetalheReservaPallet : public ReservaSelecao {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(QWidget* owner = nullptr);

    // The units of the item not reserved yet (item quantity less what is reserved, both whole).
    std::function<qint64()> QuantidadeFaltante;

    void B_GravaClick() override;

private:
    void reserva();
};
