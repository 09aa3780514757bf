/*
 * Reads the namespace URI from the settings on each call, without caching.
 */
#include "manifests/safetrace/SafeTraceNamespace.h"

#include <QSettings>

namespace manifests::safetrace {

// Only an absent key gives the default; a stored empty value comes back empty.
QString namespaceSafeTrace()
{
    QSettings settings;
    return settings.value(QStringLiteral("SafeTrace/Namespace"), QStringLiteral("http://ws.safetrace.com.br/"))
        .toString();
}

} // namespace manifests::safetrace
