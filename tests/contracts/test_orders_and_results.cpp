// Orders, protocols, results and pages: the protocol pair's wire order, what an order frees, the
// payload of the result family, and the two loads named "Carga".
#include "ContractKit.h"

#include "Cargas.h"

#include <gtest/gtest.h>

#include <set>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::Nil;
using platform::soap::Opt;
using platform::soap::DeclaredType;
using platform::soap::Kind;
using platform::soap::parseXml;

// Capitals sort before small letters, so the two protocol numbers end the list although p would
// come before R in a dictionary.
TEST(CargoOrders, TheProtocolPairComesAfterTheMembersInCapitals)
{
    Kit kit;
    Protocolos4 protocols;
    markEveryMemberPresent(protocols);
    // Two different numbers, so that a round trip which swapped the pair would be noticed.
    protocols.SetprotocoloIntegracaoCarga(4711);
    protocols.SetprotocoloIntegracaoPedido(815);
    const auto root = parseXml(kit.write(protocols));
    EXPECT_EQ(childNames(valueNode(*root)),
              (std::vector<QString>{QStringLiteral("Destinatario"), QStringLiteral("ParametroIdentificacaoCliente"),
                                    QStringLiteral("RastreamentoPedido"), QStringLiteral("Remetente"),
                                    QStringLiteral("protocoloIntegracaoCarga"),
                                    QStringLiteral("protocoloIntegracaoPedido")}));
    const auto back = kit.roundTrip(protocols);
    EXPECT_EQ(back->protocoloIntegracaoCarga(), 4711);
    EXPECT_EQ(back->protocoloIntegracaoPedido(), 815);
}

// Destroys an order whose owned members carry probes and reads the sequence from the trace. The
// arrays must go first, then the single records.
TEST(CargoOrders, AnOrderFreesItsFourArraysThenItsObjectsFromCostCentreToLongVoyage)
{
    FreeTrace trace;
    auto order = std::make_unique<Pedido7>();
    probeOwned(*order, trace);
    order.reset();
    const std::vector<std::string> arrays{"NotasFiscais[0]", "Produtos[0]", "ProdutosPedido[0]", "Transbordo[0]"};
    // Four array items and 25 records, 29 entries in all. This is asserted because the lines below
    // take the first four entries and index the fifth.
    ASSERT_EQ(trace.freed.size(), 4u + 25u);
    EXPECT_EQ(std::vector<std::string>(trace.freed.begin(), trace.freed.begin() + 4), arrays);
    EXPECT_EQ(trace.freed[4], "CentroCusto");
    EXPECT_EQ(trace.freed.back(), "ViagemLongoCurso");
    // The seven decimals go among the 25 records: 32 objects in all.
    EXPECT_EQ(trace.valuesStillHeld[3], 7);
    EXPECT_EQ(trace.valuesStillHeld.back(), 0);
    // The table counts the four arrays and 32 single objects, which are the 25 records plus the
    // seven decimals, so 36 in all.
    EXPECT_EQ(find(contracts::cargo::contractTypes(), "Pedido7")->ownedMembers, 4 + 32);
}

// Walks the contract's type table instead of a fixed list, so a result record added later is
// checked too, and also changes the count.
TEST(CargoResults, OnlyTheIntegerBooleanAndCancellationPayloadsAreNotNillable)
{
    // The cancellation reply's own table gives its enumeration payload as optional only.
    const std::set<std::string> plain{"RetornoOfint2", "RetornoOfboolean2",
                                      "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"};
    int results = 0;
    for (const DeclaredType& d : contractTypes()) {
        // The rfind call with position 0 is a test for a prefix. The kind is checked first because
        // the cast below is valid only for records.
        if (d.kind != DeclaredType::Record || std::string(d.name).rfind("RetornoOf", 0) != 0)
            continue;
        ++results;
        const auto& objeto = memberInfo(*static_cast<const platform::soap::RecordInfo*>(d.info), "Objeto");
        EXPECT_EQ(objeto.flags, plain.count(d.name) ? Opt : Opt | Nil) << d.name;
    }
    // Keeps the loop from passing for lack of matches, for instance if the prefix or the kind no
    // longer fitted.
    EXPECT_EQ(results, 29);

    Kit kit;
    // Three states are told apart from here on: a payload never set has no element, one set to 0
    // or false has its text, and one set to a null record is written as nil.
    RetornoOfint2 unset;
    EXPECT_EQ(valueNode(*parseXml(kit.write(unset))).child(QStringLiteral("Objeto")), nullptr);
    RetornoOfint2 zero;
    zero.SetObjeto(0);
    EXPECT_EQ(valueNode(*parseXml(kit.write(zero))).child(QStringLiteral("Objeto"))->text, QStringLiteral("0"));
    RetornoOfboolean2 no;
    no.SetObjeto(false);
    EXPECT_EQ(valueNode(*parseXml(kit.write(no))).child(QStringLiteral("Objeto"))->text, QStringLiteral("false"));
    EXPECT_TRUE(kit.roundTrip(no)->Objeto_Specified());
    RetornoOfCargaVQbIXuKl2 none;
    none.SetObjeto(nullptr);
    EXPECT_TRUE(valueNode(*parseXml(kit.write(none))).child(QStringLiteral("Objeto"))->isNil());
}

// Strings, numbers, booleans and the enumeration are plain values, so their results count no owned
// member, and neither does the list of strings. The other results count exactly one, their
// payload.
TEST(CargoResults, AListResultFreesEachItemAndPlainResultsOwnNothing)
{
    const std::set<std::string> ownNothing{"RetornoOfArrayOfstringuHEDJ7Dj2", "RetornoOfint2", "RetornoOfboolean2",
                                           "RetornoOfstring2", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"};
    for (const DeclaredType& d : contractTypes()) {
        if (d.kind == DeclaredType::Record && std::string(d.name).rfind("RetornoOf", 0) == 0) {
            EXPECT_EQ(d.ownedMembers, ownNothing.count(d.name) ? 0 : 1) << d.name;
        }
    }

    FreeLog log;
    {
        RetornoOfArrayOfCargaVQbIXuKl2 loads;
        ArrayOfCarga items;
        items.append(tracked<Carga4>("carga1", log));
        // A null item between two loads must neither stop the release of the one after it nor
        // leave an entry in the log.
        items.append(nullptr);
        items.append(tracked<Carga4>("carga2", log));
        loads.SetObjeto(std::move(items));
        RetornoOfArrayOfstringuHEDJ7Dj2 receipts;
        receipts.SetObjeto({QStringLiteral("recibo-1"), QStringLiteral("recibo-2")});
    }
    EXPECT_EQ(log, (FreeLog{"carga1", "carga2"}));
}

// Both classes are written as Carga and differ in namespace and content. The first holds orders of
// class Pedido7, the second of class Pedido6, so the item classes are checked after the round trip
// as well.
TEST(CargoResults, TheTwoLoadsNamedCargaReadBackEachToItsOwnClass)
{
    Kit kit;
    Carga4 carrierLoad;
    carrierLoad.SetNumeroCarga(QStringLiteral("C-1"));
    ArrayOfPedido orders;
    orders.append()->SetNumeroPedido(QStringLiteral("P-1"));
    carrierLoad.SetPedidos(std::move(orders));
    const auto back4 = kit.roundTrip(carrierLoad);
    EXPECT_EQ(&back4->recordInfo(), &Carga4::s_info);
    ASSERT_EQ(back4->Pedidos().size(), 1u);
    EXPECT_EQ(&back4->Pedidos()[0]->recordInfo(), &Pedido7::s_info);

    Carga3 summary;
    summary.SetSituacao(QStringLiteral("Emitida"));
    ArrayOfPedido3 summaryOrders;
    summaryOrders.append()->SetProtocolo(9);
    summary.SetPedidos(std::move(summaryOrders));
    const auto back3 = kit.roundTrip(summary);
    EXPECT_EQ(&back3->recordInfo(), &Carga3::s_info);
    EXPECT_EQ(back3->Situacao(), QStringLiteral("Emitida"));
    ASSERT_EQ(back3->Pedidos().size(), 1u);
    EXPECT_EQ(&back3->Pedidos()[0]->recordInfo(), &Pedido6::s_info);

    // Looks both classes up in the registry: the element names are equal, so the namespace is what
    // tells one from the other.
    const auto* e4 = kit.types().find(&Carga4::s_info);
    const auto* e3 = kit.types().find(&Carga3::s_info);
    EXPECT_EQ(e4->xmlName(), QStringLiteral("Carga"));
    EXPECT_EQ(e3->xmlName(), QStringLiteral("Carga"));
    EXPECT_NE(e4->ns, e3->ns);

    // A summary frees its orders and, through them, their documents.
    FreeLog log;
    {
        Carga3 freed;
        ArrayOfPedido3 freedOrders;
        auto order = tracked<Pedido6>("pedido", log);
        // Two arrays of the same document type on one order. The labels carry the member's name,
        // so the log shows that each array freed its own document, CTe first.
        ArrayOfDocumento ctes, nfses;
        ctes.append(tracked<Documento2>("pedido.CTe", log));
        nfses.append(tracked<Documento2>("pedido.NFSe", log));
        order->SetCTe(std::move(ctes));
        order->SetNFSe(std::move(nfses));
        freedOrders.append(std::move(order));
        freed.SetPedidos(std::move(freedOrders));
    }
    EXPECT_EQ(log, (FreeLog{"pedido", "pedido.CTe", "pedido.NFSe"}));
}
