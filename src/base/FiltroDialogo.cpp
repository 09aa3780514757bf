/*
 * Builds the frame of a filter dialog and ends it with OK or Cancel. The derived dialog supplies
 * aplica and adds its body to FormLayout, which already holds the button panel, so the body comes
 * below it.
 */
#include "base/FiltroDialogo.h"

#include "base/Componentes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace base {

using platform::ui::Answer;

FiltroDialogo::FiltroDialogo(QWidget* owner, const QString& nome) : Form(owner)
{
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Filtro"));
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    B_OK = addPushButton(Panel_ToolBar, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = addPushButton(Panel_ToolBar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    platform::ui::connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    platform::ui::connectGuarded(B_Cancela, &QPushButton::clicked, this, [this] { B_CancelaClick(); });
    layOutButtonPanel(Panel_ToolBar, {B_OK, B_Cancela});
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->addWidget(Panel_ToolBar);
}

void FiltroDialogo::B_OKClick()
{
    // Must run before the result is set: an exception from it skips setModalResult, so the dialog
    // is not ended with OK.
    aplica();
    setModalResult(int(Answer::Ok));
}

void FiltroDialogo::B_CancelaClick() { setModalResult(int(Answer::Cancel)); }

} // namespace base
