#pragma once
// Default message-box captions and button texts of the active language.
#include <QString>

namespace platform::i18n {

enum class DialogText { Confirm, Error, Information, Warning, Yes, No, Cancel, Ok };

QString dialogText(DialogText which);
QString dialogText(DialogText which, int language);

} // namespace platform::i18n
