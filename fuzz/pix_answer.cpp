// libFuzzer target: arbitrary bytes as an answer of the bank's PIX API (see pix_answer.h).
#include "pix_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return fuzz::semFalha(fuzz_pix::lerEntrada(fuzz::bytes(dados, tamanho)));
}
