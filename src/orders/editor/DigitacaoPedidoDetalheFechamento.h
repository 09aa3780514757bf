#pragma once
// What closing and reopening an order share.
#include "platform/ui/Dialogs.h"

#include <QString>
#include <QVariant>

class TCieloCheckout;

namespace orders::editor {

// A refusal: its message, then a silent abort.
[[noreturn]] void recusa(const QString& texto, platform::ui::MsgKind tipo);

// One checkout operation on the order; a result other than "OK", and any error of the client, come back as
// one error that names the acquirer.
void operacaoCielo(QString (TCieloCheckout::*operacao)(const QString&, QString&), const QVariant& pedido);

} // namespace orders::editor
