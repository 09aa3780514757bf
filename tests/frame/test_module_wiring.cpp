// What the module's start-up links before the first entry point runs.
#include "boleto/RegistroBancos.h"
#include "module/EntryCall.h"
#include "module/StartUp.h"

#include <gtest/gtest.h>

TEST(ModuleWiring, FirstEntryPointRegistersTheBanks)
{
    EXPECT_TRUE(module::runEntryPoint([] {}));
    EXPECT_EQ(boleto::bancosRegistrados(), 34);
    EXPECT_EQ(boleto::despacho::GetNomeBanco(QStringLiteral("341")), QStringLiteral("Banco Itaú S.A."));
    module::libExit();
}
