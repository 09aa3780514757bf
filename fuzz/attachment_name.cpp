// libFuzzer target: arbitrary bytes as an attachment's stored name and contents (see attachment_name.h).
#include "attachment_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return fuzz::semFalha(fuzz_anexo::lerEntrada(fuzz::bytes(dados, tamanho)));
}
