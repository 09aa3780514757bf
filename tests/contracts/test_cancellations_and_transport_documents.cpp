// Cancellations, orders and transport documents: freeing order, the two kinds of route that share a
// member name, and the records of the shipper's REST namespace.
#include "ContractKit.h"

#include "Cargas.h"

#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::parseXml;

// Each tracked record writes its name as it is destroyed, so closing the inner block turns the
// order of destruction into a list that can be compared. The cancellation date is set too, but a
// date-time is no tracked record and leaves no entry.
TEST(CargoCancellations, ACancellationFreesItsRegistrationsThenItsDocumentsThenItsMembers)
{
    // Declared outside the block because the tracked records keep a reference to it and write to
    // it while the block closes.
    FreeLog log;
    {
        EnvioCancelamentoCarga2 c;
        ArrayOfEnvioCancelamentoAverbacaoCTe registrations;
        registrations.append(tracked<EnvioCancelamentoAverbacaoCTe2>("AverbacaoCTe", log));
        c.SetAverbacaoCTes(std::move(registrations));
        ArrayOfEnvioCancelamentoCTe documents;
        documents.append(tracked<EnvioCancelamentoCTe2>("CTe1", log));
        documents.append(tracked<EnvioCancelamentoCTe2>("CTe2", log));
        c.SetCTes(std::move(documents));
        c.SetDataCancelamento(std::make_unique<platform::soap::TXSDateTime>(QStringLiteral("2024-03-05T10:20:30Z")));
        c.SetJustificativa(tracked<Justificativa2>("Justificativa", log));
        c.SetJustificativaCancelamento(tracked<JustificativaCancelamento2>("JustificativaCancelamento", log));
    }
    EXPECT_EQ(log, (FreeLog{"AverbacaoCTe", "CTe1", "CTe2", "Justificativa", "JustificativaCancelamento"}));
}

// Builds a document with an order that itself owns a stage, so the log shows the order at both
// levels: the document's arrays before its branch and vehicle, and within the order its stages
// before its route. The seals are plain strings and leave no entry.
TEST(CargoTransportDocuments, ADocumentFreesDriversAndOrdersBeforeItsSingleMembers)
{
    FreeLog log;
    {
        DocumentoTransporte2 doc;
        doc.SetLacres({QStringLiteral("L1"), QStringLiteral("L2")});
        ArrayOfMotorista drivers;
        drivers.append(tracked<Motorista4>("Motorista", log));
        doc.SetMotoristas(std::move(drivers));
        auto order = tracked<Pedido5>("Pedido", log);
        ArrayOfStage stages;
        auto stage = tracked<Stage2>("Pedido.Stage", log);
        // The dotted labels give the path of ownership, so a nested record can be told apart in
        // the flat log.
        stage->SetExpedidor(tracked<Cliente2>("Pedido.Stage.Expedidor", log));
        stages.append(std::move(stage));
        order->SetStage(std::move(stages));
        order->SetTipoPercurso(tracked<TipoPercurso2>("Pedido.TipoPercurso", log));
        ArrayOfPedido2 orders;
        orders.append(std::move(order));
        doc.SetPedido(std::move(orders));
        doc.SetFilial(tracked<Filial3>("Filial", log));
        doc.SetVeiculo(tracked<Veiculo3>("Veiculo", log));
    }
    // An owner comes before what it owns, since the body of the Tracked destructor runs before the
    // base class frees its members: "Pedido", then "Pedido.Stage", then "Pedido.Stage.Expedidor".
    EXPECT_EQ(log, (FreeLog{"Motorista", "Pedido", "Pedido.Stage", "Pedido.Stage.Expedidor", "Pedido.TipoPercurso",
                            "Filial", "Veiculo"}));
}

// Both records write an element named TipoPercurso, so only its content tells the kinds apart: the
// stage's holds the bare text "Ida", the order's holds child elements.
TEST(CargoTransportDocuments, AStagesRouteIsAnEnumerationAnOrdersRouteIsARecord)
{
    Kit kit;
    Stage2 stage;
    stage.SetTipoPercurso(Vazio::Ida);
    const auto stageXml = parseXml(kit.write(stage));
    const auto* route = valueNode(*stageXml).child(QStringLiteral("TipoPercurso"));
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->text, QStringLiteral("Ida"));
    EXPECT_TRUE(route->children.empty());

    Pedido5 order;
    auto kind = std::make_unique<TipoPercurso2>();
    kind->SetCodigo(3);
    kind->SetDescricao(QStringLiteral("Ida e volta"));
    order.SetTipoPercurso(std::move(kind));
    const auto orderXml = parseXml(kit.write(order));
    const auto* record = valueNode(*orderXml).child(QStringLiteral("TipoPercurso"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(childNames(*record), (std::vector<QString>{QStringLiteral("Codigo"), QStringLiteral("Descricao")}));
    // The children of the route lie in the namespace of the route's own type, not in that of the
    // order around it.
    EXPECT_EQ(record->children[0]->ns, dataContract("Dominio.ObjetosDeValor.WebService"));
    EXPECT_EQ(kit.roundTrip(order)->TipoPercurso()->Descricao(), QStringLiteral("Ida e volta"));
    EXPECT_EQ(kit.roundTrip(stage)->TipoPercurso(), Vazio::Ida);
}

// Checks the registry in both directions, from record to namespace and from namespace plus XML
// name to record, then writes two vehicle types to see that each uses its own namespace.
TEST(CargoTransportDocuments, ShipperRecordsAndNamesakeVehiclesLieInTheirOwnNamespaces)
{
    Kit kit;
    const QString shipper = dataContract("Dominio.ObjetosDeValor.WebService.Rest.Unilever");
    EXPECT_EQ(kit.types().find(&Pedido5::s_info)->ns, shipper);
    EXPECT_EQ(kit.types().find(&Stage2::s_info)->ns, shipper);
    EXPECT_EQ(kit.types().findXml(shipper, QStringLiteral("Pedido"))->record, &Pedido5::s_info);

    Veiculo3 documentVehicle;
    documentVehicle.SetPlaca(QStringLiteral("ABC1D23"));
    ArrayOfVeiculo trailers;
    // append() without an argument adds a new item and returns access to it, so the plate can be
    // set in place.
    trailers.append()->SetPlaca(QStringLiteral("XYZ9E87"));
    documentVehicle.SetReboques(std::move(trailers));
    Veiculo4 fleetVehicle;
    fleetVehicle.SetPlaca(QStringLiteral("DEF4G56"));
    const auto docRoot = parseXml(kit.write(documentVehicle));
    const auto fleetRoot = parseXml(kit.write(fleetVehicle));
    // The first child is enough here, as only members that were set are written; for the fleet
    // vehicle that is the plate alone.
    EXPECT_EQ(valueNode(*docRoot).children[0]->ns, dataContract("Dominio.ObjetosDeValor.WebService.Rest"));
    EXPECT_EQ(valueNode(*fleetRoot).children[0]->ns, dataContract("Dominio.ObjetosDeValor.Embarcador.Frota"));
    const auto docBack = kit.roundTrip(documentVehicle);
    EXPECT_EQ(docBack->Placa(), QStringLiteral("ABC1D23"));
    // An assertion that ends the test, because the next line indexes the array.
    ASSERT_EQ(docBack->Reboques().size(), 1u);
    EXPECT_EQ(docBack->Reboques()[0]->Placa(), QStringLiteral("XYZ9E87"));
    EXPECT_EQ(kit.roundTrip(fleetVehicle)->Placa(), QStringLiteral("DEF4G56"));
}
