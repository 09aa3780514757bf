// libFuzzer target: arbitrary bytes as an answer of the card acquirer (see checkout_readers.h).
#include "checkout_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return fuzz::semFalha(fuzz_checkout::lerEntrada(fuzz::bytes(dados, tamanho)));
}
