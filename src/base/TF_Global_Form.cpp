#include "base/TF_Global_Form.h"

#include <QFrame>
#include <QVBoxLayout>

TF_Global_Form::TF_Global_Form(QWidget* owner) : base::ScreenForm(owner)
{
    setObjectName(QStringLiteral("F_Global_Form"));
    createComponents();
    createLayout();
}

void TF_Global_Form::createComponents()
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    Bar = base::makeToolBar(this);
    Panel_ToolBar = Bar.Panel_ToolBar;
    Bevel_Panel = Bar.Bevel_Panel;
    Panel_TopToolBar = Bar.Panel_TopToolBar;
    ToolBar1 = Bar.ToolBar1;
}

void TF_Global_Form::createLayout()
{
    resize(400, 212);
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->addWidget(Panel_ToolBar);
}

void TF_Global_Form::B_SairClick() { close(); }
