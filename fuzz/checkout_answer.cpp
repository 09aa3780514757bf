// The card acquirer's answers as the order screens read them: a member name, then any text as the answer.
// The field search gives a value or "", and the payment status a code from 0 to 8, whatever the bytes.
#include "FuzzInput.h"

#include "approvals/CieloCheckout.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const QString nome = input.text();
    const QString resposta = input.rest();
    const QString valor = TCieloCheckout::getCamposJsonString(resposta, nome);
    const int codigo = TCieloCheckout::RetornaSituacaoCartao(valor.isEmpty() ? resposta : valor);
    if (codigo < 0 || codigo > 8) {
        std::fprintf(stderr, "status code out of range: %d\n", codigo);
        std::abort();
    }
    return 0;
}
