// The HTTP client against loopback servers: what goes on the wire, what comes back, and what fails how.
#include "platform/net/ContentDecoding.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/Sanitizers.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fstream>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace platform::net;
using testsupport::LoopbackCertificate;
using testsupport::LoopbackHttpServer;

namespace {

// Runs the HTTP client against servers on the loopback interface and compares both ends: what the
// server recorded of the request and what the client returned or threw. A test registers its
// handlers, starts the server, sends through a client built from the options under test, and then
// looks at the server's last request or its request count. The count is what proves that a refused
// redirect was not followed. Time-outs and refused connections use sockets or handlers that hold
// back the answer, so they do not depend on the network outside.
void answer(LoopbackHttpServer& server, const std::string& method, const std::string& pattern, int status,
            const std::string& body = "ok")
{
    // Status and body are captured by value because the handler runs when a request arrives, after
    // this call and its arguments are gone.
    server.on(method, pattern, [status, body](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "text/plain");
    });
}

// Fills in the three fields most tests need and leaves authorization, headers, query and content
// type at their defaults for the caller to set.
HttpRequest request(HttpMethod method, std::string url, std::string body = {})
{
    HttpRequest r;
    r.method = method;
    r.url = std::move(url);
    r.body = std::move(body);
    return r;
}

} // namespace

TEST(HttpClient, SendsMethodBodyAuthAndHeadersAndReturnsTheAnswer)
{
    LoopbackHttpServer server;
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"})
        server.on(method, "/recurso", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_header("X-Eco", req.method);
            // The received body is pasted in unescaped, so the expected answer is a plain
            // concatenation and shows any byte lost on either way.
            res.set_content("{\"recebido\":\"" + req.body + "\"}", "application/json");
        });
    server.start();

    struct Case {
        HttpMethod method;
        HttpAuth auth;
        std::string expectedAuthorization; // empty: none sent
        std::string expectedBody;
    };
    // The basic password holds a colon of its own. The pair is encoded whole as "usuario:s3nha:x",
    // since the first colon is the one that separates name and password.
    const std::vector<Case> cases = {
        {HttpMethod::Get, HttpAuth::basic("usuario", "s3nha:x"),
         "Basic " + QByteArray("usuario:s3nha:x").toBase64().toStdString(), ""},
        {HttpMethod::Post, HttpAuth::bearer("tok-123"), "Bearer tok-123", "{\"a\":1}"},
        {HttpMethod::Put, HttpAuth{}, "", "{\"a\":1}"},
        {HttpMethod::Patch, HttpAuth::bearer("t"), "Bearer t", "{\"a\":1}"},
        {HttpMethod::Delete, HttpAuth{}, "", ""},
    };
    HttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(methodName(c.method));
        // The GET is given this body too, while its row expects the server to see none: the client
        // has to leave it out.
        HttpRequest r = request(c.method, server.url("/recurso"), "{\"a\":1}");
        r.auth = c.auth;
        r.contentType = "application/json";
        r.headers = {{"encode", "UTF-8"}, {"cnpj", "12345678000199"}};
        if (c.method == HttpMethod::Delete)
            r.body.clear();
        const HttpResponse response = client.send(r);

        EXPECT_EQ(response.status, 201);
        EXPECT_EQ(response.reason, "Created");
        // The server sets "X-Eco" and the test asks for "x-eco", so the lookup must ignore case.
        EXPECT_EQ(response.header("x-eco").value_or(""), methodName(c.method));
        EXPECT_EQ(response.body, "{\"recebido\":\"" + c.expectedBody + "\"}");

        const auto seen = server.requests().back();
        EXPECT_EQ(seen.method, methodName(c.method));
        EXPECT_EQ(seen.body, c.expectedBody);
        EXPECT_EQ(seen.header("Authorization").value_or(""), c.expectedAuthorization);
        EXPECT_EQ(seen.header("cnpj").value_or(""), "12345678000199");
        // Content-Type is checked just for the rows that send a body.
        if (!c.expectedBody.empty()) {
            EXPECT_EQ(seen.header("Content-Type").value_or(""), "application/json");
        }
    }
}

TEST(HttpClient, KeepsAQueryInTheUrlAndEncodesAddedParameters)
{
    LoopbackHttpServer server;
    answer(server, "GET", "/api/link", 200);
    server.start();

    HttpRequest r = request(HttpMethod::Get, server.url("/api/link?amount=10.50"));
    r.query = {{"nome", "Ação & Cia"}, {"x=y", "a/b?c"}};
    HttpClient().send(r);

    const auto seen = server.requests().back();
    EXPECT_EQ(seen.path, "/api/link");
    // The query already in the URL stays as it is and the added pairs follow after "&". Names are
    // encoded like values: "x=y" becomes x%3Dy. A space becomes %20 and not "+", and "ç" becomes
    // its two UTF-8 bytes, %C3%A7.
    EXPECT_EQ(seen.target, "/api/link?amount=10.50&nome=A%C3%A7%C3%A3o%20%26%20Cia&x%3Dy=a%2Fb%3Fc");
    EXPECT_EQ(seen.params.find("nome")->second, "Ação & Cia");
}

TEST(HttpClient, AnErrorStatusIsAnAnswerNotAnError)
{
    LoopbackHttpServer server;
    answer(server, "POST", "/falha", 422, "{\"message\":\"inválido\"}");
    server.start();

    // HttpClient throws for failures of transport, not for a status: a 422 comes back with its
    // body, and isSuccess() is what tells it apart.
    const HttpResponse response = HttpClient().send(request(HttpMethod::Post, server.url("/falha"), "{}"));
    EXPECT_EQ(response.status, 422);
    EXPECT_FALSE(response.isSuccess());
    EXPECT_EQ(response.body, "{\"message\":\"inválido\"}");
}

namespace {

// A loopback port of the test's own, bound for as long as the object lives: no other program can take it.
struct BoundPort {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    explicit BoundPort(bool listening)
    {
        // Zeroed, so sin_port is 0 and bind() lets the kernel pick a free port, which
        // getsockname() then reports.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Nothing calls accept(), but the kernel completes connections up to the backlog, so a
        // client connects and then waits for an answer.
        if (listening)
            listen(fd, 8);
        // getsockname() reads this as the size of the buffer and overwrites it with the size of
        // the address.
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    // Closing gives the port back to the system, so the object has to outlive the requests made to
    // its port.
    ~BoundPort() { close(fd); }
};

// A port that takes connections (the kernel's queue does) and never answers.
struct SilentServer : BoundPort {
    SilentServer() : BoundPort(true) {}
};

// A port bound and not listening: every connection to it is refused.
struct RefusingPort : BoundPort {
    RefusingPort() : BoundPort(false) {}
};

} // namespace

TEST(HttpClient, TransportFailuresAreTransportErrors)
{
    LoopbackHttpServer slow;
    // The answer comes once the client has given up, however late its time-out fires. Made after the server,
    // the promise goes first and lets the answer go should the test stop early.
    std::promise<void> gaveUp;
    // The future is shared because the handler is stored as a std::function, which needs a
    // copyable callable, and a plain std::future can only be moved.
    slow.on("GET", "/lento", [late = gaveUp.get_future().share()](const httplib::Request&, httplib::Response& res) {
        late.wait();
        res.set_content("tarde", "text/plain");
    });
    slow.start();
    const RefusingPort refusing;

    HttpOptions options;
    // The limit is also in force for the refused connection further down, which must end as a
    // Connect error and not as a time-out.
    options.totalTimeoutMs = 150;
    HttpClient client(options);
    try {
        client.send(request(HttpMethod::Get, slow.url("/lento")));
        FAIL() << "no time-out";
    } catch (const TransportError& e) {
        EXPECT_EQ(e.kind(), TransportError::Kind::Timeout);
        EXPECT_NE(std::string(e.what()).find("/lento"), std::string::npos) << "the message names the URL: " << e.what();
    }
    // Frees the waiting handler once the client has given up, so that the server can finish it.
    gaveUp.set_value();
    try {
        // The query carries a secret, to show that the message about a failed connection leaves
        // the query out.
        client.send(request(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(refusing.port) + "/x?token=segredo"));
        FAIL() << "connected to a closed port";
    } catch (const TransportError& e) {
        EXPECT_EQ(e.kind(), TransportError::Kind::Connect);
        EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos) << "the query stays out of the message";
    }
}

TEST(HttpClient, OnlyAPlainGetIsRedirectedAndOnlyWithinItsOrigin)
{
    LoopbackHttpServer origin;
    LoopbackHttpServer other;
    for (auto* server : {&origin, &other})
        for (const char* method : {"GET", "POST", "PUT", "DELETE"})
            answer(*server, method, "/destino", 200, "chegou");
    origin.start();
    other.start();

    struct Case {
        int status;
        HttpMethod method;
        std::string body;
        HttpHeaders headers;
        HttpAuth auth;
        bool sameOrigin;
        const char* refusal; // nullptr: followed
    };
    // A row may break several rules, and the expected reason fixes which one is named: the last
    // row has a POST, a body, a token and a foreign target, and the method is reported. "cookie"
    // in lower case shows that header names are matched without regard to case.
    const std::vector<Case> cases = {
        {302, HttpMethod::Get, "", {{"X-Outro", "1"}}, {}, true, nullptr},
        {301, HttpMethod::Get, "", {}, {}, true, nullptr},
        {308, HttpMethod::Get, "", {}, {}, true, nullptr},
        {302, HttpMethod::Post, "corpo", {}, {}, true, "o pedido é um POST"},
        {303, HttpMethod::Put, "corpo", {}, {}, true, "o pedido é um PUT"},
        {307, HttpMethod::Delete, "", {}, {}, true, "o pedido é um DELETE"},
        {302, HttpMethod::Get, "corpo", {}, {}, true, "o pedido leva um corpo"},
        {302, HttpMethod::Get, "", {{"Authorization", "Bearer segredo"}}, {}, true, "o pedido leva credenciais"},
        {307, HttpMethod::Get, "", {}, HttpAuth::basic("u", "s"), true, "o pedido leva credenciais"},
        {302, HttpMethod::Get, "", {{"cookie", "s=1"}}, {}, true, "o pedido leva credenciais"},
        {302, HttpMethod::Get, "", {{"X-Sandbox-Token", "segredo"}}, {}, true, "o pedido leva credenciais"},
        {301, HttpMethod::Get, "", {}, {}, false, "o destino é outra origem"},
        {302, HttpMethod::Post, "corpo", {{"Authorization", "Bearer segredo"}}, {}, false, "o pedido é um POST"},
    };
    HttpOptions options;
    // X-Sandbox-Token is no standard credential header; it counts as one because it is listed
    // here, again in another case than the request uses. X-Outro is not listed and does not stop
    // the redirect.
    options.credentialHeaders = {"x-sandbox-token"};
    const HttpClient client(options);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(n) + ": " + std::to_string(c.status) + " " + methodName(c.method));
        // A path of its own for each case keeps the handler of one case from answering another on
        // the same server.
        const std::string path = "/inicio" + std::to_string(n++);
        const std::string target = c.sameOrigin ? origin.url("/destino") : other.url("/destino");
        origin.on(methodName(c.method), path, [c, target](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            // The relative form is resolved against the request: "destino?x=1" from /inicio0 gives
            // /destino?x=1. The foreign target has to be given as a full URL.
            res.set_header("Location", c.sameOrigin ? "destino?x=1" : target);
        });
        LoopbackHttpServer& reached = c.sameOrigin ? origin : other;
        // Requests add up over the cases, so each case compares with the count before it. At the
        // same origin a followed redirect adds two, the start and the target, and a refused one
        // adds the start alone. At the other server a refused one adds nothing.
        const size_t before = reached.requests().size();

        HttpRequest r = request(c.method, origin.url(path), c.body);
        r.headers = c.headers;
        r.auth = c.auth;
        if (!c.refusal) {
            const HttpResponse response = client.send(r);
            EXPECT_EQ(response.body, "chegou");
            EXPECT_EQ(response.redirects, 1);
            // The response names the URL that finally answered, query included, not the one first
            // asked for.
            EXPECT_EQ(response.url, target + "?x=1");
            ASSERT_EQ(reached.requests().size(), before + 2);
            EXPECT_EQ(reached.requests().back().method, "GET");
            // Ordinary headers go along to the target. Among the followed rows just the first has
            // one.
            EXPECT_EQ(reached.requests().back().header("X-Outro").value_or(""), c.headers.empty() ? "" : "1");
            continue;
        }
        try {
            client.send(r);
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test function.
            ADD_FAILURE() << "followed";
        } catch (const RedirectError& e) {
            EXPECT_EQ(e.status(), c.status);
            // The exception's target() keeps the query for the code that catches it, while the
            // message leaves it out.
            EXPECT_EQ(e.target(), c.sameOrigin ? target + "?x=1" : target);
            // The status and the target, without its query (which may hold a secret), and why.
            EXPECT_EQ(std::string(e.what()), "A resposta de " + origin.url(path) + " é um redirecionamento (HTTP "
                                                 + std::to_string(c.status) + ") para " + target
                                                 + ", que não foi seguido: " + c.refusal + ".");
        }
        EXPECT_EQ(reached.requests().size(), before + (c.sameOrigin ? 1 : 0)) << "the target was not asked";
    }
}

TEST(HttpClient, CallerRedirectRulesResolveAgainstTheLastSlashAndStopAfterEleven)
{
    LoopbackHttpServer server;
    for (const char* method : {"GET", "POST"})
        server.on(method, "/api/v2/loc", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            // The space in front and all from the semicolon on must be dropped. What is left,
            // "outro", replaces the part of the path after its last slash, so /api/v2/loc leads to
            // /api/v2/outro.
            res.set_header("Location", " outro; charset=x");
        });
    answer(server, "GET", "/api/v2/outro", 200, "fim");
    server.on("GET", "/volta", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "/volta");
    });
    server.on("GET", "/fica", [](const httplib::Request&, httplib::Response& res) {
        res.status = 308;
        res.set_header("Location", "/x");
    });
    server.start();

    HttpOptions options;
    options.redirects = RedirectMode::RelativeToLastSlash;
    options.maxRedirects = 11;
    HttpClient client(options);

    const HttpResponse followed = client.send(request(HttpMethod::Get, server.url("/api/v2/loc")));
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(server.requests().back().path, "/api/v2/outro");
    // This mode changes how a target is resolved, not who may be redirected: a POST still ends in
    // a RedirectError, with the target resolved by the same rule.
    try {
        client.send(request(HttpMethod::Post, server.url("/api/v2/loc"), "{}"));
        ADD_FAILURE() << "a POST was redirected";
    } catch (const RedirectError& e) {
        EXPECT_EQ(e.target(), server.url("/api/v2/outro"));
    }

    const size_t before = server.requests().size();
    const HttpResponse looping = client.send(request(HttpMethod::Get, server.url("/volta")));
    // Reaching the limit is not an error here: the last 302 comes back as the answer.
    EXPECT_EQ(looping.status, 302);
    EXPECT_EQ(looping.redirects, 11);
    // The first request and 11 redirects make 12.
    EXPECT_EQ(server.requests().size() - before, 12u);

    // In this mode a 308 is handed back as an answer, whereas the default mode in the test above
    // follows it.
    EXPECT_EQ(client.send(request(HttpMethod::Get, server.url("/fica"))).status, 308);

    // With redirects off even the POST gets its 302 back as a plain answer, with no RedirectError.
    options.redirects = RedirectMode::None;
    EXPECT_EQ(HttpClient(options).send(request(HttpMethod::Post, server.url("/api/v2/loc"), "{}")).status, 302);
}

TEST(HttpClient, DecodesGzipAndDeflateAndRefusesCompress)
{
    const std::string text(3000, 'a');
    LoopbackHttpServer server;
    struct Route {
        std::string path, coding, body;
    };
    const std::vector<Route> routes = {{"/gzip", "gzip", gzipCompress(text)},
                                       {"/deflate", "deflate", deflateCompress(text)},
                                       {"/compress", "compress", "\x1f\x9d\x90"}};
    for (const auto& route : routes)
        server.on("GET", route.path, [route](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", route.coding);
            res.set_content(route.body, "application/octet-stream");
        });
    server.start();

    HttpOptions options;
    options.acceptEncoding = true;
    HttpClient client(options);
    EXPECT_EQ(client.send(request(HttpMethod::Get, server.url("/gzip"))).body, text);
    // The offer is compared as exact text, so the order of the codings matters too.
    EXPECT_EQ(server.requests().back().header("Accept-Encoding").value_or(""), "gzip, compress, deflate");
    EXPECT_EQ(client.send(request(HttpMethod::Get, server.url("/deflate"))).body, text);
    // A coding the client does not decode is an exception, so a caller does not get coded bytes as
    // if they were the body.
    EXPECT_THROW(client.send(request(HttpMethod::Get, server.url("/compress"))), ContentEncodingError);
}

TEST(HttpClient, AnswersAreBoundedInSizeAndTime)
{
    // 300 MB of zeros as 300 gzip members of 1 MB each (some 300 kB on the wire).
    const std::string member = gzipCompress(std::string(1024 * 1024, '\0'));
    std::string bomb;
    for (int i = 0; i < 300; ++i)
        bomb += member;
    LoopbackHttpServer server;
    // Captured by reference to save a copy. The string is declared before the server and so
    // outlives the handlers that use it.
    server.on("GET", "/bomba", [&bomb](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomb, "application/octet-stream"); // text types the server would compress again
    });
    // Bodies that never end, one fast and one slow.
    for (const auto& route : {std::pair{"/sem-fim", 0}, std::pair{"/gotejando", 20}})
        server.on("GET", route.first, [pause = route.second](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [pause](size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                if (pause)
                    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                // Reports success as long as the client reads, so the body goes on until the
                // client drops the connection and the write fails.
                return sink.write(chunk.data(), chunk.size());
            });
        });
    server.start();
    SilentServer silent;

    HttpOptions options;
    options.acceptEncoding = true;
    // The limit has to count decoded bytes: the body is some 300 kB on the wire, far below 32 MB,
    // and ten times too large once inflated.
    options.maxBodyBytes = 32 * 1024 * 1024;
    // The peak of a process does not go down again, so the growth since this point is compared and
    // not the peak itself.
    const long before = testsupport::peakRssMb();
    EXPECT_THROW(HttpClient(options).send(request(HttpMethod::Get, server.url("/bomba"))), BodyTooLargeError);
    // The bound leaves twice the body limit for buffers, yet stays far below the 300 MB that full
    // inflation would take.
    EXPECT_LT(testsupport::peakRssMb() - before, 64 * testsupport::kMemoryFactor);
    options.acceptEncoding = false; // not asked for: refused, never inflated
    EXPECT_THROW(HttpClient(options).send(request(HttpMethod::Get, server.url("/bomba"))), ContentEncodingError);

    options.maxBodyBytes = 1024 * 1024;
    // This body has no end, so the limit must act while data is arriving and not after the
    // transfer.
    EXPECT_THROW(HttpClient(options).send(request(HttpMethod::Get, server.url("/sem-fim"))), BodyTooLargeError);

    // Raised so that time ends the call and not size: 64 kB every 20 ms comes to about 1.25 MB in
    // 400 ms, which would already pass the former limit of 1 MB.
    options.maxBodyBytes = 1024 * 1024 * 1024;
    options.totalTimeoutMs = 400;
    // The first server keeps sending and the second accepts and stays silent, so the limit has to
    // cover the whole call, not just the wait for the next byte.
    for (const std::string& url : {server.url("/gotejando"), "http://127.0.0.1:" + std::to_string(silent.port) + "/"}) {
        const auto start = std::chrono::steady_clock::now();
        try {
            HttpClient(options).send(request(HttpMethod::Get, url));
            ADD_FAILURE() << "no time-out: " << url;
        } catch (const TransportError& e) {
            EXPECT_EQ(e.kind(), TransportError::Kind::Timeout) << url;
        }
        // Five times the limit, to allow for a busy machine and still catch a call that goes on
        // far beyond it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2 * testsupport::kTimeFactor)) << url;
    }
    // Without a time-out of its own a call still ends.
    EXPECT_EQ(HttpOptions().totalTimeoutMs, HttpOptions::kDefaultTotalTimeoutMs);
    EXPECT_GT(HttpOptions::kDefaultTotalTimeoutMs, 0);
}

TEST(HttpClient, HttpsVerifiesTheServerAgainstWhatItIsToldToTrust)
{
    const auto certificate = LoopbackCertificate::generate();
    LoopbackHttpServer server(certificate);
    answer(server, "GET", "/seguro", 200, "tls");
    server.start();

    // Default options know nothing of the generated certificate, so verification has to be on
    // without being asked for.
    HttpClient untrusting;
    try {
        untrusting.send(request(HttpMethod::Get, server.url("/seguro")));
        FAIL() << "a self-signed certificate was accepted";
    } catch (const TransportError& e) {
        EXPECT_EQ(e.kind(), TransportError::Kind::Tls);
    }

    HttpOptions options;
    // A self-signed certificate is its own issuer, so the same PEM serves as the authority to
    // trust.
    options.caPem = certificate.certificatePem;
    EXPECT_EQ(HttpClient(options).send(request(HttpMethod::Get, server.url("/seguro"))).body, "tls");

    // Made in the same way but with another key: giving some authority is not enough, it has to be
    // the one behind the server's certificate.
    const auto stranger = LoopbackCertificate::generate();
    options.caPem = stranger.certificatePem;
    EXPECT_THROW(HttpClient(options).send(request(HttpMethod::Get, server.url("/seguro"))), TransportError);
}

TEST(HttpClient, PresentsClientCertificatesFromPemOrPkcs12InFilesOrMemory)
{
    const auto serverCertificate = LoopbackCertificate::generate();
    const auto clientCertificate = LoopbackCertificate::generate("cliente");
    // The second argument is the certificate the server accepts from clients. With no third
    // argument a client has to present one, as the last check of this test shows.
    LoopbackHttpServer server(serverCertificate, clientCertificate.certificatePem);
    answer(server, "GET", "/mtls", 200, "autenticado");
    server.start();

    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const std::string& content) {
        const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before the path is used. Binary mode matters for the PKCS#12 content, which is not text.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    const std::string certFile = write("cliente.crt", clientCertificate.certificatePem);
    const std::string keyFile = write("cliente.key", clientCertificate.encryptedKeyPem("s3nha"));
    const std::string pfxFile = write("cliente.pfx", clientCertificate.pkcs12("s3nha"));

    // The same identity in four forms. The PEM files come with an encrypted key and its password,
    // the PEM in memory with a plain key and none.
    const std::vector<std::pair<std::string, ClientCertificate>> cases = {
        {"PEM files, encrypted key", ClientCertificate::pemFiles(certFile, keyFile, "s3nha")},
        {"PEM in memory", ClientCertificate::pemData(clientCertificate.certificatePem, clientCertificate.keyPem)},
        {"PKCS#12 file", ClientCertificate::pkcs12File(pfxFile, "s3nha")},
        {"PKCS#12 in memory", ClientCertificate::pkcs12Data(clientCertificate.pkcs12("s3nha"), "s3nha")},
    };
    HttpOptions options;
    options.caPem = serverCertificate.certificatePem;
    for (const auto& [name, certificate] : cases) {
        SCOPED_TRACE(name);
        options.clientCertificate = certificate;
        EXPECT_EQ(HttpClient(options).send(request(HttpMethod::Get, server.url("/mtls"))).body, "autenticado");
    }

    options.clientCertificate = ClientCertificate::pkcs12File(pfxFile, "errada");
    // A password that does not open the file must fail the call with the same exception type as
    // other transport failures.
    EXPECT_THROW(HttpClient(options).send(request(HttpMethod::Get, server.url("/mtls"))), TransportError);
    options.clientCertificate = {};
    // The server is still trusted here, so what fails is the missing client certificate.
    EXPECT_THROW(HttpClient(options).send(request(HttpMethod::Get, server.url("/mtls"))), TransportError);
}

TEST(HttpClient, GoesThroughTheConfiguredProxyWithItsCredentials)
{
    LoopbackHttpServer proxy;
    // The pattern matches whatever path arrives, since a proxy is asked for addresses that are not
    // its own.
    answer(proxy, "GET", ".*", 200, "via proxy");
    proxy.start();

    HttpOptions options;
    options.proxy = {"127.0.0.1", proxy.port(), "proxyuser", "proxypass"};
    const HttpResponse response =
        HttpClient(options).send(request(HttpMethod::Get, "http://servico.invalid/consulta?x=1"));

    EXPECT_EQ(response.body, "via proxy");
    const auto seen = proxy.requests().back();
    // For plain HTTP a proxy gets the full URL as the request target, where a server would get
    // just /consulta?x=1.
    EXPECT_EQ(seen.target, "http://servico.invalid/consulta?x=1");
    EXPECT_EQ(seen.header("Proxy-Authorization").value_or(""),
              "Basic " + QByteArray("proxyuser:proxypass").toBase64().toStdString());
}
