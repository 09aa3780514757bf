#pragma once
// Qt's own texts (the print, file and standard dialogs) in the active language: Qt's "qtbase" catalogue for
// Portuguese (Brazil), Spanish or English, taken again whenever the language changes.
#include <QString>

namespace platform::i18n {

// Installs the catalogue of the active language into the application and follows later changes
// (idempotent). False when that catalogue is not installed: Qt's texts then stay in English.
bool installQtTranslations();

// The catalogue's locale name of a language ("pt_BR", "es", "en").
QString qtLocaleName(int language);

} // namespace platform::i18n
