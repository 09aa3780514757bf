#pragma once
// The plain window's frame: caption, size and the white tool bar with its separator panel.
#include "base/ToolBarForm.h"

class TF_Global_Form5 : public base::ToolBarForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    QFrame* Panel_Separator_1 = nullptr;
};
