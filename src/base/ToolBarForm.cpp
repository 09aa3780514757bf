/*
 * Creates the tool bar, exposes its parts as members and puts it first in a margin-free column
 * that descendants extend.
 */
#include "base/ToolBarForm.h"

#include <QFrame>
#include <QVBoxLayout>

namespace base {

ToolBarForm::ToolBarForm(QWidget* owner) : ScreenForm(owner)
{
    Bar = makeToolBar(this);
    Panel_ToolBar = Bar.Panel_ToolBar;
    Bevel_Panel = Bar.Bevel_Panel;
    Panel_TopToolBar = Bar.Panel_TopToolBar;
    ToolBar1 = Bar.ToolBar1;
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->addWidget(Panel_ToolBar);
    setTopBar(Panel_ToolBar);
}

} // namespace base
