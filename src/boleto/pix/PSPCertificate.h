#pragma once
// A PSP that authenticates with client credentials and presents a client certificate: a PFX, or a
// certificate and its private key, each from a file or given inline (at most one of the two is set).
#include "boleto/pix/PixCDPSP.h"

#include <QByteArray>

namespace boleto {

class TACBrPSPCertificate : public TPixCDPSP {
public:
    TACBrPSPCertificate();

    // Held as they are and never logged; a new id or secret makes the PSP authenticate again.
    const QString& ClientID() const { return clientID_; }
    void setClientID(const QString& value);
    const QString& ClientSecret() const { return clientSecret_; }
    void setClientSecret(const QString& value);

    const QString& ArquivoCertificado() const { return arquivoCertificado_; }
    void setArquivoCertificado(const QString& value);
    const QString& ArquivoChavePrivada() const { return arquivoChavePrivada_; }
    void setArquivoChavePrivada(const QString& value);
    const QString& ArquivoPFX() const { return arquivoPFX_; }
    void setArquivoPFX(const QString& value);
    const QByteArray& Certificado() const { return certificado_; }
    void setCertificado(const QByteArray& value);
    const QByteArray& ChavePrivada() const { return chavePrivada_; }
    void setChavePrivada(const QByteArray& value);
    const QByteArray& PFX() const { return pfx_; }
    void setPFX(const QByteArray& value);
    QByteArray SenhaPFX;

    virtual bool UsarPFX(const QString& metodo, const QString& url) const;
    virtual bool UsarCertificado(const QString& metodo, const QString& url) const;
    virtual bool UsarChavePrivada(const QString& metodo, const QString& url) const;
    void ConfigurarHeaders(const QString& metodo, const QString& url) override;

private:
    QString clientID_;
    QString clientSecret_;
    QString arquivoCertificado_;
    QString arquivoChavePrivada_;
    QString arquivoPFX_;
    QByteArray certificado_;
    QByteArray chavePrivada_;
    QByteArray pfx_;
};

} // namespace boleto
