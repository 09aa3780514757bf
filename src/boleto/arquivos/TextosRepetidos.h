#pragma once
// Texts that the titles of a return file repeat line after line (the payee's account, a reason code, a
// wallet). Each is kept once for the process and handed out as a text over that copy, which is never freed:
// copying or dropping such a text counts no reference, and thousands of titles do both for each of these
// fields. The store is bounded; past it, or for a long text, the text is handed out as an ordinary one.
#include <QString>
#include <QStringView>

namespace boleto::arquivos {

QString textoRepetido(QStringView texto);

} // namespace boleto::arquivos
