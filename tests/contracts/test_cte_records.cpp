// CT-e records: the CT-e of a load with its documents and modal details, the CT-es of a load's
// documents, and the members whose names or types are easy to get wrong.
#include "ContractKit.h"

#include "Cargas.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::Nil;
using platform::soap::Opt;
using platform::soap::Kind;
using platform::soap::parseXml;

// Unset optional members are left out of the XML, so the record is marked and filled first to make
// its whole member list appear. The list is then compared with a stored text, one member per line.
TEST(CargoCte, ACteWritesItsMembersInTheOrderOfItsTable)
{
    Kit kit;
    CTe3 cte;
    markEveryMemberPresent(cte);
    fillOwnedMembers(cte);
    const auto root = parseXml(kit.write(cte));
    // The CT-e of a load (Embarcador.CTe): its members in wire order; an array member with the element name of its items.
    const QStringList members = memberListing(valueNode(*root), CTe3::s_info);
    // Checked apart from the golden text, so a member lost or added shows up as a plain number. It
    // is a non-fatal check, and the comparison of the full list still runs after it.
    EXPECT_EQ(members.size(), 67);
    testsupport::expectGolden("CTe.members", members.join(u'\n'));
}

// Covers the order of destruction twice: with probes in the owned members of a CT-e, then with
// named objects two levels deep.
TEST(CargoCte, ACteFreesTheItemsOfItsElevenArraysThenItsObjects)
{
    // Declared before the record because the probes write into it while the record is being
    // destroyed; it has to outlive them.
    FreeTrace trace;
    auto cte = std::make_unique<CTe3>();
    probeOwned(*cte, trace);
    cte.reset();
    // 11 arrays, then 22 records; the two dates and the total weight go among them.
    ASSERT_EQ(trace.freed.size(), 11u + 22u);
    // Indexes 0 to 10 are the arrays and 11 to 32 the records, so positions 10 and 11 are the two
    // sides of the border between them.
    EXPECT_EQ(trace.freed.front(), "Containers[0]");
    EXPECT_EQ(trace.freed[10], "Seguros[0]");
    EXPECT_EQ(trace.freed[11], "CTeAnulacao");
    EXPECT_EQ(trace.freed.back(), "ValorFrete");
    // Counts how many of the three plain values the CT-e still held at that moment: all 3 when the
    // last array item went, none when ValorFrete went as the final record. The values are
    // therefore released among the records and not before the arrays.
    EXPECT_EQ(trace.valuesStillHeld[10], 3);
    EXPECT_EQ(trace.valuesStillHeld.back(), 0);

    // Through its containers it frees each container's documents.
    FreeLog log;
    {
        CTe3 withContainers;
        ArrayOfModalAquaviarioContainer containers;
        for (const char* name : {"container1", "container2"}) {
            // A tracked object writes its name to the log when it is destroyed, and before the
            // objects it owns do. That is why container1 stands ahead of container1.documento in
            // the expected log.
            auto container = tracked<ModalAquaviarioContainer2>(name, log);
            ArrayOfModalAquaviarioContainerDocumento documents;
            documents.append(tracked<ModalAquaviarioContainerDocumento2>(std::string(name) + ".documento", log));
            container->SetDocumentos(std::move(documents));
            containers.append(std::move(container));
        }
        withContainers.SetContainers(std::move(containers));
    }
    EXPECT_EQ(log, (FreeLog{"container1", "container1.documento", "container2", "container2.documento"}));
}

TEST(CargoCte, RemarksAndRoadDriversTravelUnderTheirItemNames)
{
    Kit kit;
    CTe3 cte;
    // Both members take the same array type, so a pointer to the setter covers them in one loop. A
    // new array is built on each pass because the setter takes it over by move.
    for (auto setter : {&CTe3::SetObservacoesContribuinte, &CTe3::SetObservacoesFisco}) {
        ArrayOfObservacao remarks;
        remarks.append()->SetTexto(QStringLiteral("Carga paletizada"));
        (cte.*setter)(std::move(remarks));
    }
    auto road = std::make_unique<ModalRodoviario2>();
    ArrayOfMotorista3 drivers;
    drivers.append()->SetNome(QStringLiteral("João"));
    road->SetMotoristas(std::move(drivers));
    ArrayOfVeiculo2 vehicles;
    // An item with nothing set is enough here: it still has to produce a Veiculo element, and only
    // that name is checked.
    vehicles.append();
    road->SetVeiculos(std::move(vehicles));
    cte.SetModalRodoviario(std::move(road));

    const auto root = parseXml(kit.write(cte));
    const auto& node = valueNode(*root);
    EXPECT_EQ(childNames(*node.child(QStringLiteral("ObservacoesContribuinte"))),
              std::vector<QString>{QStringLiteral("Observacao")});
    EXPECT_EQ(childNames(*node.child(QStringLiteral("ObservacoesFisco"))),
              std::vector<QString>{QStringLiteral("Observacao")});
    const auto* modal = node.child(QStringLiteral("ModalRodoviario"));
    EXPECT_EQ(childNames(*modal->child(QStringLiteral("Motoristas"))),
              std::vector<QString>{QStringLiteral("Motorista")});
    EXPECT_EQ(childNames(*modal->child(QStringLiteral("Veiculos"))), std::vector<QString>{QStringLiteral("Veiculo")});

    const auto back = kit.roundTrip(cte);
    ASSERT_EQ(back->ObservacoesFisco().size(), 1u);
    EXPECT_EQ(back->ObservacoesFisco()[0]->Texto(), QStringLiteral("Carga paletizada"));
    ASSERT_NE(back->ModalRodoviario(), nullptr);
    ASSERT_EQ(back->ModalRodoviario()->Motoristas().size(), 1u);
    // There are several driver and vehicle types with the same XML names, so a matching name
    // proves little. The address of the info table shows that the reader created Motorista5 and,
    // below, Veiculo4.
    EXPECT_EQ(&back->ModalRodoviario()->Motoristas()[0]->recordInfo(), &Motorista5::s_info);
    EXPECT_EQ(back->ModalRodoviario()->Motoristas()[0]->Nome(), QStringLiteral("João"));
    EXPECT_EQ(&back->ModalRodoviario()->Veiculos()[0]->recordInfo(), &Veiculo4::s_info);
}

TEST(CargoCte, ALoadsDocumentsWriteTheirCtesAndFreeThemBeforeTheirOwnValues)
{
    Kit kit;
    CargaDocumentos2 documents;
    ArrayOfCTe2 ctes;
    for (int n : {1, 2}) {
        auto cte = std::make_unique<CTe4>();
        cte->SetNumero(n);
        // Gives each CT-e its own numbers: 10 and 11 for the first, 20 and 21 for the second.
        // Reading back 20 and 21 from index 1 shows that the items were neither swapped nor
        // merged.
        cte->SetProtocolosDePedidos({10 * n, 10 * n + 1});
        ctes.append(std::move(cte));
    }
    documents.SetConhecimentos(std::move(ctes));
    documents.SetValorFrete(std::make_unique<platform::soap::TXSDecimal>(QStringLiteral("1250.40")));
    const auto root = parseXml(kit.write(documents));
    const auto* written = valueNode(*root).child(QStringLiteral("Conhecimentos"));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(childNames(*written), (std::vector<QString>{QStringLiteral("CTe"), QStringLiteral("CTe")}));
    EXPECT_EQ(childNames(*written->children[1]->child(QStringLiteral("ProtocolosDePedidos"))),
              (std::vector<QString>{QStringLiteral("int"), QStringLiteral("int")}));
    const auto back = kit.roundTrip(documents);
    ASSERT_EQ(back->Conhecimentos().size(), 2u);
    EXPECT_EQ(back->Conhecimentos()[1]->ProtocolosDePedidos(), (std::vector<qint32>{20, 21}));
    // The decimal is compared as text, so the trailing zero of 1250.40 has to survive writing and
    // reading.
    EXPECT_EQ(back->ValorFrete()->text(), QStringLiteral("1250.40"));

    // Each CT-e frees the items of its six arrays, then its 37 objects; the seven values of the
    // documents record go last.
    FreeTrace trace;
    auto load = std::make_unique<CargaDocumentos2>();
    probeOwned(*load, trace, 0); // its seven values; real CT-es go into its array
    ArrayOfCTe2 real;
    // The probes sit in the CT-e, but the load is passed along as the record whose values are
    // counted. Each of them therefore reports what the documents record still held, not its own
    // CT-e.
    for (int i = 0; i < 2; ++i)
        probeOwned(*real.append(), trace, 1, load.get());
    load->SetConhecimentos(std::move(real));
    load.reset();
    const std::vector<std::string> arrays{"Containeres[0]",        "ContasContabeis[0]", "Documentos[0]",
                                          "DocumentosAnterior[0]", "Motoristas[0]",      "ObservacoesContribuinte[0]"};
    // Per CT-e 6 array items and 14 records are logged, 20 in all, so two give 40. The other 23 of
    // its 37 objects are plain values, which leave no entry of their own.
    ASSERT_EQ(trace.freed.size(), 2u * (6u + 14u));
    for (int c = 0; c < 2; ++c) {
        // The second CT-e starts at entry 20. Within a block the offsets 0 to 5 are array items, 6
        // is the first record and 19 the last.
        const auto first = trace.freed.begin() + c * 20;
        EXPECT_EQ(std::vector<std::string>(first, first + 6), arrays) << "CT-e " << c;
        EXPECT_EQ(*(first + 6), "CentroResultado") << "CT-e " << c;
        EXPECT_EQ(*(first + 19), "Veiculo") << "CT-e " << c;
    }
    for (int held : trace.valuesStillHeld)
        EXPECT_EQ(held, 7);
}

TEST(CargoCte, ADocumentsCteCarriesItsDatesAsTextsAndKeepsItsSpellings)
{
    int dates = 0;
    for (const auto& m : CTe4::s_info.members)
        if (QLatin1String(m.name).startsWith(QLatin1String("Data"))) {
            ++dates;
            EXPECT_EQ(m.type.kind, Kind::String) << m.name;
        }
    // Without the count the loop would also pass if it matched no member at all.
    EXPECT_EQ(dates, 13);
    EXPECT_EQ(memberInfo(CTeAnterior2::s_info, "DataHoraEmissao").type.kind, Kind::String);

    Kit kit;
    CTe4 cte;
    // The members are set in the reverse of the order expected below, so the written order has to
    // come from the type's table. The false flag is expected too: being set decides whether a
    // member is written, not its value.
    cte.SetInticativoRetencaoIss(true);
    cte.SetFlagIsendoContribuicoes(false);
    cte.SetDataETA(QStringLiteral("2024-03-05"));
    const auto root = parseXml(kit.write(cte));
    EXPECT_EQ(childNames(valueNode(*root)),
              (std::vector<QString>{QStringLiteral("DataETA"), QStringLiteral("FlagIsendoContribuicoes"),
                                    QStringLiteral("InticativoRetencaoIss")}));
}

TEST(CargoCte, NamesakesAndNumbersReadBackToTheirOwnTypes)
{
    Kit kit;
    QuantidadeCarga2 quantity;
    // Built from its number to pin the enumerator's position as well as its name: value 6 has to
    // be written as M3_ST.
    quantity.SetUnidade(UnidadeMedida2(6));
    auto unit = std::make_unique<UnidadeMedida3>();
    unit->SetCodigo(3);
    unit->SetDescricao(QStringLiteral("Metro cúbico"));
    quantity.SetUnidadeMedida(std::move(unit));
    const auto root = parseXml(kit.write(quantity));
    EXPECT_EQ(valueNode(*root).child(QStringLiteral("Unidade"))->text, QStringLiteral("M3_ST"));
    const auto back = kit.roundTrip(quantity);
    EXPECT_EQ(back->Unidade(), UnidadeMedida2(6));
    ASSERT_NE(back->UnidadeMedida(), nullptr);
    EXPECT_EQ(&back->UnidadeMedida()->recordInfo(), &UnidadeMedida3::s_info);
    EXPECT_EQ(back->UnidadeMedida()->Descricao(), QStringLiteral("Metro cúbico"));
    // The enumeration and the record share one XML name, so a lookup by name could return either.
    // Their entries are found by info address and differ in namespace.
    const auto* enumEntry = kit.types().find(&UnidadeMedida2_info);
    const auto* recordEntry = kit.types().find(&UnidadeMedida3::s_info);
    EXPECT_EQ(enumEntry->xmlName(), recordEntry->xmlName());
    EXPECT_EQ(enumEntry->ns, dataContract("Dominio.Enumeradores"));
    EXPECT_EQ(recordEntry->ns, dataContract("Dominio.ObjetosDeValor.Embarcador.CTe"));

    struct Case {
        const platform::soap::RecordInfo& record;
        const char* member;
        Kind kind;
        unsigned flags;
    };
    // The rows are members whose kind is easily taken for another: Emitente is a Double where
    // Numero in the same record is text, while Numero in CTe3 is an Integer.
    const Case cases[] = {
        {ModalAereo2::s_info, "NumeroMinuta", Kind::Int64, Opt | Nil},
        {ModalAereo2::s_info, "NumeroOperacionalConhecimentoAereo", Kind::Int64, Opt | Nil},
        {ModalFerroviarioFerrovia2::s_info, "Ferrovia", Kind::Double, Opt},
        {CTeSubstituicao2::s_info, "Emitente", Kind::Double, Opt},
        {CTeSubstituicao2::s_info, "Numero", Kind::String, Opt | Nil},
        {CTe3::s_info, "Numero", Kind::Integer, Opt},
        {ModalMultimodal2::s_info, "IndicadorNegociavel", Kind::Enum, Opt | Nil},
        {ModalAquaviario2::s_info, "Direcao", Kind::String, Opt | Nil},
    };
    for (const Case& c : cases) {
        const auto& m = memberInfo(c.record, c.member);
        EXPECT_EQ(m.type.kind, c.kind) << c.record.name << "." << c.member;
        EXPECT_EQ(m.flags, c.flags) << c.record.name << "." << c.member;
    }

    ModalAereo2 air;
    // This is 2 to the power 40, which does not fit in 32 bits, so a narrower type anywhere on the
    // way would change it.
    air.SetNumeroMinuta(Q_INT64_C(1099511627776));
    EXPECT_EQ(kit.roundTrip(air)->NumeroMinuta(), Q_INT64_C(1099511627776));
    CTeSubstituicao2 replacement;
    // Fourteen digits lie below 2 to the power 53, so a double holds the number exactly. The
    // comparison fails if the writer rounds to fewer digits.
    replacement.SetEmitente(11222333000181.0);
    EXPECT_EQ(kit.roundTrip(replacement)->Emitente(), 11222333000181.0);
    ModalFerroviarioFerrovia2 railway;
    railway.SetFerrovia(12.5);
    EXPECT_EQ(kit.roundTrip(railway)->Ferrovia(), 12.5);
}
