/*
 * Asks the user for a protocol number in a small dialog and hands it back as a 32-bit integer.
 * Showing the dialog empties the edit; confirming checks the text step by step, stores the number
 * in numeroProtocolo and closes with OK, while leaving closes with Cancel. The number is not reset
 * between showings, so a caller must read it after an OK and not after a cancel.
 */
#include "manifests/TF_RomaneioDetalheMonitoramento.h"

#include "base/Componentes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

TF_RomaneioDetalheMonitoramento::TF_RomaneioDetalheMonitoramento(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_RomaneioDetalheMonitoramento"));
    setWindowTitle(QStringLiteral("Informe o número do Protocolo Monitoramento "));
    B_Sair->setText(QStringLiteral("C&ancelar"));
    B_Sair->setToolTip(QStringLiteral("Cancelar"));
    B_Confirmar = base::addToolButton(Bar, QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"),
                                      QStringLiteral("Confirmar"), 70, 26);
    Label1 = new QLabel(QStringLiteral("Número Protocolo"), this);
    edtProtocolo = new QLineEdit(this);
    edtProtocolo->setObjectName(QStringLiteral("edtProtocolo"));
    // Ten characters hold the largest accepted number, 2147483647, but also let 9999999999
    // through, which the range check on confirming refuses.
    edtProtocolo->setMaxLength(10);
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(8, 8, 8, 8);
    linha->addWidget(Label1);
    linha->addWidget(edtProtocolo, 1);
    FormLayout->addLayout(linha);
    FormLayout->addStretch(1);
    resize(380, 100);
    platform::ui::connectGuarded(B_Confirmar, &QToolButton::clicked, this, [this] { B_ConfirmarClick(); });
}

void TF_RomaneioDetalheMonitoramento::FormShow()
{
    TF_Single_Form5::FormShow();
    edtProtocolo->clear();
    // Confirm first, then cancel, at the bar's left edge.
    Bar.buttons->removeWidget(B_Confirmar);
    Bar.buttons->removeWidget(B_Sair);
    Bar.buttons->insertWidget(0, B_Confirmar);
    Bar.buttons->insertWidget(1, B_Sair);
}

void TF_RomaneioDetalheMonitoramento::B_ConfirmarClick()
{
    // No return follows a refusal, so these checks count on refuse ending the handler; going on
    // would store a number that had failed.
    const QString texto = edtProtocolo->text().trimmed();
    if (texto.isEmpty())
        platform::ui::refuse(QStringLiteral("Atenção! É necessário informar o número do protocolo."), MsgKind::Error,
                             edtProtocolo);
    bool ok = false;
    // Parsed as 64 bits so that a number such as 2147483648 still converts and gets the message
    // about its size, while 12a fails here and gets the one about digits.
    const qint64 numero = texto.toLongLong(&ok);
    if (!ok)
        platform::ui::refuse(QStringLiteral("O número do protocolo deverá conter apenas caracteres numéricos."),
                             MsgKind::Information, edtProtocolo);
    if (numero > 2147483647)
        platform::ui::refuse(QStringLiteral("O número do protocolo não poderá ser maior que o valor 2147483647."),
                             MsgKind::Warning, edtProtocolo);
    // Below the Integer range: the same refusal as a text that is no whole number.
    if (numero < -2147483647 - 1)
        platform::ui::refuse(QStringLiteral("O número do protocolo deverá conter apenas caracteres numéricos."),
                             MsgKind::Information, edtProtocolo);
    numeroProtocolo = qint32(numero);
    setModalResult(int(Answer::Ok));
}

void TF_RomaneioDetalheMonitoramento::B_SairClick()
{
    setModalResult(int(Answer::Cancel));
    TF_Single_Form5::B_SairClick();
}
