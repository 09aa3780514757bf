#pragma once
// The slip form of bank 399's unregistered titles (CNR): HSBC's logo, an instalment box beside the due
// date, the payee's address in the payer's receipt and no check digit, kind or acceptance.
#include "boleto/impressao/FormularioBoleto.h"

namespace boleto {

class TBoletoSemRegistro : public FormularioBoleto {
public:
    TBoletoSemRegistro();
};

} // namespace boleto
