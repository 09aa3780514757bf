#include "orders/register/TF_DigitacaoPedidoMover.h"

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(QWidget* owner) : platform::ui::Form(owner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoMover"));
}
