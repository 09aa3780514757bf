/*
 * Carries a request to the bank from authentication to the logged answer. PrepararHTTP comes
 * first: it makes sure of a token and then empties Http and the URL parameters, so a caller fills
 * in its body and parameters after it. AcessarEndPoint then adds the token, builds the URL and
 * hands over to TransmitirHttp, which sets the options, sends, and leaves the answer in
 * Http.Resposta. TratarRetornoComErro reads that answer when it has to describe a failure. Event
 * handlers may change the request and the answer on the way, and the log records what they
 * changed.
 */
#include "boleto/pix/PixCDPSP.h"

#include "boleto/pix/BRCode.h"
#include "boleto/pix/PixCDLoc.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlTools.h"

#include <QRegularExpression>

namespace boleto {

namespace net = platform::net;

namespace {

QString texto(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

net::HttpMethod metodoHttp(const QString& metodo)
{
    const QString m = metodo.trimmed().toUpper();
    if (m == u"POST")
        return net::HttpMethod::Post;
    if (m == u"PUT")
        return net::HttpMethod::Put;
    if (m == u"PATCH")
        return net::HttpMethod::Patch;
    if (m == u"DELETE")
        return net::HttpMethod::Delete;
    // An unknown or empty method is sent as GET.
    return net::HttpMethod::Get;
}

QString semBarrasFinais(QString texto)
{
    while (texto.endsWith(u'/'))
        texto.chop(1);
    return texto;
}

bool nomeiaCompressao(const QString& codificacao)
{
    const QString c = codificacao.toLower();
    return c.contains(u"gzip") || c.contains(u"compress") || c.contains(u"deflate");
}

} // namespace

// Handles the two shapes that carry secrets, JSON and form bodies. In JSON, an escaped quote does
// not end the value, or the rest of the secret would stay in the log. In a form,
// client_secret=abc&scope=x becomes client_secret=***&scope=x; the name must stand at the start or
// after "&".
QString MascararSegredos(const QString& corpo)
{
    static const QRegularExpression json(
        QStringLiteral(R"re(("(?:access_token|refresh_token|client_secret)"\s*:\s*)"(?:[^"\\]|\\.)*")re"));
    static const QRegularExpression formulario(
        QStringLiteral(R"re((^|&)(client_secret|access_token|refresh_token)=[^&]*)re"));
    QString out = corpo;
    out.replace(json, QStringLiteral(R"(\1"***")"));
    out.replace(formulario, QStringLiteral(R"(\1\2=***)"));
    return out;
}

// ---- query parameters

void TACBrQueryParams::Values(const QString& nome, const QString& valor)
{
    // With the "=" in the prefix, setting "a" does not overwrite a line "ab=1".
    const QString prefixo = nome + u'=';
    for (QString& linha : Linhas)
        if (linha.startsWith(prefixo)) {
            linha = prefixo + valor;
            return;
        }
    Linhas.append(prefixo + valor);
}

QString TACBrQueryParams::AsURL() const
{
    QStringList partes;
    for (const QString& linha : Linhas) {
        // Splits at the first "=", so "a=b=c" is name "a" with value "b=c". A line without "="
        // gives a name with an empty value, and one without a name is skipped.
        const int igual = linha.indexOf(u'=');
        const QString nome = igual < 0 ? linha : linha.left(igual);
        if (nome.isEmpty())
            continue;
        const QString valor = igual < 0 ? QString() : linha.mid(igual + 1);
        partes.append(QString::fromStdString(net::percentEncode(nome.toStdString())) + u'='
                      + QString::fromStdString(net::percentEncode(valor.toStdString())));
    }
    return partes.join(u'&');
}

void TACBrQueryParams::setAsURL(const QString& texto)
{
    Linhas.clear();
    QString t = texto.trimmed();
    if (t.startsWith(u'?'))
        t.remove(0, 1);
    const QString decodificado = QString::fromStdString(net::percentDecode(t.toStdString()));
    // Splitting an empty string would give one empty line instead of none.
    if (!decodificado.isEmpty())
        Linhas = decodificado.split(u'&');
}

// ---- the PSP

TPixCDPSP::TPixCDPSP()
    : epLoc(this), epCob(this), epCobV(this), vinculo_(std::make_shared<PixVinculo>(PixVinculo{nullptr, this}))
{}

TPixCDPSP::~TPixCDPSP()
{
    // Logged while the link still stands. The class name is a stored pointer, not a virtual call,
    // so it is still the derived class's name here.
    if (TPixCDLoc* cliente = ACBrPixCD())
        cliente->RegistrarLog(QStringLiteral("Removendo PSP: ") + Descricao(this));
    // The client may outlive this object and keeps the link; with psp null its PSP() gives null
    // instead of a dangling pointer.
    vinculo_->psp = nullptr;
}

QString TPixCDPSP::Descricao(const TPixCDPSP* psp)
{
    if (!psp)
        return QStringLiteral("Nil");
    return QString::fromLatin1(psp->ClassName()) + QStringLiteral(", Nome: ") + psp->Name;
}

// Null unlinks through the current client, and does nothing when there is none.
void TPixCDPSP::setACBrPixCD(TPixCDLoc* pixCD)
{
    if (pixCD)
        pixCD->setPSP(this);
    else if (TPixCDLoc* cliente = ACBrPixCD())
        cliente->setPSP(nullptr);
}

void TPixCDPSP::setChavePIX(const QString& chave)
{
    const TACBrPIXTipoChave tipo = DetectarTipoChave(chave);
    // Raised before either field is assigned, so a rejected key leaves the previous key and its
    // type in place.
    if (tipo == tchNenhuma)
        DispararExcecao(EACBrPixException(QStringLiteral("Chave Inválida: %1").arg(chave)));
    chavePIX_ = chave.trimmed();
    tipoChave_ = tipo;
}

int TPixCDPSP::NivelLog() const
{
    const TPixCDLoc* cliente = ACBrPixCD();
    // Without a client the level is 0, which keeps LogAcima silent for the levels used here.
    return cliente ? cliente->NivelLog : 0;
}

void TPixCDPSP::RegistrarLog(const QString& linha, int nivel) const
{
    if (TPixCDLoc* cliente = ACBrPixCD())
        cliente->RegistrarLog(linha, nivel);
}

void TPixCDPSP::LogAcima(int nivel, const QString& linha) const
{
    // The level is compared here and the line then goes out at level 1. LogAcima(2, ...) therefore
    // needs NivelLog 3 or more, and below that the line does not reach QuandoGravarLog either,
    // unlike RegistrarLog with a level of 4.
    if (NivelLog() > nivel)
        RegistrarLog(linha);
}

void TPixCDPSP::LogRequisicaoMudada(const QString& urlAntes, const QString& url, const QString& metodoAntes,
                                    const QString& metodo, const std::string& corpoAntes,
                                    const std::string& corpo) const
{
    if (url != urlAntes)
        LogAcima(2, QStringLiteral("  URL modificada: %1 -> %2").arg(urlAntes, url));
    if (metodo != metodoAntes)
        LogAcima(2, QStringLiteral("  Method modificado: %1 -> %2").arg(metodoAntes, metodo));
    if (corpo == corpoAntes)
        return;
    // Level 4 logs the body as it was before the handler, masked; level 3 just notes that it
    // changed.
    if (NivelLog() > 3)
        RegistrarLog(QStringLiteral("  Body Original:\n") + MascararSegredos(texto(corpoAntes)));
    else
        LogAcima(2, QStringLiteral("  Body Modificado"));
}

void TPixCDPSP::LogRespostaMudada(int codigoAntes, int codigo, const std::string& respostaAntes,
                                  const std::string& resposta) const
{
    if (codigo != codigoAntes)
        LogAcima(2, QStringLiteral("  ResultCode modificado: %1 -> %2").arg(codigoAntes).arg(codigo));
    if (resposta == respostaAntes)
        return;
    if (NivelLog() > 3)
        RegistrarLog(QStringLiteral("  RespostaHttp Original:\n") + MascararSegredos(texto(respostaAntes)));
    else
        LogAcima(2, QStringLiteral("  RespostaHttp Modificada:"));
}

void TPixCDPSP::ErroHTTP(int resultCode, const QString& metodo, const QString& url) const
{
    DispararExcecao(
        EACBrPixHttpException(QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3").arg(resultCode).arg(metodo, url)));
}

void TPixCDPSP::VerificarPIXCDAtribuido() const
{
    // The URL, proxy and time-out steps dereference the client without a test of their own and
    // rely on this check having run. Without a client the exception is raised but logged nowhere.
    if (!ACBrPixCD())
        DispararExcecao(EACBrPixException(QStringLiteral("Componente ACBrPSP não atribuido")));
}

QString TPixCDPSP::ObterURLAmbiente(TACBrPixCDAmbienteLoc) const
{
    // There is no default address: a bank's class must override this before any end point can be
    // reached.
    DispararExcecao(EACBrPixHttpException(QStringLiteral("Método %1 não implementado na Classe %2")
                                              .arg(QStringLiteral("ObterURLAmbiente"), QLatin1String(ClassName()))));
}

void TPixCDPSP::ConfigurarHTTP()
{
    ConfigurarProxy();
    ConfigurarTimeOut();
}

void TPixCDPSP::ConfigurarProxy()
{
    const TACBrHttpProxy& proxy = ACBrPixCD()->Proxy;
    // An empty or non-numeric port becomes 0.
    Http.Opcoes.proxy = {proxy.Host.toStdString(), proxy.Port.toInt(), proxy.User.toStdString(),
                         proxy.Pass.toStdString()};
}

void TPixCDPSP::ConfigurarTimeOut()
{
    // TransmitirHttp has just reset the options, so returning here leaves the HTTP client's own
    // time-outs. Any other value limits both the connection and the whole exchange.
    if (ACBrPixCD()->TimeOut == 0)
        return;
    Http.Opcoes.connectTimeoutMs = ACBrPixCD()->TimeOut;
    Http.Opcoes.totalTimeoutMs = ACBrPixCD()->TimeOut;
}

void TPixCDPSP::ConfigurarHeaders(const QString&, const QString&)
{
    Http.Headers.push_back({"Accept-Encoding", "gzip, compress, deflate"});
}

void TPixCDPSP::ConfigurarAutenticacao(const QString&, const QString&)
{
    // Added by AcessarEndPoint and not by TransmitirHttp, so a request sent directly, such as one
    // that fetches a token, does not carry the old token.
    if (!fpToken.isEmpty())
        Http.Headers.insert(Http.Headers.begin(), {"Authorization", "Bearer " + fpToken.toStdString()});
}

void TPixCDPSP::LimparHTTP()
{
    Http.Clear();
    URLPathParams.clear();
    URLQueryParams.Clear();
}

void TPixCDPSP::PrepararHTTP()
{
    VerificarPIXCDAtribuido();
    // Must come before LimparHTTP: an Autenticar that sends its own request leaves its headers,
    // body and answer in Http, and they would otherwise mix with the caller's request.
    VerificarAutenticacao();
    LimparHTTP();
}

bool TPixCDPSP::AcessarEndPoint(const QString& metodo, const QString& endPoint, std::string& resposta, int& resultCode)
{
    resposta.clear();
    LogAcima(1, QStringLiteral("AcessarEndPoint( %1, %2 )").arg(metodo, endPoint));
    ConfigurarAutenticacao(metodo, endPoint);
    QString url = CalcularURLEndPoint(metodo, endPoint);
    QString metodoUsado = metodo;

    if (QuandoAcessarEndPoint) {
        const QString urlAntes = url;
        const QString metodoAntes = metodoUsado;
        // The handler is not passed the body but can change the public Http.Body, so a copy is
        // kept to compare.
        const std::string corpoAntes = Http.Body;
        QuandoAcessarEndPoint(endPoint, url, metodoUsado);
        LogRequisicaoMudada(urlAntes, url, metodoAntes, metodoUsado, corpoAntes, Http.Body);
    }

    const bool ok = TransmitirHttp(metodoUsado, url, resposta, resultCode);

    if (QuandoReceberRespostaEndPoint) {
        const std::string respostaAntes = resposta;
        const int codigoAntes = resultCode;
        QuandoReceberRespostaEndPoint(endPoint, url, metodoUsado, resposta, resultCode);
        LogRespostaMudada(codigoAntes, resultCode, respostaAntes, resposta);
    }

    LogAcima(1, QStringLiteral("  ResultCode:") + QString::number(resultCode));
    LogAcima(2, QStringLiteral("  RespostaHttp: ") + MascararSegredos(texto(resposta)));
    // True says that an answer came, not that the bank accepted the request; the caller must look
    // at resultCode.
    return ok;
}

QString TPixCDPSP::CalcularURLEndPoint(const QString& metodo, const QString& endPoint)
{
    // The address loses its trailing slashes and nothing is put in between, so the end point path
    // must bring its own leading slash. "base/" with "/cob", path parameter "abc" and query line
    // "x=1" gives "base/cob/abc?x=1".
    QString url = semBarrasFinais(ObterURLAmbiente(ACBrPixCD()->Ambiente)) + CalcularEndPointPath(metodo, endPoint);
    // Both hooks fill the lists read below, so they must run before the URL is completed.
    ConfigurarPathParameters(metodo, endPoint);
    ConfigurarQueryParameters(metodo, endPoint);
    for (const QString& parametro : URLPathParams)
        url += u'/' + semBarrasFinais(QString::fromStdString(net::percentEncode(parametro.toStdString())));
    const QString query = URLQueryParams.AsURL();
    if (!query.isEmpty())
        url += u'?' + query;
    LogAcima(3, QStringLiteral("CalcularURLEndPoint( %1, %2 ): %3").arg(metodo, endPoint, url));
    return url;
}

QString TPixCDPSP::ScopeToString(TACBrPSPScope scope) const
{
    // Indexed by the enum's value: the texts must keep the order of TACBrPSPScope, and a new scope
    // needs its text at the same position.
    static const char* const textos[] = {
        "cob.write", "cob.read", "cobv.write",    "cobv.read",    "lotecobv.write",        "lotecobv.read",
        "pix.write", "pix.read", "webhook.write", "webhook.read", "payloadlocation.write", "payloadlocation.read"};
    return QString::fromLatin1(textos[scope]);
}

bool TPixCDPSP::TransmitirHttp(const QString& metodo, const QString& url, std::string& resposta, int& resultCode)
{
    VerificarPIXCDAtribuido();
    LogAcima(1, QStringLiteral("TransmitirHttp( %1, %2 )").arg(metodo, url));

    // The request's own headers stay as they are; the transmission adds its own to a copy.
    const net::HttpHeaders mantidos = Http.Headers;
    // Options start afresh for each transmission, so nothing set for an earlier one carries over.
    // The hooks below run after these defaults and can replace them.
    Http.Opcoes = {};
    Http.Opcoes.caFile = ArquivoCA.toStdString();
    Http.Opcoes.redirects = net::RedirectMode::RelativeToLastSlash;
    Http.Opcoes.maxRedirects = 11;
    Http.Opcoes.credentialHeaders = {"x-sandbox-token"};
    Http.Opcoes.acceptEncoding = true;
    ConfigurarHTTP();
    ConfigurarHeaders(metodo, url);

    QString urlUsada = url;
    QString metodoUsado = metodo;
    std::string corpo = Http.Body;
    net::HttpHeaders headers = Http.Headers;
    // Restored because ConfigurarHeaders appends to Http.Headers: a second transmission of the
    // same request would otherwise carry Accept-Encoding twice.
    Http.Headers = mantidos;
    if (QuandoTransmitirHttp) {
        const QString urlAntes = urlUsada;
        const QString metodoAntes = metodoUsado;
        const std::string corpoAntes = corpo;
        QuandoTransmitirHttp(urlUsada, metodoUsado, corpo, headers);
        LogRequisicaoMudada(urlAntes, urlUsada, metodoAntes, metodoUsado, corpoAntes, corpo);
        // A body changed by the handler is kept in Http, while changed headers, URL and method
        // hold for this transmission alone.
        Http.Body = corpo;
    }
    LogAcima(2, QStringLiteral("  Req.Headers:\n") + QString::fromStdString(net::headersForLog(headers)));
    LogAcima(2, QStringLiteral("  Req.Body:\n") + MascararSegredos(texto(corpo)));

    net::HttpRequest requisicao;
    requisicao.method = metodoHttp(metodoUsado);
    requisicao.url = urlUsada.toStdString();
    requisicao.headers = headers;
    requisicao.contentType = Http.ContentType.toStdString();
    requisicao.body = corpo;
    try {
        Http.Resposta = net::HttpClient(Http.Opcoes).send(requisicao);
    } catch (const std::exception& e) {
        // Whatever standard exception the client raises leaves here as EACBrPixHttpException, so
        // callers have one type to catch; the text also stays in SockLastError.
        Http.SockLastError = QString::fromUtf8(e.what());
        RegistrarLog(QStringLiteral("  Sock.LastError: ") + Http.SockLastError, 4);
        DispararExcecao(EACBrPixHttpException(Http.SockLastError));
    }
    resultCode = Http.Resposta.status;
    LogAcima(1,
             QStringLiteral("  ResultCode: %1 - %2").arg(resultCode).arg(QString::fromStdString(Http.Resposta.reason)));
    RegistrarLog(QStringLiteral("  Sock.LastError: ") + Http.SockLastError, 4);
    RegistrarLog(
        QStringLiteral("  Resp.Headers:\n") + QString::fromStdString(net::headersForLog(Http.Resposta.headers)), 4);
    for (int n = 1; n <= Http.Resposta.redirects; ++n)
        LogAcima(2, QStringLiteral("  Redirect: ") + QString::number(n));

    // Affects the log alone; the body is taken as the client returned it.
    if (nomeiaCompressao(QString::fromStdString(Http.Resposta.header("Content-Encoding").value_or(""))))
        LogAcima(2, QStringLiteral("    Decompress Content"));
    resposta = Http.Resposta.body;
    LogAcima(2, QStringLiteral("Resp.Body:\n") + MascararSegredos(texto(resposta)));

    if (QuandoReceberRespostaHttp) {
        const std::string respostaAntes = resposta;
        const int codigoAntes = resultCode;
        // The handler may rewrite the caller's body and status, while Http.Resposta keeps those
        // received.
        QuandoReceberRespostaHttp(urlUsada, metodoUsado, Http.Resposta.headers, resposta, resultCode);
        LogRespostaMudada(codigoAntes, resultCode, respostaAntes, resposta);
    }
    return true;
}

void TPixCDPSP::TratarRetornoComErro(int resultCode, const std::string& resposta, TACBrPIXProblema& problema)
{
    LogAcima(2, QStringLiteral("TratarRetornoComErro( %1 )").arg(resultCode));
    // The bank refused the token: the next PrepararHTTP authenticates again. The failed request is
    // not repeated here.
    if (resultCode == 401)
        Autenticado = false;
    problema.Clear();
    bool ilegivel = false;
    if (!resposta.empty()) {
        try {
            problema.LerJSON(net::parseJson(resposta));
        } catch (const net::Json::exception&) {
            // A partly read problem is dropped, so that the empty detail lets the body take its
            // place.
            problema.Clear(); // not JSON: the body becomes the detail below
        } catch (const net::JsonTooDeep& e) {
            // A body of brackets says nothing to whoever reads the detail; why it was not read does.
            problema.Clear();
            problema.detail = QStringLiteral("Resposta JSON inválida: ") + QString::fromUtf8(e.what());
            ilegivel = true;
        } catch (const EACBrPixException& e) {
            problema.Clear();
            problema.detail = QString::fromUtf8(e.what());
            ilegivel = true;
        }
    }
    // An unreadable body already has its detail and still needs a status and title. A 503 with an
    // HTML page gets status 503, the reason as title and the page as detail; a readable problem
    // with a detail stays as the bank sent it.
    if (ilegivel || problema.detail.isEmpty() || resposta.empty())
        AtribuirErroHTTPProblema(problema);
}

void TPixCDPSP::AtribuirErroHTTPProblema(TACBrPIXProblema& problema)
{
    // Fills just what is missing, so a detail set by TratarRetornoComErro survives.
    if (problema.status == 0)
        problema.status = Http.Resposta.status;
    if (problema.title.isEmpty())
        problema.title = QString::fromStdString(Http.Resposta.reason);
    if (problema.detail.isEmpty())
        problema.detail = texto(Http.Resposta.body);
}

void TPixCDPSP::Clear()
{
    // The token, its expiry and Autenticado are left alone, so clearing does not force a new
    // authentication.
    Http.Clear();
    URLQueryParams.Clear();
    epLoc.Clear();
    epCob.Clear();
    epCobV.Clear();
}

bool TPixCDPSP::EfetuarAutenticacaoManual()
{
    if (!OnAntesAutenticar)
        return false;
    QString token;
    QDateTime validade;
    OnAntesAutenticar(token, validade);
    // Both a token and a valid expiry are required. With either missing, fpToken stays as it was
    // and VerificarAutenticacao goes on to Autenticar.
    Autenticado = !token.isEmpty() && validade.isValid();
    if (Autenticado) {
        fpToken = token;
        ValidadeToken = validade;
        LogAcima(1, QStringLiteral("Efetuada autenticação manual - Validade: ")
                        + validade.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    }
    return Autenticado;
}

void TPixCDPSP::VerificarAutenticacao()
{
    // The handler's token is tried first; OnDepoisAutenticar is told just of a token the PSP
    // obtained by itself.
    if (!Autenticado && !EfetuarAutenticacaoManual()) {
        LogAcima(2, QStringLiteral("Autenticar"));
        Autenticar();
        if (OnDepoisAutenticar)
            OnDepoisAutenticar(fpToken, ValidadeToken, fpRefreshToken);
    }
    // Runs for a token given by the handler too, so one that has already expired is renewed at
    // once.
    VerificarValidadeToken();
}

void TPixCDPSP::VerificarValidadeToken()
{
    // An invalid expiry means unknown, and the token is then used until the bank answers 401.
    // QDateTime compares instants, so the expiry may be in local time or UTC.
    if (ValidadeToken.isValid() && QDateTime::currentDateTimeUtc() > ValidadeToken) {
        LogAcima(2, QStringLiteral("RenovarToken"));
        RenovarToken();
    }
}

void TPixCDPSP::RenovarToken()
{
    // Renewal is a complete new authentication that does not ask OnAntesAutenticar; a bank that
    // exchanges the refresh token needs an override.
    Autenticar();
    if (OnDepoisAutenticar)
        OnDepoisAutenticar(fpToken, ValidadeToken, fpRefreshToken);
}

} // namespace boleto
