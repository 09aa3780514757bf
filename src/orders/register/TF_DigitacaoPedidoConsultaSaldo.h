#pragma once
// The day's sales quota of products for the sales region or the sales team the register's list is
// searching: allocated, sold and left to sell, with a printable report. Opened modally by the list.
#include "base/TF_Single_Form5.h"

#include <QImage>
#include <QString>

#include <memory>

class QToolButton;

namespace platform::data {
class Query;
}
namespace platform::report {
class DatasetRowSource;
class Report;
} // namespace platform::report
namespace platform::ui {
class DataGrid;
}

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoConsultaSaldo() override;

    QString vFiltro_digitacao_pedido;
    platform::data::Query* Q_Saldo = nullptr;
    platform::ui::DataGrid* grdSaldo = nullptr;
    QToolButton* SpeedButton1 = nullptr;

    void FormShow() override;
    void SpeedButton1Click();
    // The report of the shown statement; none when neither a region nor a team is shown.
    std::unique_ptr<platform::report::Report> MontaRelatorio();

private:
    void createComponents();
    std::unique_ptr<platform::report::DatasetRowSource> fonte_;
    QImage logotipo_;
    bool logotipoLido_ = false;
};
