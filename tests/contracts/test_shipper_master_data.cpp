// The shipper's master data: vehicles with trailers of their own class, members spelled as the
// service spells them, and a 64-bit protocol.
#include "ContractKit.h"

#include "Cargas.h"

#include "platform/soap/SoapError.h"

#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::parseXml;

namespace {

// A vehicle whose trailers hold trailers, `depth` levels down, each trailer noting when it is freed.
std::unique_ptr<Veiculo4> vehicleWithTrailers(int depth, FreeLog* log, const QString& plate = QStringLiteral("AAA0000"))
{
    // Only a vehicle built with a log notes its freeing, under its plate; with a null log the
    // chain is made of plain objects.
    auto v = log ? tracked<Veiculo4>(plate.toStdString(), *log) : std::make_unique<Veiculo4>();
    v->SetPlaca(plate);
    if (depth > 0) {
        ArrayOfVeiculo2 trailers;
        // The trailer's plate is the first three letters plus the current depth. Depth 3 gives
        // AAA0000, which holds AAA3, then AAA2, then AAA1; that last one is built at depth 0 and
        // gets no trailers, so a depth of n makes n + 1 vehicles.
        trailers.append(vehicleWithTrailers(depth - 1, log, plate.left(3) + QString::number(depth)));
        v->SetReboques(std::move(trailers));
    }
    return v;
}

} // namespace

TEST(CargoShipperData, TrailersThreeDeepAreWrittenReadBackAndFreedOnceEach)
{
    Kit kit;
    FreeLog log;
    {
        auto truck = vehicleWithTrailers(3, &log);
        const auto back = kit.roundTrip(*truck);
        // A borrowed pointer that walks down the first trailer of each vehicle; back owns the
        // whole chain and must outlive the loop.
        const Veiculo4* v = back.get();
        QStringList plates;
        while (v) {
            plates << v->Placa();
            EXPECT_TRUE(v->Placa_Specified());
            v = v->Reboques().empty() ? nullptr : v->Reboques()[0];
        }
        EXPECT_EQ(plates, (QStringList{"AAA0000", "AAA3", "AAA2", "AAA1"}));
        const auto root = parseXml(kit.write(*truck));
        const auto* trailers = valueNode(*root).child(QStringLiteral("Reboques"));
        ASSERT_NE(trailers, nullptr);
        // The item element is named Veiculo, although the class is Veiculo4 and the array
        // ArrayOfVeiculo2.
        EXPECT_EQ(trailers->children.front()->name, QStringLiteral("Veiculo"));
    }
    // Two chains are gone by now, but only truck's vehicles were tracked. The copy read back adds
    // no entries, so each plate stands here once, outermost first.
    EXPECT_EQ(log, (FreeLog{"AAA0000", "AAA3", "AAA2", "AAA1"}));

    using platform::soap::Nil;
    using platform::soap::Opt;
    EXPECT_EQ(memberInfo(Veiculo4::s_info, "PossuiTagValePedagio").flags, unsigned(Opt | Nil));
    EXPECT_EQ(memberInfo(Veiculo4::s_info, "TipoTagValePedagio").flags, unsigned(Opt | Nil));
    EXPECT_EQ(memberInfo(Veiculo4::s_info, "PossuiRastreador").flags, unsigned(Opt));
}

TEST(CargoShipperData, AnAnswerNestedTooDeepFailsClearlyAndFreesWhatWasBuilt)
{
    Kit kit;
    // Each trailer adds two elements, Reboques and Veiculo, so 80 trailers give 160 levels: over
    // the limit of 64 used first and under the 256 used afterwards.
    const auto deep = vehicleWithTrailers(80, nullptr);
    const QByteArray xml = kit.write(*deep);
    try {
        // The middle value is the depth limit, as the expected message shows. The other two are
        // the same in both reads, so depth alone decides between failure and success.
        kit.read<Veiculo4>(xml, platform::soap::ReadLimits{32 * 1024 * 1024, 64, 2'000'000});
        ADD_FAILURE() << "a vehicle nested 160 levels deep was read";
    } catch (const platform::soap::SoapError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("nested deeper than 64"))) << e.message().toStdString();
    }
    // Within the limits the same answer reads.
    EXPECT_NE(kit.read<Veiculo4>(xml, platform::soap::ReadLimits{32 * 1024 * 1024, 256, 2'000'000}), nullptr);

    Fronteira2 border;
    Fronteira2* side = &border;
    for (int i = 0; i < 200; ++i) {
        // The setter takes ownership, so side only borrows the border it moves to, and the
        // outermost border owns the chain of 200.
        side->SetFronteiraOutroLado(std::make_unique<Fronteira2>());
        side = side->FronteiraOutroLado();
    }
    // No limits are passed, so this holds the default ones to refusing a chain of 200.
    EXPECT_THROW(kit.read<Fronteira2>(kit.write(border)), platform::soap::SoapError);
}

TEST(CargoShipperData, MembersTravelUnderTheServicesOwnSpelling)
{
    Kit kit;
    Equipamento2 equipment;
    equipment.SetRenavan(QStringLiteral("123"));
    Veiculo4 vehicle;
    vehicle.SetRenavam(QStringLiteral("456"));
    Justificativa2 reason;
    reason.SetCodigoIntegradao(QStringLiteral("J1"));
    // A list of exactly one name also shows that these records leave unset members out. Renavan
    // here and Renavam on the vehicle differ in their last letter, and neither may be corrected to
    // match the other.
    EXPECT_EQ(childNames(valueNode(*parseXml(kit.write(equipment)))), std::vector<QString>{QStringLiteral("Renavan")});
    EXPECT_EQ(childNames(valueNode(*parseXml(kit.write(vehicle)))), std::vector<QString>{QStringLiteral("Renavam")});
    EXPECT_EQ(childNames(valueNode(*parseXml(kit.write(reason)))),
              std::vector<QString>{QStringLiteral("CodigoIntegradao")});
    EXPECT_EQ(kit.roundTrip(reason)->CodigoIntegradao(), QStringLiteral("J1"));
}

TEST(CargoShipperData, ADocumentationProtocolKeepsItsSixtyFourBits)
{
    Kit kit;
    Protocolos3 p;
    // This is 2^53 + 1, the first whole number a double cannot hold. Passing through one would
    // turn the final 3 into a 2.
    p.SetProtocolo(Q_INT64_C(9007199254740993));
    EXPECT_EQ(valueNode(*parseXml(kit.write(p))).child(QStringLiteral("Protocolo"))->text,
              QStringLiteral("9007199254740993"));
    EXPECT_EQ(kit.roundTrip(p)->Protocolo(), Q_INT64_C(9007199254740993));
}

TEST(CargoShipperData, AKindOfCargoOwnsNothingInItsListOfTaxNumbers)
{
    const auto types = contracts::cargo::contractTypes();
    const auto* t = find(types, "TipoCargaEmbarcador2");
    ASSERT_NE(t, nullptr);
    // The list holds texts by value, not objects, so it does not count as an owned member.
    EXPECT_EQ(t->ownedMembers, 0);
    TipoCargaEmbarcador2 kind;
    kind.SetCNPJsDoTipoCargaNoEmbarcador({QStringLiteral("11222333000181"), QStringLiteral("44555666000172")});
    Kit kit;
    EXPECT_EQ(kit.roundTrip(kind)->CNPJsDoTipoCargaNoEmbarcador().size(), 2u);
}
