#pragma once
// The PSP: authenticated HTTP requests against a bank's PIX API, in the steps a bank's PSP overrides
// (environment address, HTTP settings, headers, authentication, parameters, body), with the log of the
// client it is linked to.
#include "boleto/pix/PixEndPoints.h"
#include "boleto/pix/PixExcecoes.h"
#include "boleto/pix/PixTipos.h"
#include "boleto/pix/PixVinculo.h"
#include "platform/net/HttpTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace boleto {

class TPixCDLoc;

// Query parameters as "name=value" lines.
class TACBrQueryParams {
public:
    QStringList Linhas;

    void Clear() { Linhas.clear(); }
    void Values(const QString& nome, const QString& valor); // sets or adds the line
    // The lines with a name as name=value joined by "&", each part URL-encoded.
    QString AsURL() const;
    // Clears, trims, drops one leading "?", URL-decodes and splits at "&".
    void setAsURL(const QString& texto);
};

// The request and answer of one exchange, from PrepararHTTP to the end of one request.
struct TPixHttp {
    platform::net::HttpOptions Opcoes;
    platform::net::HttpHeaders Headers;
    std::string Body;
    QString ContentType;
    platform::net::HttpResponse Resposta;
    QString SockLastError;

    void Clear() { *this = {}; }
};

class TPixCDPSP {
public:
    TPixCDPSP();
    virtual ~TPixCDPSP();
    TPixCDPSP(const TPixCDPSP&) = delete;
    TPixCDPSP& operator=(const TPixCDPSP&) = delete;

    const char* ClassName() const { return className_; }
    QString Name;

    TPixCDLoc* ACBrPixCD() const { return vinculo_->cliente; }
    // Through the client's setPSP, which makes and ends the link.
    void setACBrPixCD(TPixCDLoc* pixCD);
    // The link a client that takes this PSP holds too.
    const std::shared_ptr<PixVinculo>& Vinculo() const { return vinculo_; }
    // "class, Nome: name" of a PSP for the log; "Nil" for none.
    static QString Descricao(const TPixCDPSP* psp);

    const QString& ChavePIX() const { return chavePIX_; }
    // "Chave Inválida: %s" for a key of no known type.
    void setChavePIX(const QString& chave);
    TACBrPIXTipoChave TipoChave() const { return tipoChave_; }
    TACBrPSPScopes Scopes = scopeBit(scCobWrite) | scopeBit(scCobRead) | scopeBit(scPixWrite) | scopeBit(scPixRead);
    // The CA bundle that verifies the bank's server; empty: the system's.
    QString ArquivoCA;

    std::function<void(QString& url, QString& metodo, std::string& corpo, platform::net::HttpHeaders& headers)>
        QuandoTransmitirHttp;
    std::function<void(const QString& url, const QString& metodo, const platform::net::HttpHeaders& headers,
                       std::string& resposta, int& resultCode)>
        QuandoReceberRespostaHttp;
    // Asked for a token and its expiry before the PSP authenticates by itself.
    std::function<void(QString& token, QDateTime& validade)> OnAntesAutenticar;
    std::function<void(const QString& token, const QDateTime& validade, const QString& refreshToken)>
        OnDepoisAutenticar;
    std::function<void(const QString& endPoint, QString& url, QString& metodo)> QuandoAcessarEndPoint;
    std::function<void(const QString& endPoint, const QString& url, const QString& metodo, std::string& resposta,
                       int& resultCode)>
        QuandoReceberRespostaEndPoint;

    bool Autenticado = false;
    QDateTime ValidadeToken; // invalid: no expiry known

    TACBrPixEndPointLoc epLoc;
    TACBrPixEndPointCob epCob;
    TACBrPixEndPointCobV epCobV;

    TPixHttp Http;
    QStringList URLPathParams;
    TACBrQueryParams URLQueryParams;

    virtual QString ObterURLAmbiente(TACBrPixCDAmbienteLoc ambiente) const;
    virtual void ConfigurarHTTP();
    virtual void ConfigurarProxy();
    virtual void ConfigurarTimeOut();
    virtual void ConfigurarHeaders(const QString& metodo, const QString& url);
    virtual void ConfigurarAutenticacao(const QString& metodo, const QString& endPoint);
    virtual void ConfigurarPathParameters(const QString& metodo, const QString& endPoint) {}
    virtual void ConfigurarQueryParameters(const QString& metodo, const QString& endPoint) {}
    virtual void ConfigurarBody(const QString& metodo, const QString& endPoint, std::string& corpo) {}
    virtual void LimparHTTP();
    virtual void PrepararHTTP();
    virtual bool AcessarEndPoint(const QString& metodo, const QString& endPoint, std::string& resposta,
                                 int& resultCode);
    virtual QString CalcularURLEndPoint(const QString& metodo, const QString& endPoint);
    virtual QString CalcularEndPointPath(const QString& metodo, const QString& endPoint) { return endPoint.trimmed(); }
    virtual QString ScopeToString(TACBrPSPScope scope) const;
    // Sends the prepared request to the URL. An answer of any status is true; no answer raises
    // EACBrPixHttpException with the transport's error.
    virtual bool TransmitirHttp(const QString& metodo, const QString& url, std::string& resposta, int& resultCode);
    virtual void TratarRetornoComErro(int resultCode, const std::string& resposta, TACBrPIXProblema& problema);
    virtual void AtribuirErroHTTPProblema(TACBrPIXProblema& problema);
    virtual void Clear();
    virtual void Autenticar() { Autenticado = true; }
    virtual void VerificarValidadeToken();
    virtual void RenovarToken();
    virtual void VerificarAutenticacao();

    void RegistrarLog(const QString& linha, int nivel = 1) const;
    // Logged only when NivelLog is above the level.
    void LogAcima(int nivel, const QString& linha) const;
    template <class E>
    [[noreturn]] void DispararExcecao(const E& erro) const;

protected:
    // The class name the log and the errors give; set by each class's constructor.
    void setClassName(const char* nome) { className_ = nome; }
    void VerificarPIXCDAtribuido() const;
    bool EfetuarAutenticacaoManual();
    // What an event changed of the request or of the answer.
    void LogRequisicaoMudada(const QString& urlAntes, const QString& url, const QString& metodoAntes,
                             const QString& metodo, const std::string& corpoAntes, const std::string& corpo) const;
    void LogRespostaMudada(int codigoAntes, int codigo, const std::string& respostaAntes,
                           const std::string& resposta) const;
    // "Erro HTTP: %d, Metodo: %s, URL: %s", logged and raised.
    [[noreturn]] void ErroHTTP(int resultCode, const QString& metodo, const QString& url) const;
    int NivelLog() const;

    QString fpToken;
    QString fpRefreshToken;

private:
    const char* className_ = "TPixCDPSP";
    std::shared_ptr<PixVinculo> vinculo_;
    QString chavePIX_;
    TACBrPIXTipoChave tipoChave_ = tchNenhuma;
};

// The log text of a body with the values of tokens and secrets replaced by "***".
QString MascararSegredos(const QString& corpo);

} // namespace boleto

template <class E>
void boleto::TPixCDPSP::DispararExcecao(const E& erro) const
{
    // The client's log holds every error its PSP raises.
    RegistrarLog(QString::fromLatin1(erro.ClassName()) + QStringLiteral(": ") + QString::fromUtf8(erro.what()));
    throw erro;
}
