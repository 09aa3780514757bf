#pragma once
// The protocol number of a trip recorded by hand as sent to the monitoring provider.
#include "base/TF_Single_Form5.h"

class QLabel;
class QLineEdit;
class QToolButton;

class TF_RomaneioDetalheMonitoramento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_RomaneioDetalheMonitoramento(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* edtProtocolo = nullptr;
    QToolButton* B_Confirmar = nullptr;
    qint32 numeroProtocolo = 0; // the confirmed number, when the dialog ends with OK

    void FormShow() override;
    void B_ConfirmarClick();
    void B_SairClick() override;
};
