#pragma once
// The NF-e component's registry consult, as the taxpayer-registry screen drives it. The component is an
// outside library: the module's start-up wiring chooses which one the consults create. The one that
// exists here reports that no component is available, which the consult treats as a communication
// failure; so does a consult when nothing was chosen.
#include <QString>
#include <functional>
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

using FabricaComponenteNFe = std::function<std::unique_ptr<TComponenteNFe>()>;

namespace lookups {

// The component the consults create from now on (the start-up wiring sets it; empty: none available).
void defineComponenteNFe(FabricaComponenteNFe fabrica);

} // namespace lookups

// A new component for one consult.
std::unique_ptr<TComponenteNFe> CriaComponenteNFe();
