/*
 * Offers boxes in a selection list and reserves the ticked ones for the order item, one insert for
 * each box. The base class supplies the list, the search and the item key, while this class gives
 * it the box query, the visible columns and the save. The save walks the whole list, then tells
 * the opener through AtualizaDadosReserva and closes.
 */
#include "orders/item/TF_DigitacaoPedidoDetalheReservaCaixa.h"

#include "frame/TempQuery.h"
#include "orders/Statements.h"
#include "orders/item/ItemControles.h"
#include "orders/item/ReservaSql.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"

using namespace orders::item::sql;

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(QWidget* owner)
    : ReservaSelecao(owner, QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral(" WHERE T.NUMERO_CAIXA LIKE "),
                     QStringLiteral("&Pesquisar Caixa"))
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheReservaCaixa"));
    setWindowTitle(QStringLiteral("Detalhe - Seleção de Caixas"));
    // The base receives ID_LOTE_ENTRADA as the key column, although the list shows NUMERO_CAIXA:
    // the search goes by the visible number and the save by the key.
    createSelecao(selecaoCaixa());
    coluna("NUMERO_CAIXA", "Caixa");
    coluna("ID_PALLET", "Pallet");
    coluna("CAMARA_DESCRICAO", "Câmara");
    coluna("ENDERECO_DESCRICAO", "Endereço");
    coluna("DATA_PRODUCAO", "Data Produção");
    coluna("DATA_VALIDADE", " Data Validade");
}

// No limit on boxes; each insert stands on its own, so boxes written before a failure stay reserved.
void TF_DigitacaoPedidoDetalheReservaCaixa::B_GravaClick()
{
    if (!orders::item::confirma(QStringLiteral("Deseja incluir as Caixas selecionados na reserva?")))
        return;
    for (Q_Selecao->first(); !Q_Selecao->eof(); Q_Selecao->next()) {
        if (Q_Selecao->fieldByName(QStringLiteral("SELECIONADO"))->asInteger() != 1)
            continue;
        frame::execQuery(platform::lit(kInsereCaixa),
                         {{"sequencial_item_pedido", SequencialItemPedido.toLongLong()},
                          {"id_lote_Entrada", Q_Selecao->fieldByName(QStringLiteral("ID_LOTE_ENTRADA"))->asInteger()}});
    }
    // The callback is optional, so the dialog also works with no opener to refresh. An exception
    // from an insert skips both this call and the close.
    if (AtualizaDadosReserva)
        AtualizaDadosReserva();
    close();
}
