/*
 * Unpacks HTTP bodies with zlib according to their Content-Encoding, and packs data the same way.
 * decodeContent() normalizes the coding name and picks the window bits for inflateAll(), which
 * unpacks in 16 KB steps and checks the size limit at each one. Damaged data and an oversized
 * result end in different exceptions.
 */
#include "platform/net/ContentDecoding.h"

#include "platform/net/HttpErrors.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace platform::net {

namespace {

// Lower-cases and drops white space anywhere: " GZip " becomes "gzip".
std::string normalized(std::string_view coding)
{
    std::string out;
    for (const char c : coding)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

[[noreturn]] void tooLarge(std::size_t maxBytes)
{
    throw BodyTooLargeError("Resposta HTTP maior que " + std::to_string(maxBytes) + " bytes depois de descompactada.");
}

// windowBits: 16+MAX_WBITS gzip, MAX_WBITS zlib, -MAX_WBITS raw deflate.
bool inflateAll(std::string_view in, int windowBits, std::string& out, std::size_t maxBytes)
{
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    char buffer[16384];
    int rc = Z_OK;
    // The deflate case calls this twice with the same string; what a failed first try left must
    // go.
    out.clear();
    while (true) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const std::size_t produced = sizeof buffer - zs.avail_out;
        // out never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100 and 90
        // bytes held, 10 more pass and 11 are refused.
        if (produced > maxBytes - out.size()) {
            // tooLarge() throws, so zlib's state has to be freed first.
            inflateEnd(&zs);
            tooLarge(maxBytes);
        }
        out.append(buffer, produced);
        if (rc == Z_STREAM_END) {
            // A gzip body may hold several members one after the other.
            if (windowBits > MAX_WBITS && zs.avail_in > 0) {
                // The reset keeps the unread input, so the next member is unpacked from there and
                // appended to out.
                inflateReset(&zs);
                continue;
            }
            break;
        }
        // Input gone with room left in the buffer means that zlib has nothing more to give; rc is
        // still Z_OK, and the function returns false. A full buffer goes round again, as more
        // output may be waiting.
        if (zs.avail_in == 0 && zs.avail_out != 0)
            break; // truncated
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

std::string compress(std::string_view data, int windowBits)
{
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size for these settings, so a single deflate call with
    // Z_FINISH can complete the stream.
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

} // namespace

std::string decodeContent(std::string_view contentEncoding, std::string body, std::size_t maxBytes)
{
    const std::string coding = normalized(contentEncoding);
    if (coding.empty() || coding == "identity")
        return body;
    std::string out;
    if (coding == "gzip" || coding == "x-gzip") {
        if (!inflateAll(body, 16 + MAX_WBITS, out, maxBytes))
            throw ContentEncodingError("Resposta HTTP em gzip danificada.");
        return out;
    }
    if (coding == "deflate") {
        // The standard says zlib-wrapped; some servers send raw deflate.
        if (inflateAll(body, MAX_WBITS, out, maxBytes) || inflateAll(body, -MAX_WBITS, out, maxBytes))
            return out;
        throw ContentEncodingError("Resposta HTTP em deflate danificada.");
    }
    if (coding == "compress" || coding == "x-compress")
        throw ContentEncodingError("Resposta HTTP com Content-Encoding \"compress\", que não pode ser descompactada.");
    return body;
}

std::string gzipCompress(std::string_view data) { return compress(data, 16 + MAX_WBITS); }
std::string deflateCompress(std::string_view data) { return compress(data, MAX_WBITS); }

} // namespace platform::net
