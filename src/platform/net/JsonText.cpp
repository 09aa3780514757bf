#include "platform/net/JsonText.h"

#include <charconv>

namespace platform::net {

Json parseJson(std::string_view text)
{
    const Json::parser_callback_t limite = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth) throw JsonTooDeep();
        return true;
    };
    return Json::parse(text.begin(), text.end(), limite);
}

std::string toJsonText(const Json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<long long> jsonInteger(const Json& value)
{
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d))) return static_cast<long long>(d);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string text = QString::fromStdString(value.get<std::string>()).trimmed().toStdString();
        long long result = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return result;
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
    if (!parsed.isValid()) parsed = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return parsed.isValid() ? parsed.toUTC() : QDateTime();
}

QByteArray asciiWithQuestionMarks(const QString& text)
{
    QByteArray out;
    for (const char32_t codePoint : text.toUcs4()) out += codePoint < 0x80 ? char(codePoint) : '?';
    return out;
}

} // namespace platform::net
