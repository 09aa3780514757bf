#pragma once
// The trip-monitoring provider's service: its host (an application setting, group "MonitoramentoViagem"),
// the built-in endpoint and target namespace derived from it, and a client for one operation.
#include "SiviraFullWebService.h"

#include "platform/soap/Transport.h"

#include <QString>
#include <memory>

namespace manifests {

// The provider's host with its scheme, as "http://host"; the setting "MonitoramentoViagem/Host" replaces
// the built-in one.
QString monitoramentoHost();
// The host followed by "/sivirafull/Service.asmx": the built-in endpoint and the service's namespace.
QString monitoramentoNamespace();

// Every call of the module waits this long for the provider.
constexpr int kTempoLimiteMonitoramentoMs = 60000;

// A client of the SOAP binding at `address` (the built-in endpoint when empty), on `transport` (the
// platform's HTTP client when none). The SOAP layer reads no WSDL: asking for it throws SoapError.
// Nothing is contacted until an operation is called.
std::unique_ptr<sivira::SiviraFullWebServiceSoap>
obterServicoMonitoramento(bool useWSDL, const QString& address,
                          std::shared_ptr<platform::soap::SoapTransport> transport = {});

} // namespace manifests
