#pragma once
// An HTTP or HTTPS server on 127.0.0.1 with an ephemeral port, for tests of outside services.
// Set the routes, start(), point the client at url(...); every request is recorded before it is answered.
#include "support/LoopbackCertificate.h"

#include <httplib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct RecordedRequest {
    std::string method;
    std::string path;   // decoded path, no query
    std::string target; // as sent on the request line, query included
    httplib::Headers headers;
    httplib::Params params;
    std::string body;
    bool clientCertificate = false; // the TLS client presented a certificate

    std::optional<std::string> header(const std::string& name) const;
};

// With a client CA: whether a client must present a certificate issued by it, or may come without one
// (one it presents must still be issued by it).
enum class ClientCertificates { Required, Optional };

class LoopbackHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackHttpServer(); // plain HTTP
    // HTTPS with this certificate; with clientCa set, client certificates issued by it are asked for.
    explicit LoopbackHttpServer(const LoopbackCertificate& certificate,
                                const std::optional<std::string>& clientCaPem = std::nullopt,
                                ClientCertificates clientCertificates = ClientCertificates::Required);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // method: "GET", "POST", "PUT", "PATCH", "DELETE"; pattern: cpp-httplib's (a regular expression).
    LoopbackHttpServer& on(const std::string& method, const std::string& pattern, Handler handler);

    void start();
    void stop();

    int port() const { return port_; }
    std::string baseUrl() const; // "http://127.0.0.1:port"
    std::string url(const std::string& path) const;

    std::vector<RecordedRequest> requests() const;

private:
    void record(const httplib::Request& request);

    std::unique_ptr<httplib::Server> server_;
    bool https_ = false;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
};

} // namespace testsupport
