#pragma once
// Option texts of the registration calls: [Name="value", Other="value"].
#include <QMap>
#include <QString>

namespace platform::soap {

// Unknown or malformed pieces are skipped; an empty text gives no settings.
QMap<QString, QString> parseOptionText(const QString& text);

} // namespace platform::soap
