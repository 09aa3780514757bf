/*
 * Carries out the card payment operations of an order against Cielo's checkout: the payment link,
 * payment lookups, capture and void. The public methods only choose an Operacao and hand it to
 * Executa, which reads the order, checks it, renews the access token if its validity has passed,
 * sends the request and passes the answer to the cielo::TrataRetorno functions. One connection
 * object and its session serve that whole path; only the token request opens another. Refusals are
 * thrown as exceptions, and Executa turns them into the returned text, where "OK" means success.
 */
#include "approvals/CieloCheckout.h"

#include "approvals/CieloCheckoutRetornos.h"
#include "approvals/Statements.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/net/UrlTools.h"

#include <QDateTime>

#include <stdexcept>

using platform::net::Json;

using platform::lit;

namespace {

// The order and its payment species. Amounts go to the acquirer as whole cents and the weight as
// thousandths: the Oracle mask's text with its separators removed.
const char* const kPedido =
    R"(SELECT /*PRG# 4112*/ X.SEQUENCIAL_PEDIDO, X.NUMERO_PEDIDO, X.ID_LINK, X.ORDER_NUMBER_LINK,
       X.CARTAO_SITUACAO, X.TIPO_INTEGRACAO_API, X.ID_INTEGRACAO_API,
       REPLACE(REPLACE(TO_CHAR(X.VALOR_TOTAL, 'fm999G999G999D00'), '.', ''), ',', '') VALOR_TOTAL,
       REPLACE(REPLACE(TO_CHAR(X.VALOR_ENVIADO, 'fm999G999G999D00'), '.', ''), ',', '') VALOR_ENVIADO,
       REPLACE(REPLACE(TO_CHAR(NVL(X.VALOR_NOTA, X.VALOR_ENVIADO), 'fm999G999G999D00'), '.', ''), ',', '') VALOR_TOTAL_NOTA,
       REPLACE(REPLACE(TO_CHAR(X.PESO, 'fm999G999G999D000'), '.', ''), ',', '') PESO
  FROM (SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.CARTAO_SITUACAO,
               E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API,
               NVL(TORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,
               NVL((SELECT H.VALOR
                      FROM TORVA_VEN.HISTORICO_TRANSACAO_CARTAO H
                     WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(U.ID_HISTORICO_TRANSACAO_CARTAO)
                                                                FROM TORVA_VEN.HISTORICO_TRANSACAO_CARTAO U
                                                               WHERE U.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0) VALOR_ENVIADO,
               (SELECT SUM(T.VALOR)
                  FROM TORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                 INNER JOIN TORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO = R.SEQUENCIAL_TITULO
                 WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_NOTA,
               NVL((SELECT SUM(NVL(CASE WHEN I.EXPEDIDO = 1
                                        THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO)
                                        WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                                        THEN I.QUANTIDADE * NVL(NVL(I.PESO_MEDIO_ESTOQUE, D.PESO_LIQUIDO), 0)
                                        ELSE I.QUANTIDADE END, 0))
                      FROM TORVA_VEN.ITEM_PEDIDO I
                      LEFT JOIN TORVA_VEN.PRODUTO D ON D.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                     WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) PESO
          FROM TORVA_VEN.PEDIDO P
         INNER JOIN TORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) X)";

// One description line per item. The quantity and value masks are wider than the old '9G999D000' and
// 'L999G999D00', which printed "#" for 10,000 kg or a million.
const char* const kItens = R"(SELECT /*PRG# 4112*/ RPAD(SUBSTR(Q.DESCRICAO, 1, 20), 20) || ' - ' ||
       TO_CHAR(NVL(CASE WHEN Q.EXPEDIDO = 1 AND Q.EMBALAGEM = 'L' THEN Q.QUANTIDADE_PESADA
                        WHEN Q.TIPO_UNIDADE_MEDIDA = 'U' THEN Q.QUANTIDADE * Q.PESO_MEDIO
                        ELSE Q.QUANTIDADE END, 0), '999G999G999D000') || '(KG) - ' ||
       TO_CHAR(NVL(ROUND(CASE WHEN Q.EXPEDIDO = 1 AND Q.TIPO_UNIDADE_MEDIDA = 'U' AND Q.UNIDADE_PESO = 'KG'
                              THEN DECODE(NVL(Q.QUANTIDADE_PESO, 0), 0, Q.QUANTIDADE * Q.PESO_MEDIO, Q.QUANTIDADE_PESO)
                                   * Q.VALOR_UNITARIO
                              WHEN Q.EXPEDIDO = 1 AND Q.TIPO_UNIDADE_MEDIDA = 'U'
                              THEN DECODE(NVL(Q.QUANTIDADE_EXPEDIDO, 0), 0, Q.QUANTIDADE, Q.QUANTIDADE_EXPEDIDO)
                                   * Q.VALOR_UNITARIO
                              WHEN Q.EXPEDIDO = 1 THEN Q.QUANTIDADE_PESADA * Q.VALOR_UNITARIO
                              WHEN Q.TIPO_UNIDADE_MEDIDA = 'U' AND Q.UNIDADE_PESO = 'KG'
                              THEN Q.QUANTIDADE * Q.PESO_MEDIO * Q.VALOR_UNITARIO
                              ELSE Q.QUANTIDADE * Q.VALOR_UNITARIO END, 2), 0), 'L999G999G999D00') || '|' LINHA
  FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.EXPEDIDO, I.EMBALAGEM, I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE, I.QUANTIDADE_PESO,
               I.QUANTIDADE_EXPEDIDO, I.VALOR_UNITARIO, D.DESCRICAO,
               NVL(NVL(I.PESO_MEDIO_ESTOQUE, D.PESO_LIQUIDO), 0) PESO_MEDIO,
               DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO) QUANTIDADE_PESADA,
               NVL(D.CODIGO_UNIDADE_PESO, D.CODIGO_UNIDADE_MEDIDA) UNIDADE_PESO
          FROM TORVA_VEN.ITEM_PEDIDO I
          LEFT JOIN TORVA_VEN.PRODUTO D ON D.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) Q
 ORDER BY Q.SEQUENCIAL_ITEM_PEDIDO)";

// Opened by AtualizaToken, which uses only VALIDADE_TOKEN to decide whether a new token is needed.
const char* const kDadosApi = R"(SELECT /*PRG# 4112*/ id_integracao_api, nome, TRIM(usuario) usuario, TRIM(senha) senha,
       TRIM(token) token, validade_token
  FROM torva_mat.integracao_api
 WHERE id_integracao_api = :id_integracao_api)";

// Token and validity are written in one statement, so a stored token is not left with the validity
// of an older one.
const char* const kGravaToken = R"(UPDATE /*PRG# 4112*/ TORVA_MAT.INTEGRACAO_API
   SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE_TOKEN
 WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API)";

// The latest pre-authorisation's validity (the delivery date when none has one) against the server's clock.
const char* const kAutorizacaoVigente =
    R"(SELECT /*PRG# 4112*/ CASE WHEN NVL(MAX(H.VIGENCIA_AUTORIZACAO), MAX(P.DATA_ENTREGA)) >= SYSDATE
            THEN 1 ELSE 0 END VIGENTE
  FROM TORVA_VEN.HISTORICO_TRANSACAO_CARTAO H
 INNER JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = H.SEQUENCIAL_PEDIDO
 WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND H.OPERACAO = 'A')";

// The longest item description sent with a link, in characters. LePedido stops reading items at
// this length and then cuts the text to it.
constexpr int kTamanhoDescricao = 512;

// The text must be UTF-8, since Executa decodes it that way before returning it. Being noreturn,
// it lets the checks go on without an else branch.
[[noreturn]] void recusa(const char* texto) { throw std::runtime_error(texto); }

// What an operation is called in the integration settings and which letter goes with its request.
struct Definicao {
    const char* recurso;
    const char* codigo; // the request and the log operation
};

// The name is used to see whether the resource is enabled and to find its service. Lookups share
// the letter G, and capture and void are sent as updates, U. The switch has no default; the empty
// pair after it is reached only by a value outside the enumeration.
Definicao definicaoDe(TCieloCheckout::Operacao operacao)
{
    using O = TCieloCheckout::Operacao;
    switch (operacao) {
    case O::Criar: return {"CriarLinkPagamento", "I"};
    case O::Atualizar: return {"AtualizarLinkPagamento", "U"};
    case O::Excluir: return {"ExcluirLinkPagamento", "D"};
    case O::ConsultarLink: return {"ConsultarLinkPagamento", "G"};
    case O::PagamentoIDLink: return {"ConsultarPagamentoIDLink", "G"};
    case O::PagamentoOrderNumber: return {"ConsultarPagamentoCheckoutOrderNumber", "G"};
    case O::Capturar: return {"CapturarTransacao", "U"};
    case O::Cancelar: return {"CancelarTransacao", "U"};
    }
    return {"", ""};
}

// Lenient on purpose of the lookup: " 123 " gives 123, while an empty text or "12a" gives 0, so
// LePedido searches for order 0 instead of failing on the conversion.
double numeroDoPedido(const QString& AIdPedido)
{
    bool ok = false;
    const double n = AIdPedido.trimmed().toDouble(&ok);
    return ok ? n : 0;
}

// Runs before the order is read, so that LePedido sees what the routine stored. It is stricter
// than numeroDoPedido: "12.5" or an empty text is refused here with a message naming the id.
void AtualizaPercPreAutorizacao(platform::data::Session& sessao, const QString& AIdPedido)
{
    bool ok = false;
    const qint64 sequencial = AIdPedido.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(("'" + AIdPedido + "' não é um número de pedido válido.").toStdString());
    // The routine's work is committed at once, with whatever the session had pending.
    platform::data::TransactionScope tx(sessao, platform::data::TransactionScope::Nested::TakeOver);
    platform::data::Params p;
    p.add(QStringLiteral("P_SEQUENCIAL_PEDIDO")).setAsInteger(sequencial);
    // An error in the routine leaves this function by exception, so the commit below is reached
    // only after the call has returned.
    sessao.call(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO"), p);
    tx.commit();
}

// Collects what the later steps need from the order, so that the checks and the request body work
// on one reading. Throws when the order is not found. The query joins the payment species, so an
// order without one counts as not found too.
cielo::DadosPedido LePedido(platform::data::Session& sessao, const QString& AIdPedido)
{
    platform::data::Query q(&sessao);
    q.setSqlText(lit(kPedido));
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(numeroDoPedido(AIdPedido));
    q.open();
    if (q.isEmpty())
        recusa("Pedido não foi encontrado, Verifique.");
    const auto texto = [&q](const char* campo) { return q.fieldByName(QString::fromLatin1(campo))->asString(); };
    cielo::DadosPedido pedido;
    pedido.sequencial = q.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat();
    pedido.numeroPedido = texto("NUMERO_PEDIDO");
    pedido.idLink = texto("ID_LINK");
    pedido.orderNumberLink = texto("ORDER_NUMBER_LINK");
    pedido.cartaoSituacao = texto("CARTAO_SITUACAO");
    pedido.tipoIntegracaoApi = int(q.fieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->asInteger());
    // Kept as text because the connection's methods take the id that way; ChaveApi turns it back
    // into a key for the queries here.
    pedido.idIntegracaoApi = QString::number(q.fieldByName(QStringLiteral("ID_INTEGRACAO_API"))->asInteger());
    // These stay text, as they go into the JSON body and the URL unchanged. A total of 1234.5 is
    // masked as 1.234,50 or 1,234.50, depending on the session's separators, and both end as
    // "123450"; a weight of 12.5 ends as "12500".
    pedido.valorTotal = texto("VALOR_TOTAL");
    pedido.valorEnviado = texto("VALOR_ENVIADO");
    pedido.valorTotalNota = texto("VALOR_TOTAL_NOTA");
    pedido.peso = texto("PESO");

    platform::data::Query itens(&sessao);
    itens.setSqlText(lit(kItens));
    itens.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido.sequencial);
    itens.open();
    // The length is tested before each item, so the last line may overshoot. With lines of 70
    // characters, seven make 490, the eighth brings 560, and the cut below keeps 22 characters of
    // it.
    for (; !itens.eof() && pedido.descricaoProdutos.size() < kTamanhoDescricao; itens.next())
        pedido.descricaoProdutos += itens.fieldByName(QStringLiteral("LINHA"))->asString();
    pedido.descricaoProdutos.truncate(kTamanhoDescricao);
    return pedido;
}

// A value taken from the acquirer, as one path segment: "/", "?", "#" and ".." cannot change the target.
QString segmento(const QString& valor)
{
    return QString::fromStdString(platform::net::percentEncode(valor.trimmed().toStdString()));
}

// The operation's checks; the path parameter of its request.
QString VerificaOperacao(TCieloCheckout::Operacao operacao, const cielo::DadosPedido& pedido)
{
    using O = TCieloCheckout::Operacao;
    // Comes before the switch because it holds for all operations: only a payment species with
    // integration type 1 may go on.
    if (pedido.tipoIntegracaoApi != 1)
        recusa("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    // Creating needs no parameter, as there is no link yet. The link and payment lookups return
    // from inside the switch; only capture and void leave it for the amount checks below.
    switch (operacao) {
    case O::Criar: return {};
    case O::Atualizar:
    case O::Excluir:
    case O::ConsultarLink:
    case O::PagamentoIDLink:
        if (pedido.idLink.trimmed().isEmpty())
            recusa("ID Link Checkout Cielo não localizado, Verifique.");
        // The suffix is added after the encoding, so its slash remains a path separator: a link id
        // "abc" becomes "abc/payments" for the payment lookup and "abc" for the other three
        // operations.
        return operacao == O::PagamentoIDLink ? segmento(pedido.idLink) + QStringLiteral("/payments")
                                              : segmento(pedido.idLink);
    case O::PagamentoOrderNumber:
        if (pedido.orderNumberLink.isEmpty())
            recusa("Order Number Link não gerado para o pedido, Verifique.");
        return segmento(pedido.orderNumberLink);
    case O::Capturar:
    case O::Cancelar: break;
    }
    // A void is not repeated once the order's card status is "C".
    if (operacao == O::Cancelar && pedido.cartaoSituacao == QLatin1String("C"))
        recusa("A Transação já está cancelado no sistema Cielo, Verifique.");
    // Both texts are whole cents without separators, and a double holds numbers of this size
    // exactly, so the comparisons below are reliable. Without invoice titles the query returns the
    // sent value as the invoice value, and the two are equal.
    const double enviado = pedido.valorEnviado.toDouble();
    const double nota = pedido.valorTotalNota.toDouble();
    // More than was sent to the card cannot be captured or voided, so an invoice above that value
    // is refused before any request.
    if (enviado < nota)
        recusa("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.");
    QString parametro = segmento(pedido.orderNumberLink)
                        + (operacao == O::Capturar ? QStringLiteral("/capture") : QStringLiteral("/void"));
    // A partial capture or void takes the invoiced amount.
    if (enviado != nota)
        parametro += QStringLiteral("?amount=") + pedido.valorTotalNota;
    return parametro;
}

// The body for creating and updating a link. Price and weight are sent as the digit texts from
// LePedido. Order 4711 gives the name "Pedido (4711)" and the soft descriptor "Pedido4711".
Json LinkPagamento(const cielo::DadosPedido& pedido, bool comDescricaoVisivel)
{
    Json link = Json::object();
    link["Type"] = "Asset";
    link["name"] = ("Pedido (" + pedido.numeroPedido + ")").toStdString();
    link["description"] = pedido.descricaoProdutos.toStdString();
    // Only creation passes true here; an update leaves the field out.
    if (comDescricaoVisivel)
        link["showDescription"] = "true";
    link["price"] = pedido.valorTotal.toStdString();
    link["weight"] = pedido.peso.toStdString();
    link["shipping"] = Json{{"type", "Free"}};
    link["SoftDescriptor"] = ("Pedido" + pedido.numeroPedido).toStdString();
    return link;
}

// A new bearer token through a connection of its own; its request is not logged (no resource name).
void GeraToken(platform::data::Session& sessao, const QString& idApi)
{
    TQuilloraCheckoutConn conexao;
    // The token service is a resource of the same integration, so it must be enabled there as
    // well.
    if (!conexao.RecursoHabilitado(idApi, QStringLiteral("Token")))
        recusa("Falha ao gerar o Token de Autenticação.");
    const QString servico = conexao.RetornaNomeServico(idApi, QStringLiteral("Token"));
    int status = 0;
    QString retorno;
    // Uses BASIC authentication, because the bearer token for the other requests is just what is
    // being fetched. The order id and the path parameter are empty, as the token belongs to the
    // integration and not to an order.
    const QString resultado =
        conexao.RequestJson(idApi, QStringLiteral("I"), servico, QString(), QString(), Json::object(), QString(),
                            status, retorno, QStringLiteral("I"), TAutenticacao::BASIC, false, true);
    // Both tests are needed: the call must report "OK" and the HTTP status must lie in 200 to 299.
    if (resultado != QLatin1String("OK") || status < 200 || status > 299)
        recusa("Falha ao gerar o Token de Autenticação.");
    const Json resposta = platform::net::parseJson(retorno.toStdString());
    // A missing member makes at() throw, which is also why token_type is read below though its
    // value is dropped: an answer without it is not accepted.
    const std::string token = resposta.at("access_token").get<std::string>();
    (void)resposta.at("token_type");
    // The lifetime must be a usable whole number of seconds, otherwise no validity could be stored
    // with the token.
    const std::optional<long long> segundos = platform::net::jsonInteger(resposta.at("expires_in"), "expires_in");
    if (!segundos)
        recusa("Falha ao gerar o Token de Autenticação.");

    platform::data::Params p;
    p.add(QStringLiteral("TOKEN")).setAsString(QString::fromStdString(token));
    // Counted from this machine's clock, the same one AtualizaToken compares with. A lifetime of
    // 1200 seconds received at 10:00 gives 10:20.
    p.add(QStringLiteral("VALIDADE_TOKEN")).setAsDateTime(QDateTime::currentDateTime().addSecs(*segundos));
    p.add(QStringLiteral("ID_INTEGRACAO_API")).setAsInteger(TQuilloraCheckoutConn::ChaveApi(idApi));
    // Written through the caller's session, not through the connection opened above for the
    // request.
    sessao.execSql(lit(kGravaToken), p);
}

// Keeps the stored token while its validity lies ahead. A missing integration row, an empty
// validity or one that has been reached leads to a new token.
void AtualizaToken(platform::data::Session& sessao, const QString& idApi)
{
    platform::data::Query api(&sessao);
    api.setSqlText(lit(kDadosApi));
    api.paramByName(QStringLiteral("id_integracao_api")).setAsInteger(TQuilloraCheckoutConn::ChaveApi(idApi));
    api.open();
    if (!api.isEmpty()) {
        const platform::data::Field* validade = api.fieldByName(QStringLiteral("VALIDADE_TOKEN"));
        if (!validade->isNull() && QDateTime::currentDateTime() < validade->asDateTime())
            return;
    }
    api.close();
    // Whatever stops GeraToken, be it a refusal, an unreadable answer or a database error, the
    // user gets one and the same message.
    try {
        GeraToken(sessao, idApi);
    } catch (const std::exception&) {
        // The token request's own error is in the integration log when it got that far.
        recusa("Falha ao gerar novo token.");
    }
}

// The query is an aggregate without grouping, so it gives one row even when the order has no
// pre-authorisation. The maximum is then null, the comparison is not true, and the result is 0,
// that is, not valid.
bool AutorizacaoVigente(platform::data::Session& sessao, const cielo::DadosPedido& pedido)
{
    platform::data::Params p;
    p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido.sequencial);
    return sessao.selectValue(lit(kAutorizacaoVigente), p).toInt() == 1;
}

} // namespace

TCieloCheckout::TCieloCheckout() = default;
TCieloCheckout::~TCieloCheckout() = default;

// The only operation that first runs the pre-authorisation percentage routine, and that before
// reading the order.
QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::Criar, AIdPedido, AJsonRetorno);
}

// Sends the same body as creation except for showDescription, to the link id stored with the
// order.
QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::Atualizar, AIdPedido, AJsonRetorno);
}

// Needs a stored link id; the request body is an empty object.
QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::Excluir, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::ConsultarLink, AIdPedido, AJsonRetorno);
}

// Asks for the payments of the link, and is the one operation that also checks whether the
// pre-authorisation is still valid.
QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::PagamentoIDLink, AIdPedido, AJsonRetorno);
}

// Looks the payment up by the order number of the link instead of the link id, so it is refused
// while the order has none.
QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::PagamentoOrderNumber, AIdPedido, AJsonRetorno);
}

// Captures the full value sent, or only the invoiced part when that is smaller.
QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::Capturar, AIdPedido, AJsonRetorno);
}

// Follows the same amount rules as the capture, after checking that the order is not already
// cancelled.
QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::Cancelar, AIdPedido, AJsonRetorno);
}

// The common path of the public methods. The order of steps matters: the order is read and checked
// before the token is touched, so a refused operation sends nothing, and the answer is processed
// only after a successful request.
QString TCieloCheckout::Executa(Operacao operacao, const QString& AIdPedido, QString& AJsonRetorno)
{
    try {
        // Owns the session used by all steps below, so it has to live until the answer has been
        // processed.
        TQuilloraCheckoutConn conexao;
        platform::data::Session& sessao = conexao.Conexao();
        // An empty id or "0" skips the routine, which would reject the empty one as not a number,
        // and is left to LePedido's lookup.
        if (operacao == Operacao::Criar && !AIdPedido.isEmpty() && AIdPedido != QLatin1String("0"))
            AtualizaPercPreAutorizacao(sessao, AIdPedido);
        const cielo::DadosPedido pedido = LePedido(sessao, AIdPedido);
        const QString parametro = VerificaOperacao(operacao, pedido);
        const Definicao definicao = definicaoDe(operacao);
        const QString recurso = QString::fromLatin1(definicao.recurso);
        const QString codigo = QString::fromLatin1(definicao.codigo);

        // Stays "OK" when the resource is not enabled: no request is sent, and the matching
        // handler below still runs, with AJsonRetorno as the caller passed it.
        QString resultado = QStringLiteral("OK");
        if (conexao.RecursoHabilitado(pedido.idIntegracaoApi, recurso)) {
            // Must come before the OAUTH2 request below, which depends on a current token.
            AtualizaToken(sessao, pedido.idIntegracaoApi);
            const bool verificaVigencia = operacao == Operacao::PagamentoIDLink;
            // The validity is queried only for the payment lookup by link id. For the others the
            // flag is simply true, and verificaVigencia tells RequestJson that no check was asked
            // for.
            const bool vigente = verificaVigencia ? AutorizacaoVigente(sessao, pedido) : true;
            const QString servico = conexao.RetornaNomeServico(pedido.idIntegracaoApi, recurso);
            // Only creating and updating describe the link; the other operations say all they need
            // in the path and send an empty object.
            const Json corpo = operacao == Operacao::Criar || operacao == Operacao::Atualizar
                                   ? LinkPagamento(pedido, operacao == Operacao::Criar)
                                   : Json::object();
            int status = 0;
            resultado =
                conexao.RequestJson(pedido.idIntegracaoApi, codigo, servico, recurso, AIdPedido, corpo, parametro,
                                    status, AJsonRetorno, codigo, TAutenticacao::OAUTH2, verificaVigencia, vigente);
        }
        // A failed request returns its own text here, before any handler can work on the order.
        if (resultado != QLatin1String("OK"))
            return resultado;

        // The letter tells a shared handler which operation it is finishing. A void is sent with U
        // like a capture, but its answer is handled with D, which is how TrataRetornoTransacao can
        // tell the two apart.
        switch (operacao) {
        case Operacao::Criar:
        case Operacao::Atualizar:
        case Operacao::ConsultarLink: cielo::TrataRetornoLink(sessao, pedido, codigo, AJsonRetorno); break;
        case Operacao::Excluir: cielo::TrataRetornoLink(sessao, pedido, QStringLiteral("D"), AJsonRetorno); break;
        case Operacao::PagamentoIDLink: cielo::TrataRetornoPagamentoIDLink(sessao, pedido, AJsonRetorno); break;
        case Operacao::PagamentoOrderNumber:
            cielo::TrataRetornoPagamentoOrderNumber(sessao, pedido, AJsonRetorno);
            break;
        case Operacao::Capturar: cielo::TrataRetornoTransacao(sessao, pedido, QStringLiteral("U"), AJsonRetorno); break;
        case Operacao::Cancelar: cielo::TrataRetornoTransacao(sessao, pedido, QStringLiteral("D"), AJsonRetorno); break;
        }
        return resultado;
    } catch (const std::exception& e) {
        // Callers get errors as text and not as exceptions: refusals, JSON errors and others
        // derived from std::exception all end here.
        return QString::fromUtf8(e.what());
    }
}

platform::data::StatementList approvals::catalogue::CieloCheckout()
{
    // Lists the constants that the functions above run. For finding them: kItens is opened in
    // LePedido and kDadosApi in AtualizaToken. A new statement in this source needs its own entry
    // here to be part of the catalogue.
    return {
        {"TCieloCheckout.LePedido", kPedido},
        {"TCieloCheckout.LinkPagamento (items)", kItens},
        {"TCieloCheckout.GeraToken (API)", kDadosApi},
        {"TCieloCheckout.GeraToken (token)", kGravaToken},
        {"TCieloCheckout.AutorizacaoVigente", kAutorizacaoVigente},
    };
}
