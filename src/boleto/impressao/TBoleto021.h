#pragma once
// The slip form of bank 021: Banestes' logo in every copy and the ASBACE key in the full copies.
#include "boleto/impressao/FormularioBoleto.h"

namespace boleto {

class TBoleto021 : public FormularioBoleto {
public:
    TBoleto021();

    void bandDetalheBeforePrint(platform::report::Band& Sender, bool& PrintBand);
};

} // namespace boleto
