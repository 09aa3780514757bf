#pragma once
// The slip form of bank 104 (Caixa): its logo, no CIP box, narrower left boxes in rows 3 and 4, the
// digitable line always in the payer's receipt and the bank's service numbers under it.
#include "boleto/impressao/FormularioBoleto.h"

namespace boleto {

class TBoleto104 : public FormularioBoleto {
public:
    TBoleto104();

    void bandDetalheBeforePrint(platform::report::Band& Sender, bool& PrintBand);
};

} // namespace boleto
