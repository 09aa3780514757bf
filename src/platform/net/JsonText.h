#pragma once
// JSON of outside messages: nlohmann's ordered_json, so members keep their order both ways.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace platform::net {

using Json = nlohmann::ordered_json;

// Compact, one line, plain UTF-8 (no \u escapes); invalid UTF-8 in a string becomes U+FFFD.
std::string toJsonText(const Json& value);

// An integer member read leniently: a JSON integer, a float without fraction, or a numeric string ("0").
std::optional<long long> jsonInteger(const Json& value);

// ISO 8601 with milliseconds and "Z", from the date-time's own fields (pass toUTC() for true UTC).
QString isoWithMillisZ(const QDateTime& value);
// ISO 8601 with or without milliseconds, "Z" or an offset; the result in UTC, invalid when unreadable.
QDateTime parseIsoDateTimeUtc(const QString& text);

// ASCII bytes, every other character a "?".
QByteArray asciiWithQuestionMarks(const QString& text);

} // namespace platform::net
