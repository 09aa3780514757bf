/*
 * Gives the older plain window its texts and Enter rule; its exit button runs the inherited click
 * handler before closing.
 */
#include "base/TF_Single_Form.h"

TF_Single_Form::TF_Single_Form(QWidget* owner)
    : SingleForm(owner, {QStringLiteral("F_Single_Form"), QStringLiteral("Cerra la pantalla"), QStringLiteral("&Salir"),
                         platform::ui::EnterRule::B})
{
    platform::ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

void TF_Single_Form::B_SairClick()
{
    TF_Global_Form::B_SairClick();
    Close();
}
