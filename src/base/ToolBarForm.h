#pragma once
// The frame that the plain windows and the small OK/Cancel dialogs share: the white tool bar on top
// (Panel_ToolBar holding Bevel_Panel, Panel_TopToolBar and ToolBar1) and the form's layout under it. Each
// frame gives its own caption, size and buttons.
#include "base/Componentes.h"
#include "base/ScreenForm.h"

class QVBoxLayout;

namespace base {

class ToolBarForm : public ScreenForm {
    Q_OBJECT
public:
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;

protected:
    explicit ToolBarForm(QWidget* owner);

    // Descendants add their controls below the tool bar.
    QVBoxLayout* FormLayout = nullptr;
    ToolBarFrame Bar;
};

} // namespace base
