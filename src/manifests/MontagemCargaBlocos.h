#pragma once
// The writes of the load assembly, one per order (or per sector/city group), each in its own transaction
// that commits at its end: a run over many orders is not atomic.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace manifests::montagem {

void atribuiRomaneio(const QVariant& pedido, const QVariant& romaneio, const QString& usuario, const QDateTime& data);
// Attaches the available orders of the sector and city; only the orders this call attached get the stamp.
// Returns how many orders it attached.
int atribuiRomaneioSetor(const QVariant& empresa, const QVariant& setor, const QVariant& cidade,
                         const QVariant& romaneio, const QString& usuario, const QDateTime& data);
void atribuiRomaneioReentrega(const QVariant& pedido, const QVariant& romaneio, const QVariant& boletim,
                              const QString& usuario, const QDateTime& data);
void desfazAtribuiRomaneio(const QVariant& pedido);
void desfazRomaneioReentrega(const QVariant& pedido, const QVariant& romaneio, const QVariant& boletim);
// Closes the gap left by removed orders: from the smallest removed position on, the manifest's open
// orders are numbered again in their loading order, each committed at once.
void renumeraOrdemCarregamento(double menorOrdem, const QVariant& romaneio);
// One step earlier or later in the manifest's loading order (PKG_PEDIDO's ADIANTA_ / RETARDA_ORDEM_CARREGAMENTO).
void moveOrdemCarregamento(const QString& rotina, const QVariant& romaneio, const QVariant& pedido);

// Moves an authorised invoice with its order to another manifest: both change together or not at all.
void transfereNotaRomaneio(const QVariant& pedido, const QVariant& nota, const QVariant& romaneio);

// The day planning's own attach and detach, which write the order row without the package: each refuses
// an order that is no longer where the list showed it (another user moved it), and the detach an order
// with items read at expedition.
void atribuiPedidoPlanejado(const QVariant& pedido, const QVariant& romaneio, double ordem);
void retiraPedidoPlanejado(const QVariant& pedido, const QVariant& romaneio);

} // namespace manifests::montagem
