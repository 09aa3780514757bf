#pragma once
// The card provider's namespace, which its service description gives: the installation setting
// PamCard/Namespace, empty when unset.
#include <QString>

namespace contracts::cardpayment {

QString providerNamespace();

} // namespace contracts::cardpayment
