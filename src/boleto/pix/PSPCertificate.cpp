/*
 * Holds a PSP's client credentials and certificate material, and puts the certificate into the
 * HTTP options whenever the headers of a request are configured. Each item exists as a file path
 * or as inline content, and setting one form clears the other, so the last one set counts.
 * ConfigurarHeaders picks the source from what is filled: the PFX first, else the certificate with
 * its key. Inline contents pass through the PEM conversion on the way, while paths are handed on
 * as they are.
 */
#include "boleto/pix/PSPCertificate.h"

#include "boleto/pix/OpenSSLUtils.h"

namespace boleto {

namespace {

// Lets the log show whether a content is set without writing the content itself.
QString definido(const QByteArray& conteudo)
{
    return conteudo.isEmpty() ? QStringLiteral("(vazio)") : QStringLiteral("(definido)");
}

} // namespace

TACBrPSPCertificate::TACBrPSPCertificate() { setClassName("TACBrPSPCertificate"); }

void TACBrPSPCertificate::setClientID(const QString& value)
{
    // Setting the same value again keeps the authentication; only a real change resets it.
    if (value == clientID_)
        return;
    clientID_ = value;
    Autenticado = false;
}

void TACBrPSPCertificate::setClientSecret(const QString& value)
{
    if (value == clientSecret_)
        return;
    clientSecret_ = value;
    Autenticado = false;
}

void TACBrPSPCertificate::setArquivoCertificado(const QString& value)
{
    // Trimmed so that a path of blanks counts as none. The inline content is cleared even when the
    // path is empty, so an empty value removes the certificate altogether.
    arquivoCertificado_ = value.trimmed();
    certificado_.clear();
}

void TACBrPSPCertificate::setArquivoChavePrivada(const QString& value)
{
    arquivoChavePrivada_ = value.trimmed();
    chavePrivada_.clear();
}

void TACBrPSPCertificate::setArquivoPFX(const QString& value)
{
    arquivoPFX_ = value.trimmed();
    pfx_.clear();
}

void TACBrPSPCertificate::setCertificado(const QByteArray& value)
{
    certificado_ = value;
    // The path is cleared here too, hence an empty content also leaves no certificate.
    arquivoCertificado_.clear();
}

void TACBrPSPCertificate::setChavePrivada(const QByteArray& value)
{
    chavePrivada_ = value;
    arquivoChavePrivada_.clear();
}

void TACBrPSPCertificate::setPFX(const QByteArray& value)
{
    pfx_ = value;
    arquivoPFX_.clear();
}

// Decides by what is filled alone; method and URL have no part in it.
bool TACBrPSPCertificate::UsarPFX(const QString&, const QString&) const
{
    return !pfx_.isEmpty() || !arquivoPFX_.isEmpty();
}

bool TACBrPSPCertificate::UsarCertificado(const QString&, const QString&) const
{
    return !certificado_.isEmpty() || !arquivoCertificado_.isEmpty();
}

bool TACBrPSPCertificate::UsarChavePrivada(const QString&, const QString&) const
{
    return !chavePrivada_.isEmpty() || !arquivoChavePrivada_.isEmpty();
}

void TACBrPSPCertificate::ConfigurarHeaders(const QString& metodo, const QString& url)
{
    TPixCDPSP::ConfigurarHeaders(metodo, url);
    // A reference into the HTTP options, so each assignment below takes effect there directly.
    platform::net::ClientCertificate& cert = Http.Opcoes.clientCertificate;
    const std::string senha = SenhaPFX.toStdString();
    // A PFX carries both certificate and key, so when one is set the separate pair is ignored.
    if (UsarPFX(metodo, url)) {
        cert = pfx_.isEmpty() ? platform::net::ClientCertificate::pkcs12File(arquivoPFX_.toStdString(), senha)
                              : platform::net::ClientCertificate::pkcs12Data(pfx_.toStdString(), senha);
    } else {
        const bool usarCertificado = UsarCertificado(metodo, url);
        const bool usarChave = UsarChavePrivada(metodo, url);
        // The key is looked at only together with a certificate; a key alone changes nothing in
        // the options.
        if (usarCertificado) {
            // Emptied first, or a path or content from an earlier request could remain beside the
            // new one.
            cert = {};
            cert.format = platform::net::ClientCertificate::Format::Pem;
            if (!certificado_.isEmpty())
                cert.certificateData = CertificadoEmPEM(certificado_).toStdString();
            else
                cert.certificateFile = arquivoCertificado_.toStdString();
            if (usarChave) {
                if (!chavePrivada_.isEmpty())
                    cert.keyData = ChavePrivadaEmPEM(chavePrivada_, SenhaPFX).toStdString();
                else
                    cert.keyFile = arquivoChavePrivada_.toStdString();
            }
            // Passed on even after the key's conversion, because a key given as PEM or as a file
            // may still be encrypted.
            cert.password = senha;
        }
    }
    // Logged after the choice is made, since the last field is read from the resulting format. The
    // password is left out.
    RegistrarLog(QStringLiteral("  Certificado: ArquivoPFX: %1, PFX: %2, ArquivoChavePrivada: %3, ChavePrivada: %4, "
                                "ArquivoCertificado: %5, Certificado: %6, Apresentado: %7")
                     .arg(arquivoPFX_, definido(pfx_), arquivoChavePrivada_, definido(chavePrivada_),
                          arquivoCertificado_, definido(certificado_),
                          cert.format == platform::net::ClientCertificate::Format::None ? QStringLiteral("Não")
                                                                                        : QStringLiteral("Sim")),
                 4);
}

} // namespace boleto
