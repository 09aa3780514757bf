#pragma once
// What the two filter dialogs of the list screens share: the caption "Filtro", the white panel with OK and
// Cancel on top of the dialog's body, OK that runs the dialog's own processing and then ends with OK (an
// Abort of the processing keeps the dialog open), and Cancel.
#include "platform/ui/Form.h"

class QFrame;
class QPushButton;
class QVBoxLayout;

namespace base {

class FiltroDialogo : public platform::ui::Form {
    Q_OBJECT
public:
    QFrame* Panel_ToolBar = nullptr;
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancela = nullptr;

    void B_OKClick();
    void B_CancelaClick();

protected:
    FiltroDialogo(QWidget* owner, const QString& nome);

    // OK's own work, before the dialog ends with OK.
    virtual void aplica() = 0;

    // The dialog's body below the button panel.
    QVBoxLayout* FormLayout = nullptr;
};

} // namespace base
