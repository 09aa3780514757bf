#pragma once
// The export dialog of the report-parameter screens: Excel (the query's rows) or PDF (the report), to a
// path typed or chosen. It holds a hidden report-parameter screen for the exports themselves.
#include "base/TF_Consult_Form5.h"
#include "platform/ui/FormInstance.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TF_Print_Form5;

namespace platform::data {
class Query;
}
namespace platform::report {
class Report;
}

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);
    ~TF_RelatorioExportar() override;

    platform::data::Query* Q_Registro = nullptr;     // the rows that go to Excel
    platform::report::Report* ppRelatorio = nullptr; // the report that goes to PDF
    int NumeroTotalColunas = 0;                      // the fields that go to Excel (0: all)

    QLabel* Label1 = nullptr; // "Formato"
    QComboBox* cxComboFormaExportar = nullptr;
    QLabel* Label2 = nullptr; // "Caminho"
    QLineEdit* caminho = nullptr;
    QPushButton* b_arquivo = nullptr;

    void FormShow() override;
    // "&Salvar".
    void B_LocalizaClick() override;
    virtual void b_arquivoClick();

private:
    void createComponents();
    void createLayout();

    QPointer<TF_Print_Form5> impressao_;
};

extern platform::ui::FormInstance<TF_RelatorioExportar> F_RelatorioExportar;
