#pragma once
// The holidays of the delivery window for the cities of the listed orders and of the load (global
// F_Romaneio_Detalhe_Pedido_Romaneio_Feriado), so the user sees why rows are drawn red. Read-only; the
// lists belong to the load assembly, which builds them at each request.
#include "base/TF_Single_Form.h"
#include "platform/ui/FormInstance.h"

class QLabel;

namespace platform::data {
class Dataset;
}
namespace platform::ui {
class DataGrid;
}

// The distinct holidays (DATA in the current year, CIDADE, FERIADO) of the cities with red rows in the
// embedded list statement, within the delivery window of :data_saida for the company :CODIGO_EMPRESA.
QString MontagemCarga_SqlFeriados(const QString& listaEmbutida);

class TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    platform::ui::DataGrid* DBGrid1 = nullptr;
    platform::ui::DataGrid* DBGrid2 = nullptr;

    // Shows the two lists modally.
    void mostra(platform::data::Dataset* feriados, platform::data::Dataset* feriadosCarga);

private:
    void createComponents();
    void createLayout();
};

extern platform::ui::FormInstance<TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado>
    F_Romaneio_Detalhe_Pedido_Romaneio_Feriado;
