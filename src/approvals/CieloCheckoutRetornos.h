#pragma once
// What the checkout client's operations share with its answer handlers: the order as the operation read
// it, and the four handlers, each writing its effect in one block on the operation's session.
#include "platform/data/Session.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace cielo {

struct DadosPedido {
    double sequencial = 0;
    QString numeroPedido;
    QString idLink;
    QString orderNumberLink;
    QString cartaoSituacao;
    int tipoIntegracaoApi = 0;
    QString idIntegracaoApi;
    // Amounts in whole cents and the weight in thousandths, as digits.
    QString valorTotal;
    QString valorEnviado;
    QString valorTotalNota;
    QString peso;
    QString descricaoProdutos;
};

// The acquirer's answers as the handlers read them. Each reader throws std::runtime_error naming what is
// missing or unreadable (not JSON, nested too deep, a member missing, a number too large for it, a date).
struct RetornoLink {
    QString id;
    QString url;
    qint64 preco = 0;                  // cents
    std::optional<QDateTime> vigencia; // "expirationDate", when the answer has one
};
RetornoLink LerRetornoLink(const QString& retorno);

// One payment: its status code (0 to 8, TCieloCheckout::RetornaSituacaoCartao) and amount in cents.
struct RetornoPagamento {
    QString orderNumber; // payments of the link only
    QDateTime criado;
    QDateTime finalizado; // by order number only
    int status = 0;
    qint64 preco = 0;
    QString autorizacao; // by order number only
    QString bandeira;    // by order number only
};
// The first order's payment; nothing when the link has no orders.
std::optional<RetornoPagamento> LerRetornoPagamentoIDLink(const QString& retorno);
RetornoPagamento LerRetornoPagamentoOrderNumber(const QString& retorno);
// The transaction's status code.
qint64 LerRetornoTransacao(const QString& retorno);

// Link created, updated or read back ("I", "U", "G"), or removed ("D", whose answer is not read).
void TrataRetornoLink(platform::data::Session& sessao, const DadosPedido& pedido, const QString& codigo,
                      const QString& retorno);
// Payments of the link: the first order's payment status decides.
void TrataRetornoPagamentoIDLink(platform::data::Session& sessao, const DadosPedido& pedido, const QString& retorno);
// Payment by the acquirer's order number.
void TrataRetornoPagamentoOrderNumber(platform::data::Session& sessao, const DadosPedido& pedido,
                                      const QString& retorno);
// Capture ("U") or void ("D") of the transaction.
void TrataRetornoTransacao(platform::data::Session& sessao, const DadosPedido& pedido, const QString& codigo,
                           const QString& retorno);

} // namespace cielo
