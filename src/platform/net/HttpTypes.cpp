/*
 * Supplies the helpers behind the HTTP data types: method names, header lookup, log text and
 * ready-made certificates. Lookup and masking share one comparison that ignores letter case, so a
 * header is found and masked under the same rule. Nothing here keeps state.
 */
#include "platform/net/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace platform::net {

namespace {
bool equalNoCase(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal reads as many characters of b as a has. The
    // casts matter too: std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

const char* methodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Patch: return "PATCH";
    case HttpMethod::Delete: return "DELETE";
    }
    // Reached only by a value outside the enumeration.
    return "GET";
}

std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name)
{
    for (const auto& h : headers)
        if (equalNoCase(h.name, name))
            return h.value;
    // Differs from a header that is present but empty, which gives an engaged optional holding "".
    return std::nullopt;
}

std::string headersForLog(const HttpHeaders& headers)
{
    std::string out;
    for (const auto& h : headers) {
        // Names match in any case, so "cookie: a=1" is logged as "cookie: ***".
        const bool secret = equalNoCase(h.name, "Authorization") || equalNoCase(h.name, "Proxy-Authorization")
                            || equalNoCase(h.name, "x-sandbox-token") || equalNoCase(h.name, "Cookie")
                            || equalNoCase(h.name, "Set-Cookie");
        out += h.name + ": " + (secret ? std::string("***") : h.value) + "\n";
    }
    return out;
}

ClientCertificate ClientCertificate::pemFiles(std::string cert, std::string key, std::string password)
{
    // Only the file fields are filled; the data fields stay empty, and so does keyFile when the
    // certificate's file also holds the key.
    ClientCertificate c;
    c.format = Format::Pem;
    c.certificateFile = std::move(cert);
    c.keyFile = std::move(key);
    c.password = std::move(password);
    return c;
}

ClientCertificate ClientCertificate::pemData(std::string cert, std::string key, std::string password)
{
    ClientCertificate c;
    c.format = Format::Pem;
    c.certificateData = std::move(cert);
    c.keyData = std::move(key);
    c.password = std::move(password);
    return c;
}

ClientCertificate ClientCertificate::pkcs12File(std::string file, std::string password)
{
    ClientCertificate c;
    c.format = Format::Pkcs12;
    c.certificateFile = std::move(file);
    c.password = std::move(password);
    return c;
}

ClientCertificate ClientCertificate::pkcs12Data(std::string data, std::string password)
{
    // The bundle holds its own key, so the key fields stay empty.
    ClientCertificate c;
    c.format = Format::Pkcs12;
    c.certificateData = std::move(data);
    c.password = std::move(password);
    return c;
}

} // namespace platform::net
