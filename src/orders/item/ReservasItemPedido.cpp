/*
 * Shows which boxes and pallets are reserved for one order item and how much of its quantity is
 * still uncovered. Item must be set before the first call to AtualizaDadosReserva, which reloads
 * the three queries with the item's key and rewrites both total labels. The add buttons open a
 * modal selection dialog that receives that same method as its callback, while the remove buttons
 * ask, delete the current row's reservation and refresh directly. The end of the code lists the
 * statements used by this group and by its two dialogs.
 */
#include "orders/item/ReservasItemPedido.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "orders/Statements.h"
#include "orders/item/ItemControles.h"
#include "orders/item/ReservaSql.h"
#include "orders/item/TF_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/item/TF_DigitacaoPedidoDetalheReservaPallet.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace orders::item;
using namespace orders::item::sql;
using platform::lit;

namespace {

// Prepares a query owned by dono without opening it; the item's key is not known until reabre
// binds it.
platform::data::Query* consulta(QObject* dono, const char* nome, const char* sql)
{
    auto* q = new platform::data::Query(&Data_Base(), dono);
    q->setObjectName(lit(nome));
    q->setSqlText(lit(sql));
    return q;
}

void reabre(platform::data::Query* q, const QVariant& item)
{
    // Closed first so that the new key takes effect on a fresh opening, even when the item is
    // unchanged and only its reservations differ.
    q->close();
    q->paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setValue(item);
    q->open();
}

} // namespace

ReservasItemPedido::ReservasItemPedido(QWidget* parent) : QGroupBox(QStringLiteral(" Reservas "), parent)
{
    setObjectName(QStringLiteral("gbReservas"));
    createComponents();
    createLayout();
}

void ReservasItemPedido::createComponents()
{
    Q_ReservaCaixa = consulta(this, "Q_ReservaCaixa", kReservaCaixa);
    Q_ReservaPallet = consulta(this, "Q_ReservaPallet", kReservaPallet);
    Q_Reserva = consulta(this, "Q_Reserva", kReserva);
    GridReservaCaixa = grade(this, "GridReservaCaixa", Q_ReservaCaixa,
                             {{"ID_LOTE_ENTRADA", "Número Caixa"},
                              {"ID_PALLET", "Pallet"},
                              {"CAMARA_DESCRICAO", "Câmara"},
                              {"ENDERECO_DESCRICAO", "Endereço"}});
    GridReservaPallet = grade(this, "GridReservaPallet", Q_ReservaPallet,
                              {{"ID_PALLET", "Pallet"},
                               {"CAMARA_DESCRICAO", "Câmara"},
                               {"ENDERECO_DESCRICAO", "Endereço"},
                               {"QUANTIDADE", "Qtde."},
                               {"QUANTIDADE_RESERVADA", "Reserva"}});
    B_AdicionaCaixa = botao(this, "B_AdicionaCaixa", "+", "Inclui Itens Pedido");
    B_ExcluiCaixa = botao(this, "B_ExcluiCaixa", "-", "Exclui Itens Pedido");
    B_AdicionaPallet = botao(this, "B_AdicionaPallet", "+", "Inclui Itens Pedido");
    B_ExcluiPallet = botao(this, "B_ExcluiPallet", "-", "Exclui Itens Pedido");
    lblTotalDoITemValor = new QLabel(this);
    lblTotalDoITemValor->setObjectName(QStringLiteral("lblTotalDoITemValor"));
    lblFaltamValor = new QLabel(this);
    lblFaltamValor->setObjectName(QStringLiteral("lblFaltamValor"));

    using platform::ui::connectGuarded;
    // The handlers go through connectGuarded, like the others of the editor, so a failing
    // statement in a click is handled there and not in Qt's event loop.
    connectGuarded(B_AdicionaCaixa, &QToolButton::clicked, this, [this] { B_AdicionaCaixaClick(); });
    connectGuarded(B_ExcluiCaixa, &QToolButton::clicked, this, [this] { B_ExcluiCaixaClick(); });
    connectGuarded(B_AdicionaPallet, &QToolButton::clicked, this, [this] { B_AdicionaPalletClick(); });
    connectGuarded(B_ExcluiPallet, &QToolButton::clicked, this, [this] { B_ExcluiPalletClick(); });
}

void ReservasItemPedido::createLayout()
{
    // Builds one column: title and buttons on top, grid below taking the spare height. The
    // returned layout has no owner until addLayout takes it, so it must be added straight away.
    const auto lista = [this](const char* titulo, platform::ui::DataGrid* g, QToolButton* inclui, QToolButton* exclui) {
        auto* box = new QVBoxLayout;
        auto* topo = new QHBoxLayout;
        topo->addWidget(new QLabel(lit(titulo), this));
        topo->addStretch(1);
        topo->addWidget(inclui);
        topo->addWidget(exclui);
        box->addLayout(topo);
        box->addWidget(g, 1);
        return box;
    };
    auto* listas = new QHBoxLayout;
    // Equal stretch factors share the width evenly between boxes and pallets.
    listas->addLayout(lista("Caixas", GridReservaCaixa, B_AdicionaCaixa, B_ExcluiCaixa), 1);
    listas->addLayout(lista("Pallets", GridReservaPallet, B_AdicionaPallet, B_ExcluiPallet), 1);
    auto* totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Total do Ítem:"), this));
    totais->addWidget(lblTotalDoITemValor);
    totais->addSpacing(16);
    totais->addWidget(new QLabel(QStringLiteral("Faltam:"), this));
    totais->addWidget(lblFaltamValor);
    totais->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listas, 1);
    layout->addLayout(totais);
}

qint64 ReservasItemPedido::quantidadeItem() const
{
    // Reads the dataset's current row, so a quantity still being typed counts once it has reached
    // the field. Item must not be null here.
    return Item->fieldByName(QStringLiteral("QUANTIDADE"))->asInteger();
}

qint64 ReservasItemPedido::QuantidadeFaltante() const
{
    // Needs Q_Reserva open for the same item. The result goes negative when more is reserved than
    // ordered: quantity 10 with 12 reserved gives -2, so callers must expect values below zero.
    return quantidadeItem() - Q_Reserva->fieldByName(QStringLiteral("TOTAL_RESERVA"))->asInteger();
}

void ReservasItemPedido::AtualizaDadosReserva()
{
    // The key is read once and given to the three queries, so lists and total describe the same
    // item.
    const QVariant item = Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value();
    reabre(Q_ReservaPallet, item);
    reabre(Q_ReservaCaixa, item);
    reabre(Q_Reserva, item);
    // Comes after Q_Reserva was reopened; computed earlier, it would use the previous total.
    const qint64 faltam = QuantidadeFaltante();
    // Zero or an excess shows as "0". Otherwise the mask pads to two digits, so 7 missing pieces
    // read "07".
    lblFaltamValor->setText(faltam < 1 ? QStringLiteral("0")
                                       : platform::data::formatFloat(QStringLiteral("00"), double(faltam)));
    lblTotalDoITemValor->setText(platform::data::formatFloat(QStringLiteral("00"), double(quantidadeItem())));
}

void ReservasItemPedido::B_AdicionaCaixaClick()
{
    // The dialog lives only for this click. Executa blocks until it closes, so the callback's
    // captured pointer stays valid while the dialog can use it.
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalheReservaCaixa>(window());
    dialogo->SequencialItemPedido = Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value();
    dialogo->AtualizaDadosReserva = [this] { AtualizaDadosReserva(); };
    dialogo->Executa(Item->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value());
}

void ReservasItemPedido::B_AdicionaPalletClick()
{
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalheReservaPallet>(window());
    dialogo->SequencialItemPedido = Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value();
    dialogo->AtualizaDadosReserva = [this] { AtualizaDadosReserva(); };
    // Passed as a function and not as a number, so the dialog gets the amount as it stands at the
    // moment it asks, including reservations made and refreshed while it is open.
    dialogo->QuantidadeFaltante = [this] { return QuantidadeFaltante(); };
    dialogo->Executa(Item->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value());
}

void ReservasItemPedido::B_ExcluiCaixaClick()
{
    if (!confirma(QStringLiteral("Deseja excluir a Caixa da reserva?")))
        return;
    // Deletes by the key of the row the list is positioned on, so the selection in the grid
    // decides which box leaves the reservation.
    frame::execQuery(
        lit(kExcluiCaixa),
        {{"id_item_reserva_caixa", Q_ReservaCaixa->fieldByName(QStringLiteral("ID_ITEM_RESERVA_CAIXA"))->value()}});
    AtualizaDadosReserva();
}

void ReservasItemPedido::B_ExcluiPalletClick()
{
    if (!confirma(QStringLiteral("Deseja excluir o Pallet da reserva?")))
        return;
    frame::execQuery(
        lit(kExcluiPallet),
        {{"id_item_reserva_pallet", Q_ReservaPallet->fieldByName(QStringLiteral("ID_ITEM_RESERVA_PALLET"))->value()}});
    // The refresh follows the delete, so the row disappears and the missing quantity grows in the
    // same step. If the statement throws, the lists stay as they were.
    AtualizaDadosReserva();
}

// A free function in orders::catalogue that shares its name with the widget class.
platform::data::StatementList orders::catalogue::ReservasItemPedido()
{
    using platform::data::Runs;
    // The two search entries repeat by hand what ReservaSelecao::abre puts together: the list, the
    // condition with :PESQUISA, then the ordering. A change to the condition or the ordering there
    // has to be made here too, or the catalogue describes a statement that is not run.
    return {
        {"ReservasItemPedido.Q_ReservaCaixa", kReservaCaixa, Runs::EveryOpening},
        {"ReservasItemPedido.Q_ReservaPallet", kReservaPallet, Runs::EveryOpening},
        {"ReservasItemPedido.Q_Reserva", kReserva, Runs::EveryOpening},
        {"ReservasItemPedido.ExcluiCaixa", kExcluiCaixa},
        {"ReservasItemPedido.ExcluiPallet", kExcluiPallet},
        {"TF_DigitacaoPedidoDetalheReservaCaixa.Q_Selecao", selecaoCaixa()},
        {"TF_DigitacaoPedidoDetalheReservaCaixa.Q_Selecao (search)",
         selecaoCaixa()
             + QStringLiteral(" WHERE T.NUMERO_CAIXA LIKE :PESQUISA ORDER BY DATA_PRODUCAO, ENDERECO_DESCRICAO")},
        {"TF_DigitacaoPedidoDetalheReservaCaixa.Insere", kInsereCaixa},
        {"TF_DigitacaoPedidoDetalheReservaPallet.Q_Selecao", selecaoPallet()},
        {"TF_DigitacaoPedidoDetalheReservaPallet.Q_Selecao (search)",
         selecaoPallet()
             + QStringLiteral(" WHERE TMP.ID_PALLET LIKE :PESQUISA ORDER BY DATA_PRODUCAO, ENDERECO_DESCRICAO")},
        {"TF_DigitacaoPedidoDetalheReservaPallet.Insere", kInserePallet},
    };
}
