#pragma once
// The plain window: an exit button and menu item (Esc), and the Enter rule that leaves memos, grids
// and table views their Enter.
#include "base/SingleForm.h"
#include "base/TF_Global_Form5.h"

class TF_Single_Form5 : public base::SingleForm<TF_Global_Form5> {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    virtual void B_SairClick();
};
