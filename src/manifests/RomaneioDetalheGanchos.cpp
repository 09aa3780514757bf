/*
 * Holds one opener for the whole program in a function-local static, built on first use; opening
 * does nothing while none is installed.
 */
#include "manifests/RomaneioDetalheGanchos.h"

namespace manifests {

namespace {
AbreMontagemCarga& abreMontagem()
{
    static AbreMontagemCarga abre;
    return abre;
}
} // namespace

void setAbreMontagemCarga(AbreMontagemCarga abre) { abreMontagem() = std::move(abre); }

bool montagemCargaInstalada() { return bool(abreMontagem()); }

void abreMontagemCarga(TF_Romaneio_Detalhe& detalhe, bool permitiAdicionarPedido)
{
    if (abreMontagem())
        abreMontagem()(detalhe, permitiAdicionarPedido);
}

} // namespace manifests
