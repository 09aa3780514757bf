// The module's entry points, exported as plain C functions for the host.
#include <QtGlobal>

extern "C" {
Q_DECL_EXPORT const char* romaneio_version() { return "0.1"; }
}
