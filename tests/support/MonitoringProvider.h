#pragma once
// The trip-monitoring provider on a loopback server: records each request and answers the operation
// named by its SOAP action with a Retorno of the Id and Mensagem a test chooses, a SOAP fault, or an
// empty answer.
#include "support/LoopbackHttpServer.h"

#include <mutex>
#include <string>

namespace monitoringtest {

class MonitoringProvider {
public:
    enum class Mode { Retorno, Fault, Empty };

    MonitoringProvider();

    void answerRetorno(int id, const std::string& mensagem);
    void answerFault(const std::string& faultString);
    void answerEmpty();

    std::string url() const { return m_server.url("/sivirafull/Service.asmx"); }
    std::vector<testsupport::RecordedRequest> requests() const { return m_server.requests(); }
    void stop() { m_server.stop(); }

private:
    testsupport::LoopbackHttpServer m_server;
    mutable std::mutex m_mutex;
    Mode m_mode = Mode::Retorno;
    int m_id = 0;
    std::string m_text;
};

} // namespace monitoringtest
