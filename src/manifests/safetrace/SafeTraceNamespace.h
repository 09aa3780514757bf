#pragma once
// The traceability service's namespace URI: the installation setting SafeTrace/Namespace.
#include <QString>

namespace manifests::safetrace {

QString namespaceSafeTrace();

} // namespace manifests::safetrace
