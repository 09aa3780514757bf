/*
 * Answers a payment API's token, link and order requests from a local HTTP server with replies set
 * by the test. Method and path are reduced to a resource name, and that name selects the stored
 * reply as well as the recorded requests a test asks for. Replies can be changed while the server
 * runs, because a mutex guards the table shared by the test and the handler.
 */
#include "support/AdquirenteLoopback.h"

namespace aptest {

namespace {

// Drops the query string and empty parts, so "/api//links/7?x=1" gives api, links, 7.
std::vector<std::string> segmentos(const std::string& alvo)
{
    const std::string caminho = alvo.substr(0, alvo.find('?'));
    std::vector<std::string> partes;
    size_t inicio = 0;
    while (inicio <= caminho.size()) {
        const size_t fim = caminho.find('/', inicio);
        const std::string parte = caminho.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (!parte.empty())
            partes.push_back(parte);
        if (fim == std::string::npos)
            break;
        inicio = fim + 1;
    }
    return partes;
}

} // namespace

AdquirenteLoopback::AdquirenteLoopback()
{
    // Set before the server starts, so a client can obtain a token without any setup by the test.
    responde("Token", 200, R"({"access_token":"tok-1","token_type":"Bearer","expires_in":1200})");
    const auto atende = [this](const httplib::Request& req, httplib::Response& res) {
        const std::string recurso = recursoDe(req.method, req.target);
        Resposta resposta;
        {
            // The reply is copied under the lock and sent after it is released. A resource with no
            // stored reply gets a default-constructed Resposta.
            std::lock_guard<std::mutex> lock(mutex_);
            const auto it = respostas_.find(recurso);
            if (it != respostas_.end())
                resposta = it->second;
        }
        res.status = resposta.status;
        for (const auto& [nome, valor] : resposta.cabecalhos)
            res.set_header(nome, valor);
        if (!resposta.corpo.empty())
            res.set_content(resposta.corpo, "application/json");
    };
    // One handler takes every path for these methods, and all are registered before the server
    // starts.
    for (const char* metodo : {"GET", "POST", "PUT", "PATCH", "DELETE"})
        servidor_.on(metodo, "/.*", atende);
    servidor_.start();
}

void AdquirenteLoopback::responde(const std::string& recurso, int status, std::string corpo,
                                  std::vector<std::pair<std::string, std::string>> cabecalhos)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A later call for the same resource replaces the whole reply, headers included.
    respostas_[recurso] = {status, std::move(corpo), std::move(cabecalhos)};
}

std::vector<testsupport::RecordedRequest> AdquirenteLoopback::pedidosDe(const std::string& recurso) const
{
    std::vector<testsupport::RecordedRequest> deles;
    for (const auto& p : pedidos())
        if (recursoDe(p) == recurso)
            deles.push_back(p);
    return deles;
}

std::string AdquirenteLoopback::recursoDe(const testsupport::RecordedRequest& pedido)
{
    return recursoDe(pedido.method, pedido.target);
}

// Method and number of parts both count: PUT /api/links/7 is AtualizarLinkPagamento, while GET
// /api/links/7/payments is ConsultarPagamentoIDLink. Whatever matches no route gives an empty
// name.
std::string AdquirenteLoopback::recursoDe(const std::string& metodo, const std::string& alvo)
{
    // /api/token, /api/links[/id[/payments]], /api/orders/number[/capture|/void]
    const std::vector<std::string> s = segmentos(alvo);
    if (s.size() < 2 || s[0] != "api")
        return {};
    if (s[1] == "token" && s.size() == 2 && metodo == "POST")
        return "Token";
    if (s[1] == "links") {
        if (s.size() == 2 && metodo == "POST")
            return "CriarLinkPagamento";
        if (s.size() == 3 && metodo == "PUT")
            return "AtualizarLinkPagamento";
        if (s.size() == 3 && metodo == "DELETE")
            return "ExcluirLinkPagamento";
        if (s.size() == 3 && metodo == "GET")
            return "ConsultarLinkPagamento";
        if (s.size() == 4 && s[3] == "payments" && metodo == "GET")
            return "ConsultarPagamentoIDLink";
    }
    if (s[1] == "orders") {
        if (s.size() == 3 && metodo == "GET")
            return "ConsultarPagamentoCheckoutOrderNumber";
        if (s.size() == 4 && s[3] == "capture" && metodo == "PUT")
            return "CapturarTransacao";
        if (s.size() == 4 && s[3] == "void" && metodo == "PUT")
            return "CancelarTransacao";
    }
    return {};
}

} // namespace aptest
