#include "platform/data/WholeNumber.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FormatFloat.h"
#include "platform/i18n/ConversionTexts.h"

#include <array>
#include <cmath>

namespace platform::data {

namespace {

struct TypedNumber {
    QString text;
    double value = 0.0;
};

// The numbers fields took from text lately, newest last: a refusal of one of them shows it as it was typed.
// Per thread, as the datasets are.
thread_local std::array<TypedNumber, 8> typedNumbers;
thread_local size_t nextTyped = 0;

QString typedTextOf(double value)
{
    for (size_t i = 0; i < typedNumbers.size(); ++i) {
        const TypedNumber& t = typedNumbers[(nextTyped + typedNumbers.size() - 1 - i) % typedNumbers.size()];
        // A refused value is whole already (past the range a double has no fraction) or was rounded.
        if (!t.text.isEmpty() && (t.value == value || std::round(t.value) == value))
            return t.text;
    }
    return {};
}

} // namespace

void noteTypedNumber(const QString& typed, double value)
{
    typedNumbers[nextTyped] = {typed.trimmed(), value};
    nextTyped = (nextTyped + 1) % typedNumbers.size();
}

void refuseWholeNumber(double value, const QString& name, WholeNumberOf of, qint64 lowest, qint64 highest,
                       const QString& typed)
{
    QString shown = typed.trimmed();
    if (shown.isEmpty())
        shown = typedTextOf(value);
    if (shown.isEmpty())
        shown = formatFloat(QString(), value);
    throw DatabaseError(i18n::rangeError(of == WholeNumberOf::Field ? i18n::RangeOf::Field : i18n::RangeOf::Parameter,
                                         shown, name, lowest, highest));
}

} // namespace platform::data
