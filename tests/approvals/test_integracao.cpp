// The REST integration connection against the loopback acquirer: the request it builds from the API row
// and the resource, its result and answer for each status, the expired-link answer, the integration log
// and the session it opens.
#include "CartaoFixture.h"

#include "approvals/QuilloraCheckoutConn.h"

#include <QByteArray>

using platform::net::Json;

namespace {

// What a call gives back: the returned text, the status and the raw answer, the last two filled
// through reference parameters.
struct Chamada {
    QString resultado;
    int status = 0;
    QString retorno;
};

// Makes one request on a fresh connection with a fixed key, 5001, and a fixed body. The operation
// is also passed as the log code. The initial status lets a test see whether the call changed it.
Chamada pede(const QString& operacao, const QString& servico, const QString& recurso, const QString& parametro = {},
             TAutenticacao autenticacao = TAutenticacao::OAUTH2, bool verificaVigencia = false, bool vigente = true,
             int statusInicial = 0)
{
    TQuilloraCheckoutConn conexao;
    Chamada c;
    c.status = statusInicial;
    c.resultado = conexao.RequestJson(QStringLiteral("1"), operacao, servico, recurso, QStringLiteral("5001"),
                                      Json{{"b", 2}, {"a", 1}}, parametro, c.status, c.retorno, operacao, autenticacao,
                                      verificaVigencia, vigente);
    return c;
}

// Builds the error object expected as a result. Its code defaults to 404, which is also what the
// connection reports when no HTTP answer was received.
QString erro(const QString& mensagem, int codigo = 404)
{
    return QStringLiteral(R"({"errorCode":"%1","status":"Erro","message":"%2"})").arg(codigo).arg(mensagem);
}

} // namespace

class IntegracaoTest : public CartaoTest {
protected:
    // The integration log's rows, newest last, as "identificador|chave|situacao|resolve|envio|retorno|mensagem".
    QStringList logs(int recurso = 2)
    {
        return linhas(
            QStringLiteral("SELECT IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO, JSON_ENVIO, JSON_RETORNO, "
                           "MENSAGEM_RETORNO FROM TORVA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO = %1 "
                           "ORDER BY ID_INTEGRACAO_LOG")
                .arg(recurso));
    }
    // The text kept on the resource itself, which is separate from the rows of the log.
    QString ultimaMensagem(int recurso = 2)
    {
        return texto(
            QStringLiteral("SELECT ULTIMA_MENSAGEM FROM TORVA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = %1")
                .arg(recurso));
    }
};

TEST_F(IntegracaoTest, TheUrlMethodBodyAndAuthenticationFollowTheApiRowAndTheCall)
{
    // Stores the token that the OAUTH2 cases must send as their Bearer header.
    tokenValido();
    struct Caso {
        const char* operacao;
        const char* parametro;
        TAutenticacao autenticacao;
        const char* metodo;
        const char* alvo;
        bool comCorpo;
    };
    // The parameter becomes the last part of the path, and an empty one adds nothing. The same
    // body is passed for all five operations, but GET and DELETE must leave it out.
    const Caso casos[] = {
        {"I", "", TAutenticacao::BASIC, "POST", "/api/links", true},
        {"U", "L1", TAutenticacao::OAUTH2, "PUT", "/api/links/L1", true},
        {"G", "L1", TAutenticacao::OAUTH2, "GET", "/api/links/L1", false},
        {"D", "L1", TAutenticacao::BASIC, "DELETE", "/api/links/L1", false},
        {"X", "L1", TAutenticacao::OAUTH2, "PATCH", "/api/links/L1", true},
    };
    // HTTP Basic authentication sends the user name and password joined by a colon and encoded in
    // Base64.
    const std::string basic = "Basic " + QByteArray("cliente:s3cr3t").toBase64().toStdString();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.operacao);
        // No resource is named, so these calls are not logged; only what reaches the server
        // matters here.
        pede(QString::fromLatin1(caso.operacao), QStringLiteral("links"), QString(),
             QString::fromLatin1(caso.parametro), caso.autenticacao);
        const testsupport::RecordedRequest r = adquirente.pedidos().back();
        EXPECT_EQ(r.method, caso.metodo);
        EXPECT_EQ(r.target, caso.alvo);
        EXPECT_EQ(r.header("Authorization").value_or(""),
                  caso.autenticacao == TAutenticacao::BASIC ? basic : std::string("Bearer tok-0"));
        // The key b stays before a, so the body keeps the order in which it was built and is not
        // sorted.
        EXPECT_EQ(r.body, caso.comCorpo ? R"({"b":2,"a":1})" : "");
        EXPECT_EQ(r.header("Content-Type").value_or(""), caso.comCorpo ? "application/json" : "");
    }
}

TEST_F(IntegracaoTest, AnApiWithoutUrlAnswers500WithTheErrorObjectAndSendsNothing)
{
    fx.execScript(QStringLiteral("UPDATE TORVA_MAT.INTEGRACAO_API SET URL = NULL;"));
    const Chamada c = pede(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("CriarLinkPagamento"));
    // The object carries the code 404 although the status returned is 500.
    EXPECT_EQ(c.resultado, erro(QStringLiteral("URL API não informado.")));
    EXPECT_EQ(c.retorno, c.resultado);
    EXPECT_EQ(c.status, 500);
    EXPECT_TRUE(adquirente.pedidos().empty());
    // Without an address the resource also counts as not enabled.
    EXPECT_FALSE(TQuilloraCheckoutConn().RecursoHabilitado(QStringLiteral("1"), QStringLiteral("CriarLinkPagamento")));
}

TEST_F(IntegracaoTest, EachStatusGivesItsResultAndItsLogRow)
{
    struct Caso {
        int status;
        const char* situacao;
        int resolve;
        const char* ultima;
    };
    // The statuses sit on both sides of the limits: success ends at 299, client errors run from
    // 300 to 414, and server errors from 500 to 511. 415 and 512 lie just outside and count as
    // unknown.
    const Caso casos[] = {
        {200, "Integração Concluida", 0, "Integração OK"},
        {299, "Integração Concluida", 0, "Integração OK"},
        {300, "Integração Pendente (Cliente)", 1, "Integração com pendências"},
        {414, "Integração Pendente (Cliente)", 1, "Integração com pendências"},
        {415, "ERRO DESCONHECIDO", 1, "Integração com pendências"},
        {500, "Integração Pendente (Servidor)", 1, "Integração com pendências"},
        {511, "Integração Pendente (Servidor)", 1, "Integração com pendências"},
        {512, "ERRO DESCONHECIDO", 1, "Integração com pendências"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.status);
        const bool ok = caso.status <= 299;
        const QString corpo = ok ? QStringLiteral(R"({"id":"L1"})") : QStringLiteral("recusado");
        adquirente.responde("CriarLinkPagamento", caso.status, corpo.toStdString());
        const Chamada c = pede(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("CriarLinkPagamento"));
        EXPECT_EQ(c.status, caso.status);
        EXPECT_EQ(c.retorno, corpo);
        // On failure the result wraps the server's text in the error object, while the raw answer
        // keeps it as it came.
        const QString esperado =
            ok ? QStringLiteral("OK") : erro(QStringLiteral("Erro ao executar recusado"), caso.status);
        EXPECT_EQ(c.resultado, esperado);
        // The log holds the body after a success and the error object after a failure. The same
        // text goes into both its answer and its message, hence the repeated %3 below.
        const QString respostaLogada = ok ? corpo : esperado;
        EXPECT_EQ(logs().constLast(), QStringLiteral("INCLUSÃO|5001|%1|%2|{\"b\":2,\"a\":1}|%3|%3")
                                          .arg(QString::fromUtf8(caso.situacao))
                                          .arg(caso.resolve)
                                          .arg(respostaLogada));
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(caso.ultima));
    }
    // Checks only that the resource's pointer has been filled by these calls, not its value.
    EXPECT_FALSE(valor(QStringLiteral("SELECT PONTEIRO_INTEGRACAO FROM TORVA_MAT.INTEGRACAO_RECURSO "
                                      "WHERE ID_INTEGRACAO_RECURSO = 2"))
                     .isNull());
}

TEST_F(IntegracaoTest, TheOperationWordOfTheLogComesFromTheLogCode)
{
    const std::pair<const char*, const char*> casos[] = {
        {"I", "INCLUSÃO"}, {"U", "ALTERAÇÃO"}, {"G", "CONSULTA"}, {"D", "EXCLUSÃO"}, {"X", "PATCH"}};
    for (const auto& [codigo, palavra] : casos) {
        TQuilloraCheckoutConn conexao;
        int status = 0;
        QString retorno;
        // The request is a GET in all cases and only the log code changes, so the word cannot come
        // from the HTTP operation.
        conexao.RequestJson(QStringLiteral("1"), QStringLiteral("G"), QStringLiteral("links"),
                            QStringLiteral("ConsultarLinkPagamento"), QStringLiteral("5001"), Json::object(),
                            QStringLiteral("L1"), status, retorno, QString::fromLatin1(codigo), TAutenticacao::OAUTH2,
                            false, true);
        EXPECT_TRUE(logs(5).constLast().startsWith(QString::fromUtf8(palavra) + u'|')) << codigo;
    }
}

TEST_F(IntegracaoTest, AnExpiredLinkAnswersWithTheSyntheticPaymentWhileTheLogKeepsTheRealExchange)
{
    adquirente.responde("ConsultarPagamentoIDLink", 404, "");
    // The last two arguments ask for the validity check and say that the authorisation has
    // expired. Together with a 404 and an empty body they give the synthetic answer.
    const Chamada c = pede(QStringLiteral("G"), QStringLiteral("links"), QStringLiteral("ConsultarPagamentoIDLink"),
                           QStringLiteral("L1/payments"), TAutenticacao::OAUTH2, true, false);
    EXPECT_EQ(c.resultado, QStringLiteral("OK"));
    // The status still tells the truth, although the result is OK.
    EXPECT_EQ(c.status, 404);
    const Json resposta = Json::parse(c.retorno.toStdString());
    std::vector<std::string> chaves;
    for (auto it = resposta.begin(); it != resposta.end(); ++it)
        chaves.push_back(it.key());
    // Compared as a sequence, because the order of the keys is part of the answer.
    EXPECT_EQ(chaves, (std::vector<std::string>{"$id", "productId", "createdDate", "orders"}));
    EXPECT_EQ(resposta["$id"], "1");
    const Json& pedido = resposta["orders"][0];
    EXPECT_EQ(pedido["$id"], "2");
    EXPECT_EQ(pedido["orderNumber"], "");
    // The payment repeats the creation date of the outer object, so the expected text is built
    // from it.
    EXPECT_EQ(pedido["payment"].dump(), std::string(R"({"$id":"3","price":"0","numberOfPayments":"1","createdDate":)")
                                            + resposta["createdDate"].dump() + R"(,"status":"EXPIRED"})");
    // Local time marked "Z".
    const QString data = QString::fromStdString(resposta["createdDate"].get<std::string>());
    EXPECT_TRUE(data.endsWith(u'Z'));
    // The Z is cut off so that the text is read as local time; read as UTC it would be off by the
    // time zone. Five seconds allow for a slow run.
    EXPECT_LE(std::abs(QDateTime::fromString(data.chopped(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                           .secsTo(QDateTime::currentDateTime())),
              5);
    // The log records a failed exchange with an empty answer and nothing of the synthetic payment.
    EXPECT_EQ(logs(6).constLast(), QStringLiteral("CONSULTA|5001|Integração Pendente (Cliente)|1|{\"b\":2,\"a\":1}||"));

    // A body, or an authorisation still valid, makes the 404 an error.
    adquirente.responde("ConsultarPagamentoIDLink", 404, "nao encontrado");
    EXPECT_EQ(pede(QStringLiteral("G"), QStringLiteral("links"), QString(), QStringLiteral("L1/payments"),
                   TAutenticacao::OAUTH2, true, false)
                  .resultado,
              erro(QStringLiteral("Erro ao executar nao encontrado")));
    // The answer is empty again, but now the authorisation is valid, so the 404 stays an error.
    adquirente.responde("ConsultarPagamentoIDLink", 404, "");
    EXPECT_EQ(pede(QStringLiteral("G"), QStringLiteral("links"), QString(), QStringLiteral("L1/payments"),
                   TAutenticacao::OAUTH2, true, true)
                  .resultado,
              erro(QStringLiteral("Erro ao executar ")));
}

TEST_F(IntegracaoTest, LoggingFindsTheResourceInAnyCaseSkipsAnUnnamedOneAndNeverChangesTheResult)
{
    adquirente.responde("CriarLinkPagamento", 201, R"({"id":"L1"})");
    // The name differs from the stored one only in its capitals and still finds the resource.
    EXPECT_EQ(pede(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("criarLINKpagamento")).resultado,
              QStringLiteral("OK"));
    EXPECT_EQ(logs().size(), 1);

    // Sent, but not logged.
    EXPECT_EQ(pede(QStringLiteral("I"), QStringLiteral("links"), QString()).resultado, QStringLiteral("OK"));
    // Two requests went out but only the named one left a row.
    EXPECT_EQ(adquirente.pedidos().size(), 2u);
    EXPECT_EQ(contagem(QStringLiteral("TORVA_MAT.INTEGRACAO_LOG")), 1);

    // The log's sequence is gone: the request's result stands.
    fx.execScript(
        QStringLiteral("DELETE FROM main.SUITEDB_SEQUENCE WHERE SEQUENCE_NAME = 'TORVA_MAT.SQ_INTEGRACAO_LOG';"));
    EXPECT_EQ(pede(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("CriarLinkPagamento")).resultado,
              QStringLiteral("OK"));
    // The third request succeeded without adding a row.
    EXPECT_EQ(contagem(QStringLiteral("TORVA_MAT.INTEGRACAO_LOG")), 1);
}

TEST_F(IntegracaoTest, ARefusedConnectionIsLoggedAsSuchAndLeavesTheStatusAlone)
{
    int porta = 0;
    {
        // The server is started only to obtain a free port. Leaving the block shuts it down, so
        // connecting to that port is refused.
        testsupport::LoopbackHttpServer fechado;
        fechado.start();
        porta = fechado.port();
    }
    fx.execScript(QStringLiteral("UPDATE TORVA_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:%1/api';").arg(porta));
    // 77 is an arbitrary starting status: finding it unchanged shows that no HTTP status was
    // written.
    const Chamada c = pede(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("CriarLinkPagamento"),
                           QString(), TAutenticacao::BASIC, false, true, 77);
    const QString causa =
        QStringLiteral("Erro ao executar Falha de comunicação com http://127.0.0.1:%1/api/links: ").arg(porta);
    // The last two characters, the closing quote and brace, are cut off because the network
    // library's own text follows the cause.
    EXPECT_TRUE(c.resultado.startsWith(erro(causa).chopped(2))) << c.resultado.toStdString();
    EXPECT_TRUE(c.resultado.contains(QStringLiteral("Couldn't connect to server"))) << c.resultado.toStdString();
    EXPECT_EQ(c.status, 77);
    // Nothing was received, so the raw answer is empty; the cause is found only in the result and
    // in the log.
    EXPECT_EQ(c.retorno, QString());
    EXPECT_EQ(logs().constLast(),
              QStringLiteral("INCLUSÃO|5001|Conexão Recusada (Servidor não está online)|1|{\"b\":2,\"a\":1}|%1|%1")
                  .arg(c.resultado));
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Não Houve Integração"));
}

TEST_F(IntegracaoTest, AnAnswerTooLargeOrEndlessTellsItsCauseAndLeavesTheStatusAlone)
{
    testsupport::LoopbackHttpServer hostil;
    // Nine MiB is more than the limit of 8388608 bytes, which is eight MiB.
    hostil.on("POST", "/api/grande", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(9 * 1024 * 1024, 'x'), "application/json");
    });
    hostil.on("POST", "/api/sem-fim", [](const httplib::Request&, httplib::Response& res) {
        // Sent in chunks without a total length and without an end, so the limit has to act while
        // the data arrives. Waiting for the complete answer would hang the test.
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
            static const std::string pedaco(64 * 1024, '[');
            return sink.write(pedaco.data(), pedaco.size());
        });
    });
    hostil.start();
    fx.execScript(QStringLiteral("UPDATE TORVA_MAT.INTEGRACAO_API SET URL = '%1';")
                      .arg(QString::fromStdString(hostil.url("/api"))));
    for (const char* servico : {"grande", "sem-fim"}) {
        SCOPED_TRACE(servico);
        const Chamada c = pede(QStringLiteral("I"), QString::fromLatin1(servico), QStringLiteral("CriarLinkPagamento"),
                               QString(), TAutenticacao::BASIC, false, true, 77);
        EXPECT_EQ(c.resultado, erro(QStringLiteral("Erro ao executar A resposta de %1 passa de 8388608 bytes.")
                                        .arg(QString::fromStdString(hostil.url("/api/")) + QLatin1String(servico))));
        EXPECT_EQ(c.status, 77);
        // Field 5, counted from zero, is the logged answer. It holds the error with its cause and
        // not the oversized body.
        EXPECT_EQ(logs().constLast().section(u'|', 5, 5), c.resultado);
    }
}

TEST_F(IntegracaoTest, NoSecretReachesTheLog)
{
    tokenValido();
    adquirente.responde("CriarLinkPagamento", 201, R"({"id":"L1"})");
    pede(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("CriarLinkPagamento"), QString(),
         TAutenticacao::BASIC);
    // The second call uses the default OAUTH2, so the rows checked below cover the password as
    // well as the token.
    pede(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("CriarLinkPagamento"));
    for (const QString& linha : logs()) {
        EXPECT_FALSE(linha.contains(QLatin1String("s3cr3t")));
        EXPECT_FALSE(linha.contains(QLatin1String("tok-0")));
        EXPECT_FALSE(linha.contains(QLatin1String("Authorization")));
    }
}

TEST_F(IntegracaoTest, EachConnectionSetsRoleAndLanguageButNoCompany)
{
    // A simple question to the connection is enough to open a session and run its set-up.
    EXPECT_TRUE(TQuilloraCheckoutConn().RecursoHabilitado(QStringLiteral("1"), QStringLiteral("token")));
    EXPECT_EQ(chamadas().count(QStringLiteral("TORVA.SET_NLS_PARAMETERS")), 2); // the host's and this one
    EXPECT_FALSE(chamadas().contains(QStringLiteral("TORVA.PKG_TORVA.SET_EMPRESA")));

    // The role statement runs first: a role password it refuses stops the set-up, and is not shown.
    qputenv("ROMANEIO_ROLE_PASSWORD", "se\"gredo");
    const Chamada c = pede(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("CriarLinkPagamento"));
    // Removed right after the call, so that the connection made further down does not meet the
    // same refusal.
    qunsetenv("ROMANEIO_ROLE_PASSWORD");
    EXPECT_TRUE(c.resultado.contains(QStringLiteral("Falha na preparação da sessão do banco de dados")))
        << c.resultado.toStdString();
    // Looks only for the part after the quote, so a message showing a piece of the value would
    // fail too.
    EXPECT_FALSE(c.resultado.contains(QLatin1String("gredo")));
    // The count has not grown since the first part, which shows that the set-up stopped before the
    // language step.
    EXPECT_EQ(chamadas().count(QStringLiteral("TORVA.SET_NLS_PARAMETERS")), 2);
    EXPECT_TRUE(adquirente.pedidos().empty());

    // Without the host's parameters.
    DataModule_Library->Database1.setParams({});
    EXPECT_EQ(pede(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("CriarLinkPagamento")).resultado,
              erro(QStringLiteral("Não foi possível conectar ao banco de dados.")));
}

TEST(QuilloraCheckoutConn, HeaderObjectAndOperationNames)
{
    // The integration id is passed as text but written as a number, without quotes.
    EXPECT_EQ(platform::net::toJsonText(TQuilloraCheckoutConn::RetornaHeadJson(
                  QStringLiteral("NF-e"), QStringLiteral("I"), QStringLiteral("123"))),
              R"({"documento":"NF-e","operacao":"I","id_integracao":123})");
    EXPECT_EQ(TQuilloraCheckoutConn::RetornaOperacao(QStringLiteral("Delete")), QStringLiteral("delete"));
    EXPECT_EQ(TQuilloraCheckoutConn::RetornaOperacao(QStringLiteral("I")), QStringLiteral("insert"));
    EXPECT_EQ(TQuilloraCheckoutConn::RetornaOperacao(QStringLiteral("X")), QStringLiteral("update"));
    EXPECT_EQ(TQuilloraCheckoutConn::RetornaOperacao(QString()), QStringLiteral("update"));
}
