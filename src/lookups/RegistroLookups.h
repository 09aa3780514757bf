#pragma once
// What this unit installs in the module: the postcode contract in the SOAP registries and the
// shipping-time registry consult in the manifest record's release check. Runs when the module is
// loaded; calling it again does no harm.
namespace lookups {

void registraUnidade();

} // namespace lookups
