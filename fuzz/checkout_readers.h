#pragma once
// One input of the checkout answer fuzzing: the bytes as the acquirer's answer, read by each of the card
// client's answer handlers (a link, the payments of a link, a payment by order number, a transaction).
// Each must end in its result or in one of the readers' own messages, and a payment's status is a code
// from 0 to 8 (see Harness.h).
#include "Harness.h"

#include "approvals/CieloCheckoutRetornos.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <functional>
#include <stdexcept>

namespace fuzz_checkout {

// What a reader may answer with instead of a result.
inline bool mensagemEsperada(const QString& mensagem)
{
    static const QRegularExpression esperadas(
        QStringLiteral("^(?:Retorno da API vazio\\. Por favor verifique\\."
                       "|Retorno da API não é um JSON válido: .*"
                       "|Retorno da API não é um objeto JSON\\."
                       "|Retorno da API sem o campo \"[A-Za-z]+\"\\."
                       "|Campo \"[A-Za-z]+\" do retorno da API não é (?:um número inteiro|uma data válida): .*"
                       "|Campo \"orders\" do retorno da API não é uma lista\\."
                       "|Retorno da API sem itens no carrinho \\(\"cart\\.items\"\\)\\."
                       "|O campo \"[A-Za-z]+\" traz o número .+, fora do intervalo aceito\\.)$"),
        QRegularExpression::DotMatchesEverythingOption);
    return esperadas.match(mensagem).hasMatch();
}

inline void conferirStatus(int status)
{
    if (status < 0 || status > 8)
        throw std::logic_error("payment status out of 0..8");
}

inline QString lerEntrada(const QByteArray& entrada)
{
    const QString retorno = QString::fromUtf8(entrada);
    fuzz::Leituras conferir([](const std::exception& e) {
        return dynamic_cast<const std::runtime_error*>(&e) && mensagemEsperada(QString::fromUtf8(e.what()));
    });
    conferir("link", [&] { (void)cielo::LerRetornoLink(retorno); });
    conferir("payments of the link", [&] {
        if (const auto pagamento = cielo::LerRetornoPagamentoIDLink(retorno))
            conferirStatus(pagamento->status);
    });
    conferir("payment by order number", [&] { conferirStatus(cielo::LerRetornoPagamentoOrderNumber(retorno).status); });
    conferir("transaction", [&] { (void)cielo::LerRetornoTransacao(retorno); });
    return conferir.falha();
}

} // namespace fuzz_checkout
