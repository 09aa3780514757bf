#pragma once
// A re-invoiced order of a return-occurrence bulletin gets a manifest of its own, released and already
// sent to expedition; the bulletin's orders share it while one of them is still open. The order editor's
// re-invoicing path calls these with the suite's bulletin form (FormRefaturamentoBoletim).
#include <QVariant>

namespace orders {
class BoletimRefaturamento;
}

namespace manifests {

// The manifest of the bulletin's open link (an order neither invoiced nor with a cancelled outgoing
// invoice); 0 when there is none.
double romaneioBoletimRefaturamento(double boletim);

// Puts the order on the bulletin's manifest, creating the manifest when there is none, links the three and
// closes the order. Its writes commit together at the end; a failure undoes them all and raises the failing
// step's own message.
void gerarRomaneioRefaturamento(orders::BoletimRefaturamento& form, double boletim, double pedido);

// The link of the bulletin, the order and the manifest, written once however often it is called.
void relacionarPedidoBoletimRefaturado(double boletim, double pedido, double romaneio);

// Removes a re-invoicing order with its items and its link, and frees the bulletin's pending state unless
// the form keeps it; all or nothing. Then refreshes the form's bulletin.
void desfazerPedidoRefaturado(orders::BoletimRefaturamento& form, double pedido);

// The form's bulletin, while being edited or inserted, takes the pending state and its description from
// the database.
void atualizarPendenciaBoletim(orders::BoletimRefaturamento& form);

// A 7-character plate (blanks around it ignored) as "ABC 1234"; null stays null, anything else as typed.
QVariant placaRefaturamento(const QVariant& placa);

} // namespace manifests
