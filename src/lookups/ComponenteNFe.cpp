#include "lookups/ComponenteNFe.h"

#include <stdexcept>

QString TComponenteNFeIndisponivel::ConsultarCadastro(const QString&, const QString&, const QString&)
{
    throw std::runtime_error("Componente NF-e não disponível nesta plataforma");
}

std::unique_ptr<TComponenteNFe> CriaComponenteNFe() { return std::make_unique<TComponenteNFeIndisponivel>(); }
