#pragma once
// Shared helpers of the SOAP tests: a transport that records what is sent and answers from a script,
// golden-file comparison of envelopes, and the two fixture contracts registered once.
#include "platform/soap/Invoke.h"
#include "platform/soap/Transport.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace soaptestutil {

struct Sent {
    QString url;
    QString soapAction;
    QByteArray contentType;
    QByteArray body;
    int timeoutMs = 0;
};

class FakeTransport : public platform::soap::SoapTransport {
public:
    int status = 200;
    QByteArray answer;
    std::vector<Sent> sent;

    platform::soap::TransportAnswer post(const QString& url, const QString& soapAction, const QByteArray& contentType,
                                         const QByteArray& body, int timeoutMs) override
    {
        sent.push_back({url, soapAction, contentType, body, timeoutMs});
        return {status, answer};
    }
};

// Registers the fixture contracts in the process's registries (once).
void registerFixtures();

// A test of calls that go to the fake transport, the fixture contracts registered.
struct FakeTransportTest : ::testing::Test {
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    platform::soap::CallSettings settings()
    {
        platform::soap::CallSettings s;
        s.endpoint = QStringLiteral("http://127.0.0.1:1/svc");
        s.transport = transport;
        return s;
    }
    void SetUp() override { registerFixtures(); }
};

// The envelope re-indented, prefixes and attribute order kept, without the XML declaration.
QByteArray pretty(const QByteArray& xml);

// The envelope, pretty-printed, compared with golden/<name>.xml (see support/Golden.h).
void expectEnvelope(const char* name, const QByteArray& envelope);

// A SOAP 1.1 envelope around `body`.
QByteArray envelope(const QByteArray& body);

} // namespace soaptestutil
