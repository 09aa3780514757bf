#pragma once
// What keeps a manifest from being deleted: orders on its load or sanitary certificates. Shared by the
// register's delete and the detail's delete of a transshipment sub-manifest, so that no order is left
// pointing at a deleted manifest.
#include <QVariant>

namespace manifests {

// The warning box of the first obstacle and a silent abort; nothing when the manifest may go.
void VerificaExclusaoRomaneio(const QVariant& romaneio);

} // namespace manifests
