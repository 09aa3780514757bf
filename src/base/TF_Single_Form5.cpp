/*
 * Gives the plain window its texts and Enter rule; its exit button calls a virtual handler that
 * only closes it.
 */
#include "base/TF_Single_Form5.h"

TF_Single_Form5::TF_Single_Form5(QWidget* owner)
    : SingleForm(owner, {QStringLiteral("F_Single_Form5"), QStringLiteral("Fechar a tela"), QStringLiteral("&Sair"),
                         platform::ui::EnterRule::A})
{
    platform::ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

void TF_Single_Form5::B_SairClick() { Close(); }
