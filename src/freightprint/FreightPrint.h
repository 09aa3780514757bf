#pragma once
// The freight bill print editions: one page per bill selected on the host's freight list form, in the
// Colmisto or the Druvane layout, on the form's dot-matrix job; then the form's list is read again.
// Whatever happens, the job is closed and the list refreshed before an error reaches the caller.
class QWidget;
class FreightListForm;

namespace platform::data {
class Session;
}

// The form as the entry points hand it: the host's freight list, which implements FreightListForm. The
// session is the module's (what the list does not carry is read there).
void Impressao_Frete_CTRC_Colmisto(QWidget* form, platform::data::Session& db);
void Impressao_Frete_CTRC_Druvane(QWidget* form, platform::data::Session& db);

void Impressao_Frete_CTRC_Colmisto(FreightListForm& form, platform::data::Session& db);
void Impressao_Frete_CTRC_Druvane(FreightListForm& form, platform::data::Session& db);
