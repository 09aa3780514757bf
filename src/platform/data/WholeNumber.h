#pragma once
// A typed, read or computed floating value made a whole number. A double past the type's range converts to
// an undefined number, so such a value is refused with the field's name, as a letter in a number field is.
#include <QString>

#include <limits>
#include <type_traits>

namespace platform::data {

enum class WholeNumberOf { Field, Parameter };

// Throws DatabaseError "V is not a valid value for field 'NAME'. The allowed range is LOW to HIGH", in the
// active language. V is `typed` when given, else the text a field last took `value` from (a number typed
// past the type's range reads as typed, not as the double it became), else the value formatted.
[[noreturn]] void refuseWholeNumber(double value, const QString& name, WholeNumberOf of, qint64 lowest, qint64 highest,
                                    const QString& typed = QString());

// A field took `value` from the text `typed` (what a user typed, or a text handed to it): kept for the
// refusal's text. Only the last few are kept.
void noteTypedNumber(const QString& typed, double value);

// `value` truncated toward zero, as a cast does (round it first for another rule); NaN, an infinity and a
// value out of T's range are refused, showing `typed` when the value was read from that text.
template <typename T>
T wholeNumber(double value, const QString& name, WholeNumberOf of = WholeNumberOf::Field,
              const QString& typed = QString())
{
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>, "a signed whole-number type");
    // T's lowest is a power of two, exact as a double, and its highest + 1 is minus that. Below the lowest,
    // down to one less, a cast still gives the lowest (for 64 bits, one less is the lowest again as a double).
    constexpr double lowest = double(std::numeric_limits<T>::min());
    if (!((value >= lowest || value > lowest - 1.0) && value < -lowest))
        refuseWholeNumber(value, name, of, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), typed);
    return T(value);
}

} // namespace platform::data
