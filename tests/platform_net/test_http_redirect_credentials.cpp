// Redirects and credentials over TLS: what a client certificate and the caller's token headers reach,
// and the stop at a redirect that leaves https.
#include "platform/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

using namespace platform::net;
using testsupport::ClientCertificates;
using testsupport::LoopbackCertificate;
using testsupport::LoopbackHttpServer;

namespace {

void redirect(LoopbackHttpServer& server, const std::string& method, const std::string& path, std::string location)
{
    server.on(method, path, [location](const httplib::Request&, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", location);
    });
}

void answer(LoopbackHttpServer& server, const std::string& method, const std::string& path)
{
    server.on(method, path, [](const httplib::Request&, httplib::Response& res) { res.set_content("chegou", "text/plain"); });
}

} // namespace

TEST(HttpClientCredentials, CertificateAndNamedTokenHeadersStayAtTheirOrigin)
{
    const auto serverCertificate = LoopbackCertificate::generate();
    const auto clientCertificate = LoopbackCertificate::generate("cliente");
    LoopbackHttpServer origin(serverCertificate, clientCertificate.certificatePem, ClientCertificates::Optional);
    LoopbackHttpServer other(serverCertificate, clientCertificate.certificatePem, ClientCertificates::Optional);
    answer(origin, "POST", "/destino");
    answer(other, "POST", "/destino");
    origin.start();
    other.start();
    redirect(origin, "POST", "/mesma", "destino");
    redirect(origin, "POST", "/outra", other.url("/destino"));

    HttpOptions options;
    options.caPem = serverCertificate.certificatePem;
    options.clientCertificate = ClientCertificate::pemData(clientCertificate.certificatePem, clientCertificate.keyPem);
    options.credentialHeaders = {"x-sandbox-token"};
    HttpClient client(options);
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.body = "corpo";
    request.headers = {{"Authorization", "Bearer segredo"}, {"X-Sandbox-Token", "segredo"}, {"x-correlationID", "1"}};

    request.url = origin.url("/mesma");
    EXPECT_EQ(client.send(request).body, "chegou");
    const auto atOrigin = origin.requests().back();
    EXPECT_TRUE(atOrigin.clientCertificate);
    EXPECT_TRUE(atOrigin.header("x-sandbox-token").has_value());
    EXPECT_EQ(atOrigin.body, "corpo");

    request.url = origin.url("/outra");
    EXPECT_EQ(client.send(request).body, "chegou");
    EXPECT_TRUE(origin.requests().back().clientCertificate);
    ASSERT_EQ(other.requests().size(), 1u);
    const auto atOther = other.requests().back();
    EXPECT_FALSE(atOther.clientCertificate);
    EXPECT_FALSE(atOther.header("Authorization").has_value());
    EXPECT_FALSE(atOther.header("x-sandbox-token").has_value());
    EXPECT_EQ(atOther.header("x-correlationID").value_or(""), "1");
    EXPECT_EQ(atOther.body, "");
}

TEST(HttpClientCredentials, ARedirectAwayFromHttpsIsReturnedWhenTheCallerSaysSo)
{
    const auto certificate = LoopbackCertificate::generate();
    LoopbackHttpServer secure(certificate);
    LoopbackHttpServer plain;
    answer(plain, "GET", "/aberto");
    plain.start();
    redirect(secure, "GET", "/inicio", plain.url("/aberto"));
    secure.start();

    HttpOptions options;
    options.caPem = certificate.certificatePem;
    HttpRequest request;
    request.url = secure.url("/inicio");
    EXPECT_EQ(HttpClient(options).send(request).body, "chegou");
    ASSERT_EQ(plain.requests().size(), 1u);

    options.httpsRedirectsOnly = true;
    const HttpResponse stopped = HttpClient(options).send(request);
    EXPECT_EQ(stopped.status, 307);
    EXPECT_EQ(stopped.redirects, 0);
    EXPECT_EQ(stopped.header("Location").value_or(""), plain.url("/aberto"));
    EXPECT_EQ(plain.requests().size(), 1u);
}
