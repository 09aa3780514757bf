#pragma once
// The cancellation of one order: the register creates it for the order, shows it modally and frees it.
#include "platform/ui/Form.h"

class TF_DigitacaoPedidoCancelamento : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoCancelamento(QWidget* owner = nullptr);

    double pedido = 0;  // SEQUENCIAL_PEDIDO of the order to cancel
};
