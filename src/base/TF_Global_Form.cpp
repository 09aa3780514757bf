/*
 * Builds a 400 by 212 tool-bar window whose exit handler just closes it.
 */
#include "base/TF_Global_Form.h"

TF_Global_Form::TF_Global_Form(QWidget* owner) : base::ToolBarForm(owner)
{
    setObjectName(QStringLiteral("F_Global_Form"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    resize(400, 212);
}

void TF_Global_Form::B_SairClick() { Close(); }
