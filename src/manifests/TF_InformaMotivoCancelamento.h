#pragma once
// The reason for cancelling a manifest, chosen from the registered reasons and confirmed.
#include "base/TF_Single_Form5.h"
#include "platform/ui/FormInstance.h"

class QLabel;
class QToolButton;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DBLookupCombo;
}

class TF_InformaMotivoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_InformaMotivoCancelamento(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    platform::ui::DBLookupCombo* DBLKMotivo = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    platform::data::Query* Q_Motivo = nullptr;
    // The manifest whose cancellation is confirmed, as the question shows it (the register sets it).
    QString NumeroRomaneio;

    // Shows the dialog modally: the chosen reason when it ends with OK, else 0.
    double MotivoCancelamento();

    void FormShow() override;
    void B_OKClick();
    void B_CancelaClick();
    void B_SairClick() override;

private:
    void createComponents();
    void createLayout();
};

extern platform::ui::FormInstance<TF_InformaMotivoCancelamento> F_InformaMotivoCancelamento;
