#pragma once
// Plain data of one HTTP exchange and the client's settings. Bytes are std::string throughout:
// bodies are opaque octets, texts in them are the caller's business.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

enum class HttpMethod { Get, Post, Put, Patch, Delete };
const char* methodName(HttpMethod method);

struct HttpHeader {
    std::string name;
    std::string value;
};
// Order is kept: some peers want a given header first.
using HttpHeaders = std::vector<HttpHeader>;

// First header of that name (any letter case).
std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name);
// "Name: value" lines for a log, with the values of credential headers masked.
std::string headersForLog(const HttpHeaders& headers);

using QueryParams = std::vector<std::pair<std::string, std::string>>;

struct HttpAuth {
    enum class Kind { None, Basic, Bearer };
    Kind kind = Kind::None;
    std::string user;
    std::string password;
    std::string token;

    static HttpAuth basic(std::string user, std::string password)
    {
        return {Kind::Basic, std::move(user), std::move(password), {}};
    }
    static HttpAuth bearer(std::string token) { return {Kind::Bearer, {}, {}, std::move(token)}; }
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;     // may already hold a query; it is sent as it stands
    QueryParams query;   // appended to the URL, each name and value percent-encoded
    HttpHeaders headers; // sent in this order, after the Authorization header of `auth`
    HttpAuth auth;       // sent pre-emptively
    std::string contentType;
    std::string body; // not sent with GET
};

struct HttpResponse {
    int status = 0;
    std::string reason;
    HttpHeaders headers; // of the last response
    std::string body;    // after gzip/deflate decoding (when the caller accepted it)
    std::string url;     // the URL that gave this answer
    int redirects = 0;

    std::optional<std::string> header(std::string_view name) const { return findHeader(headers, name); }
    bool isSuccess() const { return status >= 200 && status <= 299; }
};

// A client certificate for TLS client authentication. Either a file name or the content in memory;
// PEM may carry the key in the same file or in a key file/content of its own.
struct ClientCertificate {
    enum class Format { None, Pem, Pkcs12 };
    Format format = Format::None;
    std::string certificateFile;
    std::string certificateData;
    std::string keyFile;  // PEM only
    std::string keyData;  // PEM only
    std::string password; // of the PEM key or of the PKCS#12 bundle

    static ClientCertificate pemFiles(std::string cert, std::string key = {}, std::string password = {});
    static ClientCertificate pemData(std::string cert, std::string key = {}, std::string password = {});
    static ClientCertificate pkcs12File(std::string file, std::string password);
    static ClientCertificate pkcs12Data(std::string data, std::string password);
};

struct ProxySettings {
    std::string host; // empty: no proxy (environment variables are not used either)
    int port = 0;
    std::string user;
    std::string password;
};

enum class RedirectMode {
    None,                // a 3xx answer is returned as it is
    Standard,            // 301/302/303/307/308, Location resolved as browsers do (RFC 3986)
    RelativeToLastSlash, // 301/302/303/307, a relative Location appended to the URL cut after its last "/"
};

struct HttpOptions {
    static constexpr int kDefaultTotalTimeoutMs = 60000;
    static constexpr long long kDefaultMaxBodyBytes = 8LL * 1024 * 1024;

    int connectTimeoutMs = 0;                    // 0: libcurl's default
    int totalTimeoutMs = kDefaultTotalTimeoutMs; // the whole exchange; 0 or less: the default
    // The longest body taken, as it arrives and once decoded; a longer one is refused while it arrives.
    long long maxBodyBytes = kDefaultMaxBodyBytes;
    bool verifyServer = true;
    std::string caFile; // trust these instead of the system's store
    std::string caPem;
    ClientCertificate clientCertificate;
    ProxySettings proxy;
    RedirectMode redirects = RedirectMode::Standard;
    int maxRedirects = 11;
    // Sends "Accept-Encoding: gzip, compress, deflate" and decodes gzip and deflate bodies. Without it a
    // body in any coding but identity is refused (ContentEncodingError).
    bool acceptEncoding = false;
    // Headers that carry credentials besides Authorization and Cookie (a token header): a request with one
    // of them is not redirected.
    std::vector<std::string> credentialHeaders;
};

} // namespace platform::net
