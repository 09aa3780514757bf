/*
 * Runs an httplib server on a background thread, over plain HTTP or TLS, and keeps a record of the
 * requests its handlers receive. Handlers are registered with on, then start picks a free port and
 * launches the accept loop, and stop ends the loop and joins the thread. Handlers run on the
 * server's threads while the test reads from its own, so mutex_ guards requests_.
 */
#include "support/LoopbackHttpServer.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

namespace {

// The caller owns the returned certificate and must free it.
X509* readCertificate(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!cert)
        throw std::runtime_error("loopback server: bad certificate");
    return cert;
}

EVP_PKEY* readKey(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        throw std::runtime_error("loopback server: bad key");
    return key;
}

} // namespace

std::optional<std::string> RecordedRequest::header(const std::string& name) const
{
    const auto it = headers.find(name); // httplib's header map ignores letter case
    if (it == headers.end())
        return std::nullopt;
    // When a header was sent more than once, a single one of its values is returned.
    return it->second;
}

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackHttpServer::LoopbackHttpServer(const LoopbackCertificate& certificate,
                                       const std::optional<std::string>& clientCaPem,
                                       ClientCertificates clientCertificates)
    : https_(true)
{
    X509* cert = readCertificate(certificate.certificatePem);
    EVP_PKEY* key = readKey(certificate.keyPem);
    // Without a client CA the store stays null and the server asks clients for no certificate.
    X509_STORE* clientStore = nullptr;
    if (clientCaPem) {
        clientStore = X509_STORE_new();
        X509* ca = readCertificate(*clientCaPem);
        X509_STORE_add_cert(clientStore, ca);
        // The store holds its own reference to the CA, so this one is released.
        X509_free(ca);
    }
    // The server takes its own references to the certificate and key, and the client store itself.
    auto server = std::make_unique<httplib::SSLServer>(cert, key, clientStore);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!server->is_valid())
        throw std::runtime_error("loopback server: TLS set-up failed");
    // The server asks for a certificate and fails a handshake without one; optional keeps only the asking.
    if (clientStore && clientCertificates == ClientCertificates::Optional)
        SSL_CTX_set_verify(server->ssl_context(), SSL_VERIFY_PEER, nullptr);
    server_ = std::move(server);
}

// The thread must be joined before the members go, as destroying a joinable std::thread terminates
// the process.
LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

LoopbackHttpServer& LoopbackHttpServer::on(const std::string& method, const std::string& pattern, Handler handler)
{
    // The request is recorded before the handler runs, so it is already in requests() when the
    // client has its answer. The lambda keeps this, so the object must outlive the serving thread.
    // Requests that match no registered pattern are not recorded here.
    auto wrapped = [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        record(req);
        handler(req, res);
    };
    // Method names are matched exactly, in capitals; any other throws instead of leaving the route
    // unregistered.
    if (method == "GET")
        server_->Get(pattern, wrapped);
    else if (method == "POST")
        server_->Post(pattern, wrapped);
    else if (method == "PUT")
        server_->Put(pattern, wrapped);
    else if (method == "PATCH")
        server_->Patch(pattern, wrapped);
    else if (method == "DELETE")
        server_->Delete(pattern, wrapped);
    else
        throw std::invalid_argument("loopback server: method " + method);
    return *this;
}

void LoopbackHttpServer::start()
{
    // The system chooses the port, so servers in parallel tests do not collide. It is known before
    // the thread starts, and url() is meaningful only from here on.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only works once the accept loop runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackHttpServer::stop()
{
    // A server never started, or already stopped, has no joinable thread, so repeated calls do
    // nothing.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string LoopbackHttpServer::baseUrl() const
{
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::string LoopbackHttpServer::url(const std::string& path) const { return baseUrl() + path; }

std::vector<RecordedRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so later requests do not change what the test is
    // looking at.
    return requests_;
}

void LoopbackHttpServer::record(const httplib::Request& request)
{
    bool presented = false;
    if (request.ssl) {
        // request.ssl is null over plain HTTP. The get1 call returns a new reference, which has to
        // be freed even though only its presence matters.
        if (X509* peer = SSL_get1_peer_certificate(request.ssl)) {
            presented = true;
            X509_free(peer);
        }
    }
    std::lock_guard lock(mutex_);
    requests_.push_back(
        {request.method, request.path, request.target, request.headers, request.params, request.body, presented});
}

} // namespace testsupport
