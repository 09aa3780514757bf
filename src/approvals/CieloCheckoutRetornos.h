#pragma once
// What the checkout client's operations share with its answer handlers: the order as the operation read
// it, and the four handlers, each writing its effect in one block on the operation's session.
#include "platform/data/Session.h"

#include <QString>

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
