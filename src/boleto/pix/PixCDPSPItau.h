#pragma once
// The PSP of bank 341: OAuth2 client-credentials token, the bank's headers and addresses per
// environment, and the request and renewal of the client certificate with a PKCS#10 request.
#include "boleto/pix/OpenSSLUtils.h"
#include "boleto/pix/PSPCertificate.h"
#include "boleto/pix/PixItauHosts.h"

namespace boleto {

class TPixCDPSPItau : public TACBrPSPCertificate {
public:
    TPixCDPSPItau(); // takes the hosts and the CA bundle from the settings

    TACBrPIXAPIVersion APIVersion = ver262;
    // Asked for the private key of the certificate request when neither its file nor its content is set.
    std::function<void(TACBrOpenSSLCredential credencial, QByteArray& resposta)> QuandoNecessitarCredenciais;
    QString xCorrelationID; // empty: a new GUID on every request
    QString SandboxStatusCode;

    QString ObterURLAmbiente(TACBrPixCDAmbienteLoc ambiente) const override;
    void ConfigurarHeaders(const QString& metodo, const QString& url) override;
    void ConfigurarQueryParameters(const QString& metodo, const QString& endPoint) override;
    void Autenticar() override;
    // Only in production, and never on the certificate request.
    bool UsarCertificado(const QString& metodo, const QString& url) const override;
    bool UsarChavePrivada(const QString& metodo, const QString& url) const override;

    // The signed certificate the bank returns for the CSR; the bearer is the temporary token when given.
    QString SolicitarCertificado(const QString& tokenTemporario = {});
    QString RenovarCertificado();
    QString GerarCertificadoCSR();

private:
    QString URLAutenticacao(const QString& producao, const QString& outros) const;
    QString EnviarCSR(const QString& url, const QString& bearer, bool autenticar);

    PixItauHosts hosts_;
    TACBrOpenSSLUtils openSSL_;
};

} // namespace boleto
