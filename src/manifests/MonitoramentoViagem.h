#pragma once
// The trip of a manifest for the monitoring provider: one delivery per delivery place, one invoice per
// authorised outgoing invoice delivered there, one item per invoice line, read from the database.
#include "SiviraFullWebService.h"

namespace manifests {

// Fills an empty trip for the manifest; a manifest whose company has no postcode city, or that has no
// sales region, leaves it empty. Database errors propagate.
void montarViagemMonitoramento(sivira::Viagem& viagem, qint64 sequencialRomaneio);

} // namespace manifests
