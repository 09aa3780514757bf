#pragma once
// The item editor's " Reservas " group: the boxes and pallets reserved for the order item, their
// removal, the two selection dialogs, and how much of the item is still unreserved.
#include <QGroupBox>

class QLabel;
class QToolButton;

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
}

class ReservasItemPedido : public QGroupBox {
    Q_OBJECT
public:
    explicit ReservasItemPedido(QWidget* parent = nullptr);

    // The item row: SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO and QUANTIDADE.
    platform::data::Dataset* Item = nullptr;

    platform::data::Query* Q_ReservaCaixa = nullptr;
    platform::data::Query* Q_ReservaPallet = nullptr;
    platform::data::Query* Q_Reserva = nullptr;
    platform::ui::DataGrid* GridReservaCaixa = nullptr;
    platform::ui::DataGrid* GridReservaPallet = nullptr;
    QToolButton* B_AdicionaCaixa = nullptr;
    QToolButton* B_ExcluiCaixa = nullptr;
    QToolButton* B_AdicionaPallet = nullptr;
    QToolButton* B_ExcluiPallet = nullptr;
    QLabel* lblTotalDoITemValor = nullptr;
    QLabel* lblFaltamValor = nullptr;

    void AtualizaDadosReserva();
    // The item's quantity less what is reserved, both as whole numbers.
    qint64 QuantidadeFaltante() const;

    void B_AdicionaCaixaClick();
    void B_ExcluiCaixaClick();
    void B_AdicionaPalletClick();
    void B_ExcluiPalletClick();

private:
    void createComponents();
    void createLayout();
    qint64 quantidadeItem() const;
};
