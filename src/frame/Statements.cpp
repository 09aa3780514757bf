/*
 * Joins the folder's lists into one; a list not named here is missing from all().
 */
#include "frame/Statements.h"

namespace frame::catalogue {

StatementList all()
{
    return platform::data::gather({NotificationQueue, TDataModule_Library, TF_Erro, U_TORVA_Busca, U_TORVA_Empresa,
                                   U_TORVA_Pesagem, U_TORVA_SQL, U_TORVA_Sessao});
}

} // namespace frame::catalogue
