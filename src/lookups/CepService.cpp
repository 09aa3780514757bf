/*
 * Prepares calls to the postal code web service and supplies the texts that identify the database
 * and the session. One stored settings object, with built-in defaults, feeds both GetIKRVCep,
 * which builds the service client, and ChaveAcessoCEP, which computes the access key. The two
 * identification texts are read from the database through Data_Base().
 */
#include "lookups/CepService.h"

#include "frame/Globals.h"
#include "lookups/Statements.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"

#include "platform/SettingsOverride.h"

#include <QCryptographicHash>

namespace {

// Joins the database name in upper case with the tax number, as so_numero returns it, of the
// session's current company.
const QString kIdentificacaoBanco = QStringLiteral(R"(select upper(substr(sys_context('USERENV', 'DB_NAME'), 1, 100)) ||
       substr(torva.so_numero(e.cgc), 1, 100) identificacao
  from torva_fis.empresa e
 where e.codigo_empresa = torva.pkg_torva.get_empresa)");

const QString kInformacaoSessao = QStringLiteral(R"(select 'SR:' || sys_context('USERENV', 'SERVER_HOST') ||
       ' CL:' || sys_context('USERENV', 'HOST') ||
       ' DB:' || sys_context('USERENV', 'DB_NAME') ||
       ' U:' || sys_context('USERENV', 'OS_USER') ||
       ' UC:' || sys_context('USERENV', 'SESSION_USER') info
  from dual)");

// An absent or null value becomes a null QString, so the caller cannot tell it from an empty text
// by isEmpty().
QString firstValue(const QString& sql)
{
    const QVariant v = Data_Base().selectValue(sql);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

namespace lookups {

namespace {

platform::SettingsOverride<CepServiceSettings>& storedSettings()
{
    // Built on the first call and shared afterwards, so that reading, setting and resetting work
    // on the same object.
    static platform::SettingsOverride<CepServiceSettings> stored(
        QStringLiteral("ConsultaCep"), defaultCepServiceSettings, [](const QSettings& settings, CepServiceSettings& s) {
            // Each value already in s is passed as the default, so a missing entry keeps it. With
            // only TempoLimiteMs present, the timeout changes and the other four stay.
            s.address = settings.value(QStringLiteral("Endereco"), s.address).toString();
            s.keyPrefix = settings.value(QStringLiteral("PrefixoChave"), s.keyPrefix).toString();
            s.serviceCode = settings.value(QStringLiteral("CodigoServico"), s.serviceCode).toString();
            s.keySuffix = settings.value(QStringLiteral("SufixoChave"), s.keySuffix).toString();
            s.timeoutMs = settings.value(QStringLiteral("TempoLimiteMs"), s.timeoutMs).toInt();
        });
    return stored;
}

} // namespace

CepServiceSettings defaultCepServiceSettings()
{
    // The timeout is not set here and keeps the initial value of the structure.
    CepServiceSettings s;
    s.address = QStringLiteral("http://cep.quillora.com.br/WS/ConsultaCepWS.dll/soap/IKRVCep");
    s.keyPrefix = QStringLiteral("QLR#CEP@");
    s.serviceCode = QStringLiteral("7");
    s.keySuffix = QStringLiteral("@KRV2009");
    return s;
}

CepServiceSettings cepServiceSettings() { return storedSettings().current(); }

void setCepServiceSettings(const CepServiceSettings& settings) { storedSettings().set(settings); }

void resetCepServiceSettings() { storedSettings().reset(); }

void registerCepContract() { cep::registerContract(); }

} // namespace lookups

std::unique_ptr<lookups::cep::IKRVCep> GetIKRVCep(const QString& Addr)
{
    // The contract is registered before the client is created. The caller owns the returned
    // client.
    lookups::registerCepContract();
    const lookups::CepServiceSettings s = lookups::cepServiceSettings();
    platform::soap::CallSettings call;
    // The address passed in wins, then the one in the settings, then the built-in one. A settings
    // address that is present but empty therefore still leads to a usable endpoint.
    call.endpoint =
        Addr.isEmpty() ? (s.address.isEmpty() ? lookups::defaultCepServiceSettings().address : s.address) : Addr;
    call.timeoutMs = s.timeoutMs;
    return std::make_unique<lookups::cep::IKRVCep>(call);
}

QString IdentificacaoBanco() { return firstValue(kIdentificacaoBanco); }

// The parts are joined without separators, so their order matters: prefix P, text ABC, code 1 and
// suffix S are hashed as PABC1S. The result is the MD5 hash as 32 upper-case hexadecimal digits.
// Accented letters count by their UTF-8 bytes, so another encoding would give a different key.
QString ChaveAcessoCEP(const QString& Texto)
{
    const lookups::CepServiceSettings s = lookups::cepServiceSettings();
    const QByteArray text = (s.keyPrefix + Texto + s.serviceCode + s.keySuffix).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex()).toUpper();
}

QString InformacaoSessao() { return firstValue(kInformacaoSessao); }

platform::data::StatementList lookups::catalogue::CepService()
{
    return {{"IdentificacaoBanco", kIdentificacaoBanco}, {"InformacaoSessao", kInformacaoSessao}};
}
