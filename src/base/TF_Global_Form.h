#pragma once
// The older plain window's frame: as TF_Global_Form5 without the separator panel, and the exit handler.
#include "base/ToolBarForm.h"

class TF_Global_Form : public base::ToolBarForm {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* owner = nullptr);

    // Closes the form.
    virtual void B_SairClick();
};
