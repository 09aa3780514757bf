#pragma once
// The older plain window's frame: as TF_Global_Form5 without the separator panel, and the exit handler.
#include "base/Componentes.h"
#include "base/ScreenForm.h"

class QVBoxLayout;

class TF_Global_Form : public base::ScreenForm {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* owner = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;

    // Closes the form.
    virtual void B_SairClick();

protected:
    QVBoxLayout* FormLayout = nullptr;
    base::ToolBarFrame Bar;

private:
    void createComponents();
    void createLayout();
};
