/*
 * Runs the batch dialog for one manifest and hands its outcome back through the inherited result
 * fields.
 */
#include "lookups/ConsultaSefazExpedicaoRomaneio.h"

#include "lookups/TF_ExpedicaoNovoConsultaClienteSefaz.h"

#include <memory>

namespace lookups {

void ConsultaSefazExpedicaoRomaneio::consulta(double romaneio)
{
    const auto dialogo = std::make_unique<TF_ExpedicaoNovoConsultaClienteSefaz>(owner_);
    dialogo->gerenciaConsultaClienteSefaz(romaneio);
    // The results are copied here because the dialog dies with this call.
    bloqueado = dialogo->bloqueado;
    sMsg = dialogo->sMsg;
    qtdeNaoConsultado = dialogo->qtdeNaoConsultado;
}

bool ConsultaSefazExpedicaoRomaneio::validarPedidosSemConsulta() { return ::validarPedidosSemConsulta(); }

} // namespace lookups
