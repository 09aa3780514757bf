#include "lookups/RegistroLookups.h"

#include "lookups/CepService.h"
#include "lookups/ConsultaSefazExpedicaoRomaneio.h"

namespace lookups {

void registraUnidade()
{
    registerCepContract();
    manifests::setConsultaSefazExpedicao(
        [](QWidget* owner) { return std::make_unique<ConsultaSefazExpedicaoRomaneio>(owner); });
}

namespace {
// The module has no start-up hook for its units: the registration runs as the library loads.
[[maybe_unused]] const bool registrado = (registraUnidade(), true);
} // namespace

} // namespace lookups
