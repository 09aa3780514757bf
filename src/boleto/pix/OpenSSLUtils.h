#pragma once
// Key and certificate work of the PIX client on OpenSSL: a private key from a file or from text (PEM,
// or base64 of PEM or DER), PEM out of inline contents given as base64, and the PKCS#10 certificate
// signing request the bank signs.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace boleto {

class TACBrOpenSSLUtils {
public:
    TACBrOpenSSLUtils();
    ~TACBrOpenSSLUtils();
    TACBrOpenSSLUtils(const TACBrOpenSSLUtils&) = delete;
    TACBrOpenSSLUtils& operator=(const TACBrOpenSSLUtils&) = delete;

    // EACBrPixException when the content is no private key or the password does not open it.
    void LoadPrivateKeyFromString(const QByteArray& conteudo, const QByteArray& senha = {});
    void LoadPrivateKeyFromFile(const QString& arquivo, const QByteArray& senha = {});
    bool PrivateKeyIsLoaded() const;

    // The request in PEM with the subject C, ST, L, O, OU, CN, signed with SHA-512 by the loaded key.
    QString CreateCertificateSignRequest(const QString& cn, const QString& o, const QString& ou, const QString& l,
                                         const QString& st, const QString& c) const;

private:
    struct Chave;
    std::unique_ptr<Chave> chave_;
};

// Inline content as PEM: PEM is taken as it is; base64 text is decoded, and DER in it written as PEM
// (a key unencrypted with the password). Anything else is returned unchanged.
QByteArray CertificadoEmPEM(const QByteArray& conteudo);
QByteArray ChavePrivadaEmPEM(const QByteArray& conteudo, const QByteArray& senha = {});

} // namespace boleto
