#pragma once
// The one synchronous HTTP(S) client, on libcurl. It blocks the calling thread until the answer,
// the time-out or a transport failure. An answer of any status is returned; only a failure to get
// one throws (TransportError), as does a body in an encoding that cannot be decoded (ContentEncodingError).
//
// Redirects are followed by the client itself, not by libcurl, and only those of a plain GET: no body,
// no credentials (authentication, an Authorization, Proxy-Authorization or Cookie header, or one of the
// caller's credential headers) and a target at the same origin (scheme, host and port). Any other
// redirect throws RedirectError naming its status and target, so that what another address answers is
// never taken for the answer to the request that was sent.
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
    HttpResponse transfer(const HttpRequest& request, const std::string& url) const;
    // Why the redirect to target is not followed; empty when it is.
    std::string refusal(const HttpRequest& request, const std::string& url, const std::string& target) const;
    bool carriesCredentials(const HttpRequest& request) const;
    HttpResponse decoded(HttpResponse response) const;

    HttpOptions options_;
};

} // namespace platform::net
