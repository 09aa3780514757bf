/*
 * Works out where the monitoring service is reached and makes clients for it. An address given by
 * the caller wins; otherwise the endpoint is derived from the configured host, which is read again
 * each time.
 */
#include "manifests/MonitoramentoServico.h"

#include "platform/soap/Invoke.h"
#include "platform/soap/SoapError.h"

#include <QSettings>

namespace manifests {

QString monitoramentoHost()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("MonitoramentoViagem"));
    QString host = settings.value(QStringLiteral("Host"), QStringLiteral("http://www.sivirafull.com.br")).toString();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

QString monitoramentoNamespace() { return monitoramentoHost() + QStringLiteral("/sivirafull/Service.asmx"); }

std::unique_ptr<sivira::SiviraFullWebServiceSoap>
obterServicoMonitoramento(bool useWSDL, const QString& address,
                          std::shared_ptr<platform::soap::SoapTransport> transport)
{
    if (useWSDL)
        throw platform::soap::SoapError(
            QStringLiteral("The monitoring service is reached at its endpoint; its WSDL (%1?WSDL) is not read")
                .arg(address.isEmpty() ? monitoramentoNamespace() : address));
    sivira::registerContract();
    platform::soap::CallSettings call;
    call.endpoint = address.isEmpty() ? monitoramentoNamespace() : address;
    call.timeoutMs = kTempoLimiteMonitoramentoMs;
    call.transport = std::move(transport);
    return std::make_unique<sivira::SiviraFullWebServiceSoap>(call);
}

} // namespace manifests
