#pragma once
// The older plain window: an exit button and menu item (Esc); Enter moves on everywhere but in a data
// grid, memos included.
#include "base/SingleForm.h"
#include "base/TF_Global_Form.h"

class TF_Single_Form : public base::SingleForm<TF_Global_Form> {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* owner = nullptr);

    void B_SairClick() override;
};
