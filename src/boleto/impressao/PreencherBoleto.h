#pragma once
// The fills of the slip forms. Each lays one title out on a freshly created form of its kind, or on one
// set back to how it was created (a second fill of the same form is not supported: it empties logos it
// does not put back), and raises before filling anything when the title cannot have a slip. The title
// is left as it was, but for the ASBACE key that its barcode sets.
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

// The forms by the banks they serve: unregistered titles of 399, then 104, then 021, and the general
// form for the others.
enum class Modelo { Geral, Banco021, Banco104, SemRegistro };
Modelo ModeloDoTitulo(const TgbTitulo& titulo);
std::unique_ptr<FormularioBoleto> NovoFormulario(Modelo modelo);
// The fill of the model; the form is one of NovoFormulario(modelo), as created.
void Preencher(TgbTitulo& titulo, FormularioBoleto& form, Modelo modelo);

// The form of the title's bank, created and filled.
std::unique_ptr<FormularioBoleto> FormularioDoTitulo(TgbTitulo& titulo);

} // namespace boleto
