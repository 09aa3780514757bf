// What the load assembly reads of the manifest detail that opens it.
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Ordem_Carregamento.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"
#include "platform/data/Query.h"

namespace manifests {

// Each callback captures the detail by reference, so the context may be used only while that
// screen exists. The romaneio callback is left empty here, which the struct defines as the
// record's own manifest.
MontagemCargaContexto MontagemCarga_ContextoDetalhe(TF_Romaneio_Detalhe& d)
{
    MontagemCargaContexto ctx;
    ctx.totais = [&d] { return d.DS_Peso; };
    ctx.atualizaTotais = [&d] {
        d.Q_Peso->close();
        d.Q_Peso->open();
    };
    ctx.numeroRomaneio = [&d] {
        return d.Q_Pedido->isActive() && !d.Q_Pedido->isEmpty()
                   ? d.Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value()
                   : QVariant();
    };
    ctx.ordemCarregamentoRomaneio = [&d] { return d.v_ordem_carregamento_romaneio; };
    ctx.obrigaHorarioRecebimento = [&d] { return d.v_obriga_inf_horario_recebimento; };
    // numeroRomaneio is copied into this callback because ctx is a local that ends with the
    // return. The number is stored in the detail before the screen is created on it; a null number
    // becomes 0.
    ctx.abreOrdemCarregamento = [&d, numero = ctx.numeroRomaneio] {
        d.numero_romaneio = numero().toDouble();
        F_Romaneio_Detalhe_Ordem_Carregamento.create(&d);
        auto libera = F_Romaneio_Detalhe_Ordem_Carregamento.releaseOnExit();
        F_Romaneio_Detalhe_Ordem_Carregamento->showModal();
    };
    return ctx;
}

} // namespace manifests
