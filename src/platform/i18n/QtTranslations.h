#pragma once
// Qt's own texts (the print, file and standard dialogs) in the active language: Qt's "qtbase" catalogue for
// Portuguese (Brazil), Spanish or English, taken again whenever the language changes. Texts that Qt 6 moved
// to a context the catalogue does not know yet (the file icon provider's "Folder", "Drive") are taken from
// the context where the catalogue has them.
#include <QString>

namespace platform::i18n {

// Installs the catalogue of the active language into the application and follows later changes
// (idempotent). False when that catalogue is not installed: Qt's texts then stay in English.
bool installQtTranslations();

} // namespace platform::i18n
