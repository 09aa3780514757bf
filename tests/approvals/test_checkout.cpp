// The card acquirer's checkout client against the loopback acquirer: each operation's request, the token
// it refreshes, what it records in the order and its card history, its refusals, and the field search.
#include "CartaoFixture.h"

#include "approvals/CieloCheckout.h"

#include <QByteArray>

using platform::net::Json;

namespace {

// A good answer to a link creation. The price is in hundredths: 15000 is recorded in the history
// as 150.
const char* const kLinkCriado = R"({"id":"L1","shortUrl":"https://c.ie/L1","price":15000})";

// Calls the operation on a client made for this one call, so nothing kept in the object can pass
// from one call to the next; what lasts between calls is in the database and in the loopback
// acquirer. The return value is "OK" or the refusal's text, and retorno receives the acquirer's
// answer.
QString operacao(QString (TCieloCheckout::*op)(const QString&, QString&), const QString& pedido, QString& retorno)
{
    TCieloCheckout checkout;
    return (checkout.*op)(pedido, retorno);
}

// For the tests that need just the result: the answer's text is dropped and the order defaults to
// 5001.
QString operacao(QString (TCieloCheckout::*op)(const QString&, QString&),
                 const QString& pedido = QStringLiteral("5001"))
{
    QString retorno;
    return operacao(op, pedido, retorno);
}

// Gives the member names in the order the document holds them, so that comparing the vector checks
// the order of the request's members as well as their presence.
std::vector<std::string> chavesDe(const Json& objeto)
{
    std::vector<std::string> chaves;
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        chaves.push_back(it.key());
    return chaves;
}

} // namespace

// Adds receivables and log counts to the card fixture. A test arranges rows in the database and
// canned answers in the loopback acquirer, runs an operation, and then reads back three things:
// the result text, the requests received and the rows written.
class CheckoutTest : public CartaoTest {
protected:
    // A receivable of the order (its invoice), in currency units.
    void titulo(int sequencial, double valor)
    {
        // Writes the receivable and its relation to the order under the same number, since arg
        // replaces both uses of %1. The number must be new within the test, because a caller that
        // clears the relations leaves the receivables themselves in place.
        fx.execScript(
            QStringLiteral("INSERT INTO TORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO, CODIGO_EMPRESA, VALOR) "
                           "VALUES (%1, 1, %2); INSERT INTO TORVA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                           "(SEQUENCIAL_TITULO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (%1, 1, %3);")
                .arg(sequencial)
                .arg(valor)
                .arg(aptest::kPedido));
    }
    // Counts the log rows of one resource by its id; the link creation test uses 1 for the token
    // and 2 for the link.
    int logsDoRecurso(int recurso)
    {
        return contagem(QStringLiteral("TORVA_MAT.INTEGRACAO_LOG"),
                        QStringLiteral("ID_INTEGRACAO_RECURSO = %1").arg(recurso));
    }
};

TEST_F(CheckoutTest, CreatingALinkRefreshesTheTokenPostsTheLinkAndRecordsIt)
{
    adquirente.responde("CriarLinkPagamento", 201, kLinkCriado);
    QString retorno;
    // Taken before the call, so the token's expiry and the link's validity can be measured from
    // it; the checks allow 5 seconds for the time the call takes.
    const QDateTime antes = QDateTime::currentDateTime();
    EXPECT_EQ(operacao(&TCieloCheckout::CriarLinkPagamento, QStringLiteral("5001"), retorno), QStringLiteral("OK"));
    EXPECT_EQ(retorno, QString::fromUtf8(kLinkCriado));

    // The percentage first, committed on its own.
    const QStringList chamadas = this->chamadas();
    // A routine that never ran has index -1, which would pass as the smaller side here. The check
    // of the logged arguments that follows is what shows the percentage routine did run, for order
    // 5001.
    EXPECT_LT(chamadas.indexOf(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO")),
              chamadas.indexOf(QStringLiteral("TORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO")));
    EXPECT_TRUE(texto(QStringLiteral("SELECT ARGS FROM SUITEDB_CALL_LOG WHERE ROUTINE = "
                                     "'TORVA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO'"))
                    .contains(QLatin1String("5001")));

    // The token: basic authentication, stored with its expiry, not logged.
    const auto pedidos = adquirente.pedidos();
    // Stops the test if the count differs, since both requests are then read by index: the token
    // first, the link second. No valid token was set up, which is why there is a token request.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(aptest::AdquirenteLoopback::recursoDe(pedidos[0]), "Token");
    EXPECT_EQ(pedidos[0].header("Authorization").value_or(""),
              "Basic " + QByteArray("cliente:s3cr3t").toBase64().toStdString());
    EXPECT_EQ(texto(QStringLiteral("SELECT TOKEN FROM TORVA_MAT.INTEGRACAO_API")), QStringLiteral("tok-1"));
    const QDateTime validade = data(QStringLiteral("SELECT VALIDADE_TOKEN FROM TORVA_MAT.INTEGRACAO_API"));
    // 1200 seconds is 20 minutes from the start of the call.
    EXPECT_NEAR(double(antes.secsTo(validade)), 1200, 5);
    EXPECT_EQ(logsDoRecurso(1), 0);

    // The link.
    const testsupport::RecordedRequest& link = pedidos[1];
    EXPECT_EQ(link.method, "POST");
    EXPECT_EQ(link.target, "/api/links");
    EXPECT_EQ(link.header("Authorization").value_or(""), "Bearer tok-1");
    const Json corpo = Json::parse(link.body);
    // The expected names are not in alphabetical order, so this holds only while the JSON type
    // keeps members in the order they were added.
    EXPECT_EQ(chavesDe(corpo), (std::vector<std::string>{"Type", "name", "description", "showDescription", "price",
                                                         "weight", "shipping", "SoftDescriptor"}));
    EXPECT_EQ(corpo["Type"], "Asset");
    // The texts sent to the acquirer carry 777, not the key 5001 the operation was called with.
    EXPECT_EQ(corpo["name"], "Pedido (777)");
    EXPECT_EQ(corpo["showDescription"], "true");
    // Price and weight travel as text without a decimal point: 150.00 in hundredths is "15000",
    // and 12.345 in thousandths is "12345".
    EXPECT_EQ(corpo["price"], "15000");
    EXPECT_EQ(corpo["weight"], "12345");
    EXPECT_EQ(corpo["shipping"].dump(), R"({"type":"Free"})");
    EXPECT_EQ(corpo["SoftDescriptor"], "Pedido777");
    // One line per item: 20 characters of the product, the weighed quantity (shipped loose) and its value
    // (12.345 x 15.00).
    const QString descricao = QString::fromStdString(corpo["description"].get<std::string>());
    EXPECT_TRUE(descricao.startsWith(QLatin1String("PICANHA BOVINA RESFR - "))) << descricao.toStdString();
    EXPECT_TRUE(descricao.contains(QLatin1String("12.345(KG) - "))) << descricao.toStdString();
    // 12.345 x 15.00 = 185.175, rounded to 185.18. The line's value comes from the weight while
    // the price above comes from the quantity, 10 x 15.00 = 150.00, so the two amounts are not
    // expected to agree.
    EXPECT_TRUE(descricao.endsWith(QLatin1String("R$185.18|"))) << descricao.toStdString();

    // What the order and its history keep.
    EXPECT_EQ(pedido("ID_LINK").toString(), QStringLiteral("L1"));
    EXPECT_EQ(pedido("URL_LINK").toString(), QStringLiteral("https://c.ie/L1"));
    EXPECT_EQ(pedido("SITUACAO").toString(), QStringLiteral("E"));
    EXPECT_EQ(pedido("CARTAO_SITUACAO").toString(), QStringLiteral("P"));
    const auto h = historico();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].operacao, QStringLiteral("A"));
    EXPECT_EQ(h[0].status, 1);
    EXPECT_DOUBLE_EQ(h[0].valor.toDouble(), 150);
    EXPECT_EQ(h[0].link.toString(), QStringLiteral("https://c.ie/L1"));
    // The answer has no expiry date, so the validity is 360 hours, or 15 days, from now.
    EXPECT_NEAR(double(antes.secsTo(h[0].vigencia.toDateTime())), 360.0 * 3600, 5);
    EXPECT_EQ(contagem(QStringLiteral("TORVA.NOTIFICACAO"), QStringLiteral("SEQUENCIAL_PEDIDO = 5001")), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM TORVA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO = 2")),
              QStringLiteral("Integração Concluida"));
}

// The same kind of answer as on creation, with two differences: the price comes as text, and an
// expiry date with an offset takes the place of the default validity.
TEST_F(CheckoutTest, AnAnswerWithAnExpiryDateSetsTheValidityInUniversalTime)
{
    tokenValido();
    adquirente.responde(
        "ConsultarLinkPagamento", 200,
        R"({"id":"L1","shortUrl":"https://c.ie/L1","price":"12000","expirationDate":"2031-05-10T12:00:00-03:00"})");
    link();
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("OK"));
    EXPECT_EQ(adquirente.pedidos().back().target, "/api/links/L1");
    const auto h = historico();
    ASSERT_EQ(h.size(), 1u);
    // 12:00 at offset -03:00 is 15:00 in universal time, which is the hour that must be stored.
    EXPECT_EQ(h[0].vigencia.toDateTime(), QDateTime(QDate(2031, 5, 10), QTime(15, 0)));
    EXPECT_DOUBLE_EQ(h[0].valor.toDouble(), 120);
}

TEST_F(CheckoutTest, RefusalsComeBackAsResultsAndSendNothing)
{
    struct Caso {
        QString (TCieloCheckout::*op)(const QString&, QString&);
        const char* pedido;
        const char* esperado;
    };
    // Creation is tried with a missing order, with zero, with 5003, which gets the same answer as
    // a missing one, and with 5002, whose billing species is not set up for the checkout. The
    // remaining rows run on 5001 with no link stored, so the operations that need a link id or an
    // order number have nothing to send.
    const Caso casos[] = {
        {&TCieloCheckout::CriarLinkPagamento, "999", "Pedido não foi encontrado, Verifique."},
        {&TCieloCheckout::CriarLinkPagamento, "0", "Pedido não foi encontrado, Verifique."},
        {&TCieloCheckout::CriarLinkPagamento, "5003", "Pedido não foi encontrado, Verifique."},
        {&TCieloCheckout::CriarLinkPagamento, "5002",
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
        {&TCieloCheckout::ExcluirLinkPagamento, "5001", "ID Link Checkout Cielo não localizado, Verifique."},
        {&TCieloCheckout::AtualizarLinkPagamento, "5001", "ID Link Checkout Cielo não localizado, Verifique."},
        {&TCieloCheckout::ConsultarPagamentoIDLink, "5001", "ID Link Checkout Cielo não localizado, Verifique."},
        {&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber, "5001",
         "Order Number Link não gerado para o pedido, Verifique."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pedido);
        EXPECT_EQ(operacao(caso.op, QString::fromLatin1(caso.pedido)), QString::fromUtf8(caso.esperado));
    }
    // No valid token was set up either, so an empty list also shows that these refusals come
    // before the token is renewed.
    EXPECT_TRUE(adquirente.pedidos().empty());
    // "0" is no order to refresh.
    EXPECT_EQ(chamadas().count(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO")), 3);
}

// Three failures in turn: an empty body, a body without one of its members, and a good body whose
// recording fails. The last one drops a table the recording needs, so it has to stay at the end of
// the test.
TEST_F(CheckoutTest, AnEmptyAnswerOrAFailedWriteLeavesTheOrderAsItWas)
{
    tokenValido();
    adquirente.responde("CriarLinkPagamento", 201, "");
    EXPECT_EQ(operacao(&TCieloCheckout::CriarLinkPagamento),
              QStringLiteral("Retorno da API vazio. Por favor verifique."));
    EXPECT_TRUE(pedido("ID_LINK").isNull());
    EXPECT_TRUE(historico().empty());

    adquirente.responde("CriarLinkPagamento", 201, R"({"id":"L1","price":15000})");
    EXPECT_EQ(operacao(&TCieloCheckout::CriarLinkPagamento),
              QStringLiteral("Retorno da API sem o campo \"shortUrl\"."));

    // The notification fails inside the block: neither the link nor the history row stays.
    fx.execScript(QStringLiteral("DROP TABLE TORVA.NOTIFICACAO;"));
    // The good answer is set again so that the failure can come only from the write. The result is
    // compared with "OK" alone because its text comes from the database error.
    adquirente.responde("CriarLinkPagamento", 201, kLinkCriado);
    EXPECT_NE(operacao(&TCieloCheckout::CriarLinkPagamento), QStringLiteral("OK"));
    EXPECT_TRUE(pedido("ID_LINK").isNull());
    EXPECT_TRUE(pedido("CARTAO_SITUACAO").isNull());
    EXPECT_TRUE(historico().empty());
}

// The token's validity goes from the future to a minute ago and then to null, and the last two
// both call for a renewal. The token in the request header tells which one was used: tok-0 is the
// one set up by tokenValido, tok-1 the one the acquirer issues.
TEST_F(CheckoutTest, TheTokenIsRenewedWhenItIsNotValidAfterNowAndItsFailureStopsTheOperation)
{
    adquirente.responde("ConsultarLinkPagamento", 200, kLinkCriado);
    link();
    // Valid: no token request.
    tokenValido();
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("OK"));
    // A single request, the query itself: a token that is still valid is reused.
    EXPECT_EQ(adquirente.pedidos().size(), 1u);
    EXPECT_EQ(adquirente.pedidos().back().header("Authorization").value_or(""), "Bearer tok-0");

    // Expired a minute ago: renewed.
    fx.execScript(QStringLiteral("UPDATE TORVA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = ORA_SYSDATE() - 1/1440;"));
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("OK"));
    EXPECT_EQ(adquirente.pedidosDe("Token").size(), 1u);
    EXPECT_EQ(adquirente.pedidos().back().header("Authorization").value_or(""), "Bearer tok-1");

    // Refused by the acquirer, or no "Token" resource: nothing is sent for the operation.
    fx.execScript(QStringLiteral("UPDATE TORVA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = NULL;"));
    adquirente.responde("Token", 401, R"({"error":"invalid_client"})");
    const size_t antes = adquirente.pedidos().size();
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("Falha ao gerar novo token."));
    // One more request, the refused token request; the link query was not sent after it.
    EXPECT_EQ(adquirente.pedidos().size(), antes + 1);
    fx.execScript(QStringLiteral("DELETE FROM TORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'Token';"));
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("Falha ao gerar novo token."));
    // The count has not moved since the previous failure: without the resource row there is no
    // address to ask, so not even the token request goes out. The result text is the same in both
    // cases.
    EXPECT_EQ(adquirente.pedidos().size(), antes + 1);
    // One row for each of the two queries that succeeded; the two failed ones added none.
    EXPECT_EQ(historico().size(), 2u);
}

TEST_F(CheckoutTest, RemovingALinkClearsItWithOrWithoutTheResource)
{
    tokenValido();
    adquirente.responde("ExcluirLinkPagamento", 200, "");
    // The configured pass must run first, because the other one deletes the resource row and
    // nothing puts it back.
    for (const bool configurado : {true, false}) {
        SCOPED_TRACE(configurado);
        if (!configurado)
            fx.execScript(QStringLiteral(
                "DELETE FROM TORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'ExcluirLinkPagamento';"));
        // Stored again in both passes, since a successful removal clears the link and the next one
        // would be refused for want of an id.
        link();
        EXPECT_EQ(operacao(&TCieloCheckout::ExcluirLinkPagamento), QStringLiteral("OK"));
        // Still 1 on the second pass: that is the first pass's request. Without the resource
        // nothing is sent, and the link is cleared from the order all the same.
        EXPECT_EQ(adquirente.pedidosDe("ExcluirLinkPagamento").size(), 1u);
        EXPECT_TRUE(pedido("ID_LINK").isNull());
        EXPECT_TRUE(pedido("URL_LINK").isNull());
        EXPECT_EQ(pedido("SITUACAO").toString(), QStringLiteral("E"));
        EXPECT_EQ(pedido("CARTAO_SITUACAO").toString(), QStringLiteral("C"));
        // A removal is recorded as operation C with status 5 and no amount, validity or address.
        // The order itself stays in situation E; only its card situation becomes C.
        const auto h = historico().back();
        EXPECT_EQ(h.operacao, QStringLiteral("C"));
        EXPECT_EQ(h.status, 5);
        EXPECT_TRUE(h.valor.isNull());
        EXPECT_TRUE(h.vigencia.isNull());
        EXPECT_TRUE(h.link.isNull());
    }
    EXPECT_EQ(adquirente.pedidosDe("ExcluirLinkPagamento").front().method, "DELETE");
    EXPECT_EQ(adquirente.pedidosDe("ExcluirLinkPagamento").front().target, "/api/links/L1");
}

// The link id and the order number are put into the request's path, so their reserved characters
// must be percent-encoded: "/" becomes %2F, "?" %3F, "#" %23 and "=" %3D. Otherwise a value could
// add path levels or a query of its own. The two dots stay as they are, but without a bare slash
// next to them they are not a path step. The results are ignored; what counts is the target
// received.
TEST_F(CheckoutTest, ValuesFromTheAcquirerAreOnePathSegment)
{
    tokenValido();
    link(QStringLiteral("a/b?c#d/.."));
    operacao(&TCieloCheckout::ExcluirLinkPagamento);
    EXPECT_EQ(adquirente.pedidos().back().target, "/api/links/a%2Fb%3Fc%23d%2F..");
    link(QStringLiteral("L1"), QStringLiteral("../x?amount=1"));
    operacao(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber);
    EXPECT_EQ(adquirente.pedidos().back().target, "/api/orders/..%2Fx%3Famount%3D1");
}

// The answer lists two orders and the first one decides: ON9 is paid, and the denied ON8 leaves no
// trace in the order or its history. The order and its card situation both become A, with one
// history row of operation P and status 2.
TEST_F(CheckoutTest, APaidPaymentOfTheLinkApprovesTheOrderBetweenTheReplicationCalls)
{
    tokenValido();
    link();
    adquirente.responde("ConsultarPagamentoIDLink", 200,
                        R"({"$id":"1","orders":[{"orderNumber":"ON9","createdDate":"2030-01-02T10:00:00Z",
                            "payment":{"createdDate":"2030-01-02T10:00:00Z","status":"paid","price":15000}},
                            {"orderNumber":"ON8","payment":{"status":"Denied"}}]})");
    QString retorno;
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoIDLink, QStringLiteral("5001"), retorno),
              QStringLiteral("OK"));
    EXPECT_EQ(adquirente.pedidos().back().target, "/api/links/L1/payments");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(retorno, QStringLiteral("orderNumber")), QStringLiteral("ON9"));
    EXPECT_EQ(pedido("ORDER_NUMBER_LINK").toString(), QStringLiteral("ON9"));
    EXPECT_EQ(pedido("SITUACAO").toString(), QStringLiteral("A"));
    EXPECT_EQ(pedido("CARTAO_SITUACAO").toString(), QStringLiteral("A"));
    EXPECT_FALSE(pedido("DATA_ALTERACAO").isNull());
    const auto h = historico();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].operacao, QStringLiteral("P"));
    EXPECT_EQ(h[0].status, 2);
    // The price of 15000 hundredths is kept as 150, and the event's time is the payment's own
    // creation time.
    EXPECT_DOUBLE_EQ(h[0].valor.toDouble(), 150);
    EXPECT_EQ(h[0].dataEvento.toDateTime(), QDateTime(QDate(2030, 1, 2), QTime(10, 0)));
    const QStringList c = chamadas();
    // Exactly one call, so its index is a real position, and the comparison that follows fails if
    // the closing call was never made.
    EXPECT_EQ(c.count(QStringLiteral("TORVA.PKG_RPL.ENABLE_REPLICATION_MODE")), 1);
    EXPECT_LT(c.indexOf(QStringLiteral("TORVA.PKG_RPL.ENABLE_REPLICATION_MODE")),
              c.indexOf(QStringLiteral("TORVA.PKG_RPL.DISABLE_REPLICATION_MODE")));

    // No orders: nothing written. A status the table leaves alone: nothing written.
    adquirente.responde("ConsultarPagamentoIDLink", 200, R"({"orders":[]})");
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoIDLink), QStringLiteral("OK"));
    adquirente.responde(
        "ConsultarPagamentoIDLink", 200,
        R"({"orders":[{"orderNumber":"","payment":{"createdDate":"2030-01-02T10:00:00Z","status":"Pending","price":1}}]})");
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoIDLink), QStringLiteral("OK"));
    // Both answers returned "OK", yet the history still holds just the row of the paid payment.
    EXPECT_EQ(historico().size(), 1u);

    // A denied payment keeps the order number when the answer has none.
    adquirente.responde(
        "ConsultarPagamentoIDLink", 200,
        R"({"orders":[{"orderNumber":"","payment":{"createdDate":"2030-01-03T10:00:00Z","status":"DENIED","price":15000}}]})");
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoIDLink), QStringLiteral("OK"));
    // The answer's order number is empty, and ON9 must survive it, as the operations by order
    // number need it. The status is matched whatever its case, and the denial moves the order to C
    // and its card situation to R.
    EXPECT_EQ(pedido("ORDER_NUMBER_LINK").toString(), QStringLiteral("ON9"));
    EXPECT_EQ(pedido("SITUACAO").toString(), QStringLiteral("C"));
    EXPECT_EQ(pedido("CARTAO_SITUACAO").toString(), QStringLiteral("R"));
    EXPECT_EQ(historico().back().operacao, QStringLiteral("C"));
    EXPECT_EQ(historico().back().status, 3);
}

// The acquirer answers 404 for the link throughout; what changes is the validity kept in the
// history. While it lies ahead the 404 is reported as an error, and once it has passed the same
// 404 is taken as the expiry of the link.
TEST_F(CheckoutTest, AnExpiredLinkCancelsTheCardPaymentOnlyAfterTheLastPreAuthorisationExpired)
{
    tokenValido();
    link();
    adquirente.responde("ConsultarPagamentoIDLink", 404, "");
    // Still valid until tomorrow: the 404 is an error.
    historicoAnterior(QStringLiteral("A"), 1, 150, QStringLiteral("SYSDATE + 1"));
    // The error comes back as a small JSON text with the HTTP status as its code. The message ends
    // after "executar " because the answer had no body to add.
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoIDLink),
              QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})"));
    EXPECT_EQ(pedido("CARTAO_SITUACAO").toString(), QStringLiteral("P"));

    // A later pre-authorisation that expired yesterday is the latest.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = ORA_SYSDATE() - 1;"));
    // The result is now "OK", and the expiry is recorded as operation C with status 4 and an
    // amount of 0, not null as in a removal.
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoIDLink), QStringLiteral("OK"));
    EXPECT_EQ(pedido("SITUACAO").toString(), QStringLiteral("C"));
    EXPECT_EQ(pedido("CARTAO_SITUACAO").toString(), QStringLiteral("C"));
    const auto h = historico().back();
    EXPECT_EQ(h.operacao, QStringLiteral("C"));
    EXPECT_EQ(h.status, 4);
    EXPECT_DOUBLE_EQ(h.valor.toDouble(), 0);
}

// The history row has no validity, so the delivery date takes its place: with delivery tomorrow
// the 404 is an error, and with delivery yesterday the payment counts as expired and gets status
// 4.
TEST_F(CheckoutTest, WithoutAValidityTheDeliveryDateDecides)
{
    tokenValido();
    link();
    adquirente.responde("ConsultarPagamentoIDLink", 404, "");
    historicoAnterior(QStringLiteral("A"), 1, 150); // no validity; delivery tomorrow
    EXPECT_NE(operacao(&TCieloCheckout::ConsultarPagamentoIDLink), QStringLiteral("OK"));
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET DATA_ENTREGA = TRUNC(ORA_SYSDATE()) - 1;"));
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoIDLink), QStringLiteral("OK"));
    EXPECT_EQ(historico().back().status, 4);
}

TEST_F(CheckoutTest, APaymentByOrderNumberRecordsTheCardAndMovesOnlyAKnownCardSituation)
{
    tokenValido();
    link(QStringLiteral("L1"), QStringLiteral("ON9"));
    // The fields come from different parts of the answer: the amount from the cart's first item,
    // the event's time from createdDate and the validity from finishedDate.
    const char* const resposta = R"({"cart":{"items":[{"unitPrice":12000}]},
        "payment":{"createdDate":"2030-01-02T09:00:00-03:00","finishedDate":"2030-01-02T12:30:00Z",
                   "status":"Authorized","authorizationCode":"482913","brand":"Visa"}})";
    adquirente.responde("ConsultarPagamentoCheckoutOrderNumber", 200, resposta);
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), QStringLiteral("OK"));
    EXPECT_EQ(adquirente.pedidos().back().target, "/api/orders/ON9");
    EXPECT_EQ(pedido("CARTAO_SITUACAO").toString(), QStringLiteral("A"));
    // Unlike the query by link, this one moves only the card situation; the order stays in E even
    // though the card is authorised.
    EXPECT_EQ(pedido("SITUACAO").toString(), QStringLiteral("E"));
    auto h = historico().back();
    EXPECT_EQ(h.operacao, QStringLiteral("F"));
    EXPECT_EQ(h.status, 7);
    EXPECT_DOUBLE_EQ(h.valor.toDouble(), 120);
    EXPECT_EQ(h.bandeira, QStringLiteral("Visa"));
    EXPECT_EQ(h.autorizacao, QStringLiteral("482913"));
    // 09:00 at offset -03:00 is 12:00 in universal time.
    EXPECT_EQ(h.dataEvento.toDateTime(), QDateTime(QDate(2030, 1, 2), QTime(12, 0)));
    // The validity is 15 days after the finished date: 2 January 12:30 gives 17 January 12:30.
    EXPECT_EQ(h.vigencia.toDateTime(), QDateTime(QDate(2030, 1, 17), QTime(12, 30)));

    // No card situation yet: it stays empty, the row is written.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET CARTAO_SITUACAO = NULL;"));
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), QStringLiteral("OK"));
    EXPECT_TRUE(pedido("CARTAO_SITUACAO").isNull());
    // The history row does not depend on the card situation: the second query adds its row
    // although the order was left alone.
    EXPECT_EQ(historico().size(), 2u);

    // An empty cart is an error and writes nothing.
    adquirente.responde("ConsultarPagamentoCheckoutOrderNumber", 200,
                        R"({"cart":{"items":[]},"payment":{"status":"Paid"}})");
    EXPECT_NE(operacao(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), QStringLiteral("OK"));
    EXPECT_EQ(historico().size(), 2u);
}

// Both operations read the amount sent from the latest history row and compare it with the sum of
// the order's receivables. Without receivables the whole amount is meant and the target has no
// amount; a smaller invoice adds it in hundredths, so 120 goes as amount=12000.
TEST_F(CheckoutTest, CaptureAndVoidTakeTheInvoicedAmountAndTheAcquirersCode)
{
    struct Caso {
        const char* nome;
        bool captura;
        double enviado;
        double nota; // 0: no receivable
        int codigo;  // the acquirer's answer; -1: no request
        const char* alvo;
        const char* resultado;
        const char* cartao; // "" unchanged ('P')
        const char* operacaoHistorico;
        double valorHistorico;
    };
    // The acquirer's code decides what is recorded. A capture is done with 2 and refused with 3,
    // while a void is done with 3 or 5. Codes 0 for a capture and 9 for a void still return "OK"
    // but change neither the order nor the history. An invoice of 150 against 120 sent is refused
    // before any request.
    const Caso casos[] = {
        {"capture of the whole amount", true, 150, 0, 2, "/api/orders/ON9/capture", "OK", "A", "V", 150},
        {"partial capture", true, 150, 120, 2, "/api/orders/ON9/capture?amount=12000", "OK", "A", "V", 120},
        {"invoice above the amount sent", true, 120, 150, -1, "",
         "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.", "",
         "", 0},
        {"capture refused", true, 150, 0, 3, "/api/orders/ON9/capture",
         "Erro ao capturar a transação: Transação não autorizada", "", "", 0},
        {"capture answered 0", true, 150, 0, 0, "/api/orders/ON9/capture", "OK", "", "", 0},
        {"void answered 3", false, 150, 0, 3, "/api/orders/ON9/void", "OK", "C", "C", 150},
        {"partial void", false, 150, 100, 5, "/api/orders/ON9/void?amount=10000", "OK", "C", "C", 100},
        {"void answered 9", false, 150, 0, 9, "/api/orders/ON9/void", "OK", "", "", 0},
    };
    tokenValido();
    // Runs on across the cases: the receivables of earlier cases stay in their table, and only
    // their relations to the order are deleted, so a number may not be used twice.
    int titulos = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        fx.execScript(QStringLiteral(
            "DELETE FROM TORVA_VEN.HISTORICO_TRANSACAO_CARTAO; DELETE FROM TORVA_FIN.RELACIONAMENTO_TITULO_RECEBER;"));
        link(QStringLiteral("L1"), QStringLiteral("ON9"));
        // Stands for the payment the acquirer authorised earlier, and is the source of the amount
        // sent. It is the one history row present when the operation starts.
        historicoAnterior(QStringLiteral("P"), 7, caso.enviado);
        if (caso.nota > 0) {
            // The invoice is split into two receivables so that they have to be summed: 120
            // becomes 90 + 30. Taking just one of them would send a different amount.
            titulo(++titulos, caso.nota * 0.75);
            titulo(++titulos, caso.nota * 0.25);
        }
        const std::string recurso = caso.captura ? "CapturarTransacao" : "CancelarTransacao";
        adquirente.responde(recurso, 200, QStringLiteral(R"({"status":%1})").arg(caso.codigo).toStdString());
        const size_t antes = adquirente.pedidos().size();
        EXPECT_EQ(operacao(caso.captura ? &TCieloCheckout::CapturarTransacao : &TCieloCheckout::CancelarTransacao),
                  QString::fromUtf8(caso.resultado));
        if (caso.codigo < 0) {
            EXPECT_EQ(adquirente.pedidos().size(), antes);
        } else {
            const auto r = adquirente.pedidos().back();
            EXPECT_EQ(r.method, "PUT");
            EXPECT_EQ(r.target, caso.alvo);
            EXPECT_EQ(r.body, "{}");
        }
        const QString cartao = QString::fromLatin1(caso.cartao);
        EXPECT_EQ(pedido("CARTAO_SITUACAO").toString(), cartao.isEmpty() ? QStringLiteral("P") : cartao);
        const auto h = historico();
        if (cartao.isEmpty()) {
            // Just the seeded row: a refusal or a code that settles nothing leaves no history.
            EXPECT_EQ(h.size(), 1u);
        } else {
            // Stops here when the row is missing, since it is read by index next.
            ASSERT_EQ(h.size(), 2u);
            EXPECT_EQ(h[1].operacao, QString::fromLatin1(caso.operacaoHistorico));
            // The status kept is the acquirer's own code, 2, 3 or 5 in these cases, and the amount
            // is the invoiced one when there is an invoice.
            EXPECT_EQ(h[1].status, caso.codigo);
            EXPECT_DOUBLE_EQ(h[1].valor.toDouble(), caso.valorHistorico);
        }
    }
}

// A card situation of C refuses the void locally. No valid token is set up, so the empty request
// list shows that the check comes before the token is renewed too.
TEST_F(CheckoutTest, AVoidOfACancelledTransactionIsRefused)
{
    link(QStringLiteral("L1"), QStringLiteral("ON9"));
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET CARTAO_SITUACAO = 'C';"));
    EXPECT_EQ(operacao(&TCieloCheckout::CancelarTransacao),
              QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
    EXPECT_TRUE(adquirente.pedidos().empty());
}

TEST_F(CheckoutTest, AmountsAndWeightsGoAsWholeHundredthsAndThousandths)
{
    tokenValido();
    adquirente.responde("CriarLinkPagamento", 201, kLinkCriado);
    struct Caso {
        double quantidade;
        double peso;
        double unitario;
        const char* preco;
        const char* pesoTexto;
    };
    // The price is quantity x unit price in hundredths: 82.3 x 15 = 1234.50 gives "123450". The
    // weight goes in thousandths and has no part in the price: 20000 gives "20000000", written out
    // in full and not in exponent form.
    const Caso casos[] = {
        {10, 12.345, 15, "15000", "12345"},
        {82.3, 0.5, 15, "123450", "500"},
        {1, 20000, 100, "10000", "20000000"},
    };
    for (const Caso& caso : casos) {
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = %1, QUANTIDADE_PESO = %2, "
                                     "VALOR_UNITARIO = %3;")
                          .arg(caso.quantidade)
                          .arg(caso.peso)
                          .arg(caso.unitario));
        EXPECT_EQ(operacao(&TCieloCheckout::CriarLinkPagamento), QStringLiteral("OK"));
        // The last request received is this pass's link creation, whether or not a token was asked
        // for before it.
        const Json corpo = Json::parse(adquirente.pedidos().back().body);
        EXPECT_EQ(corpo["price"], caso.preco);
        EXPECT_EQ(corpo["weight"], caso.pesoTexto);
        // The description's masks are wide enough for these.
        EXPECT_FALSE(QString::fromStdString(corpo["description"].get<std::string>()).contains(u'#'));
    }
}

TEST_F(CheckoutTest, EachOperationWorksOnASessionOfItsOwn)
{
    tokenValido();
    adquirente.responde("CriarLinkPagamento", 201, kLinkCriado);
    // The host's session stays in a transaction it rolls back: the operation's writes are committed apart.
    fx.session().startTransaction();
    EXPECT_EQ(operacao(&TCieloCheckout::CriarLinkPagamento), QStringLiteral("OK"));
    // Undoes whatever was written through the host's session. The link and the history row found
    // afterwards must therefore have been committed through another session.
    fx.session().rollback();
    EXPECT_EQ(pedido("ID_LINK").toString(), QStringLiteral("L1"));
    EXPECT_EQ(historico().size(), 1u);
    EXPECT_EQ(chamadas().count(QStringLiteral("TORVA.SET_NLS_PARAMETERS")), 2);
}

TEST(CieloCheckoutCampos, TheFieldSearchTakesTheFirstValueInDocumentOrder)
{
    // An empty value does not end the search, and a nested member comes before a later one outside
    // it. Of an array only the first element is looked into, so ON2 in the second one is passed
    // over for ON3. An array that is empty or starts with something other than an object ends the
    // search with nothing, even when a match follows.
    const std::pair<const char*, const char*> casos[] = {
        {R"({"a":{"orderNumber":""},"orderNumber":"ON9"})", "ON9"},
        {R"({"a":{"orderNumber":"ON1"},"orderNumber":"ON9"})", "ON1"},
        {R"({"orders":[{"orderNumber":"ON1"},{"orderNumber":"ON2"}]})", "ON1"},
        {R"({"orders":[{"x":1},{"orderNumber":"ON2"}],"orderNumber":"ON3"})", "ON3"},
        {R"({"orders":[],"orderNumber":"ON3"})", ""},
        {R"({"orders":[1],"orderNumber":"ON3"})", ""},
        {R"({" OrderNUMBER ":42})", "42"},
        {R"(["orderNumber"])", ""},
        {"not json", ""},
        {R"({"orderNumber":"NÃO"})", "N?O"},
    };
    // The key is compared without case or surrounding spaces, and a number is returned as text. A
    // document that is an array or cannot be parsed gives an empty text, and a letter outside
    // ASCII comes back as "?".
    for (const auto& [json, esperado] : casos)
        EXPECT_EQ(TCieloCheckout::getCamposJsonString(QString::fromUtf8(json), QStringLiteral("orderNumber")),
                  QString::fromUtf8(esperado))
            << json;
}

// A walk that calls itself for each level could exhaust the stack at 200000 levels and end the
// process. Depth must therefore be refused as an ordinary failure, both in the field search and in
// an operation that reads an answer.
TEST_F(CheckoutTest, AnAnswerNestedTooDeeplyIsRefusedWithoutCrashing)
{
    std::string objetos;
    for (int i = 0; i < 200000; ++i)
        objetos += R"({"a":)";
    objetos += "1" + std::string(200000, '}');
    // The document is well formed and has an order number at its top level, so the empty result
    // comes from the depth and not from a syntax error or a missing member.
    EXPECT_EQ(
        TCieloCheckout::getCamposJsonString(QString::fromStdString(R"({"a":)" + objetos + R"(,"orderNumber":"ON9"})"),
                                            QStringLiteral("orderNumber")),
        QString());

    const std::string fundo = std::string(200000, '[') + std::string(200000, ']');

    tokenValido();
    link();
    // The depth sits in the value of a required member, with the brackets balanced. The operation
    // reports it with a message of its own and records nothing.
    adquirente.responde("ConsultarLinkPagamento", 200, R"({"id":)" + fundo + R"(,"shortUrl":"u","price":1})");
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarLinkPagamento),
              QStringLiteral("Retorno da API não é um JSON válido: aninhado demais."));
    EXPECT_TRUE(historico().empty());
}

TEST_F(CheckoutTest, ARedirectedLinkIsAnErrorAndNoOtherHostsAnswerIsRecorded)
{
    testsupport::LoopbackHttpServer outro;
    // This second server would answer a followed redirect with a complete link, so following it
    // would show up as "OK" with the id FALSO stored in the order.
    outro.on("GET", ".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"id":"FALSO","shortUrl":"https://falso/x","price":1})", "application/json");
    });
    outro.start();
    tokenValido();
    adquirente.responde("CriarLinkPagamento", 302, "", {{"Location", outro.url("/links?token=x")}});
    QString retorno;
    // The message names the target without its query: the Location ends in "?token=x", but the
    // expected text stops at "/links", so values passed in the query do not reach the user.
    EXPECT_EQ(
        operacao(&TCieloCheckout::CriarLinkPagamento, QStringLiteral("5001"), retorno),
        QStringLiteral(R"({"errorCode":"302","status":"Erro","message":"Erro ao executar A resposta de %1 é um )"
                       R"(redirecionamento (HTTP 302) para %2, que não foi seguido: o pedido é um POST."})")
            .arg(QString::fromStdString(adquirente.url() + "links"), QString::fromStdString(outro.url("/links"))));
    EXPECT_TRUE(outro.requests().empty());
    EXPECT_TRUE(pedido("ID_LINK").isNull());
    EXPECT_TRUE(historico().empty());
    // The failed call is logged as pending, where the successful creation leaves "Integração
    // Concluida".
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM TORVA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO = 2")),
              QStringLiteral("Integração Pendente (Cliente)"));
}

// Goes through the members that are turned into integers, in several operations. A value outside
// the range must be refused before the conversion, as converting it would give a wrong or
// undefined number that could then be stored as an amount or a status.
TEST_F(CheckoutTest, ANumberTooLargeForItsMemberIsRefusedNamingItAndWritesNothing)
{
    const auto recusa = [](const char* membro, const char* numero) {
        return QStringLiteral("O campo \"%1\" traz o número %2, fora do intervalo aceito.")
            .arg(QLatin1String(membro), QLatin1String(numero));
    };
    tokenValido();
    link(QStringLiteral("L1"), QStringLiteral("ON9"));
    // 20 digits are kept as a double, past the largest 64-bit integer.
    adquirente.responde("ConsultarLinkPagamento", 200, R"({"id":"L1","shortUrl":"u","price":12345678901234567890})");
    // The message repeats the number as it was held after parsing: these 20 digits come back in
    // full, while the 21-digit one that follows is shown in the exponent form of a double.
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarLinkPagamento), recusa("price", "12345678901234567890"));
    adquirente.responde("ConsultarLinkPagamento", 200, R"({"id":"L1","shortUrl":"u","price":123456789012345678901})");
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarLinkPagamento), recusa("price", "1.2345678901234568e+20"));
    adquirente.responde(
        "ConsultarPagamentoIDLink", 200,
        R"({"orders":[{"orderNumber":"ON9","payment":{"createdDate":"2030-01-02T10:00:00Z","status":"Paid","price":-1e19}}]})");
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoIDLink), recusa("price", "-1e+19"));
    adquirente.responde("ConsultarPagamentoCheckoutOrderNumber", 200,
                        R"({"cart":{"items":[{"unitPrice":"99999999999999999999"}]},"payment":{"status":"Paid"}})");
    // The range check also covers a number sent as text, and the message then shows the text
    // unchanged.
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber),
              recusa("unitPrice", "99999999999999999999"));
    historicoAnterior(QStringLiteral("P"), 7, 150);
    adquirente.responde("CapturarTransacao", 200, R"({"status":1e300})");
    EXPECT_EQ(operacao(&TCieloCheckout::CapturarTransacao), recusa("status", "1e+300"));
    // After the five refusals the card situation is still P, and the history holds only the row
    // seeded for the capture.
    EXPECT_EQ(pedido("CARTAO_SITUACAO").toString(), QStringLiteral("P"));
    EXPECT_EQ(historico().size(), 1u);

    // The token's expiry: the token is not taken, with the token request's own message.
    fx.execScript(QStringLiteral("UPDATE TORVA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = ORA_SYSDATE() - 1;"));
    adquirente.responde("Token", 200, R"({"access_token":"tok-9","token_type":"Bearer","expires_in":1e19})");
    // The renewal fails as a whole: the user sees the general token message rather than one naming
    // expires_in, and the stored token is still tok-0, so tok-9 was not kept without a usable
    // expiry.
    EXPECT_EQ(operacao(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("Falha ao gerar novo token."));
    EXPECT_EQ(texto(QStringLiteral("SELECT TOKEN FROM TORVA_MAT.INTEGRACAO_API")), QStringLiteral("tok-0"));
}

TEST(CieloCheckoutCampos, PaymentStatusTexts)
{
    // Case is ignored for ASCII letters only: "nÃo finalizado" gives 6, but with a small "ã" the
    // text is unknown and gives 0. Spaces are not trimmed, so " paid" is unknown too, unlike the
    // keys in the field search. Several texts may share a code, such as "voided" and "Anulado"
    // with 5.
    const std::pair<const char*, int> casos[] = {
        {"PaId", 2},           {"pago", 2},
        {"Pending", 1},        {"denied", 3},
        {"EXPIRED", 4},        {"voided", 5},
        {"Anulado", 5},        {"NÃO FINALIZADO", 6},
        {"NãO FINALIZADO", 0}, {"não finalizado", 0},
        {"nÃo finalizado", 6}, {"authorized", 7},
        {"Chargeback", 8},     {"", 0},
        {" paid", 0},
    };
    for (const auto& [status, codigo] : casos)
        EXPECT_EQ(TCieloCheckout::RetornaSituacaoCartao(QString::fromUtf8(status)), codigo) << status;
}
