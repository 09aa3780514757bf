/*
 * Answers each POST on /nfe with one prepared body and status, and gives the tests the last
 * request back as a parsed tree. A test prepares the answer through result() or answer(), which
 * both end in answerRaw(), then calls through client() and reads lastEnvelope(). Body and status
 * pass from the test to the server's handler under m_mutex.
 */
#include "NfeService.h"

#include <stdexcept>

namespace contracttest {

using platform::soap::XmlNode;

void NfeService::SetUp()
{
    contracts::nfe::registerContract();
    // Body and status are read when a request arrives, so an answer prepared after the start still
    // counts and is repeated until another replaces it.
    m_server.on("POST", "/nfe", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(m_mutex);
        res.status = m_status;
        res.set_content(m_body, "text/xml; charset=utf-8");
    });
    m_server.start();
}

contracts::nfe::INFe NfeService::client(const platform::soap::ReadLimits& limits)
{
    platform::soap::CallSettings s;
    s.limits = limits;
    s.endpoint = QString::fromStdString(m_server.url("/nfe"));
    s.timeoutMs = 10000;
    return contracts::nfe::INFe(s);
}

void NfeService::answerRaw(std::string body, int status)
{
    std::lock_guard lock(m_mutex);
    m_body = std::move(body);
    m_status = status;
}

void NfeService::answer(const std::string& op, const std::string& content)
{
    answerRaw(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><)" + op
                  + R"(Response xmlns="http://tempuri.org/">)" + content + "</" + op
                  + "Response></s:Body></s:Envelope>",
              200);
}

// The content uses the prefixes "a:" and "i:" declared here and goes in unescaped, so it must be
// well-formed XML.
void NfeService::result(const std::string& op, const std::string& content)
{
    answer(op, "<" + op
                   + R"(Result xmlns:a="http://schemas.datacontract.org/2004/07/ZUR.WebService" )"
                     R"(xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
                   + content + "</" + op + "Result>");
}

std::unique_ptr<XmlNode> NfeService::lastEnvelope() const
{
    const auto all = m_server.requests();
    if (all.empty())
        throw std::runtime_error("the server received no request");
    return platform::soap::parseXml(QByteArray::fromStdString(all.back().body));
}

// The reference points into the envelope, which the caller must keep alive.
const XmlNode& operationOf(const XmlNode& envelope)
{
    const XmlNode& body = childOf(envelope, "Body");
    if (body.children.empty())
        throw std::runtime_error("the SOAP body is empty");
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
