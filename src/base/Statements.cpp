/*
 * Hands the folder's listing functions to gather as uncalled function pointers, so all() returns
 * one joined list.
 */
#include "base/Statements.h"

namespace base::catalogue {

StatementList all()
{
    return platform::data::gather({Direitos, OrdenacaoSql, PesquisaSql, TF_EntryGrid2, TF_EntryGrid5, TF_FiltroGlobal,
                                   TF_Login_Confirmacao, TF_ProcessarContabilizacaoInconsistencia, U_TORVA_Controles});
}

} // namespace base::catalogue
