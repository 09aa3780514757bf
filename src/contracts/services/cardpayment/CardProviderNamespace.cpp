/*
 * Reads the setting afresh at each call, from the QSettings of the running application.
 */
#include "contracts/services/cardpayment/CardProviderNamespace.h"

#include <QSettings>

namespace contracts::cardpayment {

QString providerNamespace()
{
    QSettings settings;
    return settings.value(QStringLiteral("PamCard/Namespace"), QString()).toString();
}

} // namespace contracts::cardpayment
