#pragma once
// The plain window's frame: caption, size and the white tool bar.
#include "base/Componentes.h"
#include "base/ScreenForm.h"

class QVBoxLayout;

class TF_Global_Form5 : public base::ScreenForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Panel_Separator_1 = nullptr;

protected:
    // Descendants add their controls below the tool bar.
    QVBoxLayout* FormLayout = nullptr;
    base::ToolBarFrame Bar;

private:
    void createComponents();
    void createLayout();
};
