#pragma once
// The frame of the small OK/Cancel dialogs. Both buttons only close the dialog (the modal result is then
// Cancel); a descendant that needs to tell OK from Cancel replaces B_OKClick. Enter moves to the next
// control, except in a data grid (next column) and in a memo.
#include "base/ToolBarForm.h"

class QToolButton;

class TFilter : public base::ToolBarForm {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner = nullptr);

    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;

    virtual void B_OKClick();
    virtual void B_CancelaClick();

private:
    void createComponents();
    void createLayout();
};
