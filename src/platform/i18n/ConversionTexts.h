#pragma once
// The messages of a text that is no value of its field's type, in the active language.
#include <QString>

namespace platform::i18n {

enum class ConversionText { InvalidInteger, InvalidFloat, InvalidDateTime, InvalidDate };

// The message for the text as typed (quoted in it).
QString conversionError(ConversionText which, const QString& text);
QString conversionError(ConversionText which, const QString& text, int language);

} // namespace platform::i18n
