/*
 * Turns the acquirer's JSON answers into order updates and history rows. A handler first passes
 * the answer to its reader, which checks and converts the members it needs and throws
 * std::runtime_error on a bad one, so nothing is written from an answer it cannot read. Payment
 * status texts become codes, and efeitoDo maps a code to the letters stored on the order and in
 * the history, or to no write. The handler then binds the values and runs a single PL/SQL block on
 * the caller's session. Amounts arrive in cents and are stored divided by 100.
 */
#include "approvals/CieloCheckoutRetornos.h"
#include "approvals/CieloCheckout.h"
#include "approvals/Statements.h"

#include "platform/Lit.h"
#include "platform/net/JsonText.h"

#include <QDateTime>

#include <array>
#include <stdexcept>

using platform::net::Json;

using platform::lit;

namespace {

// Each handler's writes are one block: all of them or none. Only the payments query commits inside its
// block, between the replication-mode calls; the others commit as the statement they are.
const char* const kLinkGravado = R"(BEGIN
  UPDATE /*PRG# 4112*/ TORVA_VEN.PEDIDO
     SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = 'E', CARTAO_SITUACAO = 'P'
   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;
  INSERT INTO TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA,
         DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, LINK_PREAUTORIZACAO)
  VALUES (TORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :SEQUENCIAL_PEDIDO, 'A', :AGORA, :AGORA, :VIGENCIA, :VALOR,
          1, :URL_LINK);
  TORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:SEQUENCIAL_PEDIDO);
END;)";

// SITUACAO is left as it was; only the link columns and the card situation change. The history
// status 5 is the same code RetornaSituacaoCartao gives for a cancelled payment.
const char* const kLinkExcluido = R"(BEGIN
  UPDATE /*PRG# 4112*/ TORVA_VEN.PEDIDO
     SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C'
   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;
  INSERT INTO TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA,
         DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, LINK_PREAUTORIZACAO)
  VALUES (TORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :SEQUENCIAL_PEDIDO, 'C', :AGORA, :AGORA, NULL, NULL, 5, NULL);
END;)";

// NVL keeps the order number already stored when the answer brings an empty one, since Oracle
// treats an empty string as NULL. The rows are committed before the replication mode is switched
// off, so moving the COMMIT below that call would end the transaction outside the mode.
const char* const kPagamentoLink = R"(BEGIN
  TORVA.PKG_RPL.ENABLE_REPLICATION_MODE;
  UPDATE /*PRG# 4112*/ TORVA_VEN.PEDIDO
     SET ORDER_NUMBER_LINK = NVL(:ORDER_NUMBER_LINK, ORDER_NUMBER_LINK), SITUACAO = :SITUACAO,
         CARTAO_SITUACAO = :CARTAO_SITUACAO, DATA_ALTERACAO = :AGORA
   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;
  INSERT INTO TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA,
         DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, LINK_PREAUTORIZACAO)
  VALUES (TORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :SEQUENCIAL_PEDIDO, :OPERACAO, :AGORA, :DATA_EVENTO,
          :VIGENCIA, :VALOR, :STATUS, NULL);
  COMMIT;
  TORVA.PKG_RPL.DISABLE_REPLICATION_MODE;
END;)";

// The condition on CARTAO_SITUACAO spares the order a rewrite when it already holds that letter.
// The INSERT does not depend on it, so the history row is added even when the UPDATE touches no
// row.
const char* const kPagamentoOrderNumber = R"(BEGIN
  UPDATE /*PRG# 4112*/ TORVA_VEN.PEDIDO
     SET CARTAO_SITUACAO = :CARTAO_SITUACAO
   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
     AND CARTAO_SITUACAO <> :CARTAO_SITUACAO;
  INSERT INTO TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA,
         DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO)
  VALUES (TORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :SEQUENCIAL_PEDIDO, :OPERACAO, :AGORA, :DATA_EVENTO,
          :VIGENCIA, :VALOR, :STATUS, :BANDEIRA, :CODIGO_AUTORIZACAO);
END;)";

// DATA and DATA_EVENTO both take :AGORA because the reader of this answer yields a status code and
// no date.
const char* const kTransacao = R"(BEGIN
  UPDATE /*PRG# 4112*/ TORVA_VEN.PEDIDO
     SET CARTAO_SITUACAO = :CARTAO_SITUACAO
   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;
  INSERT INTO TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA,
         DATA_EVENTO, VALOR, STATUS)
  VALUES (TORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :SEQUENCIAL_PEDIDO, :OPERACAO, :AGORA, :AGORA, :VALOR,
          :STATUS);
END;)";

// How long a pre-authorisation holds when the acquirer does not say.
constexpr qint64 kHorasVigencia = 360;

// Being noreturn, it lets callers test a value and go straight on to use it, as inteiroDe does
// when it dereferences its optional after the check.
[[noreturn]] void falha(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// Gives the readers a parsed value that is certainly an object. Parser failures are turned into
// std::runtime_error here, so callers meet one kind of error, and the quoted answer is cut to 200
// characters to keep the message short.
Json objetoDoRetorno(const QString& retorno)
{
    if (retorno.isEmpty())
        falha(QStringLiteral("Retorno da API vazio. Por favor verifique."));
    Json json;
    try {
        json = platform::net::parseJson(retorno.toStdString());
    } catch (const Json::exception&) {
        // A syntax error, or a number no double holds (1e340).
        falha(QStringLiteral("Retorno da API não é um JSON válido: ") + retorno.left(200));
    } catch (const platform::net::JsonTooDeep&) {
        falha(QStringLiteral("Retorno da API não é um JSON válido: aninhado demais."));
    }
    // Valid JSON such as [1] or 5 parses without error, so the kind has to be checked separately.
    if (!json.is_object())
        falha(QStringLiteral("Retorno da API não é um objeto JSON."));
    return json;
}

// The result is a reference into objeto, which the caller must keep alive while using it. A member
// present with a null value passes this check: {"id": null} gives an empty text through textoDe,
// while {} throws.
const Json& membro(const Json& objeto, const char* nome)
{
    if (!objeto.is_object() || !objeto.contains(nome))
        falha(QStringLiteral("Retorno da API sem o campo \"%1\".").arg(QLatin1String(nome)));
    return objeto.at(nome);
}

// Strings come back without their quotes and null becomes an empty text. Anything else is its JSON
// form, so the number 12 gives "12".
QString textoDe(const Json& valor)
{
    if (valor.is_string())
        return QString::fromStdString(valor.get<std::string>());
    if (valor.is_null())
        return {};
    return QString::fromStdString(valor.dump());
}

qint64 inteiroDe(const Json& valor, const char* nome)
{
    // An empty optional means the value could not be read as an integer; the error then quotes the
    // value and the member's name.
    const std::optional<long long> n = platform::net::jsonInteger(valor, nome);
    if (!n)
        falha(QStringLiteral("Campo \"%1\" do retorno da API não é um número inteiro: %2")
                  .arg(QLatin1String(nome), textoDe(valor)));
    return *n;
}

// The value goes through textoDe first, so a member of the wrong kind ends in the same named error
// as a badly written date.
QDateTime dataDe(const Json& valor, const char* nome)
{
    const QDateTime data = platform::net::parseIsoDateTimeUtc(textoDe(valor));
    if (!data.isValid())
        falha(QStringLiteral("Campo \"%1\" do retorno da API não é uma data válida: %2")
                  .arg(QLatin1String(nome), textoDe(valor)));
    return data;
}

// What a payment status does to the order.
struct EfeitoStatus {
    // Stays false for statuses that must leave the database alone; the payment handlers return on
    // it before binding anything.
    bool grava = false;
    // Used only for payments of the link, as the statement for a payment by order number does not
    // set SITUACAO.
    const char* situacao = "";
    const char* cartaoSituacao = "";
    const char* operacaoLink = "";        // payments of the link
    const char* operacaoOrderNumber = ""; // payment by order number
};

// Codes are those of RetornaSituacaoCartao. Paid (2) and authorised (7) share one effect, and the
// history letter depends on the query: status 2 is recorded as "P" from the link and as "F" by
// order number.
EfeitoStatus efeitoDo(int status)
{
    switch (status) {
    case 2:
    case 7: return {true, "A", "A", "P", "F"};
    // A denied payment is told apart from the other failures only by the card letter, "R" instead
    // of "C".
    case 3: return {true, "C", "R", "C", "C"};
    case 4:
    case 5:
    case 8: return {true, "C", "C", "C", "C"};
    // Pending (1), not finished (6) and unknown (0) write nothing, so the order keeps its state
    // until a later query brings a decided status.
    default: return {};
    }
}

// The empty text has a meaning for TrataRetornoTransacao: it lets a capture go on. It is returned
// for 2 and 7, and also for codes outside 1 to 8, which the caller filters by range.
QString textoDaTransacao(qint64 codigo)
{
    switch (codigo) {
    case 1:
    case 6: return QStringLiteral("Transação em processamento");
    case 3: return QStringLiteral("Transação não autorizada");
    case 4: return QStringLiteral("Transação expirada");
    case 5: return QStringLiteral("Transação cancelada pelo logista");
    case 8: return QStringLiteral("Transação cancelada pelo cliente");
    default: return {};
    }
}

// A member's value as text; an array is searched in its first element (which must be an object).
QString BuscaCampoJson(const Json& objeto, const QString& nome)
{
    // Depth-first: an object or array is searched inside and its own name is never compared, so
    // asking for "payment" does not return a payment object.
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const Json& valor = it.value();
        if (valor.is_object()) {
            const QString achado = BuscaCampoJson(valor, nome);
            if (!achado.isEmpty())
                return achado;
        } else if (valor.is_array()) {
            // This ends the whole search, not just this branch; getCamposJsonString catches it and
            // returns an empty text.
            if (valor.empty() || !valor.front().is_object())
                throw std::runtime_error("array sem objeto");
            const QString achado = BuscaCampoJson(valor.front(), nome);
            if (!achado.isEmpty())
                return achado;
        } else if (QString::fromStdString(it.key()).trimmed().compare(nome, Qt::CaseInsensitive) == 0) {
            return textoDe(valor);
        }
    }
    return {};
}

} // namespace

QString TCieloCheckout::getCamposJsonString(const QString& json, const QString& value)
{
    try {
        // The bytes need a named variable because the string_view on the next line only points at
        // them.
        const QByteArray ascii = platform::net::asciiWithQuestionMarks(json);
        const Json documento = platform::net::parseJson(std::string_view(ascii.constData(), size_t(ascii.size())));
        if (!documento.is_object())
            return {};
        // The wanted name is trimmed once here; the search trims just the keys it compares.
        return BuscaCampoJson(documento, value.trimmed());
    } catch (const std::exception&) {
        return {};
    }
}

int TCieloCheckout::RetornaSituacaoCartao(const QString& status)
{
    // Only ASCII letters change case, as the acquirer's texts have always been compared.
    QString texto = status;
    // "Paid" becomes "PAID" and gives 2. The letter ã is not ASCII and stays lower case, so "não
    // finalizado" matches no entry and gives 0.
    for (QChar& c : texto)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    static const std::array<std::pair<const char*, int>, 17> codigos{{
        {"PENDENTE", 1},
        {"PENDING", 1},
        {"PAGO", 2},
        {"PAID", 2},
        {"NEGADO", 3},
        {"DENIED", 3},
        {"EXPIRADO", 4},
        {"EXPIRED", 4},
        {"CANCELADO", 5},
        {"CANCELED", 5},
        {"ANULADO", 5},
        {"VOIDED", 5},
        {"NÃO FINALIZADO", 6},
        {"NOT FINISHED", 6},
        {"AUTORIZADO", 7},
        {"AUTHORIZED", 7},
        {"CHARGEBACK", 8},
    }};
    // The match is on the whole text with no trimming, and fromUtf8 is needed for the entry with
    // an accent.
    for (const auto& [nome, codigo] : codigos)
        if (texto == QString::fromUtf8(nome))
            return codigo;
    return 0;
}

namespace cielo {

RetornoLink LerRetornoLink(const QString& retorno)
{
    const Json json = objetoDoRetorno(retorno);
    RetornoLink lido;
    lido.id = textoDe(membro(json, "id"));
    lido.url = textoDe(membro(json, "shortUrl"));
    lido.preco = inteiroDe(membro(json, "price"), "price");
    // Only an absent member leaves vigencia empty, for which TrataRetornoLink has a default; one
    // that is present must be a readable date.
    if (json.contains("expirationDate"))
        lido.vigencia = dataDe(json.at("expirationDate"), "expirationDate");
    return lido;
}

std::optional<RetornoPagamento> LerRetornoPagamentoIDLink(const QString& retorno)
{
    const Json json = objetoDoRetorno(retorno);
    const Json& pedidos = membro(json, "orders");
    if (!pedidos.is_array())
        falha(QStringLiteral("Campo \"orders\" do retorno da API não é uma lista."));
    // A link nobody has paid yet is a normal answer, not an error, so the handler gets nothing and
    // writes nothing.
    if (pedidos.empty())
        return std::nullopt;
    // The references below point into json, which therefore has to stay a local of this function.
    const Json& primeiro = pedidos.front();
    RetornoPagamento lido;
    lido.orderNumber = textoDe(membro(primeiro, "orderNumber"));
    const Json& pagamento = membro(primeiro, "payment");
    lido.criado = dataDe(membro(pagamento, "createdDate"), "createdDate");
    lido.status = TCieloCheckout::RetornaSituacaoCartao(textoDe(membro(pagamento, "status")));
    lido.preco = inteiroDe(membro(pagamento, "price"), "price");
    return lido;
}

RetornoPagamento LerRetornoPagamentoOrderNumber(const QString& retorno)
{
    const Json json = objetoDoRetorno(retorno);
    const Json& itens = membro(membro(json, "cart"), "items");
    if (!itens.is_array() || itens.empty())
        falha(QStringLiteral("Retorno da API sem itens no carrinho (\"cart.items\")."));
    const Json& item = itens.front();
    RetornoPagamento lido;
    // The amount is the first item's unit price, and a missing one counts as 0 instead of failing;
    // one that is present must be an integer.
    lido.preco = item.is_object() && item.contains("unitPrice") ? inteiroDe(item.at("unitPrice"), "unitPrice") : 0;
    const Json& pagamento = membro(json, "payment");
    lido.criado = dataDe(membro(pagamento, "createdDate"), "createdDate");
    // Required here, unlike the authorisation code and the brand, because the handler counts the
    // validity from this date.
    lido.finalizado = dataDe(membro(pagamento, "finishedDate"), "finishedDate");
    lido.status = TCieloCheckout::RetornaSituacaoCartao(textoDe(membro(pagamento, "status")));
    if (pagamento.contains("authorizationCode"))
        lido.autorizacao = textoDe(pagamento.at("authorizationCode"));
    if (pagamento.contains("brand"))
        lido.bandeira = textoDe(pagamento.at("brand"));
    return lido;
}

qint64 LerRetornoTransacao(const QString& retorno)
{
    // The parsed object is a temporary that lives until the end of this statement. Storing
    // membro's result in a reference and reading it on a later line would leave it dangling.
    return inteiroDe(membro(objetoDoRetorno(retorno), "status"), "status");
}

void TrataRetornoLink(platform::data::Session& sessao, const DadosPedido& pedido, const QString& codigo,
                      const QString& retorno)
{
    const QDateTime agora = QDateTime::currentDateTime();
    platform::data::Params p;
    p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido.sequencial);
    p.add(QStringLiteral("AGORA")).setAsDateTime(agora);
    // The removal binds just the two parameters its statement uses and leaves before the answer is
    // parsed, so an empty answer is accepted here.
    if (codigo == QLatin1String("D")) {
        sessao.execSql(lit(kLinkExcluido), p);
        return;
    }
    const RetornoLink link = LerRetornoLink(retorno);
    p.add(QStringLiteral("ID_LINK")).setAsString(link.id);
    p.add(QStringLiteral("URL_LINK")).setAsString(link.url);
    // Without a date from the acquirer the link is taken as valid for 360 hours, 15 days, from
    // now.
    p.add(QStringLiteral("VIGENCIA")).setAsDateTime(link.vigencia.value_or(agora.addSecs(kHorasVigencia * 3600)));
    // A price of 1990 cents is stored as 19.9.
    p.add(QStringLiteral("VALOR")).setAsFloat(double(link.preco) / 100);
    sessao.execSql(lit(kLinkGravado), p);
}

void TrataRetornoPagamentoIDLink(platform::data::Session& sessao, const DadosPedido& pedido, const QString& retorno)
{
    const std::optional<RetornoPagamento> lido = LerRetornoPagamentoIDLink(retorno);
    if (!lido)
        return;
    const EfeitoStatus efeito = efeitoDo(lido->status);
    if (!efeito.grava)
        return;
    // Read once, so that the change date, the history date and the start of the validity are the
    // same instant.
    const QDateTime agora = QDateTime::currentDateTime();
    platform::data::Params p;
    p.add(QStringLiteral("ORDER_NUMBER_LINK")).setAsString(lido->orderNumber);
    p.add(QStringLiteral("SITUACAO")).setAsString(QString::fromLatin1(efeito.situacao));
    p.add(QStringLiteral("CARTAO_SITUACAO")).setAsString(QString::fromLatin1(efeito.cartaoSituacao));
    p.add(QStringLiteral("AGORA")).setAsDateTime(agora);
    p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido.sequencial);
    p.add(QStringLiteral("OPERACAO")).setAsString(QString::fromLatin1(efeito.operacaoLink));
    // The event date is when the acquirer created the payment; AGORA is when this program recorded
    // it.
    p.add(QStringLiteral("DATA_EVENTO")).setAsDateTime(lido->criado);
    p.add(QStringLiteral("VIGENCIA")).setAsDateTime(agora.addSecs(kHorasVigencia * 3600));
    p.add(QStringLiteral("VALOR")).setAsFloat(double(lido->preco) / 100);
    p.add(QStringLiteral("STATUS")).setAsInteger(lido->status);
    sessao.execSql(lit(kPagamentoLink), p);
}

void TrataRetornoPagamentoOrderNumber(platform::data::Session& sessao, const DadosPedido& pedido,
                                      const QString& retorno)
{
    const RetornoPagamento lido = LerRetornoPagamentoOrderNumber(retorno);
    const EfeitoStatus efeito = efeitoDo(lido.status);
    if (!efeito.grava)
        return;
    platform::data::Params p;
    p.add(QStringLiteral("CARTAO_SITUACAO")).setAsString(QString::fromLatin1(efeito.cartaoSituacao));
    p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido.sequencial);
    p.add(QStringLiteral("OPERACAO")).setAsString(QString::fromLatin1(efeito.operacaoOrderNumber));
    p.add(QStringLiteral("AGORA")).setAsDateTime(QDateTime::currentDateTime());
    p.add(QStringLiteral("DATA_EVENTO")).setAsDateTime(lido.criado);
    // Counted from the end of the payment and not from the time of the query: finished on the 1st,
    // it runs to the 16th at the same time.
    p.add(QStringLiteral("VIGENCIA")).setAsDateTime(lido.finalizado.addSecs(kHorasVigencia * 3600));
    p.add(QStringLiteral("VALOR")).setAsFloat(double(lido.preco) / 100);
    p.add(QStringLiteral("STATUS")).setAsInteger(lido.status);
    p.add(QStringLiteral("BANDEIRA")).setAsString(lido.bandeira);
    p.add(QStringLiteral("CODIGO_AUTORIZACAO")).setAsString(lido.autorizacao);
    sessao.execSql(lit(kPagamentoOrderNumber), p);
}

void TrataRetornoTransacao(platform::data::Session& sessao, const DadosPedido& pedido, const QString& codigo,
                           const QString& retorno)
{
    const qint64 status = LerRetornoTransacao(retorno);
    // Any code other than "U" is handled as a void.
    const bool captura = codigo == QLatin1String("U");
    const QString texto = textoDaTransacao(status);
    // A capture succeeds only with a code that has no text here. Status 3 throws "Erro ao capturar
    // a transação: Transação não autorizada" and writes nothing, whereas a void goes on with any
    // code from 1 to 8.
    if (captura && !texto.isEmpty())
        falha(QStringLiteral("Erro ao capturar a transação: ") + texto);
    // Codes outside the known range, for a capture or a void, end without an error and without a
    // write.
    if (status < 1 || status > 8)
        return;
    platform::data::Params p;
    p.add(QStringLiteral("CARTAO_SITUACAO")).setAsString(captura ? QStringLiteral("A") : QStringLiteral("C"));
    p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido.sequencial);
    p.add(QStringLiteral("OPERACAO")).setAsString(captura ? QStringLiteral("V") : QStringLiteral("C"));
    p.add(QStringLiteral("AGORA")).setAsDateTime(QDateTime::currentDateTime());
    // The answer read here carries no amount, so the order's own is used: the digits "12345" are
    // stored as 123.45.
    p.add(QStringLiteral("VALOR")).setAsFloat(pedido.valorTotalNota.toDouble() / 100);
    p.add(QStringLiteral("STATUS")).setAsInteger(status);
    sessao.execSql(lit(kTransacao), p);
}

} // namespace cielo

// Lists the same constants the handlers execute, each under its handler's name, so a statement
// added above needs its entry here too.
platform::data::StatementList approvals::catalogue::CieloCheckoutRetornos()
{
    return {
        {"cielo.TrataRetornoLink (link written)", kLinkGravado},
        {"cielo.TrataRetornoLink (link removed)", kLinkExcluido},
        {"cielo.TrataRetornoPagamentoIDLink", kPagamentoLink},
        {"cielo.TrataRetornoPagamentoOrderNumber", kPagamentoOrderNumber},
        {"cielo.TrataRetornoTransacao", kTransacao},
    };
}
