#pragma once
// The NF-e contract's client against a loopback server that records each request and plays back the
// answer a test prepares; and the parts of a recorded request that the tests read.
#include "NFe.h"

#include "platform/soap/XmlTree.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

namespace contracttest {

class NfeService : public ::testing::Test {
protected:
    void SetUp() override;

    // The client, pointed at the loopback server.
    contracts::nfe::INFe client(const platform::soap::ReadLimits& limits = {});
    // The next answer: the response element of `op` holding `content`, with status 200.
    void answer(const std::string& op, const std::string& content);
    // The next answer: the result element of `op` holding `content` (members prefixed "a:", in
    // ZUR.WebService; "i:" is the schema-instance prefix).
    void result(const std::string& op, const std::string& content);
    // The next answer exactly so.
    void answerRaw(std::string body, int status);

    // The requests the server received, oldest first.
    std::vector<testsupport::RecordedRequest> requests() const { return m_server.requests(); }
    // The last request's body, parsed.
    std::unique_ptr<platform::soap::XmlNode> lastEnvelope() const;

private:
    testsupport::LoopbackHttpServer m_server;
    mutable std::mutex m_mutex;
    std::string m_body;
    int m_status = 200;
};

// The operation element of a request envelope.
const platform::soap::XmlNode& operationOf(const platform::soap::XmlNode& envelope);
// A child element by local name; fails the test's expectation with a clear text when it is missing.
const platform::soap::XmlNode& childOf(const platform::soap::XmlNode& node, const char* name);

} // namespace contracttest
