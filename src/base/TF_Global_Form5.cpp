#include "base/TF_Global_Form5.h"

#include <QFrame>
#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : base::ScreenForm(owner)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    createComponents();
    createLayout();
}

void TF_Global_Form5::createComponents()
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    Bar = base::makeToolBar(this);
    Panel_ToolBar = Bar.Panel_ToolBar;
    Bevel_Panel = Bar.Bevel_Panel;
    Panel_TopToolBar = Bar.Panel_TopToolBar;
    ToolBar1 = Bar.ToolBar1;
    Panel_Separator_1 = base::addSeparator(Bar, QStringLiteral("Panel_Separator_1"));
}

void TF_Global_Form5::createLayout()
{
    resize(398, 210);
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->addWidget(Panel_ToolBar);
}
