#pragma once
// The host's freight list ("Conhecimento de Transportes Rodoviário de Cargas"): the road freight bills of
// a company, by state and emission period, of which the module's two print editions print the selected
// ones on the form's dot-matrix job. The form is the module's FreightListForm.
#include "freightprint/FreightListForm.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/report/TextPrinter.h"

#include <QDialog>

#include <optional>

class ModuleLibrary;
class QCheckBox;
class QPushButton;

namespace platform::ui {
class DataGrid;
class DateEdit;
class DBLookupCombo;
} // namespace platform::ui

class TF_Fretes_CTRC : public QDialog, public FreightListForm {
    Q_OBJECT
    Q_INTERFACES(FreightListForm)
public:
    // The form works on the host's own connection.
    TF_Fretes_CTRC(ModuleLibrary& module, const QSqlDatabase& hostDb, QWidget* parent = nullptr);
    ~TF_Fretes_CTRC() override;

    platform::data::Session Data_Base{QStringLiteral("Data_Base")};
    platform::data::Query* Q_FretesQuery = nullptr;
    platform::data::Query* Q_PropriedadeRuralQuery = nullptr;
    platform::data::Query* Q_Empresas = nullptr;
    platform::report::TextPrinter RDprint1Job;

    platform::ui::DataGrid* DBGrid1 = nullptr;
    QCheckBox* cbPendentesBox = nullptr;
    QCheckBox* cbImpressosBox = nullptr;
    QCheckBox* cbCanceladosBox = nullptr;
    platform::ui::DBLookupCombo* DBLookupComboBox1Box = nullptr;
    platform::ui::DateEdit* AdrockDateTimeEdit1Edit = nullptr;
    platform::ui::DateEdit* AdrockDateTimeEdit2Edit = nullptr;
    QPushButton* B_Localiza = nullptr;
    QPushButton* B_ImprimeColmisto = nullptr;
    QPushButton* B_ImprimeDruvane = nullptr;

    // FreightListForm
    platform::data::Query& Q_Fretes() override { return *Q_FretesQuery; }
    platform::data::Query& Q_PropriedadeRural() override { return *Q_PropriedadeRuralQuery; }
    platform::report::TextPrinter& RDprint1() override { return RDprint1Job; }
    QList<platform::data::Bookmark> selectedBookmarks() const override;
    bool cbPendentes() const override;
    bool cbImpressos() const override;
    bool cbCancelados() const override;
    QVariant DBLookupComboBox1() const override;
    QDate AdrockDateTimeEdit1() const override;
    QDate AdrockDateTimeEdit2() const override;

    void B_LocalizaClick();
    void B_ImprimeColmistoClick();
    void B_ImprimeDruvaneClick();

    // A close that comes while an edition prints waits for the print to end.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildComponents();
    void buildLayout();
    void imprime(void (ModuleLibrary::*edicao)(QWidget*));

    ModuleLibrary& module_;
    int printing_ = 0; // prints running (one may start under another's preview)
    std::optional<int> closeAfterPrint_;
};
