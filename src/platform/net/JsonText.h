#pragma once
// JSON of outside messages: nlohmann's ordered_json, so members keep their order both ways.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::net {

using Json = nlohmann::ordered_json;

// Outside messages nest a few levels; walking or writing a deeper one would exhaust the stack.
constexpr int kMaxJsonDepth = 64;

struct JsonTooDeep : std::runtime_error {
    JsonTooDeep() : std::runtime_error("JSON aninhado em mais de 64 níveis") {}
};

// An integer member whose value does not fit where it is read into.
struct JsonNumberOutOfRange : std::runtime_error {
    JsonNumberOutOfRange(std::string_view member, const std::string& value);
};

// The one parse of every outside message: a syntax error throws Json::parse_error and a number beyond
// any double Json::out_of_range (both Json::exception), nesting deeper than
// kMaxJsonDepth throws JsonTooDeep (before the deeper levels are built). Whatever walks the result
// recursively may rely on that depth.
Json parseJson(std::string_view text);

// Compact, one line, plain UTF-8 (no \u escapes); invalid UTF-8 in a string becomes U+FFFD.
std::string toJsonText(const Json& value);

// An integer member read leniently: a JSON integer, a float without fraction, or a numeric string ("0");
// nothing for any other value. A number outside [min, max] throws JsonNumberOutOfRange naming the member.
std::optional<long long> jsonInteger(const Json& value, std::string_view member,
                                     long long min = std::numeric_limits<long long>::min(),
                                     long long max = std::numeric_limits<long long>::max());

// ISO 8601 with milliseconds and "Z", from the date-time's own fields (pass toUTC() for true UTC).
QString isoWithMillisZ(const QDateTime& value);
// ISO 8601 with or without milliseconds, "Z" or an offset; the result in UTC, invalid when unreadable.
QDateTime parseIsoDateTimeUtc(const QString& text);

// ASCII bytes, every other character a "?".
QByteArray asciiWithQuestionMarks(const QString& text);

} // namespace platform::net
