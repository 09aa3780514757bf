// The inputs of the PIX answer fuzzing, replayed in the ordinary build: the answers it starts from and
// every input it ever failed on (an answer nested too deeply, a number too large for its member).
#include "fuzz/pix_answer.h"
#include "support/FuzzInputs.h"

#include <gtest/gtest.h>

TEST(FuzzPix, EveryKeptAnswerEndsInAResultOrTheReadersRefusal)
{
    const auto entradas = testsupport::fuzzInputs("pix_answer");
    EXPECT_GE(entradas.size(), 10u);
    for (const auto& [arquivo, bytes] : entradas)
        EXPECT_EQ(fuzz_pix::lerEntrada(bytes).toStdString(), "") << arquivo.toStdString();
}
