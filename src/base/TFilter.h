#pragma once
// The frame of the small OK/Cancel dialogs. Both buttons only close the dialog (the modal result is then
// Cancel); a descendant that needs to tell OK from Cancel replaces B_OKClick. Enter moves to the next
// control, except in a data grid (next column) and in a memo.
#include "base/Componentes.h"
#include "base/ScreenForm.h"

class QPushButton;
class QVBoxLayout;

class TFilter : public base::ScreenForm {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;

    virtual void B_OKClick();
    virtual void B_CancelaClick();

protected:
    // Descendants add their controls below the tool bar.
    QVBoxLayout* FormLayout = nullptr;
    base::ToolBarFrame Bar;

private:
    void createComponents();
    void createLayout();
};
