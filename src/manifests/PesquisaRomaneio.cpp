/*
 * Runs a caller's statement in the one shared older search dialog and hands back whatever its Open
 * returns.
 */
#include "manifests/PesquisaRomaneio.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"

namespace manifests {

QVariant pesquisaAntiga(const char* texto, int coluna)
{
    // Closed before the new text replaces the last search's.
    F_PesquisaGlobal->Query->close();
    F_PesquisaGlobal->Query->setSqlText(platform::lit(texto));
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

} // namespace manifests
