// libFuzzer target: arbitrary bytes as a bank return file (see retorno_cobranca.h).
#include "retorno_cobranca.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return fuzz::semFalha(fuzz_retorno::lerEntrada(fuzz::bytes(dados, tamanho)));
}
