#pragma once
// A service contract's generated client against a loopback server: the contract registered in
// registries of the fixture's own, a server that records each request and plays back the answer a
// test prepares, and the parts of a recorded request that the tests read. A contract's fixture derives
// from it and builds its client on settings().
#include "ContractKit.h"

#include "platform/soap/Invoke.h"
#include "platform/soap/XmlTree.h"
#include "support/LoopbackCertificate.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

namespace contracttest {

// A document/literal answer: the response element of `op` holding `content`.
std::string answerEnvelope(const std::string& op, const std::string& content);
// The result element of `op` holding `members` (prefixed "a:", in ZUR.WebService; "i:" is the
// schema-instance prefix).
std::string resultElement(const std::string& op, const std::string& members);

class ServiceCall : public ::testing::Test {
protected:
    explicit ServiceCall(Kit::Registration registerContract);
    // Over https with that certificate, which the clients of settings() trust (verification stays on).
    ServiceCall(Kit::Registration registerContract, const testsupport::LoopbackCertificate& certificate);
    void SetUp() override;

    // Settings that point a client at the server, with the fixture's registries.
    platform::soap::CallSettings settings(const platform::soap::ReadLimits& limits = {}) const;
    const platform::soap::TInvokableClassRegistry& interfaces() const { return m_interfaces; }
    const platform::soap::TRemotableTypeRegistry& types() const { return m_types; }

    // The next answer, with status 200: the response element of `op` holding `content`.
    void answer(const std::string& op, const std::string& content);
    // The next answer, with status 200: the result element of `op` holding `members`.
    void result(const std::string& op, const std::string& members);
    // The next answer exactly so.
    void answerRaw(std::string body, int status);
    // Stops the server, so that a call finds nobody listening.
    void stopServer() { m_server->stop(); }

    // The requests the server received, oldest first.
    std::vector<testsupport::RecordedRequest> requests() const { return m_server->requests(); }
    // The last request's SOAPAction header, quotes included.
    std::string lastAction() const;
    // The last request's body, parsed.
    std::unique_ptr<platform::soap::XmlNode> lastEnvelope() const;

private:
    platform::soap::TInvokableClassRegistry m_interfaces;
    platform::soap::TRemotableTypeRegistry m_types;
    std::unique_ptr<testsupport::LoopbackHttpServer> m_server;
    QByteArray m_trustedCa;
    mutable std::mutex m_mutex;
    std::string m_body;
    int m_status = 200;
};

// The operation element of a request envelope.
const platform::soap::XmlNode& operationOf(const platform::soap::XmlNode& envelope);
// A child element by local name; throws with a clear text when it is missing.
const platform::soap::XmlNode& childOf(const platform::soap::XmlNode& node, const char* name);

} // namespace contracttest
