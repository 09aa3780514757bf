#pragma once
// The postcode service: its address and access-key settings, the connected contract, and the access
// key and session texts that go with every request.
#include "IKRVCep.h"

#include <QString>
#include <memory>

namespace lookups {

// The address and the agreed access-key parts of the postcode server. Defaults are the suite's; the
// application settings (group "ConsultaCep") or setCepServiceSettings() replace them.
struct CepServiceSettings {
    QString address; // the service URL; the default server when empty
    QString keyPrefix;
    QString serviceCode; // one digit
    QString keySuffix;
    int timeoutMs = 60000;
};

CepServiceSettings defaultCepServiceSettings();
CepServiceSettings cepServiceSettings();
void setCepServiceSettings(const CepServiceSettings& settings);
void resetCepServiceSettings();

// Registers the postcode contract with the SOAP registries (once per process; later calls do nothing).
void registerCepContract();

} // namespace lookups

// The contract on a client of its own for this call; an empty address is the configured one.
std::unique_ptr<lookups::cep::IKRVCep> GetIKRVCep(const QString& Addr = {});

// The database name and the session company's tax number, as the access key uses them.
QString IdentificacaoBanco();
// The MD5 of the agreed prefix, the text, the service code and the suffix, as 32 upper-case hex characters.
QString ChaveAcessoCEP(const QString& Texto);
// "SR:... CL:... DB:... U:... UC:..." from the database session.
QString InformacaoSessao();
