/*
 * Runs the exchange between a generated client and a loopback server. The constructor registers
 * the contract, SetUp() starts the server, and settings() ties a client to both. Answers are built
 * from the inside out, resultElement() within answerEnvelope(), and stored by answerRaw() for the
 * handler, with m_mutex guarding body and status. Afterwards lastAction() and lastEnvelope() read
 * what the server recorded.
 */
#include "ServiceCall.h"

#include <stdexcept>

namespace contracttest {

using platform::soap::XmlNode;

namespace {
const char* const kPath = "/service.svc";
} // namespace

// `content` is inserted unescaped, so it must be well-formed XML; elements in it without a prefix
// fall into the tempuri.org default namespace.
std::string answerEnvelope(const std::string& op, const std::string& content)
{
    return R"(<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><)"
           + op + R"(Response xmlns="http://tempuri.org/">)" + content + "</" + op + "Response></s:Body></s:Envelope>";
}

std::string resultElement(const std::string& op, const std::string& members)
{
    return "<" + op
           + R"(Result xmlns:a="http://schemas.datacontract.org/2004/07/ZUR.WebService" )"
             R"(xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
           + members + "</" + op + "Result>";
}

ServiceCall::ServiceCall(Kit::Registration registerContract)
    : m_server(std::make_unique<testsupport::LoopbackHttpServer>())
{
    registerContract(m_interfaces, m_types);
}

ServiceCall::ServiceCall(Kit::Registration registerContract, const testsupport::LoopbackCertificate& certificate)
    : m_server(std::make_unique<testsupport::LoopbackHttpServer>(certificate)),
      m_trustedCa(QByteArray::fromStdString(certificate.certificatePem))
{
    registerContract(m_interfaces, m_types);
}

void ServiceCall::SetUp()
{
    // The handler looks the answer up per request, so one prepared answer serves repeated calls
    // until it is replaced.
    m_server->on("POST", kPath, [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(m_mutex);
        res.status = m_status;
        res.set_content(m_body, "text/xml; charset=utf-8");
    });
    m_server->start();
}

platform::soap::CallSettings ServiceCall::settings(const platform::soap::ReadLimits& limits) const
{
    platform::soap::CallSettings s;
    s.endpoint = QString::fromStdString(m_server->url(kPath));
    s.timeoutMs = 10000;
    s.limits = limits;
    // Only the https constructor fills m_trustedCa; otherwise the default transport stays. This
    // transport is built apart from s.limits, so it is given maxBytes itself.
    if (!m_trustedCa.isEmpty())
        s.transport = platform::soap::httpTransport(limits.maxBytes, m_trustedCa);
    // These point into the fixture, so a client must not be used after the fixture is gone.
    s.interfaces = &m_interfaces;
    s.types = &m_types;
    return s;
}

void ServiceCall::answerRaw(std::string body, int status)
{
    std::lock_guard lock(m_mutex);
    m_body = std::move(body);
    m_status = status;
}

// Sets the status back to 200 as well, which ends an error status left by an earlier answerRaw().
void ServiceCall::answer(const std::string& op, const std::string& content)
{
    answerRaw(answerEnvelope(op, content), 200);
}

void ServiceCall::result(const std::string& op, const std::string& members) { answer(op, resultElement(op, members)); }

// A request without the header gives an empty string; no request at all throws.
std::string ServiceCall::lastAction() const
{
    const auto all = m_server->requests();
    if (all.empty())
        throw std::runtime_error("the server received no request");
    return all.back().header("SOAPAction").value_or("");
}

std::unique_ptr<XmlNode> ServiceCall::lastEnvelope() const
{
    const auto all = m_server->requests();
    if (all.empty())
        throw std::runtime_error("the server received no request");
    return platform::soap::parseXml(QByteArray::fromStdString(all.back().body));
}

// An empty body and one with several elements both throw. The reference lives only as long as the
// envelope's tree.
const XmlNode& operationOf(const XmlNode& envelope)
{
    const XmlNode& body = childOf(envelope, "Body");
    if (body.children.size() != 1)
        throw std::runtime_error("the SOAP body holds no single operation element");
    return *body.children.front();
}

const XmlNode& childOf(const XmlNode& node, const char* name)
{
    const XmlNode* c = node.child(QString::fromUtf8(name));
    if (!c)
        throw std::runtime_error(node.name.toStdString() + " has no element " + name);
    return *c;
}

} // namespace contracttest
