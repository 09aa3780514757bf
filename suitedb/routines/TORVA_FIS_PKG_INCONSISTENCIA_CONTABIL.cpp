// TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL records the inconsistencies of a failed accounting posting for the
// session and resets them; the stand-in copies the session's pending list (temp.SUITEDB__INCONSISTENCIA_PENDENTE,
// filled by whatever failed) into TORVA_FIS.INCONSISTENCIA_CONTABILIZACAO and clears that list.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaFisPkgInconsistencia()
{
    registerProcedure(QStringLiteral("TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), {},
                      [](Connection& c, Args&) {
                          c.exec("INSERT INTO temp.TORVA_FIS__INCONSISTENCIA_CONTABILIZACAO "
                                 "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                 "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                                 "FROM temp.SUITEDB__INCONSISTENCIA_PENDENTE");
                      });
    registerProcedure(QStringLiteral("TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), {},
                      [](Connection& c, Args&) { c.exec("DELETE FROM temp.SUITEDB__INCONSISTENCIA_PENDENTE"); });
}

} // namespace suitedb::routines
