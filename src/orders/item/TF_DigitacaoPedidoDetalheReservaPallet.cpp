/*
 * Offers pallets in a selection list and reserves the ticked ones for the order item until its
 * missing quantity is covered. The opener supplies that quantity through QuantidadeFaltante and
 * may be told of the result through AtualizaDadosReserva. B_GravaClick confirms and does the
 * closing work, while reserva does the inserts.
 */
#include "orders/item/TF_DigitacaoPedidoDetalheReservaPallet.h"

#include "frame/TempQuery.h"
#include "orders/item/ItemControles.h"
#include "orders/item/ReservaSql.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"

#include <cmath>

using namespace orders::item::sql;

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(QWidget* owner)
    : ReservaSelecao(owner, QStringLiteral("ID_PALLET"), QStringLiteral(" WHERE TMP.ID_PALLET LIKE "),
                     QStringLiteral("&Pesquisar Pallet"))
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheReservaPallet"));
    setWindowTitle(QStringLiteral("Detalhe - Seleção de Pallet"));
    createSelecao(selecaoPallet());
    coluna("ID_PALLET", "Pallet");
    coluna("CAMARA_DESCRICAO", "Câmara");
    coluna("ENDERECO_DESCRICAO", "Endereço");
    coluna("DATA_PRODUCAO", "Menor Data Produção");
    coluna("DATA_VALIDADE", "Menor Data Validade");
    coluna("QUANTIDADE", "Disponível");
}

// Pallets are taken in the list's order until the item is covered; the last one only in part. Only a
// selected pallet uses up what the item misses.
void TF_DigitacaoPedidoDetalheReservaPallet::B_GravaClick()
{
    if (!orders::item::confirma(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?")))
        return;
    // The labels follow and the dialog closes also when an insert fails; the pallets written stay.
    const auto fecha = [this] {
        if (AtualizaDadosReserva)
            AtualizaDadosReserva();
        close();
    };
    try {
        reserva();
    } catch (...) {
        // The refresh comes before the rethrow, so the opener already shows the pallets written
        // when the error reaches the user.
        fecha();
        throw;
    }
    fecha();
}

void TF_DigitacaoPedidoDetalheReservaPallet::reserva()
{
    // Without the callback the missing quantity counts as zero, and the loop below reserves
    // nothing. The quantity is asked for once, then counted down here.
    qint64 restante = QuantidadeFaltante ? QuantidadeFaltante() : 0;
    for (Q_Selecao->first(); !Q_Selecao->eof() && restante > 0; Q_Selecao->next()) {
        if (Q_Selecao->fieldByName(QStringLiteral("SELECIONADO"))->asInteger() != 1)
            continue;
        const double quantidade = Q_Selecao->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat();
        // With 100 missing and two ticked pallets of 60, the first is reserved in full and leaves
        // 40. The second exceeds 40, so just 40 of it is reserved.
        const QVariant reservada = quantidade <= double(restante) ? QVariant(quantidade) : QVariant(restante);
        frame::execQuery(platform::lit(kInserePallet),
                         {{"sequencial_item_pedido", SequencialItemPedido.toLongLong()},
                          {"id_pallet", Q_Selecao->fieldByName(QStringLiteral("ID_PALLET"))->asInteger()},
                          {"quantidade_reservada", reservada}});
        // The pallet's full quantity is taken off, not the part reserved. In the example above 40
        // less 60 gives -20, and the loop ends because nothing positive remains.
        restante -= Q_Selecao->fieldByName(QStringLiteral("QUANTIDADE"))->asInteger();
    }
}
