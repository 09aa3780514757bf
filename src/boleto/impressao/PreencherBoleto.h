#pragma once
// The fills of the slip forms. Each lays one title out on a freshly created form of its kind (a second
// fill of the same form is not supported: it empties logos it does not put back), and raises before
// filling anything when the title cannot have a slip. The title is left as it was, but for the ASBACE
// key that its barcode sets.
#include <memory>

namespace boleto {

class TgbTitulo;
class FormularioBoleto;
class TBoleto;
class TBoleto021;
class TBoleto104;
class TBoletoSemRegistro;

void PreencherBoleto(TgbTitulo& titulo, TBoleto& boleto);
void PreencherBoleto021(TgbTitulo& titulo, TBoleto021& boleto);
void PreencherBoleto104(TgbTitulo& titulo, TBoleto104& boleto);
void PreencherBoletoSemRegistro(TgbTitulo& titulo, TBoletoSemRegistro& boleto);

// The form of the title's bank, created and filled: unregistered titles of 399, then 104, then 021, and
// the general form for the others.
std::unique_ptr<FormularioBoleto> FormularioDoTitulo(TgbTitulo& titulo);

} // namespace boleto
