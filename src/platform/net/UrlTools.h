#pragma once
// URL pieces the HTTP client and its callers need: query encoding, origin, redirect targets.
#include "platform/net/HttpTypes.h"

#include <string>
#include <string_view>

namespace platform::net {

// RFC 3986 percent-encoding of everything but unreserved characters (so "/", "?", "&", "=", "+" are encoded).
std::string percentEncode(std::string_view text);
std::string percentDecode(std::string_view text);

// "a=1&b=x%20y": names and values encoded, in order.
std::string encodeQuery(const QueryParams& params);
// The URL with the query appended after "?" (or "&" when it already holds one); unchanged for no params.
std::string appendQuery(const std::string& url, const QueryParams& params);

// "scheme://host:port" with the scheme's default port filled in; empty when the URL cannot be parsed.
std::string originOf(const std::string& url);

// A Location resolved against the URL that answered, as browsers do.
std::string resolveReference(const std::string& base, const std::string& location);

// A Location resolved the older way: the value up to its first ";" and trimmed; an absolute one
// ("//", "http://", "https://", "ftp://" or "www.", any case) taken as it is, one starting with "/" put on
// the origin, any other appended to the URL (without its query) cut after its last "/".
std::string resolveRelativeToLastSlash(const std::string& base, const std::string& location);

} // namespace platform::net
