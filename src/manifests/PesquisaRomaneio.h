#pragma once
// The searches of the manifest detail and of the transshipment sub-manifest editor: the older search
// dialog with the word search on, and the chosen key written into an edit's field before its exit runs.
#include "platform/ui/DBEdit.h"

#include <QVariant>

namespace manifests {

// The older search dialog on this statement, by word: the chosen row's column `coluna`, null when cancelled.
QVariant pesquisaAntiga(const char* texto, int coluna);

// Writes a chosen key into the edit's field and runs the edit's exit, as leaving the edit would; a cancelled
// search (no key) changes nothing.
template <class Tela>
void escolhe(Tela& tela, platform::ui::DBEdit* edit, const QVariant& chave, void (Tela::*saida)())
{
    if (!chave.isValid() || chave.isNull())
        return;
    edit->link().dataset()->fieldByName(edit->link().fieldName())->setValue(chave);
    (tela.*saida)();
}

} // namespace manifests
