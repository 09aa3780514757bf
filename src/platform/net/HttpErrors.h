#pragma once
// Failures of an exchange that are not HTTP statuses. A status of any value is an answer, not an error.
#include <stdexcept>
#include <string>

namespace platform::net {

// No answer arrived: name resolution, connection, time-out, TLS or a broken transfer.
class TransportError : public std::runtime_error {
public:
    enum class Kind { Resolve, Connect, Timeout, Tls, Other };

    TransportError(Kind kind, int curlCode, std::string url, const std::string& message)
        : std::runtime_error(message), kind_(kind), curlCode_(curlCode), url_(std::move(url)) {}

    Kind kind() const { return kind_; }
    int curlCode() const { return curlCode_; }
    const std::string& url() const { return url_; }

private:
    Kind kind_;
    int curlCode_;
    std::string url_;
};

// An answer arrived in a Content-Encoding we cannot decode ("compress", or a damaged gzip/deflate body).
class ContentEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform::net
