#pragma once
// What the load assembly reads of the screen that opens it (the manifest detail or the sub-manifest
// editor), so that it does not depend on their internals: the manifest it assembles, the load totals, the
// manifest number shown, the detail's configuration values, and the loading-order screen it opens.
#include <QVariant>

#include <functional>

namespace platform::data {
class Dataset;
}

namespace manifests {

struct MontagemCargaContexto {
    std::function<QVariant()> romaneio;                // the manifest assembled; empty: the record's
    std::function<platform::data::Dataset*()> totais;  // DS_Peso (one row), may give null
    std::function<void()> atualizaTotais;              // reads Q_Peso again
    std::function<QVariant()> numeroRomaneio;          // SEQUENCIAL_ROMANEIO of the detail's Q_Pedido
    std::function<double()> ordemCarregamentoRomaneio; // v_ordem_carregamento_romaneio
    std::function<double()> obrigaHorarioRecebimento;  // v_obriga_inf_horario_recebimento
    std::function<void()> abreOrdemCarregamento;       // the loading-order screen of the manifest
};

} // namespace manifests
