// Answers of a peer to the project's SOAP contracts (rpc/encoded postcode service, document/literal
// sample): any bytes give records or a SoapError, within the reader's limits.
#include "IKRVCep.h"
#include "Sample.h"

#include "platform/soap/SoapError.h"
#include "platform/soap/Transport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Plays the peer of a SOAP call without a network. The first byte of the input picks the HTTP
// status and the contract call, and the rest becomes the body, which this transport returns
// whatever was posted. The client then reads that body, and a SoapError is an accepted end.
struct Answer : platform::soap::SoapTransport {
    int status = 200;
    QByteArray body;
    platform::soap::TransportAnswer post(const QString&, const QString&, const QByteArray&, const QByteArray&,
                                         int) override
    {
        return {status, body};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        lookups::cep::registerContract();
        soaptest::registerContract();
        return true;
    }();
    (void)registered;
    // Without a first byte there is nothing to choose by, and size - 1 below would wrap round.
    if (size == 0)
        return 0;
    auto answer = std::make_shared<Answer>();
    // Bit 0 gives the status and the bits above it the call: 5 means status 500 and, as 5 >> 1 is
    // 2, Enviar.
    answer->status = data[0] & 1 ? 500 : 200;
    answer->body = QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    platform::soap::CallSettings s;
    s.endpoint = QStringLiteral("http://127.0.0.1:1/svc");
    s.transport = answer;
    try {
        switch ((data[0] >> 1) % 3) {
        case 0: lookups::cep::IKRVCep(s).ConsultaCep(QString(), QString(), QString()); break;
        case 1: soaptest::ISample(s).Listar({}); break;
        default: {
            soaptest::Carga2 load;
            soaptest::ISample(s).Enviar(1, &load);
        }
        }
    } catch (const platform::soap::SoapError&) {
    }
    return 0;
}
