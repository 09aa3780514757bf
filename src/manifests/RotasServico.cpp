/*
 * Reads the setting afresh on each call; the default serves only when the key is absent, not when
 * its stored text is empty.
 */
#include "manifests/RotasServico.h"

#include "platform/soap/Namespaces.h"

#include <QSettings>

namespace manifests {

QString rotasNamespace()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("RotasRoteirizador"));
    return settings.value(QStringLiteral("Namespace"), QString::fromLatin1(platform::soap::ns::DefaultServiceNamespace))
        .toString();
}

} // namespace manifests
