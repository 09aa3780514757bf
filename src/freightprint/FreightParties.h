#pragma once
// Sender and recipient blocks of a bill: from the entities of Q_Fretes, from the rural property when the
// party is one, and the bill's own recipient address before both.
#include <QString>

class FreightListForm;

namespace freightprint {

struct BillParty {
    QString endereco;
    QString cidade;
    QString uf;
    QString documento; // CPF/CNPJ
    QString inscricao; // RG or state/producer registration
    bool rural = false;
};

BillParty remetente(FreightListForm& form);
BillParty destinatario(FreightListForm& form);

// The field's text ("" for null) and a number with a FormatFloat mask.
QString texto(FreightListForm& form, const char* field);
QString numero(FreightListForm& form, const char* field, const char* mask);

} // namespace freightprint
