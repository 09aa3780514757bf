#pragma once
// Opening a written file with the desktop's default application for its type.
#include <QString>

namespace platform::exporting {

// Empty when the desktop took the file; otherwise why it could not be opened.
QString openWithDefaultApplication(const QString& path);

} // namespace platform::exporting
