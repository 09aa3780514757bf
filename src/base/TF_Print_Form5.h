#pragma once
// The report-parameter screen: preview and print buttons guarded against a second click while the
// first is still running, the report viewer, and the exports to spreadsheet, CSV and PDF files.
#include "base/Componentes.h"
#include "base/ScreenForm.h"
#include "platform/ui/FormInstance.h"

#include <functional>

class QFrame;
class QPrinter;
class QToolButton;
class QVBoxLayout;

namespace platform::data {
class Dataset;
class Field;
class Query;
} // namespace platform::data
namespace platform::i18n {
class FormTranslator;
}
namespace platform::report {
class Report;
}

class TF_Print_Form5 : public base::ScreenForm {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* owner = nullptr);
    ~TF_Print_Form5() override;

    QWidget* ToolBar1 = nullptr;
    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Exportar = nullptr;
    QToolButton* B_Envia = nullptr;
    QToolButton* B_Sair = nullptr;
    QFrame* ToolButton6 = nullptr;
    QPrinter* PrintDialog1 = nullptr; // the printer the print dialog sets up
    platform::i18n::FormTranslator* siLang_F_Print_Form5 = nullptr;

    platform::data::Query* MainTable = nullptr;
    platform::report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    void FormCreate() override;
    // Empty here; descendants replace them and call them first.
    void FormShow() override {}
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    virtual void B_EnviaClick() {}
    virtual void B_ExportarClick() {}
    virtual void B_SairClick();
    virtual void ToolButton6Click();
    virtual void B_ConfiguraClick();

    // The buttons' guarded handlers: a click while the previous one still runs does nothing.
    void ExecutaVisualizaFilho();
    void ExecutaImprimeFilho();

    // The report in the report viewer.
    void Preview(platform::report::Report& Report);
    // Opens a written spreadsheet with the desktop's application for it.
    void AbrePlanilha(const QString& FileName, const QString& = {});

    void exportar_excel(platform::data::Dataset& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    void exportar_excel2(platform::data::Dataset& Q_Registro, const QString& caminho);
    void exportar_excel_filtro_fields(platform::data::Dataset& Q_Registro, const QString& pFields,
                                      const QString& caminho);
    void exportar_csv_filtro_fields(platform::data::Dataset& DataSet, const QString& caminho,
                                    const QString& pJsonArrayStr);
    void exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho);
    void exportar_relatorio(platform::data::Query* Q_Registro, platform::report::Report* ppRelatorio,
                            int NumeroTotalColunas);

protected:
    // Descendants add their parameter controls below the tool bar.
    QVBoxLayout* FormLayout = nullptr;
    base::ToolBarFrame Bar;

private:
    void createComponents();
    void createLayout();
    void executaGuardado(const std::function<void()>& evento);
    // False when the file exists and the user keeps it.
    bool podeGravar(const QString& arquivo);
    void exportaPlanilhaTipada(platform::data::Dataset& dados, const QString& arquivo,
                               const std::function<bool(const platform::data::Field&)>& incluir);

    bool BotaoClicado = false;
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
};

extern platform::ui::FormInstance<TF_Print_Form5> F_Print_Form5;
