#pragma once
// The page of the current bill of Q_Fretes in each edition's pre-printed form.
class FreightListForm;

namespace platform::data {
class Session;
}

namespace freightprint {

// The module's session reads what the list does not carry.
void imprimePaginaColmisto(FreightListForm& form, platform::data::Session& db);
void imprimePaginaDruvane(FreightListForm& form, platform::data::Session& db);

} // namespace freightprint
