/*
 * Gathers the statement lists of five units into one list.
 */
#include "lookups/Statements.h"

namespace lookups::catalogue {

StatementList all()
{
    return platform::data::gather({CepService, TF_CEP, TF_ExpedicaoNovoConsultaClienteSefaz, TF_SEFAZ, XMLCadastro});
}

} // namespace lookups::catalogue
