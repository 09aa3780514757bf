#pragma once
// The general slip form: the titles of every bank but 021, 104 and the unregistered ones of 399.
#include "boleto/impressao/FormularioBoleto.h"

namespace boleto {

class TBoleto : public FormularioBoleto {
public:
    TBoleto();

    void bandDetalheBeforePrint(platform::report::Band& Sender, bool& PrintBand);
};

} // namespace boleto
