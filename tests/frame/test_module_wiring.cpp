// What the module's start-up links before the first entry point runs.
#include "approvals/DeDadosParaJSON.h"
#include "boleto/RegistroBancos.h"
#include "module/EntryCall.h"
#include "module/StartUp.h"

#include <gtest/gtest.h>

TEST(ModuleWiring, FirstEntryPointRegistersTheBanks)
{
    EXPECT_TRUE(module::runEntryPoint([] {}));
    EXPECT_EQ(boleto::bancosRegistrados(), 34);
    EXPECT_EQ(boleto::despacho::GetNomeBanco(QStringLiteral("341")), QStringLiteral("Banco Itaú S.A."));
    // The column-to-JSON maps live from start-up to exit.
    ASSERT_NE(ListaCamposTitulo, nullptr);
    EXPECT_EQ(TDeDadosParaJSON::Instancias(), 96);
    module::libExit();
    EXPECT_EQ(ListaCamposTitulo, nullptr);
    EXPECT_EQ(ListaCamposConvenio, nullptr);
    EXPECT_EQ(TDeDadosParaJSON::Instancias(), 0);
}
