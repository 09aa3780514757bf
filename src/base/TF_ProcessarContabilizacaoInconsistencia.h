#pragma once
// The accounting-inconsistency list: what the server recorded for a failed accounting posting, with
// its count, and its printed report. The error window opens it on its accounting path.
#include "base/TF_Single_Form5.h"
#include "frame/ModuleLinks.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/FormInstance.h"

#include <QString>

#include <memory>

class QPrinter;

namespace platform::report {
class DatasetRowSource;
class Label;
} // namespace platform::report
namespace platform::ui {
class DataGrid;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QToolButton* B_Imprime = nullptr;
    platform::ui::DataGrid* cxGrid1 = nullptr;
    platform::data::Query* Q_Inconsistencia = nullptr;
    platform::data::Query* DS_Inconsistencia = nullptr; // the grid's and the report's source: the query
    platform::report::Report Relatorio{QStringLiteral("Relatorio")};
    platform::report::Label* pplbEmpresa = nullptr;
    platform::report::Label* pplbPeriodo = nullptr;
    // The report's device: the printer (tests point it at a file).
    std::unique_ptr<QPrinter> Printer;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate() override;
    void FormShow() override;
    virtual void B_ImprimeClick();
    virtual void RelatorioBeforePrint(platform::report::Report& Sender);

private:
    void createComponents();
    void createLayout();
    void createReport();

    std::unique_ptr<platform::report::DatasetRowSource> Q_Relatorio;
};

extern platform::ui::FormInstance<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

// The list as the error window opens it: created, read, shown when it has rows, released.
class ListaInconsistencias final : public frame::InconsistencyScreen {
public:
    void showIfAny() override;
};
