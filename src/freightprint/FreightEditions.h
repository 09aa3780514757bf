#pragma once
// The page of the current bill of Q_Fretes in each edition's pre-printed form.
class FreightListForm;

namespace freightprint {

void imprimePaginaColmisto(FreightListForm& form);
void imprimePaginaDruvane(FreightListForm& form);

} // namespace freightprint
