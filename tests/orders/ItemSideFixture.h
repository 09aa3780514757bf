#pragma once
// What the tests of the item editor's side tabs share: the demo orders, and typing into a field and
// leaving it as a user does.
#include "OrdersFixture.h"

#include <QLineEdit>

namespace otest {

inline void digita(QWidget* campo, const QString& valor)
{
    campo->setFocus();
    basetest::settle();
    if (auto* linha = qobject_cast<QLineEdit*>(campo))
        linha->selectAll();
    basetest::type(campo, valor);
    basetest::press(campo, Qt::Key_Tab);
    basetest::settle();
}

} // namespace otest
