// The inputs of the checkout answer fuzzing, replayed in the ordinary build: the acquirer's answers it
// starts from and every input it ever failed on (numbers too large for their members).
#include "fuzz/checkout_readers.h"
#include "support/FuzzInputs.h"

#include <gtest/gtest.h>

TEST(FuzzCheckout, EveryKeptAnswerEndsInAResultOrTheReadersMessage)
{
    const auto entradas = testsupport::fuzzInputs("checkout_readers");
    EXPECT_GE(entradas.size(), 10u);
    for (const auto& [arquivo, bytes] : entradas)
        EXPECT_EQ(fuzz_checkout::lerEntrada(bytes).toStdString(), "") << arquivo.toStdString();
}
