// libFuzzer target: arbitrary bytes as an answer of the bank's PIX API (see pix_answer.h).
#include "pix_answer.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QString falha = fuzz_pix::lerEntrada(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    if (!falha.isEmpty()) {
        std::fprintf(stderr, "unexpected answer: %s\n", falha.toUtf8().constData());
        std::abort();
    }
    return 0;
}
