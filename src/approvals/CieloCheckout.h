#pragma once
// The card acquirer's checkout client: payment links of an order paid by credit card, their payments,
// and the capture or void of the transaction. Each operation takes the order's SEQUENCIAL_PEDIDO as text,
// works on a REST integration connection and a database session of its own, records the answer in
// TORVA_VEN.PEDIDO and TORVA_VEN.HISTORICO_TRANSACAO_CARTAO, and returns "OK" or the error text; it
// never raises. AJsonRetorno receives the acquirer's answer (when no request is sent, the caller's text
// stands in for it).
//
// The order screens create one instance per call:
//     TCieloCheckout checkout;
//     const QString resultado = checkout.CriarLinkPagamento(sequencial, retorno);
#include "approvals/QuilloraCheckoutConn.h"

#include <QString>

class TCieloCheckout {
public:
    TCieloCheckout();
    ~TCieloCheckout();
    TCieloCheckout(const TCieloCheckout&) = delete;
    TCieloCheckout& operator=(const TCieloCheckout&) = delete;

    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    // The value, as text, of the first member of that name (trimmed, any letter case) with a value, in
    // document order; "" on any failure.
    static QString getCamposJsonString(const QString& json, const QString& value);
    // The acquirer's payment status text as a status code (1 pending ... 8 chargeback, 0 unknown).
    static int RetornaSituacaoCartao(const QString& status);

    // The eight operations, for the shared steps.
    enum class Operacao {
        Criar,
        Atualizar,
        Excluir,
        ConsultarLink,
        PagamentoIDLink,
        PagamentoOrderNumber,
        Capturar,
        Cancelar
    };

private:
    struct Pedido;
    QString Executa(Operacao operacao, const QString& AIdPedido, QString& AJsonRetorno);
};
