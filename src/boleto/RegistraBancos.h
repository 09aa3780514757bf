#pragma once
// Enters the 34 banks of the bank-slip engine in its registry. Called once by the module's start-up.

namespace boleto {

void RegistraBancos();

} // namespace boleto
