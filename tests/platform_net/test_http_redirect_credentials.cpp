// Redirects and credentials over TLS: a client certificate goes along a redirect within its origin, and a
// request with a token or a body stops at its redirect, wherever it points.
#include "platform/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

using namespace platform::net;
using testsupport::ClientCertificates;
using testsupport::LoopbackCertificate;
using testsupport::LoopbackHttpServer;

namespace {

// Sends requests that meet a 307 on one TLS server, pointing either back to it or to a second
// server, and watches where they end up. Both servers record what reaches them, including whether
// a client certificate was presented. A bare request has to arrive at the target with the
// certificate, while requests with a token have to end in a RedirectError after one request. The
// second server has to be left with no request at all.
void redirect(LoopbackHttpServer& server, const std::string& method, const std::string& path, std::string location)
{
    server.on(method, path, [location](const httplib::Request&, httplib::Response& res) {
        // A 307 asks for the same method and body again, so following it would send a POST and its
        // content a second time.
        res.status = 307;
        res.set_header("Location", location);
    });
}

void answer(LoopbackHttpServer& server, const std::string& method, const std::string& path)
{
    server.on(method, path,
              [](const httplib::Request&, httplib::Response& res) { res.set_content("chegou", "text/plain"); });
}

} // namespace

TEST(HttpClientCredentials, TheCertificateFollowsWithinItsOriginAndATokenStopsEveryRedirect)
{
    const auto serverCertificate = LoopbackCertificate::generate();
    const auto clientCertificate = LoopbackCertificate::generate("cliente");
    // Certificates are optional so that a request without one would still be answered; the check
    // of clientCertificate then shows whether it was presented, where a strict server would just
    // fail the handshake.
    LoopbackHttpServer origin(serverCertificate, clientCertificate.certificatePem, ClientCertificates::Optional);
    LoopbackHttpServer other(serverCertificate, clientCertificate.certificatePem, ClientCertificates::Optional);
    for (auto* server : {&origin, &other})
        for (const char* method : {"GET", "POST"})
            answer(*server, method, "/destino");
    origin.start();
    other.start();
    for (const char* method : {"GET", "POST"}) {
        redirect(origin, method, "/mesma", "destino");
        redirect(origin, method, "/outra", other.url("/destino"));
    }

    HttpOptions options;
    options.caPem = serverCertificate.certificatePem;
    options.clientCertificate = ClientCertificate::pemData(clientCertificate.certificatePem, clientCertificate.keyPem);
    options.credentialHeaders = {"x-sandbox-token"};
    HttpClient client(options);

    // With no body and no headers of its own this request gives no reason to refuse the redirect,
    // and the certificate in the options does not count as one within the origin.
    HttpRequest plain;
    plain.url = origin.url("/mesma");
    EXPECT_EQ(client.send(plain).body, "chegou");
    EXPECT_EQ(origin.requests().back().path, "/destino");
    EXPECT_TRUE(origin.requests().back().clientCertificate);

    struct Case {
        HttpMethod method;
        std::string body;
        HttpHeaders headers;
    };
    // The second row is a GET without a body, so the listed header is the one thing that can stop
    // it.
    const Case cases[] = {
        {HttpMethod::Post, "corpo", {{"Authorization", "Bearer segredo"}, {"x-correlationID", "1"}}},
        {HttpMethod::Get, "", {{"X-Sandbox-Token", "segredo"}}},
    };
    for (const auto& c : cases) {
        for (const std::string path : {"/mesma", "/outra"}) {
            SCOPED_TRACE(std::string(methodName(c.method)) + " " + path);
            const size_t atOrigin = origin.requests().size();
            HttpRequest request;
            request.method = c.method;
            request.url = origin.url(path);
            request.body = c.body;
            request.headers = c.headers;
            EXPECT_THROW(client.send(request), RedirectError);
            // One more request is the redirect itself. For /mesma the target is on this same
            // server, so following it would add two.
            EXPECT_EQ(origin.requests().size(), atOrigin + 1);
        }
    }
    // Checked after all the cases, so it covers both requests sent to /outra.
    EXPECT_TRUE(other.requests().empty());
}
