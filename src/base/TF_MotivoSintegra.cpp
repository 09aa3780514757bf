/*
 * Asks for a written reason and records in ok whether it was confirmed. The inherited exit button
 * serves as Ok: it sets the flag and closes through the base, and the close query then holds the
 * window open while the text is blank. Cancel clears the flag first, so it needs no reason.
 */
#include "base/TF_MotivoSintegra.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_MotivoSintegra> F_MotivoSintegra;

TF_MotivoSintegra::TF_MotivoSintegra(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
    createLayout();
}

void TF_MotivoSintegra::createComponents()
{
    setObjectName(QStringLiteral("F_MotivoSintegra"));
    setWindowTitle(QStringLiteral("Motivo para Liberação do Pedido"));
    B_Sair->setText(QStringLiteral("&Ok"));
    B_Sair->setToolTip(QStringLiteral("Ok e Fechar a tela"));
    B_Cancelar = base::addToolButton(Bar, QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"),
                                     QStringLiteral("Cancelar"), 70, 26);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    platform::ui::connectGuarded(B_Cancelar, &QToolButton::clicked, this, [this] { B_CancelarClick(); });
}

void TF_MotivoSintegra::createLayout() { FormLayout->addWidget(Memo1, 1); }

void TF_MotivoSintegra::FormShow()
{
    TF_Single_Form5::FormShow();
    // Starts each showing unconfirmed, so a close by other means than Ok does not count as
    // consent.
    ok = false;
}

void TF_MotivoSintegra::B_SairClick()
{
    // Confirmed before the base closes the form, so that the close query sees the confirmation.
    ok = true;
    TF_Single_Form5::B_SairClick();
}

void TF_MotivoSintegra::B_CancelarClick()
{
    ok = false;
    close();
}

bool TF_MotivoSintegra::onCloseQuery()
{
    // A reason of blanks only is no reason.
    if (ok && Memo1->toPlainText().trimmed().isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Informe um Motivo!"), platform::ui::MsgKind::Warning,
                                 platform::ui::MsgButtons::Ok, std::nullopt, this);
        // Withdrawn again, otherwise a later close by the window frame would be held up too, or
        // count as confirmed.
        ok = false;
        return false;
    }
    return TF_Single_Form5::onCloseQuery();
}
