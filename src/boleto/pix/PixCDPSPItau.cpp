/*
 * Obtains an OAuth2 token with a form POST, sends PIX calls with the headers and base address of
 * the active environment, and exchanges a certificate signing request for a certificate. The
 * environment picks the host: production uses the API and authorization hosts, anything else the
 * developer portal. Autenticar stores the token in fpToken, which the sandbox header and the
 * certificate request read later. Both certificate operations build their address through
 * URLAutenticacao and meet in EnviarCSR, which generates the request, posts it and returns the
 * answer body as text.
 */
#include "boleto/pix/PixCDPSPItau.h"

#include "boleto/pix/PixCDLoc.h"
#include "boleto/pix/PixJson.h"
#include "platform/net/UrlTools.h"

#include <QFile>
#include <QUuid>

namespace boleto {

namespace {

const QString kSolicitacao = QStringLiteral("/solicitacao");

// Hosts come from settings and may end in slashes, while the paths appended to them start with
// one; "host//" becomes "host", so the joined address has a single slash.
QString semBarraFinal(QString texto)
{
    while (texto.endsWith(u'/'))
        texto.chop(1);
    return texto;
}

// The value is percent-encoded because a client secret holding "&" or "=" would otherwise split
// into extra form fields; the name goes out as it is, so pass plain literals.
std::string formulario(const char* nome, const QString& valor)
{
    return std::string(nome) + "=" + platform::net::percentEncode(valor.toStdString());
}

} // namespace

// The hosts are copied here, so a later setPixItauHosts() reaches new objects but not this one.
TPixCDPSPItau::TPixCDPSPItau() : hosts_(pixItauHosts())
{
    setClassName("TPixCDPSPItau");
    ArquivoCA = hosts_.arquivoCA;
}

// Takes one path per environment because the two hosts lay out the same service differently. The
// assignment check has to come before ACBrPixCD() is dereferenced.
QString TPixCDPSPItau::URLAutenticacao(const QString& producao, const QString& outros) const
{
    VerificarPIXCDAtribuido();
    if (ACBrPixCD()->Ambiente == ambProducao)
        return semBarraFinal(hosts_.autorizacao) + producao;
    return semBarraFinal(hosts_.portal) + outros;
}

QString TPixCDPSPItau::ObterURLAmbiente(TACBrPixCDAmbienteLoc ambiente) const
{
    if (ambiente == ambProducao)
        return semBarraFinal(hosts_.api) + QStringLiteral("/pix_recebimentos/v2");
    return semBarraFinal(hosts_.portal) + QStringLiteral("/sandboxapi/pix_recebimentos_ext_v2/v2");
}

void TPixCDPSPItau::ConfigurarHeaders(const QString& metodo, const QString& url)
{
    TACBrPSPCertificate::ConfigurarHeaders(metodo, url);
    QString correlacao = xCorrelationID.trimmed();
    if (correlacao.isEmpty())
        correlacao = QUuid::createUuid().toString(QUuid::WithBraces);
    // A fixed xCorrelationID is repeated on every request; one that is empty or only spaces gives
    // each request its own GUID.
    Http.Headers.push_back({"x-correlationID", correlacao.toStdString()});
    // Only the ambTeste environment gets this header, and only once a token has been stored.
    if (ACBrPixCD()->Ambiente == ambTeste && !fpToken.isEmpty())
        Http.Headers.push_back({"x-sandbox-token", fpToken.toStdString()});
}

void TPixCDPSPItau::ConfigurarQueryParameters(const QString& metodo, const QString& endPoint)
{
    TACBrPSPCertificate::ConfigurarQueryParameters(metodo, endPoint);
    if (!SandboxStatusCode.isEmpty())
        URLQueryParams.Values(QStringLiteral("status_code"), SandboxStatusCode);
}

// The base class can still refuse, and the client pointer is tested before its environment is
// read. An address containing "/solicitacao" is excluded because that call is what obtains the
// certificate; "/renovacao" does not match, so a renewal in production can present the current
// one.
bool TPixCDPSPItau::UsarCertificado(const QString& metodo, const QString& url) const
{
    return TACBrPSPCertificate::UsarCertificado(metodo, url) && ACBrPixCD() && ACBrPixCD()->Ambiente == ambProducao
           && !url.contains(kSolicitacao, Qt::CaseInsensitive);
}

// Keeps the same conditions as UsarCertificado. Change both together, since a client certificate
// is of no use in the TLS handshake without its key.
bool TPixCDPSPItau::UsarChavePrivada(const QString& metodo, const QString& url) const
{
    return TACBrPSPCertificate::UsarChavePrivada(metodo, url) && ACBrPixCD() && ACBrPixCD()->Ambiente == ambProducao
           && !url.contains(kSolicitacao, Qt::CaseInsensitive);
}

void TPixCDPSPItau::Autenticar()
{
    LimparHTTP();
    const QString url = URLAutenticacao(QStringLiteral("/as/token.oauth2"), QStringLiteral("/api/jwt"));
    Http.ContentType = QStringLiteral("application/x-www-form-urlencoded");
    Http.Body = formulario("grant_type", QStringLiteral("client_credentials")) + "&"
                + formulario("client_id", ClientID()) + "&" + formulario("client_secret", ClientSecret());
    std::string resposta;
    int resultCode = 0;
    TransmitirHttp(QStringLiteral("POST"), url, resposta, resultCode);
    if (resultCode != 200)
        ErroHTTP(resultCode, QStringLiteral("POST"), url);

    pixjson::TokenAcesso lido;
    // lerToken reports unreadable JSON or an oversized expiry as a plain EACBrPixException; it is
    // raised again as the HTTP kind so that a failed login has one exception type.
    try {
        lido = pixjson::lerToken(resposta);
    } catch (const EACBrPixException& e) {
        DispararExcecao(EACBrPixHttpException(QStringLiteral("Erro de Autenticação: ") + QString::fromUtf8(e.what())));
    }
    if (lido.token.isEmpty())
        DispararExcecao(EACBrPixHttpException(QStringLiteral("Erro de Autenticação")));
    // The token state is written only after the answer has been parsed and found to hold a token.
    fpToken = lido.token;
    fpRefreshToken = lido.refreshToken;
    // An expires_in of 300 gives the current UTC time plus 300 seconds. Zero, negative or absent
    // gives an invalid QDateTime, meaning that no expiry is known.
    ValidadeToken = lido.segundos > 0 ? QDateTime::currentDateTimeUtc().addSecs(lido.segundos) : QDateTime();
    Autenticado = true;
}

QString TPixCDPSPItau::GerarCertificadoCSR()
{
    VerificarPIXCDAtribuido();
    const TPixCDLoc& cliente = *ACBrPixCD();
    // Each value is paired with the property name shown in the error, so the first blank one is
    // reported by name. Values made only of spaces count as missing.
    const std::pair<QString, QString> exigidos[] = {
        {ClientID(), QStringLiteral("ClientID")},
        {cliente.Recebedor.Nome(), QStringLiteral("ACBrPixCD.Recebedor.Nome")},
        {cliente.Recebedor.Cidade(), QStringLiteral("ACBrPixCD.Recebedor.Cidade")},
        {cliente.Recebedor.UF(), QStringLiteral("ACBrPixCD.Recebedor.UF")},
        {cliente.DadosAutomacao.NomeAplicacao, QStringLiteral("ACBrPixCD.DadosAutomacao.NomeAplicacao")},
    };
    for (const auto& [valor, nome] : exigidos)
        if (valor.trimmed().isEmpty())
            DispararExcecao(EACBrPSPException(QStringLiteral("Propriedade %1 não atribuida").arg(nome)));

    // The key file wins when it exists. A configured path with no file behind it falls through to
    // the key held in memory, and the callback is asked only when that is empty too.
    if (!ArquivoChavePrivada().isEmpty() && QFile::exists(ArquivoChavePrivada())) {
        openSSL_.LoadPrivateKeyFromFile(ArquivoChavePrivada(), SenhaPFX);
    } else {
        QByteArray chave = ChavePrivada();
        if (chave.isEmpty() && QuandoNecessitarCredenciais)
            QuandoNecessitarCredenciais(crePrivKey, chave);
        if (chave.isEmpty())
            DispararExcecao(
                EACBrPSPException(QStringLiteral("Propriedade %1 não atribuida").arg(QStringLiteral("ChavePrivada"))));
        openSSL_.LoadPrivateKeyFromString(chave, SenhaPFX);
    }
    return openSSL_.CreateCertificateSignRequest(ClientID(), cliente.Recebedor.Nome(),
                                                 cliente.DadosAutomacao.NomeAplicacao, cliente.Recebedor.Cidade(),
                                                 cliente.Recebedor.UF(), QStringLiteral("BR"));
}

QString TPixCDPSPItau::EnviarCSR(const QString& url, const QString& bearer, bool autenticar)
{
    // Built before the HTTP state is touched, so a missing property or key raises its error before
    // any request is prepared.
    const QString csr = GerarCertificadoCSR();
    LimparHTTP();
    QString token = bearer;
    // Renewal authenticates like an ordinary API call. A first request uses the given bearer, then
    // fpToken, and goes out with no Authorization header when both are empty.
    if (autenticar) {
        PrepararHTTP();
        ConfigurarAutenticacao(QStringLiteral("POST"), QStringLiteral("/renovacao"));
    } else {
        if (token.isEmpty())
            token = fpToken;
        if (!token.isEmpty())
            Http.Headers.insert(Http.Headers.begin(), {"Authorization", "Bearer " + token.toStdString()});
    }
    Http.ContentType = QStringLiteral("text/plain");
    Http.Body = csr.toStdString();
    std::string resposta;
    int resultCode = 0;
    TransmitirHttp(QStringLiteral("POST"), url, resposta, resultCode);
    if (resultCode != 200)
        ErroHTTP(resultCode, QStringLiteral("POST"), url);
    return QString::fromUtf8(resposta.data(), qsizetype(resposta.size()));
}

QString TPixCDPSPItau::SolicitarCertificado(const QString& tokenTemporario)
{
    VerificarPIXCDAtribuido();
    // Outside production authentication is checked first, because EnviarCSR falls back to fpToken
    // when no temporary token is passed.
    if (ACBrPixCD()->Ambiente != ambProducao)
        VerificarAutenticacao();
    const QString url = URLAutenticacao(QStringLiteral("/seguranca/v1/certificado/solicitacao"),
                                        QStringLiteral("/sandboxapi/seguranca/v1/certificado/solicitacao"));
    return EnviarCSR(url, tokenTemporario, false);
}

QString TPixCDPSPItau::RenovarCertificado()
{
    VerificarPIXCDAtribuido();
    if (ACBrPixCD()->Ambiente != ambProducao)
        VerificarAutenticacao();
    const QString url = URLAutenticacao(QStringLiteral("/seguranca/v1/certificado/renovacao"),
                                        QStringLiteral("/sandboxapi/seguranca/v1/certificado/renovacao"));
    // The bearer stays empty because EnviarCSR ignores it when told to authenticate.
    return EnviarCSR(url, {}, true);
}

} // namespace boleto
