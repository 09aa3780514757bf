/*
 * Builds a 398 by 210 tool-bar window and keeps the separator added to its bar.
 */
#include "base/TF_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : base::ToolBarForm(owner)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    Panel_Separator_1 = base::addSeparator(Bar, QStringLiteral("Panel_Separator_1"));
    resize(398, 210);
}
