// The inputs of the attachment-name fuzzing, replayed in the ordinary build.
#include "fuzz/attachment_name.h"
#include "support/FuzzInputs.h"

#include <gtest/gtest.h>

TEST(FuzzAnexo, EveryKeptNameGivesACopyInItsFolderOrTheCopysMessage)
{
    const auto entradas = testsupport::fuzzInputs("attachment_name");
    EXPECT_GE(entradas.size(), 10u);
    for (const auto& [arquivo, bytes] : entradas)
        EXPECT_EQ(fuzz_anexo::lerEntrada(bytes).toStdString(), "") << arquivo.toStdString();
}
