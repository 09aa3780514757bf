#pragma once
// Decoding of an answer body by its Content-Encoding header, with zlib.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace platform::net {

// "gzip" and "deflate" (zlib-wrapped or raw) are decoded; "identity", an empty value or an unknown coding
// leaves the body as it is; "compress" (LZW), which zlib cannot read, and damaged data raise ContentEncodingError.
// Decoding stops with BodyTooLargeError as soon as the result would pass maxBytes.
std::string decodeContent(std::string_view contentEncoding, std::string body,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

std::string gzipCompress(std::string_view data);    // for tests and peers that want gzip
std::string deflateCompress(std::string_view data); // zlib-wrapped

} // namespace platform::net
