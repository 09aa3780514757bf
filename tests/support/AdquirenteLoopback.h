#pragma once
// The card acquirer's checkout API on 127.0.0.1, for the tests of the checkout client and of the screens
// that call it: the API row's URL is url(); each resource answers what the test scripted for it (a fresh
// token, a link, payments ...), and every request is recorded with its method, path, query, headers and body.
#include "support/LoopbackHttpServer.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace aptest {

class AdquirenteLoopback {
public:
    // Resources by the name the client configures them under.
    AdquirenteLoopback();

    // The base URL of the API row ("http://127.0.0.1:P/api/").
    std::string url() const { return servidor_.url("/api/"); }
    int porta() const { return servidor_.port(); }

    // What the resource answers from now on, with these headers besides the content type.
    void responde(const std::string& recurso, int status, std::string corpo,
                  std::vector<std::pair<std::string, std::string>> cabecalhos = {});

    // Every request received, in order; those of one resource.
    std::vector<testsupport::RecordedRequest> pedidos() const { return servidor_.requests(); }
    std::vector<testsupport::RecordedRequest> pedidosDe(const std::string& recurso) const;

    // The resource a request reached ("" for none).
    static std::string recursoDe(const testsupport::RecordedRequest& pedido);

private:
    static std::string recursoDe(const std::string& metodo, const std::string& alvo);

    testsupport::LoopbackHttpServer servidor_;
    mutable std::mutex mutex_;
    struct Resposta {
        int status = 404;
        std::string corpo;
        std::vector<std::pair<std::string, std::string>> cabecalhos;
    };
    std::map<std::string, Resposta> respostas_;
};

} // namespace aptest
