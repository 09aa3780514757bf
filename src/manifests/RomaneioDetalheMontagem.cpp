// What the manifest detail and the sub-manifest editor hand the load assemblies they open: the manifest to
// assemble, the load totals, the configuration values and the loading-order screen.
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Ordem_Carregamento.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Transbordo.h"
#include "manifests/TF_Romaneio_Detalhe_Transbordo.h"
#include "platform/data/Query.h"

namespace manifests {

namespace {

QVariant romaneioDoPedido(const platform::data::Query* pedidos)
{
    return pedidos->isActive() && !pedidos->isEmpty()
               ? pedidos->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value()
               : QVariant();
}

void reabre(platform::data::Query* q)
{
    q->close();
    q->open();
}

// The loading order of the manifest, with the detail's configuration values.
void abreOrdemCarregamento(TF_Romaneio_Detalhe& d, const QVariant& romaneio)
{
    TF_Romaneio_Detalhe_Ordem_Carregamento& ordem = *F_Romaneio_Detalhe_Ordem_Carregamento.create(d.Registro, &d);
    auto libera = F_Romaneio_Detalhe_Ordem_Carregamento.releaseAfterUse();
    ordem.numero_romaneio = romaneio.toDouble();
    ordem.v_ordem_carregamento_romaneio = d.v_ordem_carregamento_romaneio;
    ordem.v_obriga_inf_horario_recebimento = d.v_obriga_inf_horario_recebimento;
    ordem.showModal();
}

} // namespace

MontagemCargaContexto MontagemCarga_ContextoDetalhe(TF_Romaneio_Detalhe& d)
{
    MontagemCargaContexto ctx;
    ctx.totais = [&d] { return d.DS_Peso; };
    ctx.atualizaTotais = [&d] { reabre(d.Q_Peso); };
    ctx.numeroRomaneio = [&d] { return romaneioDoPedido(d.Q_Pedido); };
    ctx.ordemCarregamentoRomaneio = [&d] { return d.v_ordem_carregamento_romaneio; };
    ctx.obrigaHorarioRecebimento = [&d] { return d.v_obriga_inf_horario_recebimento; };
    ctx.abreOrdemCarregamento = [&d] { abreOrdemCarregamento(d, romaneioDoPedido(d.Q_Pedido)); };
    return ctx;
}

MontagemCargaContexto MontagemCarga_ContextoTransbordo(TF_Romaneio_Detalhe_Transbordo& e)
{
    TF_Romaneio_Detalhe& d = e.Detalhe;
    MontagemCargaContexto ctx;
    ctx.romaneio = [&d] { return d.Q_RomaneioTransbordo->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value(); };
    ctx.totais = [&e] { return e.DS_Peso; };
    ctx.atualizaTotais = [&e] { reabre(e.Q_Peso); };
    ctx.numeroRomaneio = [&e] { return romaneioDoPedido(e.Q_Pedido); };
    ctx.ordemCarregamentoRomaneio = [&d] { return d.v_ordem_carregamento_romaneio; };
    ctx.obrigaHorarioRecebimento = [&d] { return d.v_obriga_inf_horario_recebimento; };
    ctx.abreOrdemCarregamento = [&d, romaneio = ctx.romaneio] { abreOrdemCarregamento(d, romaneio()); };
    return ctx;
}

// The sub-manifest editor's load assembly, created once per editor into its global and owned by the editor.
void MontagemCarga_AbreTransbordo(TF_Romaneio_Detalhe_Transbordo& editor)
{
    if (!F_Romaneio_Detalhe_Pedido_Transbordo || F_Romaneio_Detalhe_Pedido_Transbordo->parentWidget() != &editor) {
        F_Romaneio_Detalhe_Pedido_Transbordo.create(editor.Registro, MontagemCarga_ContextoTransbordo(editor), &editor);
        F_Romaneio_Detalhe_Pedido_Transbordo->created();
    }
    TF_Romaneio_Detalhe_Pedido_Transbordo& f = *F_Romaneio_Detalhe_Pedido_Transbordo;
    // The invoice lists may be maximised; set while hidden, as a change of flags hides a window.
    Qt::WindowFlags flags = f.windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, f.ModoNotas());
    f.setWindowFlags(flags);
    f.showModal();
}

} // namespace manifests
