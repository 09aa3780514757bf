/*
 * Sends a SOAP envelope as an HTTP POST and hands back the status and body of the reply. The class
 * stays private to this unit, so callers get it through the factory at the end and see just the
 * SoapTransport interface. A client is built anew for each post, so the body limit and CA
 * certificates are the state that calls share.
 */
#include "platform/soap/SoapError.h"
#include "platform/soap/Transport.h"

#include "platform/net/HttpClient.h"

namespace platform::soap {

namespace {

class HttpTransport : public SoapTransport {
public:
    HttpTransport(qsizetype maxBodyBytes, QByteArray caPem) : maxBodyBytes(maxBodyBytes), caPem(std::move(caPem)) {}

    TransportAnswer post(const QString& url, const QString& soapAction, const QByteArray& contentType,
                         const QByteArray& body, int timeoutMs) override
    {
        net::HttpOptions options;
        options.totalTimeoutMs = timeoutMs;
        options.maxBodyBytes = maxBodyBytes;
        options.verifyServer = true;
        options.caPem = caPem.toStdString();
        net::HttpClient client(options);
        net::HttpRequest request;
        request.method = net::HttpMethod::Post;
        request.url = url.toStdString();
        request.contentType = contentType.toStdString();
        // The action goes out inside double quotes, so an empty one is sent as a pair of quotes
        // rather than an empty value.
        request.headers.push_back({"SOAPAction", "\"" + soapAction.toStdString() + "\""});
        request.body = body.toStdString();
        try {
            const net::HttpResponse r = client.send(request);
            return {r.status, QByteArray::fromStdString(r.body)};
        } catch (const net::HttpClientError& e) {
            // Callers of the interface then need to catch SoapTransportError alone. An HTTP status
            // takes the other route: it is returned unexamined, for the caller to judge.
            throw SoapTransportError(QString::fromStdString(e.what()));
        }
    }

private:
    qsizetype maxBodyBytes;
    QByteArray caPem;
};

} // namespace

std::shared_ptr<SoapTransport> httpTransport(qsizetype maxBodyBytes, const QByteArray& caPem)
{
    return std::make_shared<HttpTransport>(maxBodyBytes, caPem);
}

} // namespace platform::soap
