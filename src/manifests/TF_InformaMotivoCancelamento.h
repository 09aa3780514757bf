#pragma once
// The reason for cancelling a manifest, chosen from the registered reasons and confirmed.
#include "manifests/MotivoDialogo.h"
#include "platform/ui/FormInstance.h"

class TF_InformaMotivoCancelamento : public manifests::MotivoDialogo {
    Q_OBJECT
public:
    explicit TF_InformaMotivoCancelamento(QWidget* owner = nullptr);

    platform::data::Query* Q_Motivo = motivos();
    // The manifest whose cancellation is confirmed, as the question shows it (the register sets it).
    QString NumeroRomaneio;

    // Shows the dialog modally: the chosen reason when it ends with OK, else 0.
    double MotivoCancelamento();

    void B_OKClick() override;
    void B_CancelaClick();
    void B_SairClick() override;
};

extern platform::ui::FormInstance<TF_InformaMotivoCancelamento> F_InformaMotivoCancelamento;
