#pragma once
// The one synchronous HTTP(S) client, on libcurl. It blocks the calling thread until the answer,
// the time-out or a transport failure. An answer of any status is returned; only a failure to get
// one throws (TransportError), as does a body in an encoding that cannot be decoded (ContentEncodingError).
//
// Redirects are followed by the client itself, not by libcurl, so that the rules hold for every
// status: to another origin (scheme, host or port) neither the Authorization header, the caller's other
// credential headers, the client certificate nor the body goes along; 303, and 301/302 after a POST,
// continue as GET without a body.
#include "platform/net/HttpErrors.h"
#include "platform/net/HttpTypes.h"

namespace platform::net {

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});

    HttpOptions& options() { return options_; }
    const HttpOptions& options() const { return options_; }

    HttpResponse send(const HttpRequest& request) const;

private:
    HttpResponse transfer(const HttpRequest& request, const std::string& url, bool withCertificate) const;
    // What must not reach another origin.
    void dropCredentials(HttpRequest& request) const;
    bool mayFollow(const std::string& target) const;
    HttpResponse decoded(HttpResponse response) const;

    HttpOptions options_;
};

} // namespace platform::net
