#pragma once
// The messages of a text that is no value of its field's type, in the active language.
#include <QString>

namespace platform::i18n {

enum class ConversionText { InvalidInteger, InvalidFloat, InvalidDateTime, InvalidDate };

// The message for the text as typed (quoted in it).
QString conversionError(ConversionText which, const QString& text);
QString conversionError(ConversionText which, const QString& text, int language);

// The message for a number past the range of the field's or parameter's whole-number type.
enum class RangeOf { Field, Parameter };
QString rangeError(RangeOf of, const QString& value, const QString& name, qint64 lowest, qint64 highest);
QString rangeError(RangeOf of, const QString& value, const QString& name, qint64 lowest, qint64 highest,
                   int language);

} // namespace platform::i18n
