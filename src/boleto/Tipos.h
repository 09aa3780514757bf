#pragma once
// The value types of the bank-slip engine: money, dates and the short address texts, and the engine's
// errors. Every file of the engine uses these, so that amounts are never doubles and a date of 0 always
// means "not set".
#include <QDate>
#include <QDateTime>
#include <QString>

#include <compare>
#include <cstdint>
#include <stdexcept>

namespace boleto {

// An amount as a count of ten-thousandths (four decimal places), as the slips' currency type is.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromCents(std::int64_t cents) { return Currency(cents * 100); }
    // Rounded half away from zero to four places.
    static Currency fromDouble(double value);

    constexpr std::int64_t raw() const { return raw_; }
    // Whole cents, rounded half away from zero (the barcode's and the files' amount).
    std::int64_t cents() const;
    double toDouble() const { return double(raw_) / 10000.0; }

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr Currency operator+(Currency a, Currency b) { return Currency(a.raw_ + b.raw_); }
    friend constexpr Currency operator-(Currency a, Currency b) { return Currency(a.raw_ - b.raw_); }

private:
    constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

// A date and time as days since 30/12/1899 with the time of day as the fraction; 0 means "not set".
class TDateTime {
public:
    constexpr TDateTime() = default;
    static constexpr TDateTime fromDays(double days) { return TDateTime(days); }
    static TDateTime fromDate(const QDate& date);
    static TDateTime fromDateTime(const QDateTime& value);

    constexpr double days() const { return days_; }
    constexpr bool isSet() const { return days_ != 0; }
    QDate date() const; // the calendar day; the time of day is dropped

    friend constexpr bool operator==(TDateTime, TDateTime) = default;

private:
    constexpr explicit TDateTime(double days) : days_(days) {}
    double days_ = 0;
};

// A text that keeps at most N characters; a longer value is cut at the right when assigned.
template <int N>
class ShortText {
public:
    ShortText() = default;
    ShortText(const QString& text) : text_(text.left(N)) {} // NOLINT: assigned like a text
    operator const QString&() const { return text_; }       // NOLINT
    const QString& text() const { return text_; }
    friend bool operator==(const ShortText&, const ShortText&) = default;

private:
    QString text_;
};

using TEstado = ShortText<2>;
using TCEP = ShortText<8>;

// The engine's errors: plain runtime errors with a Portuguese text for the user.
[[noreturn]] void raise(const QString& message);

// A check-digit input that holds anything but digits.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text);
};

} // namespace boleto
