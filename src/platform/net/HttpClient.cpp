/*
 * Sends an HTTP request with libcurl and returns the answer, following redirects itself. send()
 * builds the URL and loops: transfer() makes one exchange on a fresh handle, then either the
 * answer leaves through decoded(), or refusal() judges the redirect target and the loop goes round
 * with it. During an exchange onHeader and onBody fill a Received that lives on transfer's stack.
 * Failures to communicate, refused redirects and oversized bodies leave as exceptions, while an
 * HTTP error status such as 404 is an ordinary answer.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/ContentDecoding.h"
#include "platform/net/CurlGlobal.h"
#include "platform/net/UrlTools.h"

#include <QByteArray>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace platform::net {

namespace {

// Held by a unique_ptr, the handle is cleaned up on each way out of transfer(), the throwing ones
// included.
struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

bool equalNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The URL as it may appear in a message: no user info, no query (either may hold a secret).
std::string urlForMessage(const std::string& url)
{
    std::string out = url.substr(0, url.find_first_of("?#"));
    const auto scheme = out.find("://");
    const auto at = out.find('@', scheme == std::string::npos ? 0 : scheme + 3);
    const auto slash = out.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    // An "@" after the first slash belongs to the path and stays. With "://" at 4 and "@" at 10,
    // the four characters from 7 on are erased, the "@" among them.
    if (scheme != std::string::npos && at != std::string::npos && (slash == std::string::npos || at < slash))
        out.erase(scheme + 3, at - scheme - 2);
    return out;
}

// Sorts libcurl's codes into the few kinds a caller can act on; a code not listed becomes Other.
TransportError::Kind kindOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return TransportError::Kind::Resolve;
    case CURLE_COULDNT_CONNECT: return TransportError::Kind::Connect;
    case CURLE_OPERATION_TIMEDOUT: return TransportError::Kind::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED: return TransportError::Kind::Tls;
    default: return TransportError::Kind::Other;
    }
}

// What the two callbacks share with transfer(). maxBody must be set before the transfer starts:
// left at 0, it would refuse the first byte of a body.
struct Received {
    HttpResponse response;
    std::size_t maxBody = 0;
    bool tooLarge = false;
};

// libcurl calls this once for each complete header line. Returning anything but the full length
// would abort the transfer.
size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* r = static_cast<Received*>(user);
    const std::string_view line(data, size * count);
    if (line.substr(0, 5) == "HTTP/") {
        // A new response (an interim 1xx or the one after a proxy CONNECT) starts over.
        r->response.headers.clear();
        r->response.reason.clear();
        // The reason phrase follows the second space: in "HTTP/1.1 404 Not Found" the spaces are
        // at 8 and 12, which leaves "Not Found". Without a second space it stays empty.
        const auto firstSpace = line.find(' ');
        const auto secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
        if (secondSpace != std::string_view::npos)
            r->response.reason = trim(line.substr(secondSpace + 1));
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // A repeated header keeps one entry for each line. The blank line that ends the headers
        // has no colon and is passed over.
        r->response.headers.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
    }
    return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* r = static_cast<Received*>(user);
    const size_t n = size * count;
    // The body never grows past maxBody, so the subtraction cannot wrap. This check also catches a
    // body whose length was not declared.
    if (n > r->maxBody - r->response.body.size()) {
        // libcurl will report the short count as a plain write error; the flag tells transfer()
        // the real cause.
        r->tooLarge = true;
        return 0; // libcurl ends the transfer
    }
    r->response.body.append(data, n);
    return n;
}

std::size_t bodyLimit(const HttpOptions& options)
{
    // Zero or a negative limit means the default, not an unlimited body.
    return options.maxBodyBytes > 0 ? std::size_t(options.maxBodyBytes)
                                    : std::size_t(HttpOptions::kDefaultMaxBodyBytes);
}

[[noreturn]] void refuseTooLarge(const std::string& url, std::size_t limit)
{
    throw BodyTooLargeError("A resposta de " + urlForMessage(url) + " passa de " + std::to_string(limit) + " bytes.");
}

bool followed(RedirectMode mode, int status)
{
    switch (mode) {
    case RedirectMode::None: return false;
    case RedirectMode::Standard:
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    // 308 is not in this mode's list, so such an answer goes back to the caller as it is.
    case RedirectMode::RelativeToLastSlash: return status == 301 || status == 302 || status == 303 || status == 307;
    }
    return false;
}

// An empty result makes transfer() add no Authorization header of its own.
std::string authorizationValue(const HttpAuth& auth)
{
    switch (auth.kind) {
    case HttpAuth::Kind::None: return {};
    case HttpAuth::Kind::Basic: {
        const std::string pair = auth.user + ":" + auth.password;
        return "Basic " + QByteArray(pair.data(), qsizetype(pair.size())).toBase64().toStdString();
    }
    case HttpAuth::Kind::Bearer: return "Bearer " + auth.token;
    }
    return {};
}

void setBlob(CURL* c, CURLoption option, const std::string& data)
{
    // CURL_BLOB_COPY makes libcurl take its own copy, so neither the string nor this local struct
    // has to outlive the call.
    curl_blob blob{const_cast<char*>(data.data()), data.size(), CURL_BLOB_COPY};
    curl_easy_setopt(c, option, &blob);
}

} // namespace

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {}

HttpResponse HttpClient::send(const HttpRequest& request) const
{
    std::string url = appendQuery(request.url, request.query);
    int redirects = 0;
    while (true) {
        HttpResponse response = transfer(request, url);
        response.url = url;
        response.redirects = redirects;
        const auto location = response.header("Location");
        // Reaching the limit is no error: with maxRedirects at 5, a sixth redirect answer is
        // returned to the caller. The same goes for one with a missing or blank Location.
        if (!followed(options_.redirects, response.status) || redirects >= options_.maxRedirects || !location
            || trim(*location).empty()) {
            // Only the final answer is decoded; the bodies of followed redirects are dropped
            // unread.
            return decoded(std::move(response));
        }
        const std::string next = options_.redirects == RedirectMode::Standard
                                     ? resolveReference(url, trim(*location))
                                     : resolveRelativeToLastSlash(url, *location);
        // Judged before anything is sent to the new target. The exception carries the status and
        // the target, so the caller can decide what to do.
        if (const std::string why = refusal(request, url, next); !why.empty()) {
            throw RedirectError(response.status, next,
                                "A resposta de " + urlForMessage(url) + " é um redirecionamento (HTTP "
                                    + std::to_string(response.status) + ") para " + urlForMessage(next)
                                    + ", que não foi seguido: " + why + ".");
        }
        url = next;
        ++redirects;
    }
}

// Returns the reason for not following, in words that end the message of send(), or an empty
// string when the redirect may be followed. The first rule that applies gives the reason.
std::string HttpClient::refusal(const HttpRequest& request, const std::string& url, const std::string& target) const
{
    if (request.method != HttpMethod::Get)
        return std::string("o pedido é um ") + methodName(request.method);
    if (!request.body.empty())
        return "o pedido leva um corpo";
    if (carriesCredentials(request))
        return "o pedido leva credenciais";
    // Compared with the URL of the current hop. As each earlier hop passed the same test, a chain
    // stays within the origin it began with.
    if (originOf(target) != originOf(url))
        return "o destino é outra origem";
    return {};
}

// Credentials are a filled-in auth, one of three standard headers, or a header that the options
// name. Names are compared without regard to case, as HTTP treats them.
bool HttpClient::carriesCredentials(const HttpRequest& request) const
{
    if (request.auth.kind != HttpAuth::Kind::None)
        return true;
    return std::any_of(request.headers.begin(), request.headers.end(), [this](const HttpHeader& h) {
        return equalNoCase(h.name, "Authorization") || equalNoCase(h.name, "Proxy-Authorization")
               || equalNoCase(h.name, "Cookie")
               || std::any_of(options_.credentialHeaders.begin(), options_.credentialHeaders.end(),
                              [&h](const std::string& name) { return equalNoCase(h.name, name); });
    });
}

// Gzip and deflate only when the caller asked for them, and never past the body limit.
HttpResponse HttpClient::decoded(HttpResponse response) const
{
    if (const auto coding = response.header("Content-Encoding")) {
        // A coding that was not asked for raises an error, because the caller would otherwise get
        // packed bytes as if they were the text. "identity" and a blank value pass.
        if (options_.acceptEncoding)
            response.body = decodeContent(*coding, std::move(response.body), bodyLimit(options_));
        else if (!trim(*coding).empty() && !equalNoCase(trim(*coding), "identity"))
            throw ContentEncodingError("Resposta HTTP com Content-Encoding \"" + trim(*coding)
                                       + "\", que não foi pedido.");
    }
    return response;
}

// Makes one exchange with no redirect handling. Options are set on a new handle each time, so
// nothing carries over from one hop to the next.
HttpResponse HttpClient::transfer(const HttpRequest& request, const std::string& url) const
{
    ensureCurlGlobalInit();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        throw TransportError(TransportError::Kind::Other, CURLE_FAILED_INIT, url, "libcurl não iniciou.");
    CURL* c = handle.get();
    // Starts empty, so that after a failure an empty text shows that libcurl gave no details and
    // its general wording is used.
    char errorText[CURL_ERROR_SIZE] = {};
    Received received;
    received.maxBody = bodyLimit(options_);

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its timeouts, which would not work well in a program
    // with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Each redirect target passes here too, so a Location cannot lead to another scheme such as
    // file.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are left to send(), where refusal() sees each target first.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // HTTP/1.1 as the old peers spoke it; HTTP/2 answers carry no reason phrase, which callers show.
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &received);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &received);

    // Only the configured proxy; an empty string also keeps libcurl off the *_proxy variables.
    curl_easy_setopt(c, CURLOPT_PROXY, options_.proxy.host.c_str());
    if (!options_.proxy.host.empty()) {
        if (options_.proxy.port > 0)
            curl_easy_setopt(c, CURLOPT_PROXYPORT, long(options_.proxy.port));
        if (!options_.proxy.user.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, options_.proxy.user.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, options_.proxy.password.c_str());
        }
    }

    if (options_.connectTimeoutMs > 0)
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(options_.connectTimeoutMs));
    // A total timeout is set in every case, the default standing in for zero or less. The connect
    // timeout above is left to libcurl when not positive.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS,
                     long(options_.totalTimeoutMs > 0 ? options_.totalTimeoutMs : HttpOptions::kDefaultTotalTimeoutMs));
    // A declared length over the limit is refused before the body comes.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(received.maxBody));

    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, options_.verifyServer ? 1L : 0L);
    // The value 2 asks that the certificate's name match the host; it is switched together with
    // the check of the chain.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, options_.verifyServer ? 2L : 0L);
    if (!options_.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, options_.caFile.c_str());
    // When both are given, libcurl uses the in-memory authorities instead of the file.
    if (!options_.caPem.empty())
        setBlob(c, CURLOPT_CAINFO_BLOB, options_.caPem);

    const ClientCertificate& cert = options_.clientCertificate;
    if (cert.format != ClientCertificate::Format::None) {
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, cert.format == ClientCertificate::Format::Pem ? "PEM" : "P12");
        // Certificate data in memory wins over the file name.
        if (!cert.certificateData.empty())
            setBlob(c, CURLOPT_SSLCERT_BLOB, cert.certificateData);
        else
            curl_easy_setopt(c, CURLOPT_SSLCERT, cert.certificateFile.c_str());
        // A P12 container brings its own key, so the key options are for PEM only. The key is
        // sought in keyData, then keyFile, then in the certificate data.
        if (cert.format == ClientCertificate::Format::Pem) {
            curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM");
            if (!cert.keyData.empty())
                setBlob(c, CURLOPT_SSLKEY_BLOB, cert.keyData);
            else if (!cert.keyFile.empty())
                curl_easy_setopt(c, CURLOPT_SSLKEY, cert.keyFile.c_str());
            else if (!cert.certificateData.empty())
                setBlob(c, CURLOPT_SSLKEY_BLOB, cert.certificateData); // key in the same PEM
        }
        if (!cert.password.empty())
            curl_easy_setopt(c, CURLOPT_KEYPASSWD, cert.password.c_str());
    }

    std::unique_ptr<curl_slist, ListDeleter> headers;
    auto addLine = [&headers](const std::string& line) {
        if (curl_slist* grown = curl_slist_append(headers.get(), line.c_str())) {
            // Appending to a list returns the same head, so the old pointer must be released
            // first; reset() alone would free the list just grown. A failed append returns null
            // and leaves the old list owned.
            headers.release();
            headers.reset(grown);
        }
    };
    // "Name;" is libcurl's way to send a header with an empty value.
    auto addHeader = [&addLine](const std::string& name, const std::string& value) {
        addLine(value.empty() ? name + ";" : name + ": " + value);
    };
    if (const std::string auth = authorizationValue(request.auth); !auth.empty())
        addHeader("Authorization", auth);
    for (const auto& h : request.headers)
        addHeader(h.name, h.value);
    // A Content-Type among the caller's headers wins over contentType. With neither, libcurl
    // labels a body as form data.
    if (!request.contentType.empty() && !findHeader(request.headers, "Content-Type"))
        addHeader("Content-Type", request.contentType);
    // Sent as an ordinary header and not through libcurl's own option, so the body arrives still
    // packed and decoded() unpacks it under the body limit.
    if (options_.acceptEncoding && !findHeader(request.headers, "Accept-Encoding"))
        addHeader("Accept-Encoding", "gzip, compress, deflate");
    addLine("Expect:"); // no 100-continue round trip
    // libcurl keeps only the pointer, so the list has to live until the transfer is over.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    if (request.method == HttpMethod::Get) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        // A DELETE without a body sets no post fields at all. The other methods set them even when
        // empty, which sends a length of 0.
        if (request.method != HttpMethod::Delete || !request.body.empty()) {
            // The explicit size lets the body hold zero bytes. The data is not copied, so the
            // request must outlive the transfer.
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        }
        // Post fields turn the request into a POST; this replaces only the method name and keeps
        // the body.
        if (request.method != HttpMethod::Post)
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, methodName(request.method));
    }

    const CURLcode rc = curl_easy_perform(c);
    // Tested before the general failure, or a body cut off by onBody would be reported as a
    // communication error. The second code is for a length declared over the limit.
    if (received.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        refuseTooLarge(url, received.maxBody);
    if (rc != CURLE_OK) {
        std::string detail = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc));
        // libcurl refuses a header line over 100 KB as if memory had run out.
        if (rc == CURLE_OUT_OF_MEMORY)
            detail = "a resposta trouxe um cabeçalho maior que 100 KB";
        throw TransportError(kindOf(rc), int(rc), url,
                             "Falha de comunicação com " + urlForMessage(url) + ": " + detail);
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    received.response.status = int(status);
    return std::move(received.response);
}

} // namespace platform::net
