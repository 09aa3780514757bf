/*
 * Builds the messages for texts that do not convert to a type and for numbers outside a range.
 * Each message is looked up by a string key and a language, then its numbered markers are filled
 * with the caller's values. Conversion messages get their key from the enum through key(), while
 * range messages choose between two keys directly. The overloads without a language read
 * activeLanguage() at each call, so a change of language shows in the next message.
 */
#include "platform/i18n/ConversionTexts.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/StringTable.h"

namespace platform::i18n {

namespace {

// Built on the first call and kept until the program ends; C++ makes this initialization happen
// once even with several threads. Each entry lists its key, then the Portuguese, Spanish and
// English texts. The compiler does not check the keys, so they must be spelled as in key() and
// rangeError.
const StringTable& table()
{
    static const StringTable texts =
        StringTable()
            .string(QStringLiteral("InvalidInteger"), QStringLiteral("'%1' não é um valor inteiro válido"),
                    QStringLiteral("'%1' no es un valor entero válido"), QStringLiteral("'%1' is not a valid integer value"))
            .string(QStringLiteral("InvalidFloat"), QStringLiteral("'%1' não é um valor de ponto flutuante válido"),
                    QStringLiteral("'%1' no es un valor de coma flotante válido"),
                    QStringLiteral("'%1' is not a valid floating point value"))
            .string(QStringLiteral("InvalidDateTime"), QStringLiteral("'%1' não é uma data e hora válida"),
                    QStringLiteral("'%1' no es una fecha y hora válida"), QStringLiteral("'%1' is not a valid date and time"))
            .string(QStringLiteral("InvalidDate"), QStringLiteral("'%1' não é uma data válida"),
                    QStringLiteral("'%1' no es una fecha válida"), QStringLiteral("'%1' is not a valid date"))
            .string(QStringLiteral("FieldOutOfRange"),
                    QStringLiteral("%1 não é um valor válido para o campo '%2'. Os valores permitidos vão de %3 a %4"),
                    QStringLiteral("%1 no es un valor válido para el campo '%2'. Los valores permitidos van de %3 a %4"),
                    QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4"))
            .string(QStringLiteral("ParameterOutOfRange"),
                    QStringLiteral("%1 não é um valor válido para o parâmetro '%2'. Os valores permitidos vão de %3 a %4"),
                    QStringLiteral("%1 no es un valor válido para el parámetro '%2'. Los valores permitidos van de %3 a %4"),
                    QStringLiteral("%1 is not a valid value for parameter '%2'. The allowed range is %3 to %4"));
    return texts;
}

QString key(ConversionText which)
{
    // Without a default case, compilers can warn when a new enumerator has no key. The empty
    // return is reached only by a value outside the enumerators.
    switch (which) {
    case ConversionText::InvalidInteger: return QStringLiteral("InvalidInteger");
    case ConversionText::InvalidFloat: return QStringLiteral("InvalidFloat");
    case ConversionText::InvalidDateTime: return QStringLiteral("InvalidDateTime");
    case ConversionText::InvalidDate: return QStringLiteral("InvalidDate");
    }
    return {};
}

} // namespace

QString conversionError(ConversionText which, const QString& text, int language)
{
    // For InvalidInteger and the text abc, English gives: 'abc' is not a valid integer value.
    return table().stringText(key(which), language).arg(text);
}

QString conversionError(ConversionText which, const QString& text)
{
    return conversionError(which, text, activeLanguage());
}

QString rangeError(RangeOf of, const QString& value, const QString& name, qint64 lowest, qint64 highest,
                   int language)
{
    const QString which = of == RangeOf::Field ? QStringLiteral("FieldOutOfRange") : QStringLiteral("ParameterOutOfRange");
    // The first arg fills %1 and %2 together; each later one fills the lowest marker left, so the
    // lower bound must come before the upper. With 300, Age, 0 and 255 the English field text
    // reads: 300 is not a valid value for field 'Age'. The allowed range is 0 to 255.
    return table().stringText(which, language).arg(value, name).arg(lowest).arg(highest);
}

QString rangeError(RangeOf of, const QString& value, const QString& name, qint64 lowest, qint64 highest)
{
    return rangeError(of, value, name, lowest, highest, activeLanguage());
}

} // namespace platform::i18n
