/*
 * Plays the provider's side of a SOAP exchange with one catch-all POST route. The answer methods
 * only store what to reply; the route reads it when a request arrives, so a choice holds for later
 * requests until another replaces it. Before any choice the reply is Id 0 with an empty Mensagem.
 */
#include "support/MonitoringProvider.h"

namespace monitoringtest {

namespace {

// For element text only, since quotes stay as they are: "A & B" becomes "A &amp; B".
std::string escaped(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

} // namespace

MonitoringProvider::MonitoringProvider()
{
    m_server.on("POST", ".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::string action = req.get_header_value("SOAPAction");
        // SOAP 1.1 clients usually send the action in quotes.
        if (!action.empty() && action.front() == '"')
            action = action.substr(1, action.size() - 2);
        // "a/b/Envia" splits into operation Envia and namespace a/b.
        const std::string op = action.substr(action.rfind('/') + 1);
        const std::string ns = action.substr(0, action.rfind('/'));
        // Requests run on the server's threads; holding the lock to the end keeps mode, id and
        // text from one choice.
        std::lock_guard lock(m_mutex);
        const std::string head = R"(<?xml version="1.0" encoding="utf-8"?>)"
                                 R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" )"
                                 R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                                 R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>)";
        const std::string tail = "</soap:Body></soap:Envelope>";
        switch (m_mode) {
        case Mode::Retorno:
            res.set_content(head + "<" + op + "Response xmlns=\"" + ns + "\"><" + op + "Result><Id>"
                                + std::to_string(m_id) + "</Id><Mensagem>" + escaped(m_text) + "</Mensagem></" + op
                                + "Result></" + op + "Response>" + tail,
                            "text/xml; charset=utf-8");
            break;
        case Mode::Fault:
            // SOAP 1.1 sends faults with HTTP status 500.
            res.status = 500;
            res.set_content(head + "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + escaped(m_text)
                                + "</faultstring></soap:Fault>" + tail,
                            "text/xml; charset=utf-8");
            break;
        case Mode::Empty: res.set_content("", "text/xml; charset=utf-8"); break;
        }
    });
    // Only after the route is set, and before url() is asked for the port.
    m_server.start();
}

void MonitoringProvider::answerRetorno(int id, const std::string& mensagem)
{
    std::lock_guard lock(m_mutex);
    m_mode = Mode::Retorno;
    m_id = id;
    m_text = mensagem;
}

void MonitoringProvider::answerFault(const std::string& faultString)
{
    std::lock_guard lock(m_mutex);
    m_mode = Mode::Fault;
    m_text = faultString;
}

void MonitoringProvider::answerEmpty()
{
    std::lock_guard lock(m_mutex);
    m_mode = Mode::Empty;
}

} // namespace monitoringtest
