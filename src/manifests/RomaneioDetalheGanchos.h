#pragma once
// Where the manifest detail meets screens that live in other units. The load assembly installs its opener
// here; until it does, the detail keeps its "Montagem" button disabled.
#include <functional>

class TF_Romaneio_Detalhe;

namespace manifests {

// Shows the load assembly of the detail's manifest modally (the detail has already saved its header and
// set what the assembly reads of it).
using AbreMontagemCarga = std::function<void(TF_Romaneio_Detalhe& detalhe, bool permitiAdicionarPedido)>;
// An empty function uninstalls it.
void setAbreMontagemCarga(AbreMontagemCarga abre);
bool montagemCargaInstalada();
void abreMontagemCarga(TF_Romaneio_Detalhe& detalhe, bool permitiAdicionarPedido);

} // namespace manifests
