/*
 * Builds, takes apart and resolves URLs as plain strings without any shared state. The query
 * functions work by hand on bytes, appendQuery relying on encodeQuery and that on percentEncode.
 * originOf and resolveReference leave the parsing to libcurl's URL handle, while
 * resolveRelativeToLastSlash applies its own text rules. Failures are not thrown: they give an
 * empty string or the input back.
 */
#include "platform/net/UrlTools.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace platform::net {

namespace {

// Taking an unsigned char keeps bytes from 0x80 up within the range std::isalnum accepts.
bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Returns -1 for anything but a hex digit, which percentDecode uses to recognise a broken escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Only the text is lowered, so the prefix must be passed in lower case to match at all.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && lower(text.substr(0, prefix.size())) == prefix;
}

std::string trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// libcurl allocates the value, so it is copied and released with curl_free. A part that is absent
// or cannot be read comes back empty.
std::string part(CURLU* url, CURLUPart which, unsigned flags = 0)
{
    char* value = nullptr;
    if (curl_url_get(url, which, &value, flags) != CURLUE_OK || !value)
        return {};
    std::string out(value);
    curl_free(value);
    return out;
}

// A URL without "://" counts as http.
std::string schemeOf(const std::string& url)
{
    const auto colon = url.find("://");
    return colon == std::string::npos ? std::string("http") : lower(url.substr(0, colon));
}

} // namespace

// Works byte by byte, so a UTF-8 character becomes several escapes: "é" gives "%C3%A9".
std::string percentEncode(std::string_view text)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const unsigned char c : text) {
        if (isUnreserved(c)) {
            out += char(c);
        } else {
            out += '%';
            // The high four bits come first: "/" is 0x2F, so digits 2 and 15 give "%2F".
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// Reads "+" as a space, as in form data; percentEncode writes a real plus as "%2B", so encoded
// text survives the round trip. A "%" without two hex digits after it stays as it is, as in
// "100%".
std::string percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i] == '+' ? ' ' : text[i];
    }
    return out;
}

std::string encodeQuery(const QueryParams& params)
{
    std::string out;
    for (const auto& [name, value] : params) {
        if (!out.empty())
            out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

std::string appendQuery(const std::string& url, const QueryParams& params)
{
    if (params.empty())
        return url;
    const auto hash = url.find('#');
    std::string base = url.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
    if (base.find('?') == std::string::npos)
        base += '?';
    else if (base.back() != '?' && base.back() != '&')
        base += '&';
    return base + encodeQuery(params) + fragment;
}

std::string originOf(const std::string& url)
{
    UrlHandle handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK)
        return {};
    const std::string scheme = lower(part(handle.get(), CURLUPART_SCHEME));
    const std::string host = lower(part(handle.get(), CURLUPART_HOST));
    // CURLU_DEFAULT_PORT supplies the scheme's port when the URL names none.
    const std::string port = part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (scheme.empty() || host.empty())
        return {};
    return scheme + "://" + host + ":" + port;
}

std::string resolveReference(const std::string& base, const std::string& location)
{
    UrlHandle handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, base.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK)
        return location;
    // Setting a relative URL on a handle that holds one resolves it against it.
    if (curl_url_set(handle.get(), CURLUPART_URL, location.c_str(), CURLU_GUESS_SCHEME | CURLU_ALLOW_SPACE)
        != CURLUE_OK)
        return location;
    return part(handle.get(), CURLUPART_URL);
}

std::string resolveRelativeToLastSlash(const std::string& base, const std::string& location)
{
    std::string value = trim(std::string_view(location).substr(0, location.find(';')));
    // Must be tested before the single "/" below, which would also match and put the value on the
    // base's origin. Only the base's scheme is borrowed here.
    if (startsWithNoCase(value, "//"))
        return schemeOf(base) + ":" + value;
    if (startsWithNoCase(value, "http://") || startsWithNoCase(value, "https://") || startsWithNoCase(value, "ftp://"))
        return value;
    if (startsWithNoCase(value, "www."))
        return "http://" + value;
    // Drops the query and fragment so that a "/" inside them is not mistaken for one of the path.
    const std::string path = base.substr(0, base.find_first_of("?#"));
    if (!value.empty() && value.front() == '/') {
        // Appending "/x" to ".../dir/" would give "dir//x"; a rooted path belongs on the origin.
        const auto schemeEnd = path.find("://");
        const auto pathStart = path.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
        return (pathStart == std::string::npos ? path : path.substr(0, pathStart)) + value;
    }
    const auto schemeEnd = path.find("://");
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || (schemeEnd != std::string::npos && slash < schemeEnd + 3))
        return path + "/" + value;
    return path.substr(0, slash + 1) + value;
}

} // namespace platform::net
