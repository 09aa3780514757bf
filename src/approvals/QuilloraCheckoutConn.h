#pragma once
// The gateway to the outside REST APIs configured in the database: an API row of torva_mat.integracao_api
// (base URL, user, secret, bearer token) and its resources in torva_mat.integracao_recurso (the service path
// in STORED_PROCEDURE). One JSON request with basic or bearer authentication, its status and answer, and a
// row of torva_mat.integracao_log per exchange.
//
// Each instance works on a database session of its own, opened on first use from the connection
// parameters the host handed over, and closed with the instance. Nothing raises out of RequestJson: an
// error comes back as the text of an error object. The API's secret, its token and the role password are
// never logged or put into an error text, and request headers are not logged.
#include "platform/data/Session.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonText.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

enum class TAutenticacao { BASIC, OAUTH2 };

class TQuilloraCheckoutConn {
public:
    TQuilloraCheckoutConn();
    ~TQuilloraCheckoutConn();
    TQuilloraCheckoutConn(const TQuilloraCheckoutConn&) = delete;
    TQuilloraCheckoutConn& operator=(const TQuilloraCheckoutConn&) = delete;

    // The instance's own session, connected on first use ("Não foi possível conectar ao banco de dados."
    // without the host's parameters).
    platform::data::Session& Conexao();

    // A resource of that name (any letter case) of the API, whose URL is set.
    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    // The resource's service path ("" when not set); the resource name itself when the API has no such
    // resource.
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);

    // Sends the request and logs the exchange. "OK" on a status from 200 to 299 (and for the expired
    // payment link, when asked to check for it); otherwise the text of the error object, whose message is
    // "Erro ao executar " and the answer or the transport's cause (a time-out, a body too large, a redirect
    // not followed). AStatusCode and AJsonRetorno receive the status and the answer (a transport failure
    // leaves AStatusCode as it was).
    // AParametro is appended to the service path as it stands: the caller encodes what it takes from outside.
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                        const QString& ARecurso, const QString& Aid_integracao, const platform::net::Json& AJson,
                        const QString& AParametro, int& AStatusCode, QString& AJsonRetorno, const QString& AMetodoLog,
                        TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente);

    // {"documento": ..., "operacao": ..., "id_integracao": <number>} for integrations that send a header.
    static platform::net::Json RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                               const QString& Aid_integracao);
    // "delete" for "D...", "insert" for "I...", "update" for anything else.
    static QString RetornaOperacao(const QString& AOperacao);

    // {"errorCode":<code>,"status":"Erro","message":<mensagem>}: the code is the HTTP status of the answer
    // that failed, "404" when no answer came (a transport failure, a refused body, no URL).
    static platform::net::Json RetornaJsonErro(const QString& AMensagem, int AStatusHttp = 0);
    // What an expired payment link answers: one order whose payment is "EXPIRED", dated now.
    static platform::net::Json RetornaJsonLinkExpirado(const QDateTime& agora);

    // The API's key as the statements bind it (an integer).
    static qint64 ChaveApi(const QString& AIdAPI);

private:
    void FDConnectionBeforeConnect();
    void FDConnectionAfterConnect(platform::data::Session& sessao);

    static platform::net::HttpMethod RetornaMetodoHTTP(const QString& codigo);
    // Writes the log row and stamps the resource; a failure here never reaches the caller.
    void GravaLogIntegracao(const QString& AIdAPI, const QString& ARecurso, platform::net::HttpMethod metodoLog,
                            int status, const QString& chave, const QString& envio, const QString& retorno);
    double RetornaSequencia(const QString& nome);
    QVariant IdRecurso(const QString& AIdAPI, const QString& ANomeRecurso);

    platform::data::Session FDConnection{QStringLiteral("QuilloraCheckoutConn")};
    platform::net::HttpClient RESTClient;
};
