#pragma once
// The items of one order (global F_Romaneio_Detalhe_Itens_Pedido): what was ordered, what will be invoiced
// and what was cut, a row in red when the quantity to invoice differs from the quantity ordered.
#include "base/TF_Single_Form.h"
#include "platform/ui/FormInstance.h"

#include <QVariant>

namespace platform::data {
class Query;
class Dataset;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
struct CellInfo;
struct CellStyle;
} // namespace platform::ui

class TF_Romaneio_Detalhe_Itens_Pedido : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Romaneio_Detalhe_Itens_Pedido(QWidget* owner = nullptr);

    platform::ui::DataGrid* DBGrid1 = nullptr;
    platform::data::Query* Q_Itens_Pedido = nullptr;

    // Reads the items of the order (before the dialog is shown).
    void abre(const QVariant& sequencialPedido);

    void Q_Itens_PedidoAfterOpen();
    void DBGrid1TitleClick(const QString& campo);
    void DBGrid1DrawColumnCell(const platform::ui::CellInfo& cell, platform::ui::CellStyle& style);

private:
    void createComponents();
    void createLayout();
};

extern platform::ui::FormInstance<TF_Romaneio_Detalhe_Itens_Pedido> F_Romaneio_Detalhe_Itens_Pedido;
