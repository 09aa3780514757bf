/*
 * Answers PIX requests on three loopback HTTPS servers that share one handler and one state.
 * Construction writes the certificates to a scratch folder, starts the servers and aims the
 * process-wide host setting at them; destruction resets that setting. A request takes a scripted
 * answer if one waits for it, then the built-in routes in order, and ends in a 404 problem.
 * Charges, location ids and the token count sit behind one mutex, because the handler runs on
 * server threads while the test thread fills and reads them.
 */
#include "BancoPixLoopback.h"

#include "boleto/pix/PixItauHosts.h"
#include "platform/net/ContentDecoding.h"
#include "platform/net/JsonText.h"

#include <QFile>

namespace boleto_test {

using platform::net::Json;
using testsupport::ClientCertificates;
using testsupport::LoopbackHttpServer;

namespace {

// Throws because it returns a value, and gtest's ASSERT macros work only in functions that return
// void. The QFile closes on leaving, so the contents are written out before the caller uses the
// path.
QString gravar(const QTemporaryDir& pasta, const char* nome, const std::string& conteudo)
{
    const QString caminho = pasta.filePath(QString::fromLatin1(nome));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + caminho.toStdString());
    f.write(conteudo.data(), qint64(conteudo.size()));
    return caminho;
}

// The path after the API base of either environment; "" when it is under neither.
std::string semBase(const std::string& caminho)
{
    // The added slash stops a base from matching a longer name such as /pix_recebimentos/v20. It
    // stays in the result: /pix_recebimentos/v2/cob/abc gives /cob/abc.
    for (const std::string& base : {kBaseProducao, kBaseSandbox})
        if (caminho.rfind(base + "/", 0) == 0)
            return caminho.substr(base.size());
    return {};
}

std::string location(long long id) { return "pix.banco.example/qr/v2/loc" + std::to_string(id); }

Json locJson(long long id)
{
    return Json{{"id", id}, {"location", location(id)}, {"tipoCob", "cob"}, {"criacao", "2024-05-02T10:00:00.000Z"}};
}

} // namespace

BancoPixLoopback::BancoPixLoopback()
    : certificadoServidor(testsupport::LoopbackCertificate::generate()),
      certificadoCliente(testsupport::LoopbackCertificate::generate("cliente"))
{
    arquivoCA = gravar(pasta, "ca.pem", certificadoServidor.certificatePem);
    arquivoCertificadoCliente = gravar(pasta, "cliente.crt", certificadoCliente.certificatePem);
    arquivoChaveCliente = gravar(pasta, "cliente.key", certificadoCliente.keyPem);
    // The handler is registered before start, so no request can meet a server without one. It
    // captures this, so the object has to stay where it was built.
    auto origem = [this] {
        auto s = std::make_unique<LoopbackHttpServer>(certificadoServidor, certificadoCliente.certificatePem,
                                                      ClientCertificates::Optional);
        for (const char* metodo : {"GET", "POST", "PUT", "PATCH"})
            s->on(metodo, ".*", [this](const httplib::Request& req, httplib::Response& res) { atender(req, res); });
        s->start();
        return s;
    };
    producao = origem();
    sandbox = origem();
    outra = origem();
    // API and authorization share the production origin. The third server is left out of the
    // setting, so the client gets there only when an answer sends it.
    boleto::PixItauHosts hosts;
    hosts.api = QString::fromStdString(producao->baseUrl());
    hosts.autorizacao = hosts.api;
    hosts.portal = QString::fromStdString(sandbox->baseUrl());
    hosts.arquivoCA = arquivoCA;
    boleto::setPixItauHosts(hosts);
}

// Runs before the server members are destroyed, so the setting stops naming them while they still
// exist.
BancoPixLoopback::~BancoPixLoopback() { boleto::resetPixItauHosts(); }

// Answers for the same key queue up and are given out in the order they were added.
void BancoPixLoopback::roteiro(const std::string& metodo, const std::string& caminho, RespostaRoteirizada resposta)
{
    std::lock_guard lock(mutex_);
    roteiros_[metodo + " " + caminho].push_back(std::move(resposta));
}

// Keyed by the txid alone, so the same charge answers under /cob and /cobv. A second call replaces
// the status.
void BancoPixLoopback::cobranca(const std::string& txid, const std::string& status)
{
    std::lock_guard lock(mutex_);
    cobrancas_[txid] = status;
}

// Without an entry here, GET /loc/{id} answers with no txid field at all.
void BancoPixLoopback::txidDaLocation(long long id, const std::string& txid)
{
    std::lock_guard lock(mutex_);
    txidsLocation_[id] = txid;
}

// Compares the whole path for equality; the "*" of roteiro has no meaning here.
std::vector<testsupport::RecordedRequest> BancoPixLoopback::pedidos(const LoopbackHttpServer& origem,
                                                                    const std::string& caminho) const
{
    std::vector<testsupport::RecordedRequest> out;
    for (const auto& r : origem.requests())
        if (r.path == caminho)
            out.push_back(r);
    return out;
}

size_t BancoPixLoopback::totalPedidos() const
{
    return producao->requests().size() + sandbox->requests().size() + outra->requests().size();
}

// Counts tokens of the built-in route. A scripted answer to the token path returns earlier and
// leaves the count as it was.
int BancoPixLoopback::tokensEmitidos() const
{
    std::lock_guard lock(mutex_);
    return tokens_;
}

// The status goes into the body alone; whoever scripts this text must set the answer's own status
// as well.
std::string BancoPixLoopback::problema(int status, const std::string& titulo, const std::string& detalhe)
{
    return platform::net::toJsonText(Json{{"type", "https://pix.bcb.gov.br/api/v2/error/Erro"},
                                          {"title", titulo},
                                          {"status", status},
                                          {"detail", detalhe}});
}

void BancoPixLoopback::atender(const httplib::Request& req, httplib::Response& res)
{
    // Held to the end of the request, so taking a scripted answer or changing a charge is one step
    // for the other server threads.
    std::unique_lock lock(mutex_);
    auto fila = roteiros_.end();
    // The search follows the map's key order, not the order of scripting. "*" sorts before "/", so
    // "GET /cob*" is tried before "GET /cob/abc" and wins while it has answers left.
    for (auto it = roteiros_.begin(); it != roteiros_.end(); ++it) {
        const std::string& chave = it->first;
        const std::string pedido = req.method + " " + req.path;
        const bool casa =
            chave.ends_with('*') ? pedido.rfind(chave.substr(0, chave.size() - 1), 0) == 0 : chave == pedido;
        // A key stays in the map after its last answer is taken. Passing over the empty queue lets
        // another matching key, or the built-in route, serve the request.
        if (casa && !it->second.empty()) {
            fila = it;
            break;
        }
    }
    if (fila != roteiros_.end()) {
        auto& respostas = fila->second;
        // A copy, because pop_front destroys the element.
        const RespostaRoteirizada r = respostas.front();
        respostas.pop_front();
        res.status = r.status;
        for (const auto& [nome, valor] : r.headers)
            res.set_header(nome, valor);
        if (r.gzip) {
            // A type the server library does not compress again on its own.
            res.set_header("Content-Encoding", "gzip");
            res.set_content(platform::net::gzipCompress(r.body), "application/octet-stream");
        } else {
            res.set_content(r.body, "application/json");
        }
        return;
    }

    auto json = [&res](int status, const Json& corpo) {
        res.status = status;
        res.set_content(platform::net::toJsonText(corpo), "application/json");
    };
    const std::string& caminho = req.path;
    if (caminho == "/as/token.oauth2" || caminho == "/api/jwt") {
        // The number in the token rises with each issue (tok-1, tok-2), which tells a reused token
        // from a new one.
        ++tokens_;
        json(200, Json{{"access_token", "tok-" + std::to_string(tokens_)},
                       {"token_type", "Bearer"},
                       {"expires_in", 300},
                       {"refresh_token", "ref-" + std::to_string(tokens_)}});
        return;
    }
    if (caminho.ends_with("/certificado/solicitacao") || caminho.ends_with("/certificado/renovacao")) {
        res.set_content("-----BEGIN CERTIFICATE-----\nASSINADO\n-----END CERTIFICATE-----\n", "text/plain");
        return;
    }
    // For /cob/abc the second slash is at 4, giving type "/cob" and key "abc". With no second
    // slash the key is empty; a path outside both bases gives an empty type, which matches no
    // route and falls to the 404.
    const std::string recurso = semBase(caminho);
    const auto barra = recurso.find('/', 1);
    const std::string tipo = recurso.substr(0, barra);
    const std::string chave = barra == std::string::npos ? std::string() : recurso.substr(barra + 1);
    // Ids start at 4294967303, beyond 32 bits: a client that cuts them to 32 bits would send back
    // 7.
    if (tipo == "/loc" && req.method == "POST" && chave.empty()) {
        json(201, locJson(proximaLocation_++));
        return;
    }
    if (tipo == "/loc" && req.method == "GET" && !chave.empty()) {
        const long long id = std::stoll(chave);
        Json corpo = locJson(id);
        if (const auto it = txidsLocation_.find(id); it != txidsLocation_.end())
            corpo["txid"] = it->second;
        json(200, corpo);
        return;
    }
    // The answer is the request's own body with the bank's fields laid over it. Repeating a txid
    // sets it back to ATIVA and uses up another location id.
    if ((tipo == "/cob" || tipo == "/cobv") && req.method == "PUT" && !chave.empty()) {
        cobrancas_[chave] = "ATIVA";
        const long long id = proximaLocation_++;
        Json corpo = Json::parse(req.body);
        corpo["txid"] = chave;
        corpo["revisao"] = 0;
        corpo["loc"] = locJson(id);
        corpo["location"] = location(id);
        corpo["status"] = "ATIVA";
        // The blanks around the code reach the client as they are, so they show whether it trims
        // the text.
        corpo["pixCopiaECola"] = "  00020101021226PAGAR" + chave + "  ";
        json(201, corpo);
        return;
    }
    const auto cobranca = cobrancas_.find(chave);
    if ((tipo == "/cob" || tipo == "/cobv") && req.method == "GET" && cobranca != cobrancas_.end()) {
        // Built from constants and the stored status, not from what a PUT sent: the amount is
        // 150.75 and the location 77 for whichever charge is asked.
        Json corpo{{"calendario", {{"criacao", "2024-05-02T10:00:00.000Z"}, {"expiracao", 3600}}},
                   {"txid", chave},
                   {"revisao", 0},
                   {"loc", locJson(77)},
                   {"location", location(77)},
                   {"status", cobranca->second},
                   {"valor", {{"original", "150.75"}}},
                   {"chave", "123e4567-e12b-12d1-a456-426655440000"}};
        // The two payments differ in time format, one with milliseconds and an offset, the other
        // in plain UTC, and their sum of 151.75 differs from the charge's amount.
        if (cobranca->second == "CONCLUIDA")
            corpo["pix"] = Json::array(
                {Json{{"endToEndId", "E12345678202405021300abcdefghijk"},
                      {"txid", chave},
                      {"valor", "150.75"},
                      {"horario", "2024-05-02T10:30:15.250-03:00"}},
                 Json{{"endToEndId", "E2"}, {"txid", chave}, {"valor", "1.00"}, {"horario", "2024-05-03T10:00:00Z"}}});
        json(200, corpo);
        return;
    }
    if (tipo == "/cobv" && req.method == "PATCH" && cobranca != cobrancas_.end()) {
        // A body without a status keeps the one the charge had.
        cobranca->second = Json::parse(req.body).value("status", cobranca->second);
        json(200, Json{{"txid", chave}, {"revisao", 1}, {"status", cobranca->second}, {"loc", locJson(77)}});
        return;
    }
    res.status = 404;
    res.set_content(problema(404, "Não encontrado", "Nada em " + caminho), "application/json");
}

} // namespace boleto_test
