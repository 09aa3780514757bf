#pragma once
// Decoding of an answer body by its Content-Encoding header, with zlib.
#include <string>
#include <string_view>

namespace platform::net {

// "gzip" and "deflate" (zlib-wrapped or raw) are decoded; "identity", an empty value or an unknown coding
// leaves the body as it is; "compress" (LZW), which zlib cannot read, and damaged data raise ContentEncodingError.
std::string decodeContent(std::string_view contentEncoding, std::string body);

std::string gzipCompress(std::string_view data);      // for tests and peers that want gzip
std::string deflateCompress(std::string_view data);   // zlib-wrapped

} // namespace platform::net
