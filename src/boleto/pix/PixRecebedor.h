#pragma once
// The PIX client's settings groups: the receiver named in QR codes and certificate requests, the calling
// application's identity, and the HTTP proxy.
#include <QString>

namespace boleto {

class TACBrPixRecebedor {
public:
    const QString& Nome() const { return nome_; }
    // As NomeRecebedorPix gives it (BRCode.h): folded, trimmed, at most 25 characters.
    void setNome(const QString& value);
    const QString& Cidade() const { return cidade_; }
    void setCidade(const QString& value); // as the name, at most 15 characters
    const QString& UF() const { return uf_; }
    void setUF(const QString& value); // trimmed; a non-empty one must be a state code (EACBrPixException)
    const QString& CEP() const { return cep_; }
    void setCEP(const QString& value); // digits only
    int CodCategoriaComerciante() const { return mcc_; }
    void setCodCategoriaComerciante(int value); // 0 or 100 to 9999

    // Name, city, postcode and category; the state code stays.
    void Clear();
    void Assign(const TACBrPixRecebedor& source);

private:
    QString nome_;
    QString cidade_;
    QString uf_;
    QString cep_;
    int mcc_ = 0;
};

struct TACBrPixDadosAutomacao {
    QString NomeSoftwareHouse;
    QString CNPJSoftwareHouse;
    QString NomeAplicacao;
    QString VersaoAplicacao;

    void Clear() { *this = {}; }
};

struct TACBrHttpProxy {
    QString Host;
    QString Port;
    QString User;
    QString Pass;

    void Clear() { *this = {}; }
};

} // namespace boleto
