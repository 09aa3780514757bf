#pragma once
// "Impressão de Pedidos": the orders the register's list hands over (work-table key 2) printed in one of
// the A4 layouts or on a dot-matrix printer, previewed or printed. Opened modally by the list.
#include "base/TF_Print_Form5.h"
#include "orders/impressao/RelatoriosPedido.h"

#include <QImage>

#include <memory>

class QCheckBox;
class QLabel;

namespace platform::data {
class Query;
}
namespace platform::report {
class TextJobSink;
}
namespace platform::ui {
class RadioGroup;
}

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoParametroRelatorio() override;

    QLabel* Label1 = nullptr; // "Empresa"
    QLabel* lblEmpresa = nullptr;
    platform::ui::RadioGroup* RadioGroup1 = nullptr; // layout
    platform::ui::RadioGroup* RadioGroup2 = nullptr; // page format
    QCheckBox* CheckBox2 = nullptr;                  // "Somente Pedidos não Impressos"
    platform::data::Query* Q_Pedidos = nullptr;
    platform::data::Query* Q_ItemPedido = nullptr;
    int vQtdePedidos = 0;

    // Where the dot-matrix job goes instead of the preview or the printer (tests).
    std::shared_ptr<platform::report::TextJobSink> SaidaMatricial;

    void FormShow() override;
    void B_VisualizaClick() override;
    void B_ImprimeClick() override;
    void RadioGroup1Click();
    void RadioGroup2Click();

    // The report of the chosen layout over the open orders (the divergence labels as given).
    std::unique_ptr<platform::report::Report> MontaRelatorio(bool mostraDivergencia);

private:
    void createComponents();
    void imprime(bool visualiza);
    bool modeloB() const;
    void abreItens();
    void ImprimePedidoMatricial(bool visualiza);
    void marcaImpressos(const QList<QVariant>& pedidos);

    QImage logotipo_;
    bool logotipoLido_ = false;
};
