// The load record: what a new or partly filled record writes, every member in the order of its table
// with the item names of its arrays, and the order in which it frees what it owns.
#include "ContractKit.h"

#include "Cargas.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::parseXml;

TEST(CargoLoadRecord, ANewLoadWritesNoMemberAndAFalseFlagOnceSetIsWritten)
{
    Kit kit;
    const CargaIntegracao2 fresh;
    EXPECT_TRUE(valueNode(*parseXml(kit.write(fresh))).children.empty());

    CargaIntegracao2 load;
    load.SetExecaoCab(false);
    load.SetLacres(ArrayOfstring{});
    const auto root = parseXml(kit.write(load));
    ASSERT_EQ(childNames(valueNode(*root)),
              (std::vector<QString>{QStringLiteral("ExecaoCab"), QStringLiteral("Lacres")}));
    EXPECT_EQ(valueNode(*root).children[0]->text, QStringLiteral("false"));
    // An empty array is present: an empty element, not a nil one.
    EXPECT_TRUE(valueNode(*root).children[1]->children.empty());
    EXPECT_FALSE(valueNode(*root).children[1]->isNil());

    const auto back = kit.read<CargaIntegracao2>(kit.write(load));
    EXPECT_TRUE(back->ExecaoCab_Specified());
    EXPECT_FALSE(back->ExecaoCab());
    EXPECT_TRUE(back->Lacres_Specified());
    EXPECT_TRUE(back->Lacres().empty());
    EXPECT_FALSE(back->AntecipacaoICMS_Specified());
}

TEST(CargoLoadRecord, AFullLoadWritesEveryMemberInTheOrderOfItsTable)
{
    Kit kit;
    CargaIntegracao2 load;
    markEveryMemberPresent(load);
    fillOwnedMembers(load);
    load.SetCNPJsDestinatariosNaoAutorizados({QStringLiteral("11222333000181")});
    load.SetChavesCTes({QStringLiteral("35240311222333000181570010000012341000012345")});
    load.SetLacres({QStringLiteral("L1"), QStringLiteral("L2")});
    ArrayOfDiaSemana days;
    days.append(DiaSemana(2));
    load.SetDiasRestricaoEntrega(std::move(days));

    const auto root = parseXml(kit.write(load));
    // The load record's members in wire order; an array member with the element name of its items.
    const QStringList members = memberListing(valueNode(*root), CargaIntegracao2::s_info);
    EXPECT_EQ(members.size(), 269);
    testsupport::expectGolden("CargaIntegracao.members", members.join(u'\n'));
}

TEST(CargoLoadRecord, ALoadFreesTheItemsOfItsArraysThenItsObjectsInDeclarationOrder)
{
    FreeTrace trace;
    auto load = std::make_unique<CargaIntegracao2>();
    probeOwned(*load, trace, 2);
    ArrayOfMotorista2 drivers;
    drivers.resize(1); // an empty slot is passed over
    appendProbe(drivers, "Motoristas[1]", *load, trace);
    load->SetMotoristas(std::move(drivers)); // hands back the probed drivers, freed here
    trace = {};
    load.reset();

    std::vector<std::string> expected;
    for (const char* array :
         {"BlocosCarregamento", "CTes", "Distribuicoes", "Motoristas", "NotasFiscais", "Produtos", "Transbordo"})
        for (int i = 0; i < 2; ++i)
            if (std::string(array) != "Motoristas" || i != 0)
                expected.push_back(std::string(array) + "[" + std::to_string(i) + "]");
    std::vector<int> held(expected.size(), 24);
    int decimalsLeft = 24, records = 0;
    for (const auto& m : CargaIntegracao2::s_info.members) {
        if (m.type.kind == platform::soap::Kind::Decimal)
            --decimalsLeft;
        if (m.type.kind != platform::soap::Kind::Record)
            continue;
        expected.push_back(m.name);
        held.push_back(decimalsLeft);
        ++records;
    }
    EXPECT_EQ(records, 61);
    EXPECT_EQ(expected[13], "Averbacao");
    EXPECT_EQ(expected.back(), "ZonaTransporte");
    EXPECT_EQ(trace.freed, expected);
    EXPECT_EQ(trace.valuesStillHeld, held);
}
