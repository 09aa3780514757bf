// Ports, vessels, containers and bookings: the booking records write every member always, in their
// own order; voyages and roll-overs free their items before their single members.
#include "ContractKit.h"

#include "Cargas.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::parseXml;

namespace {

// Makes the vector comparable with the QStringList literals below, so one EXPECT_EQ checks both
// the names and their order.
QStringList names(const std::vector<QString>& v) { return QStringList(v.begin(), v.end()); }

} // namespace

TEST(CargoBookings, ANewBookingWritesAllItsMembersInTheirOwnOrder)
{
    Kit kit;
    // The parsed tree stays in a named local because v is taken from it and is read until the end
    // of the test.
    const auto root = parseXml(kit.write(Booking2()));
    const auto& v = valueNode(*root);
    EXPECT_EQ(names(childNames(v)),
              (QStringList{"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                           "TypeOfTransport", "Status", "Portage", "Container"}));
    // The checks go by position and lean on the name list above: 0 to 2 are
    // ProtocolReferenceIntegration, ClientReference and Reference. Nil and empty text are tested
    // apart, since a nil element has no text either.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(v.children[i]->isNil()) << i;
        EXPECT_TRUE(v.children[i]->text.isEmpty()) << i;
    }
    EXPECT_EQ(v.children[3]->text, QStringLiteral("0"));
    EXPECT_EQ(v.children[4]->text, QStringLiteral("0"));
    // Positions 5 to 7 are Status, Portage and Container: left unset, they are still written, but
    // as nil.
    for (int i = 5; i < 8; ++i)
        EXPECT_TRUE(v.children[i]->isNil()) << i;
}

TEST(CargoBookings, ANewFreightPartWritesEveryDateAsNilEveryNumberAsZeroEveryTextEmpty)
{
    Kit kit;
    const auto root = parseXml(kit.write(BookingPortageFreight2()));
    const auto& v = valueNode(*root);
    EXPECT_EQ(names(childNames(v)),
              (QStringList{"BookingDate", "BookingNumber", "Despachante", "PortOfLoading", "PortOfLoadingETS",
                           "PortOfDischargeETA", "RevisionOfDeparture", "Departure", "RevisionArrival", "FinalArrival",
                           "GateOutDestination", "ShippingLineSCACCode", "OceanBLNo", "VoyageNo", "VesselName",
                           "ShipmentMovement", "CargoDeadline", "DraftDeadline"}));
    // Walks the written children and the member table in step, which works only because a new
    // record leaves no member out and keeps the table's order. A skipped element would pair each
    // later child with the wrong kind.
    for (std::size_t i = 0; i < v.children.size(); ++i) {
        const auto& m = BookingPortageFreight2::s_info.members[i];
        const auto& e = *v.children[i];
        switch (m.type.kind) {
        case platform::soap::Kind::DateTime: EXPECT_TRUE(e.isNil()) << m.name; break;
        case platform::soap::Kind::Integer: EXPECT_EQ(e.text, QStringLiteral("0")) << m.name; break;
        // Takes every kind other than DateTime and Integer, so a member of a further kind added to
        // the record would be expected as a present, empty element.
        default: EXPECT_TRUE(!e.isNil() && e.text.isEmpty()) << m.name; break;
        }
    }
}

TEST(CargoBookings, AFullBookingReadsBackAndAnOmittedMemberKeepsItsInitialValue)
{
    Kit kit;
    Booking2 b;
    b.Reference = QStringLiteral("BK-1");
    b.ModeOfTransport = 2;
    auto portage = std::make_unique<BookingPortage2>();
    auto freight = std::make_unique<BookingPortageFreight2>();
    // The date carries its own offset, and the text is compared whole after the round trip, so a
    // conversion to UTC or to local time on the way would fail the test.
    freight->BookingDate = std::make_unique<platform::soap::TXSDateTime>(QStringLiteral("2024-03-05T10:20:30-03:00"));
    freight->BookingNumber = 77;
    portage->Freight = std::move(freight);
    b.Portage = std::move(portage);
    const auto back = kit.roundTrip(b);
    EXPECT_EQ(back->Reference, QStringLiteral("BK-1"));
    EXPECT_EQ(back->ModeOfTransport, 2);
    // These casts are unchecked: they rely on the reader having built a BookingPortage2 holding a
    // BookingPortageFreight2.
    const auto* freightBack =
        static_cast<BookingPortageFreight2*>(static_cast<BookingPortage2*>(back->Portage.get())->Freight.get());
    ASSERT_NE(freightBack, nullptr);
    EXPECT_EQ(freightBack->BookingDate->text(), QStringLiteral("2024-03-05T10:20:30-03:00"));
    EXPECT_EQ(freightBack->BookingNumber, 77);

    QString xml = QString::fromUtf8(kit.write(b));
    // Cuts out the whole element, whatever namespace prefix its tags carry.
    xml.remove(QRegularExpression(QStringLiteral("<[^<>]*ModeOfTransport>[^<]*</[^<>]*ModeOfTransport>")));
    // Stops the test if the pattern no longer matches; the read below would otherwise find the
    // element still there, with its 2.
    ASSERT_FALSE(xml.contains(QLatin1String("ModeOfTransport")));
    // b holds 2 here, so a 0 can only be the value the member has before anything is read into it.
    EXPECT_EQ(kit.read<Booking2>(xml.toUtf8())->ModeOfTransport, 0);
}

TEST(CargoPorts, AVoyageFreesItsCallsThenItsVesselPortAndTerminal)
{
    // The log is declared outside the block so that it outlives the tracked objects, which write
    // to it as the closing brace destroys the voyage.
    FreeLog log;
    {
        Viagem2 voyage;
        ArrayOfSchedule calls;
        for (const char* name : {"call1", "call2"}) {
            auto call = tracked<Schedule2>(name, log);
            call->SetPortoAtracacao(tracked<Porto2>(std::string(name) + ".Porto", log));
            call->SetTerminalAtracacao(tracked<TerminalPorto2>(std::string(name) + ".Terminal", log));
            // The call's port and terminal are set before this move, because the local pointer is
            // empty afterwards.
            calls.append(std::move(call));
        }
        voyage.SetSchedules(std::move(calls));
        voyage.SetNavio(tracked<Navio2>("Navio", log));
        voyage.SetPortoAtracacao(tracked<Porto2>("PortoAtracacao", log));
        voyage.SetTerminalAtracacao(tracked<TerminalPorto2>("TerminalAtracacao", log));
    }
    // A record's own entry comes before those of what it owns, and call1 is finished with its port
    // and terminal before call2 begins.
    EXPECT_EQ(log, (FreeLog{"call1", "call1.Porto", "call1.Terminal", "call2", "call2.Porto", "call2.Terminal", "Navio",
                            "PortoAtracacao", "TerminalAtracacao"}));
}

TEST(CargoPorts, ARollOverFreesItsTransshipmentsFirst)
{
    FreeLog log;
    {
        CargaAtualizacaoRolagem2 rollOver;
        ArrayOfTransbordo legs;
        legs.append(tracked<Transbordo2>("Transbordo", log));
        rollOver.SetTransbordo(std::move(legs));
        // The single members are set in exactly the reverse of the order expected below, from
        // Viagem to Container, so the log shows that freeing does not follow the order of
        // assignment.
        rollOver.SetViagem(tracked<Viagem2>("Viagem", log));
        rollOver.SetTerminalPortoOrigem(tracked<TerminalPorto2>("TerminalPortoOrigem", log));
        rollOver.SetTerminalPortoDestino(tracked<TerminalPorto2>("TerminalPortoDestino", log));
        rollOver.SetPortoOrigem(tracked<Porto2>("PortoOrigem", log));
        rollOver.SetPortoDestino(tracked<Porto2>("PortoDestino", log));
        rollOver.SetContainer(tracked<Container2>("Container", log));
    }
    EXPECT_EQ(log, (FreeLog{"Transbordo", "Container", "PortoDestino", "PortoOrigem", "TerminalPortoDestino",
                            "TerminalPortoOrigem", "Viagem"}));
}

TEST(CargoPorts, TareAndDocumentationDaysHaveTheirOwnTypes)
{
    using platform::soap::Kind;
    // Two records have a member named Tara, a whole number in Container2 and a decimal in
    // TipoContainer2, so neither description can stand in for the other.
    EXPECT_EQ(memberInfo(Container2::s_info, "Tara").type.kind, Kind::Integer);
    EXPECT_EQ(memberInfo(TipoContainer2::s_info, "Tara").type.kind, Kind::Decimal);
    const auto& days = memberInfo(Porto2::s_info, "DiasAntesDoPodParaEnvioDaDocumentacao");
    EXPECT_EQ(days.type.kind, Kind::Integer);
    // The flags are compared for equality, so an extra flag fails just as a missing one does.
    EXPECT_EQ(days.flags, unsigned(platform::soap::Opt | platform::soap::Nil));

    Kit kit;
    Porto2 port;
    port.SetDiasAntesDoPodParaEnvioDaDocumentacao(5);
    EXPECT_EQ(kit.roundTrip(port)->DiasAntesDoPodParaEnvioDaDocumentacao(), 5);
    TipoContainer2 type;
    type.SetTara(std::make_unique<platform::soap::TXSDecimal>(QStringLiteral("2250.50")));
    // The closing zero must survive: a decimal that went through a floating-point number would
    // come back as 2250.5.
    EXPECT_EQ(kit.roundTrip(type)->Tara()->text(), QStringLiteral("2250.50"));
}
