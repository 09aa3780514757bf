#pragma once
// Failures of an exchange that are not HTTP statuses. A status of any value is an answer, not an error.
#include <stdexcept>
#include <string>

namespace platform::net {

// Every failure of the client is one of these.
class HttpClientError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No answer arrived: name resolution, connection, time-out, TLS or a broken transfer.
class TransportError : public HttpClientError {
public:
    enum class Kind { Resolve, Connect, Timeout, Tls, Other };

    TransportError(Kind kind, int curlCode, std::string url, const std::string& message)
        : HttpClientError(message), kind_(kind), curlCode_(curlCode), url_(std::move(url))
    {}

    Kind kind() const { return kind_; }
    int curlCode() const { return curlCode_; }
    const std::string& url() const { return url_; }

private:
    Kind kind_;
    int curlCode_;
    std::string url_;
};

// An answer arrived in a Content-Encoding we cannot decode ("compress", or a damaged gzip/deflate body),
// or in one the caller did not ask for.
class ContentEncodingError : public HttpClientError {
public:
    using HttpClientError::HttpClientError;
};

// A redirect the client does not follow (see HttpClient); the redirect's status and its target.
class RedirectError : public HttpClientError {
public:
    RedirectError(int status, std::string target, const std::string& message)
        : HttpClientError(message), status_(status), target_(std::move(target))
    {}

    int status() const { return status_; }
    const std::string& target() const { return target_; }

private:
    int status_;
    std::string target_;
};

// The answer's body, as it arrived or once decoded, is longer than the caller's limit.
class BodyTooLargeError : public HttpClientError {
public:
    using HttpClientError::HttpClientError;
};

} // namespace platform::net
