#pragma once
// The routing provider's route service: its namespace, an application setting.
#include <QString>

namespace manifests {

// The setting "RotasRoteirizador/Namespace", else the conventional default namespace of the provider's
// platform ("http://tempuri.org/").
QString rotasNamespace();

} // namespace manifests
