#include "orders/register/TF_DigitacaoPedidoCancelamento.h"

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(QWidget* owner) : platform::ui::Form(owner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoCancelamento"));
}
