/*
 * Reads and writes JSON text and converts loosely typed values, integers and date-times, to strict
 * ones. Parsing enforces the depth limit; later readers pick integers out of the parsed tree with
 * a range check. Unreadable input gives an empty or invalid result, while a number that is
 * readable but out of range throws.
 */
#include "platform/net/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace platform::net {

Json parseJson(std::string_view text)
{
    const Json::parser_callback_t limite = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth)
            throw JsonTooDeep();
        // True keeps the value; false would silently drop it from the result.
        return true;
    };
    return Json::parse(text.begin(), text.end(), limite);
}

std::string toJsonText(const Json& value)
{
    // The replace handler matters: nlohmann's default one throws on invalid UTF-8.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

JsonNumberOutOfRange::JsonNumberOutOfRange(std::string_view member, const std::string& value)
    : std::runtime_error("O campo \"" + std::string(member) + "\" traz o número " + value.substr(0, 40)
                         + ", fora do intervalo aceito.")
{}

std::optional<long long> jsonInteger(const Json& value, std::string_view member, long long min, long long max)
{
    const auto within = [&](long long n) {
        if (n < min || n > max)
            throw JsonNumberOutOfRange(member, value.dump());
        return n;
    };
    // Tested before is_number_integer, which is also true for unsigned values: 9223372036854775808
    // would otherwise turn negative in the cast and might pass the range check.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > std::uint64_t(std::numeric_limits<long long>::max()))
            throw JsonNumberOutOfRange(member, value.dump());
        return within(static_cast<long long>(n));
    }
    if (value.is_number_integer())
        return within(value.get<long long>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 goes on and gives 3; 3.5 gives nothing.
        if (d != std::trunc(d))
            return std::nullopt;
        // 2^63 is the first double past long long; beyond it (or at NaN) the cast is undefined.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            throw JsonNumberOutOfRange(member, value.dump());
        return within(static_cast<long long>(d));
    }
    if (value.is_string()) {
        const std::string text = QString::fromStdString(value.get<std::string>()).trimmed().toStdString();
        long long result = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
        // The whole text must be used up: " 12 " gives 12 after trimming, "12a" stops at the "a"
        // and gives nothing. Twenty nines are consumed entirely, so they pass here and throw below
        // as out of range.
        if (text.empty() || end != text.data() + text.size())
            return std::nullopt;
        if (ec == std::errc::result_out_of_range)
            throw JsonNumberOutOfRange(member, text);
        if (ec == std::errc())
            return within(result);
    }
    return std::nullopt;
}

QString isoWithMillisZ(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

QDateTime parseIsoDateTimeUtc(const QString& text)
{
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    // "10:00:00-03:00" becomes 13:00 UTC; a text without zone is taken by Qt as local time before
    // the conversion.
    return parsed.isValid() ? parsed.toUTC() : QDateTime();
}

QByteArray asciiWithQuestionMarks(const QString& text)
{
    QByteArray out;
    // Going by code point gives one "?" for a character outside the BMP, where UTF-16 units would
    // give two.
    for (const char32_t codePoint : text.toUcs4())
        out += codePoint < 0x80 ? char(codePoint) : '?';
    return out;
}

} // namespace platform::net
