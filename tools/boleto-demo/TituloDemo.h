#pragma once
// The demo title the slip demo and the screen gallery lay out: a made-up assignor, payer and amounts, due
// in ten days, on the bank of the given code.
#include <QString>

namespace boleto {

class TgbTitulo;

void tituloDemo(TgbTitulo& t, const QString& banco);

} // namespace boleto
