#pragma once
// The move of the register's current order to another company, or the undoing of such a move; the
// register creates it, shows it modally and releases it.
#include "platform/ui/Form.h"

class TF_DigitacaoPedidoMover : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoMover(QWidget* owner = nullptr);

    bool vDesfazer = false;  // the current order is the copy a move made: undo that move
};
