#pragma once
// The NF-e component's registry consult, as the taxpayer-registry screen drives it. The component is a
// Windows library that does not exist here: the only implementation reports that it is not available,
// which the consult treats as a communication failure.
#include <QString>
#include <memory>

class TComponenteNFe {
public:
    virtual ~TComponenteNFe() = default;

    virtual void setDiagnosticMode(bool on) = 0;
    virtual void setAtualizarArquivoServidores(bool on) = 0;
    virtual void LoadConfig(const QString& arquivo) = 0;
    virtual void setCNPJ(const QString& cnpj) = 0;
    virtual void setUF(const QString& uf) = 0;
    virtual void setCaminhoCertificado(const QString& caminho) = 0;
    virtual void setSenhaCertificado(const QString& senha) = 0;
    // The answer's XML; throws on any failure.
    virtual QString ConsultarCadastro(const QString& documento, const QString& tipoDocumento, const QString& uf) = 0;
};

class TComponenteNFeIndisponivel : public TComponenteNFe {
public:
    void setDiagnosticMode(bool) override {}
    void setAtualizarArquivoServidores(bool) override {}
    void LoadConfig(const QString&) override {}
    void setCNPJ(const QString&) override {}
    void setUF(const QString&) override {}
    void setCaminhoCertificado(const QString&) override {}
    void setSenhaCertificado(const QString&) override {}
    QString ConsultarCadastro(const QString&, const QString&, const QString&) override;
};

// A new component for one consult.
std::unique_ptr<TComponenteNFe> CriaComponenteNFe();
