/*
 * Sends one JSON request at a time to a REST API configured in the database and records the
 * exchange there. RequestJson reads the API row, builds and sends the request, and turns failures
 * into an error text; on success and failure alike it ends in GravaLogIntegracao, which looks up
 * the resource, inserts a log row, adds the texts and stamps the resource. Statements go through
 * Conexao, which opens the instance's session on first use and prepares it with the role and the
 * NLS settings before other work. The resource look-ups and the small JSON builders serve callers
 * that prepare a request or interpret its answer.
 */
#include "approvals/QuilloraCheckoutConn.h"
#include "approvals/Statements.h"

#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "platform/Lit.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <stdexcept>

using platform::net::HttpMethod;
using platform::net::Json;

using platform::lit;

namespace {

// The API row, its URL without one trailing "/".
const char* const kDadosApi = R"(SELECT /*PRG# 4111*/ id_integracao_api, nome,
       DECODE(SUBSTR(url, -1), '/', SUBSTR(url, 1, LENGTH(url) - 1), url) url,
       TRIM(usuario) usuario, TRIM(senha) senha, TRIM(token) token
  FROM torva_mat.integracao_api
 WHERE id_integracao_api = :id_integracao_api)";

// Does not ask for a URL, unlike kRecursoHabilitado, so an exchange that failed because the API
// has no URL can still be logged under its resource. If several names differ only in letter case,
// rownum keeps one of them, with no order to say which.
const char* const kRecurso = R"(SELECT /*PRG# 4111*/ id_integracao_recurso
  FROM torva_mat.integracao_recurso
 WHERE UPPER(nome_recurso) = UPPER(:nome_recurso)
   AND id_integracao_api = :id_integracao_api
   AND rownum <= 1)";

// The join adds the condition that the API has a URL. RecursoHabilitado only asks whether a value
// came back, while RetornaNomeServico reads the second column, so both columns must stay.
const char* const kRecursoHabilitado = R"(SELECT /*PRG# 4111*/ r.id_integracao_recurso, r.stored_procedure
  FROM torva_mat.integracao_recurso r
 INNER JOIN torva_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api
 WHERE UPPER(r.nome_recurso) = UPPER(:nome_recurso)
   AND r.id_integracao_api = :id_integracao_api
   AND a.url IS NOT NULL
   AND rownum <= 1)";

const char* const kSetNls = R"( BEGIN TORVA.SET_NLS_PARAMETERS; END;)";

// The row goes in without its long texts; kTextosLog fills them afterwards through the same
// id_integracao_log.
const char* const kInsereLog = R"(INSERT /*PRG# 4111*/ INTO torva_mat.integracao_log
       (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao, resolve_integracao)
VALUES (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave, :situacao,
        :resolve_integracao))";

const char* const kTextosLog = R"(update torva_mat.integracao_log
   set json_envio = :json_envio, json_retorno = :json_retorno, mensagem_retorno = :mensagem_retorno
 where id_integracao_log = :id_integracao_log)";

// Keeps on the resource the moment and the short outcome of its latest logged exchange; each new
// one overwrites the last.
const char* const kMarcaRecurso = R"(UPDATE /*PRG# 4111*/ torva_mat.integracao_recurso
   SET ponteiro_integracao = :ponteiro_integracao, ultima_mensagem = :ultima_mensagem
 WHERE id_integracao_recurso = :id_integracao_recurso)";

// The log's status for a refused connection, as the integration monitor knows it.
constexpr int kConexaoRecusada = 10061;

// A failure inside a request; its text goes into the error object, with the HTTP status when an answer came.
struct Falha : std::runtime_error {
    // toStdString stores the text as UTF-8, which is why the handlers read what() back with
    // fromUtf8; a local 8-bit conversion there would spoil the accents.
    explicit Falha(const QString& texto, int statusHttp = 0)
        : std::runtime_error(texto.toStdString()), status(statusHttp)
    {}
    // 0 means that no answer came; RetornaJsonErro then writes the code "404".
    int status;
};

const QString kErroAoExecutar = QStringLiteral("Erro ao executar ");

// One row serves both kinds of authentication: usuario and senha for basic, token for bearer.
struct DadosApi {
    QString url;
    QString usuario;
    QString senha;
    QString token;
};

// The pointers refer to string literals, so they stay valid after desfechoDoStatus returns. The
// text is UTF-8 and must be converted with fromUtf8.
struct Desfecho {
    const char* situacao;
    const char* ultimaMensagem;
    int resolve;
};

// Maps a status to what the log and the resource show; resolve is 0 only for 200 to 299 and 1
// otherwise. The ranges have gaps that fall through to the last line: 404 gives "Integração
// Pendente (Cliente)", while 422 and 0 give "ERRO DESCONHECIDO". kConexaoRecusada lies outside the
// HTTP ranges, so it cannot be mistaken for an answer's status.
Desfecho desfechoDoStatus(int status)
{
    if (status >= 200 && status <= 299)
        return {"Integração Concluida", "Integração OK", 0};
    if (status >= 300 && status <= 414)
        return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (status >= 500 && status <= 511)
        return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (status == kConexaoRecusada)
        return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

// RetornaMetodoHTTP yields Patch for codes it does not know, so an empty AMetodoLog is logged as
// "PATCH".
QString identificadorDo(HttpMethod metodo)
{
    switch (metodo) {
    case HttpMethod::Post: return QStringLiteral("INCLUSÃO");
    case HttpMethod::Put: return QStringLiteral("ALTERAÇÃO");
    case HttpMethod::Get: return QStringLiteral("CONSULTA");
    case HttpMethod::Delete: return QStringLiteral("EXCLUSÃO");
    case HttpMethod::Patch: break;
    }
    return QStringLiteral("PATCH");
}

QString texto(const Json& json) { return QString::fromStdString(platform::net::toJsonText(json)); }

} // namespace

// The handler is attached before the first open, so no connection of this session goes without its
// preparation. It captures this, which holds because the class can be neither copied nor assigned.
TQuilloraCheckoutConn::TQuilloraCheckoutConn()
{
    FDConnection.afterConnect.add([this](platform::data::Session& s) { FDConnectionAfterConnect(s); });
}

TQuilloraCheckoutConn::~TQuilloraCheckoutConn() { FDConnection.close(); }

// Checks the state on each call, so a session found closed is opened again with parameters read
// afresh from the host. Callers should ask for it each time instead of keeping the reference as
// proof of an open connection. A failure to connect leaves as an exception.
platform::data::Session& TQuilloraCheckoutConn::Conexao()
{
    if (!FDConnection.isOpen()) {
        // The parameters must be in place before open, so this is called by hand here.
        FDConnectionBeforeConnect();
        FDConnection.open();
    }
    return FDConnection;
}

void TQuilloraCheckoutConn::FDConnectionBeforeConnect()
{
    // The parameters the host handed over; the module runs in no multi-tier server, so there is no other source.
    if (!DataModule_Library)
        throw platform::data::DatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados."));
    const platform::data::Session& host = DataModule_Library->Database1;
    // An empty server name counts as no parameters at all, and gives the same message as a missing
    // library module.
    if (host.param(QStringLiteral("SERVER NAME")).isEmpty())
        throw platform::data::DatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados."));
    FDConnection.setDriverName(host.driverName());
    FDConnection.setParams({QStringLiteral("SERVER NAME=") + host.param(QStringLiteral("SERVER NAME")),
                            QStringLiteral("USER NAME=") + host.param(QStringLiteral("USER NAME")),
                            QStringLiteral("PASSWORD=") + host.param(QStringLiteral("PASSWORD"))});
}

// Runs on each connection, the role first and the NLS settings after it. A role failure is
// rethrown with a prefix that tells the step; a failure of the NLS block passes on with its own
// text.
void TQuilloraCheckoutConn::FDConnectionAfterConnect(platform::data::Session& sessao)
{
    // The host session's set-up without the company: this session writes no company's data of its own.
    try {
        TDataModule_Library::runRoleStatement(sessao);
    } catch (const std::exception& e) {
        throw platform::data::DatabaseError(QStringLiteral("Falha na preparação da sessão do banco de dados (papel "
                                                           "TORVA_USER): ")
                                            + QString::fromUtf8(e.what()));
    }
    sessao.execSql(lit(kSetNls));
}

// Blanks around the number are accepted: " 12 " gives 12, while "" and "12a" throw. Inside
// RequestJson the throw becomes an error object, and since the log's own look-up converts the same
// key and fails too, such a call leaves no log row.
qint64 TQuilloraCheckoutConn::ChaveApi(const QString& AIdAPI)
{
    bool ok = false;
    const qint64 chave = AIdAPI.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(("'" + AIdAPI + "' não é um número inteiro válido.").toStdString());
    return chave;
}

// An invalid QVariant stands for an unknown resource; GravaLogIntegracao tests for it before it
// writes.
QVariant TQuilloraCheckoutConn::IdRecurso(const QString& AIdAPI, const QString& ANomeRecurso)
{
    platform::data::Params p;
    p.add(QStringLiteral("nome_recurso")).setAsString(ANomeRecurso);
    p.add(QStringLiteral("id_integracao_api")).setAsInteger(ChaveApi(AIdAPI));
    return Conexao().selectValue(lit(kRecurso), p);
}

bool TQuilloraCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso)
{
    platform::data::Params p;
    p.add(QStringLiteral("nome_recurso")).setAsString(ANomeRecurso);
    p.add(QStringLiteral("id_integracao_api")).setAsInteger(ChaveApi(AIdAPI));
    return Conexao().selectValue(lit(kRecursoHabilitado), p).isValid();
}

// Uses the same statement as RecursoHabilitado, so an API without a URL also falls back to the
// resource name, even when the resource row exists.
QString TQuilloraCheckoutConn::RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso)
{
    platform::data::Query q(&Conexao());
    q.setSqlText(lit(kRecursoHabilitado));
    q.paramByName(QStringLiteral("nome_recurso")).setAsString(ANomeRecurso);
    q.paramByName(QStringLiteral("id_integracao_api")).setAsInteger(ChaveApi(AIdAPI));
    q.open();
    if (q.isEmpty())
        return ANomeRecurso;
    return q.fieldByName(QStringLiteral("STORED_PROCEDURE"))->asString();
}

// Looks at the first character only, and only in upper case: "INSERT" gives Post, but "i" gives
// Patch, as does an empty code.
HttpMethod TQuilloraCheckoutConn::RetornaMetodoHTTP(const QString& codigo)
{
    // The emptiness test comes first because at(0) needs at least one character.
    switch (codigo.isEmpty() ? u'\0' : codigo.at(0).unicode()) {
    case u'I': return HttpMethod::Post;
    case u'U': return HttpMethod::Put;
    case u'G': return HttpMethod::Get;
    case u'D': return HttpMethod::Delete;
    default: return HttpMethod::Patch;
    }
}

QString TQuilloraCheckoutConn::RetornaOperacao(const QString& AOperacao)
{
    if (AOperacao.startsWith(u'D'))
        return QStringLiteral("delete");
    if (AOperacao.startsWith(u'I'))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

Json TQuilloraCheckoutConn::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                            const QString& Aid_integracao)
{
    // Keeps only the digits, so "AB-12/3" becomes 123. Without digits, or with more than 64 bits
    // can hold, toLongLong gives 0.
    QString digitos;
    for (const QChar c : Aid_integracao)
        if (c.isDigit())
            digitos += c;
    Json head = Json::object();
    head["documento"] = ADocumento.toStdString();
    head["operacao"] = AOperacao.toStdString();
    head["id_integracao"] = digitos.toLongLong();
    return head;
}

Json TQuilloraCheckoutConn::RetornaJsonErro(const QString& AMensagem, int AStatusHttp)
{
    Json erro = Json::object();
    // The code is written as a string even when it is a number: status 502 gives "502".
    erro["errorCode"] = AStatusHttp > 0 ? std::to_string(AStatusHttp) : std::string("404");
    erro["status"] = "Erro";
    erro["message"] = AMensagem.toStdString();
    return erro;
}

// Builds from the inside out: the payment is complete before it goes into the order, and the order
// before it goes into the answer. The "$id" values number the objects from the outermost, 1, to
// the payment, 3, and the three dates share one text.
Json TQuilloraCheckoutConn::RetornaJsonLinkExpirado(const QDateTime& agora)
{
    // The local time marked as universal time, as the acquirer's monitor has always read it.
    const std::string data = platform::net::isoWithMillisZ(agora).toStdString();
    Json pagamento = Json::object();
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = data;
    pagamento["status"] = "EXPIRED";
    Json pedido = Json::object();
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = data;
    pedido["payment"] = pagamento;
    Json resposta = Json::object();
    resposta["$id"] = "1";
    resposta["productId"] = "";
    resposta["createdDate"] = data;
    resposta["orders"] = Json::array({pedido});
    return resposta;
}

// AStatusCode works both ways: its value on entry is what gets logged if the call fails before any
// status is known, and it is overwritten once one is. The HTTP method comes from AOperacao;
// AMetodoLog only names the exchange in the log, so the two may differ.
QString TQuilloraCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                                           const QString& ARecurso, const QString& Aid_integracao, const Json& AJson,
                                           const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
                                           const QString& AMetodoLog, TAutenticacao AAutenticacao,
                                           bool AVerificaVigencia, bool ADataVigente)
{
    // Cleared first, so a failure without an answer does not leave the text of an earlier call
    // with the caller.
    AJsonRetorno.clear();
    QString resultado = QStringLiteral("OK");
    const HttpMethod metodo = RetornaMetodoHTTP(AOperacao);
    const HttpMethod metodoLog = RetornaMetodoHTTP(AMetodoLog);
    const QString envio = texto(AJson);
    // Kept apart from AStatusCode because the log may need a status the caller must not see: a
    // refused connection is logged as 10061 while AStatusCode stays as it was.
    int statusLog = AStatusCode;
    try {
        platform::data::Query api(&Conexao());
        api.setSqlText(lit(kDadosApi));
        api.paramByName(QStringLiteral("id_integracao_api")).setAsInteger(ChaveApi(AIdAPI));
        api.open();
        const QString url = api.isEmpty() ? QString() : api.fieldByName(QStringLiteral("URL"))->asString();
        // A missing API row and a row without a URL are treated alike. Here the caller gets status
        // 500 and an error object in AJsonRetorno, although nothing was sent; the object's own
        // code is "404", since no answer came.
        if (url.isEmpty()) {
            AStatusCode = 500;
            statusLog = AStatusCode;
            AJsonRetorno = texto(RetornaJsonErro(QStringLiteral("URL API não informado.")));
            throw Falha(QStringLiteral("URL API não informado."));
        }
        // The fields are copied out before the query is closed.
        DadosApi dados{url, api.fieldByName(QStringLiteral("USUARIO"))->asString(),
                       api.fieldByName(QStringLiteral("SENHA"))->asString(),
                       api.fieldByName(QStringLiteral("TOKEN"))->asString()};
        api.close();

        platform::net::HttpRequest pedido;
        pedido.method = metodo;
        // The parameter becomes a further path segment: service "pay" with parameter "12" gives
        // the base URL followed by /pay/12.
        const QString recurso = AParametro.isEmpty() ? AServico : AServico + u'/' + AParametro;
        pedido.url = (dados.url + u'/' + recurso).toStdString();
        pedido.auth = AAutenticacao == TAutenticacao::BASIC
                          ? platform::net::HttpAuth::basic(dados.usuario.toStdString(), dados.senha.toStdString())
                          : platform::net::HttpAuth::bearer(dados.token.toStdString());
        // Get and Delete go out without a body, yet the log still records the JSON that was passed
        // in.
        if (metodo == HttpMethod::Post || metodo == HttpMethod::Put || metodo == HttpMethod::Patch) {
            pedido.contentType = "application/json";
            pedido.body = envio.toStdString();
        }

        platform::net::HttpResponse resposta;
        try {
            resposta = RESTClient.send(pedido);
        } catch (const platform::net::TransportError& e) {
            // Only a failure to connect is logged as refused; other transport failures, such as a
            // time-out, are logged with the status held on entry.
            if (e.kind() == platform::net::TransportError::Kind::Connect)
                statusLog = kConexaoRecusada;
            throw Falha(kErroAoExecutar + QString::fromUtf8(e.what()));
        } catch (const platform::net::RedirectError& e) {
            // The redirect is the answer that came: its status stands, its target's answer was not taken.
            AStatusCode = e.status();
            statusLog = AStatusCode;
            throw Falha(kErroAoExecutar + QString::fromUtf8(e.what()), e.status());
        } catch (const platform::net::HttpClientError& e) {
            // An answer that cannot be taken (its coding, its size) counts as none; its cause is told.
            throw Falha(kErroAoExecutar + QString::fromUtf8(e.what()));
        }
        const QString conteudo = QString::fromUtf8(resposta.body);
        // The answer and its status reach the caller before the status is judged, so a failed
        // exchange still hands both over.
        AJsonRetorno = conteudo;
        AStatusCode = resposta.status;
        statusLog = AStatusCode;
        if (AStatusCode > 299) {
            // An empty 404 for a link no longer in force is an expected answer: the caller gets
            // the made-up expired order and the result stays "OK". The log below still receives
            // the real 404 and the empty body, so the monitor shows a pending integration.
            if (AVerificaVigencia && conteudo.isEmpty() && AStatusCode == 404 && !ADataVigente)
                AJsonRetorno = texto(RetornaJsonLinkExpirado(QDateTime::currentDateTime()));
            else
                throw Falha(kErroAoExecutar + conteudo, AStatusCode);
        }
        // Standing inside the try does not lead to a second row from the handlers, because
        // GravaLogIntegracao lets no std::exception out.
        GravaLogIntegracao(AIdAPI, ARecurso, metodoLog, AStatusCode, Aid_integracao, envio, conteudo);
    } catch (const Falha& e) {
        // After a failure the log keeps the error object, in which the answer's text, if one came,
        // is part of the message.
        resultado = texto(RetornaJsonErro(QString::fromUtf8(e.what()), e.status));
        GravaLogIntegracao(AIdAPI, ARecurso, metodoLog, statusLog, Aid_integracao, envio, resultado);
    } catch (const std::exception& e) {
        // Reached by what is not a Falha, such as a database error or an invalid API key; no HTTP
        // status belongs to these, so the code is "404".
        resultado = texto(RetornaJsonErro(QString::fromUtf8(e.what())));
        GravaLogIntegracao(AIdAPI, ARecurso, metodoLog, statusLog, Aid_integracao, envio, resultado);
    }
    return resultado;
}

// The name is joined into the statement because a bind variable cannot stand for an identifier;
// the one use in this class passes a fixed name. A double holds whole numbers exactly up to 2^53.
double TQuilloraCheckoutConn::RetornaSequencia(const QString& nome)
{
    try {
        const QVariant v = Conexao().selectValue(QStringLiteral("SELECT ") + nome.trimmed()
                                                 + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        if (!v.isValid())
            throw std::runtime_error("sem valor");
        return v.toDouble();
    } catch (const std::exception&) {
        throw std::runtime_error(("Sequence " + nome.trimmed() + " não existe!").toStdString());
    }
}

void TQuilloraCheckoutConn::GravaLogIntegracao(const QString& AIdAPI, const QString& ARecurso, HttpMethod metodoLog,
                                               int status, const QString& chave, const QString& envio,
                                               const QString& retorno)
{
    // The log serves the integration monitor; it never changes the request's outcome.
    try {
        const QVariant recurso = IdRecurso(AIdAPI, ARecurso);
        // A log row must belong to a resource; without one nothing is written and no sequence
        // number is used up.
        if (!recurso.isValid())
            return;
        const Desfecho desfecho = desfechoDoStatus(status);
        // One moment serves both the log row and the resource's pointer, so the two can be
        // matched.
        const QDateTime agora = QDateTime::currentDateTime();
        const double id = RetornaSequencia(QStringLiteral("torva_mat.sq_integracao_log"));

        platform::data::Params log;
        log.add(QStringLiteral("id_integracao_log")).setAsFloat(id);
        log.add(QStringLiteral("id_integracao_recurso")).setValue(recurso);
        log.add(QStringLiteral("timestamp_log")).setAsDateTime(agora);
        log.add(QStringLiteral("identificador")).setAsString(identificadorDo(metodoLog));
        log.add(QStringLiteral("chave")).setAsString(chave);
        log.add(QStringLiteral("situacao")).setAsString(QString::fromUtf8(desfecho.situacao));
        log.add(QStringLiteral("resolve_integracao")).setAsInteger(desfecho.resolve);
        Conexao().execSql(lit(kInsereLog), log);

        platform::data::Params textos;
        textos.add(QStringLiteral("json_envio")).setAsClob(envio);
        textos.add(QStringLiteral("json_retorno")).setAsClob(retorno);
        // The same text fills both columns: the answer's body on success, the error object
        // otherwise.
        textos.add(QStringLiteral("mensagem_retorno")).setAsClob(retorno);
        textos.add(QStringLiteral("id_integracao_log")).setAsFloat(id);
        Conexao().execSql(lit(kTextosLog), textos);

        // Stamped last, so a failure in either log statement leaves the resource's previous stamp
        // in place.
        platform::data::Params marca;
        marca.add(QStringLiteral("ponteiro_integracao")).setAsDateTime(agora);
        marca.add(QStringLiteral("ultima_mensagem")).setAsString(QString::fromUtf8(desfecho.ultimaMensagem));
        marca.add(QStringLiteral("id_integracao_recurso")).setValue(recurso);
        Conexao().execSql(lit(kMarcaRecurso), marca);
    } catch (const std::exception&) {
        // Logging is best effort by design: the exchange has happened and its result stands.
    }
}

// Names each fixed statement of the class with the method that runs it; a new constant has to be
// added here as well. The statement of RetornaSequencia is not listed, because its text is put
// together at run time.
platform::data::StatementList approvals::catalogue::QuilloraCheckoutConn()
{
    return {
        {"TQuilloraCheckoutConn.RequestJson (API)", kDadosApi},
        {"TQuilloraCheckoutConn.IdRecurso", kRecurso},
        {"TQuilloraCheckoutConn.RecursoHabilitado", kRecursoHabilitado},
        {"TQuilloraCheckoutConn.FDConnectionAfterConnect", kSetNls},
        {"TQuilloraCheckoutConn.GravaLogIntegracao (insert)", kInsereLog},
        {"TQuilloraCheckoutConn.GravaLogIntegracao (texts)", kTextosLog},
        {"TQuilloraCheckoutConn.GravaLogIntegracao (resource)", kMarcaRecurso},
    };
}
