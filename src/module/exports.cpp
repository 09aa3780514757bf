// The module's entry points, exported as plain C functions for the host. An error inside one does not
// cross into the host as an exception: the entry point returns, and romaneio_last_error() gives its text
// (empty after a call that ended well). The first entry point (DBSync, as a rule) runs the start-up.
#include "module/exports.h"
#include "frame/EntryPoints.h"
#include "module/EntryCall.h"
#include "module/StartUp.h"

#include <QSqlDatabase>
#include <QtGlobal>

extern "C" {

Q_DECL_EXPORT void DBSync(void*, void* hostDb, void*)
{
    module::runEntryPoint([hostDb] { frame::DBSync(static_cast<const QSqlDatabase*>(hostDb)); });
}

Q_DECL_EXPORT void LibExit()
{
    module::runEntryPoint([] { module::libExit(); });
}

Q_DECL_EXPORT void executa_romaneio(void*, bool modal)
{
    module::runEntryPoint([modal] { frame::executa_romaneio(modal); });
}

Q_DECL_EXPORT void ex_Impressao_Frete_CTRC_Colmisto(void* form)
{
    module::runEntryPoint([form] { frame::ex_Impressao_Frete_CTRC_Colmisto(static_cast<QWidget*>(form)); });
}

Q_DECL_EXPORT void ex_impressao_frete_ctrc_druvane(void* form)
{
    module::runEntryPoint([form] { frame::ex_impressao_frete_ctrc_druvane(static_cast<QWidget*>(form)); });
}

Q_DECL_EXPORT const char* romaneio_last_error() { return module::lastError(); }
}
