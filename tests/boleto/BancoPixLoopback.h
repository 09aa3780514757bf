#pragma once
// The bank's PIX API on loopback for the PIX tests: a "production" origin (API and authorization server,
// asking for a client certificate without requiring it), a "sandbox" origin (the developer portal) and a
// second origin for redirects, all HTTPS with one test CA that the host setting points the client at.
// Routes: the token, /loc, /cob, /cobv and the certificate request and renewal; any answer can be
// scripted ahead for a method and path.
#include "support/LoopbackHttpServer.h"

#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace boleto_test {

struct RespostaRoteirizada {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {};
    bool gzip = false;
};

inline const std::string kBaseProducao = "/pix_recebimentos/v2";
inline const std::string kBaseSandbox = "/sandboxapi/pix_recebimentos_ext_v2/v2";

class BancoPixLoopback {
public:
    BancoPixLoopback(); // started, and the host setting points at it
    ~BancoPixLoopback();
    BancoPixLoopback(const BancoPixLoopback&) = delete;
    BancoPixLoopback& operator=(const BancoPixLoopback&) = delete;

    testsupport::LoopbackCertificate certificadoServidor;
    testsupport::LoopbackCertificate certificadoCliente;
    QTemporaryDir pasta;
    QString arquivoCA;
    QString arquivoCertificadoCliente;
    QString arquivoChaveCliente;
    std::unique_ptr<testsupport::LoopbackHttpServer> producao;
    std::unique_ptr<testsupport::LoopbackHttpServer> sandbox;
    std::unique_ptr<testsupport::LoopbackHttpServer> outra;

    // The next answer to this method and path, on any origin, instead of the built-in route; a path
    // ending in "*" stands for every path that begins with the rest.
    void roteiro(const std::string& metodo, const std::string& caminho, RespostaRoteirizada resposta);
    // A charge the bank knows (GET /cob/{txid}); a concluded one has one payment.
    void cobranca(const std::string& txid, const std::string& status);
    // The txid the bank names for a location (GET /loc/{id}).
    void txidDaLocation(long long id, const std::string& txid);

    // Requests of one origin whose path is this one.
    std::vector<testsupport::RecordedRequest> pedidos(const testsupport::LoopbackHttpServer& origem,
                                                      const std::string& caminho) const;
    size_t totalPedidos() const;
    int tokensEmitidos() const;

    static std::string problema(int status, const std::string& titulo, const std::string& detalhe);

private:
    void atender(const httplib::Request& req, httplib::Response& res);

    mutable std::mutex mutex_;
    std::map<std::string, std::deque<RespostaRoteirizada>> roteiros_;
    std::map<std::string, std::string> cobrancas_;
    std::map<long long, std::string> txidsLocation_;
    long long proximaLocation_ = 4294967296LL + 7;
    int tokens_ = 0;
};

} // namespace boleto_test
