#pragma once
// How an envelope reaches the service: one POST, answered with a status and a body. A failure to
// get any answer throws SoapTransportError; an answer of any status is returned.
#include <QByteArray>
#include <QString>
#include <memory>

namespace platform::soap {

struct TransportAnswer {
    int status = 0;
    QByteArray body;
};

class SoapTransport {
public:
    virtual ~SoapTransport() = default;
    // `soapAction` unquoted (the transport quotes it in the header); `contentType` with its charset.
    virtual TransportAnswer post(const QString& url, const QString& soapAction, const QByteArray& contentType,
                                 const QByteArray& body, int timeoutMs) = 0;
};

// The HTTP client of the platform; TLS verification stays on. A longer answer is refused as it arrives.
// `caPem`: certificates (PEM) to trust instead of the system's store; empty: the system's.
std::shared_ptr<SoapTransport> httpTransport(qsizetype maxBodyBytes = 32 * 1024 * 1024, const QByteArray& caPem = {});

} // namespace platform::soap
