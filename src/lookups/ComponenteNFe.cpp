/*
 * Holds one process-wide factory and creates components from it, falling back to the unavailable
 * component when the factory is unset or returns null.
 */
#include "lookups/ComponenteNFe.h"

#include <stdexcept>

QString TComponenteNFeIndisponivel::ConsultarCadastro(const QString&, const QString&, const QString&)
{
    throw std::runtime_error("Componente NF-e não disponível nesta plataforma");
}

namespace {

FabricaComponenteNFe& fabrica()
{
    // Function-local, so it is already built when load-time code first uses it.
    static FabricaComponenteNFe f;
    return f;
}

} // namespace

void lookups::defineComponenteNFe(FabricaComponenteNFe f) { fabrica() = std::move(f); }

std::unique_ptr<TComponenteNFe> CriaComponenteNFe()
{
    if (auto componente = fabrica() ? fabrica()() : nullptr)
        return componente;
    return std::make_unique<TComponenteNFeIndisponivel>();
}
