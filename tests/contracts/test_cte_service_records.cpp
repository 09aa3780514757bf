// The CT-e contract's records as the service sees them: item names, member order, spellings, types and
// flags, the namesakes told apart by namespace, deep trees read back under the read limit, and what
// destroying a record frees.
#include "ContractKit.h"
#include "CteService.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"

#include <cstring>
#include <type_traits>

using namespace contracttest;
using namespace contracts::cte;
using namespace platform::soap;

namespace {

// Returns the element names a record really writes, in document order, by writing it and parsing
// the result. The names are returned as strings, so nothing refers to the parsed tree once it is
// gone.
template <class T>
std::vector<QString> names(Kit& kit, const T& record)
{
    const auto xml = parseXml(kit.write(record));
    return childNames(valueNode(*xml));
}

} // namespace

// Each record gets at least one item in the array under test, is written, and has the name and
// namespace of its items compared. Items of simple values belong to the shared arrays namespace,
// items of records to that of their data contract.
TEST(CteRecords, ArrayMembersNameTheirItems)
{
    Kit kit(registerContract);
    PaginacaoOfint2 page;
    page.SetItens({7, 8});
    TipoOperacao2 operation;
    operation.SetCNPJsDaOperacao({"11222333000181"});
    operation.SetCNPJsDestinatariosNaoAutorizados({"44555666000172"});
    FaturasCTe2 invoice;
    ArrayOfFaturas invoices;
    // In this array the items carry the same name as the member that holds them, so the XML has a
    // Faturas element within Faturas.
    invoices.append()->SetNumeroFaturaAgrupado(3);
    invoice.SetFaturas(std::move(invoices));
    DadosCTes2 documents;
    ArrayOfCTe2 list;
    list.append();
    documents.SetListaCte(std::move(list));

    struct Case {
        // The case owns its parsed tree, because the nodes examined in the loop are references
        // into it. This is also why operation is written and parsed twice, once for each of its
        // two rows.
        std::unique_ptr<XmlNode> xml;
        const char* member;
        const char* item;
        QString ns;
    };
    const QString arrays = QLatin1String(ns::SerializationArraysNamespace);
    const Case cases[] = {
        {parseXml(kit.write(page)), "Itens", "int", arrays},
        {parseXml(kit.write(operation)), "CNPJsDaOperacao", "string", arrays},
        {parseXml(kit.write(operation)), "CNPJsDestinatariosNaoAutorizados", "string", arrays},
        {parseXml(kit.write(invoice)), "Faturas", "Faturas", dataContract("Dominio.ObjetosDeValor.WebService.CTe")},
        {parseXml(kit.write(documents)), "ListaCte", "CTe", dataContract("Dominio.ObjetosDeValor.Embarcador.CTe")},
    };
    for (const Case& c : cases) {
        const XmlNode& list = childOf(valueNode(*c.xml), c.member);
        // An empty list would let the inner loop pass without checking anything, so it ends the
        // test instead.
        ASSERT_FALSE(list.children.empty()) << c.member;
        for (const auto& item : list.children) {
            EXPECT_EQ(item->name, QLatin1String(c.item)) << c.member;
            EXPECT_EQ(item->ns, c.ns) << c.member;
        }
    }
    // Settled at compile time: the ListaCte items are CTe3, although CTe4 shares their XML name. A
    // change of the element type stops the build here, before any test runs.
    static_assert(std::is_same_v<decltype(std::declval<DadosCTes2&>().ListaCte()), ArrayOfCTe2&>);
    static_assert(std::is_same_v<ArrayOfCTe2, RecordArray<CTe3>>);
}

// Compares the member tables themselves, without writing XML. The rows favour members where a
// neighbouring type has the same name with another kind, such as Serie, which is text in CTe3 and
// a number in CTe4.
TEST(CteRecords, MembersHoldTheTypesTheirTablesName)
{
    struct Case {
        const RecordInfo* record;
        const char* member;
        Kind kind;
        // Set for record members only; a null leaves the record type unchecked, which is how the
        // enumerations and simple values in the table are handled.
        const RecordInfo* type;
        unsigned flags;
    };
    const Case cases[] = {
        {&Porto2::s_info, "Localidade", Kind::Record, &Endereco2::s_info, Opt | Nil},
        {&CTeComplementar3::s_info, "CTe", Kind::Record, &CTe4::s_info, Opt | Nil},
        {&Titulo2::s_info, "CTe", Kind::Record, &CTe4::s_info, Opt | Nil},
        {&RetornoOfCTepIzbOyUQ2::s_info, "Objeto", Kind::Record, &CTe4::s_info, Opt | Nil},
        {&RetornoOfCTe_S2VakUsz2::s_info, "Objeto", Kind::Record, &CTe3::s_info, Opt | Nil},
        {&QuantidadeCarga2::s_info, "UnidadeMedida", Kind::Record, &UnidadeMedida3::s_info, Opt | Nil},
        {&QuantidadeCarga2::s_info, "Unidade", Kind::Enum, nullptr, Opt},
        {&UnidadeDeMedida2::s_info, "UnidadeMedida", Kind::Enum, nullptr, Opt},
        {&Certificado2::s_info, "DataInicio", Kind::DateTime, nullptr, Opt},
        {&Certificado2::s_info, "DataFim", Kind::DateTime, nullptr, Opt},
        {&CTe3::s_info, "DataEmissao", Kind::DateTime, nullptr, Opt},
        {&CTe3::s_info, "Serie", Kind::String, nullptr, Opt | Nil},
        {&CTe4::s_info, "Serie", Kind::Integer, nullptr, Opt},
        {&ModalAereo2::s_info, "NumeroMinuta", Kind::Int64, nullptr, Opt | Nil},
        {&ModalAereo2::s_info, "NumeroOperacionalConhecimentoAereo", Kind::Int64, nullptr, Opt | Nil},
        {&CTeSubstituicao2::s_info, "Emitente", Kind::Double, nullptr, Opt},
        {&ModalFerroviarioFerrovia2::s_info, "Ferrovia", Kind::Double, nullptr, Opt},
        {&Motorista4::s_info, "Ativo", Kind::Boolean, nullptr, Opt | Nil},
        {&Veiculo2::s_info, "Ativo", Kind::Boolean, nullptr, Opt},
        {&Veiculo2::s_info, "PossuiTagValePedagio", Kind::Boolean, nullptr, Opt | Nil},
        {&Veiculo2::s_info, "PossuiRastreador", Kind::Boolean, nullptr, Opt},
        {&RetornoOfboolean2::s_info, "Objeto", Kind::Boolean, nullptr, Opt},
    };
    for (const Case& c : cases) {
        const MemberInfo& m = memberInfo(*c.record, c.member);
        EXPECT_EQ(m.type.kind, c.kind) << c.record->name << "." << c.member;
        if (c.type) {
            EXPECT_EQ(m.type.record, c.type) << c.record->name << "." << c.member;
        }
        EXPECT_EQ(m.flags, c.flags) << c.record->name << "." << c.member;
    }
    // Both members must point to the same enumeration table, even though one is called Unidade and
    // the other UnidadeMedida. In QuantidadeCarga2 the latter name belongs to a record, as the
    // table above states.
    EXPECT_EQ(memberInfo(QuantidadeCarga2::s_info, "Unidade").type.enumeration, &UnidadeMedida2_info);
    EXPECT_EQ(memberInfo(UnidadeDeMedida2::s_info, "UnidadeMedida").type.enumeration, &UnidadeMedida2_info);

    // Every return record but the boolean one has a nillable Objeto.
    int returns = 0;
    for (const DeclaredType& d : contractTypes()) {
        // The kind is tested first because d.info is cast to RecordInfo further down, which is
        // valid for record entries only. Nine is the length of "RetornoOf", so
        // RetornoIntegracaoPagamento2 is passed over.
        if (d.kind != DeclaredType::Record || std::strncmp(d.name, "RetornoOf", 9) != 0)
            continue;
        ++returns;
        const auto& info = *static_cast<const RecordInfo*>(d.info);
        // The exception is picked by the address of its table. A boolean Objeto can be absent but
        // not nil, so it has Opt alone.
        const unsigned expected = &info == &RetornoOfboolean2::s_info ? unsigned(Opt) : unsigned(Opt | Nil);
        EXPECT_EQ(memberInfo(info, "Objeto").flags, expected) << d.name;
    }
    // Guards the loop: if the prefix stopped matching, no flags would be compared and the test
    // would still look green without this count.
    EXPECT_EQ(returns, 14);

    // The thirteen dates of the queried CT-e are text.
    int textDates = 0;
    for (const MemberInfo& m : CTe4::s_info.members)
        if (std::strncmp(m.name, "Data", 4) == 0) {
            EXPECT_EQ(m.type.kind, Kind::String) << m.name;
            ++textDates;
        }
    EXPECT_EQ(textDates, 13);
}

// Order by code point puts capitals before small letters, so members that start with a small
// letter come last. The three records checked here each have such members.
TEST(CteRecords, MembersAreWrittenInCodePointOrderAndSpelledAsTheServiceHasThem)
{
    Kit kit(registerContract);
    Motorista4 driver;
    markEveryMemberPresent(driver);
    const auto driverNames = names(kit, driver);
    // Needed before the index size() - 2 is used: the size is unsigned, and with fewer than two
    // names the subtraction would wrap round to a huge index.
    ASSERT_GE(driverNames.size(), 2u);
    EXPECT_EQ(driverNames.back(), QStringLiteral("tipoMotorista"));
    // Shows the rule at its border: T is code point 84 and t is 116, so Transportador comes before
    // tipoMotorista, although an order that ignores case would swap them.
    EXPECT_EQ(driverNames[driverNames.size() - 2], QStringLiteral("Transportador"));

    DadosAverbacao2 endorsement;
    markEveryMemberPresent(endorsement);
    const auto endorsementNames = names(kit, endorsement);
    EXPECT_EQ(endorsementNames.back(), QStringLiteral("tentativasIntegracao"));

    Protocolos2 protocols;
    markEveryMemberPresent(protocols);
    const auto protocolNames = names(kit, protocols);
    ASSERT_GE(protocolNames.size(), 3u);
    // Remetente is the last capitalised name. The two that follow differ first at the C of Carga
    // and the P of Pedido, which puts Carga ahead.
    EXPECT_EQ(std::vector<QString>(protocolNames.end() - 3, protocolNames.end()),
              (std::vector<QString>{"Remetente", "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));

    struct Spelling {
        const RecordInfo* record;
        const char* member;
    };
    // Spellings differ between records and must not be made uniform, since the name is what
    // matches the element: Renavan in Equipamento2 but Renavam in Veiculo2, XML in CTe4 but Xml in
    // CTe3.
    const Spelling spellings[] = {
        {&Equipamento2::s_info, "Renavan"},
        {&Veiculo2::s_info, "Renavam"},
        {&Veiculo2::s_info, "RNTC"},
        {&Veiculo2::s_info, "KilometragemAtual"},
        {&GrupoPessoa2::s_info, "TiposOperacaoes"},
        {&ModalRodoviario2::s_info, "RNTRC"},
        {&DadosAverbacao2::s_info, "NummeroBooking"},
        {&InformacaoModal2::s_info, "NumeroBooking"},
        {&CTe4::s_info, "InticativoRetencaoIss"},
        {&CTe4::s_info, "FlagIsendoContribuicoes"},
        {&CTe4::s_info, "Containeres"},
        {&CTe4::s_info, "NumeroCEFEEDER"},
        {&CTe4::s_info, "XML"},
        {&CTe3::s_info, "Xml"},
        {&CTe3::s_info, "ChaveCTEReferenciado"},
        {&CTe3::s_info, "NFEs"},
        {&RetornoIntegracaoPagamento2::s_info, "ProtolocoIntegracao"},
    };
    // A member that is not in the table makes memberInfo throw, so looking it up is the whole
    // check.
    for (const Spelling& s : spellings)
        EXPECT_NO_THROW(memberInfo(*s.record, s.member)) << s.record->name << "." << s.member;
}

TEST_F(CteService, UnitsAndNamesakesReadBackEachToItsOwnType)
{
    // Motorista changes the default namespace for itself and its Nome, which needs no prefix then.
    // Elements around it stay in the namespace bound to b, so the reader has to match by namespace
    // and not by prefix.
    const std::string answer =
        R"(<a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe">)"
        R"(<b:QuantidadesCarga><b:QuantidadeCarga><b:Quantidade>12.5</b:Quantidade><b:Unidade>KG</b:Unidade>)"
        R"(<b:UnidadeMedida><b:Codigo>1</b:Codigo><b:Descricao>Quilo</b:Descricao></b:UnidadeMedida>)"
        R"(</b:QuantidadeCarga></b:QuantidadesCarga>)"
        R"(<b:ModalRodoviario><b:Motoristas><Motorista xmlns="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor">)"
        R"(<Nome>Ana</Nome></Motorista></b:Motoristas></b:ModalRodoviario></a:Objeto>)";
    result("BuscarCTePorChave", answer);
    const auto r = client().BuscarCTePorChave(QStringLiteral("K"));
    ASSERT_TRUE(r && r->Objeto());
    ASSERT_EQ(r->Objeto()->QuantidadesCarga().size(), 1u);
    const QuantidadeCarga2* q = r->Objeto()->QuantidadesCarga()[0];
    // Unidade is optional without being nillable, so this flag is what tells an element that was
    // present from a value that was merely left at its default.
    EXPECT_TRUE(q->Unidade_Specified());
    EXPECT_EQ(q->Unidade(), UnidadeMedida2::KG);
    ASSERT_NE(q->UnidadeMedida(), nullptr);
    EXPECT_EQ(&q->UnidadeMedida()->recordInfo(), &UnidadeMedida3::s_info);
    EXPECT_EQ(q->UnidadeMedida()->Descricao(), QStringLiteral("Quilo"));
    ASSERT_NE(r->Objeto()->ModalRodoviario(), nullptr);
    ASSERT_EQ(r->Objeto()->ModalRodoviario()->Motoristas().size(), 1u);
    EXPECT_EQ(&r->Objeto()->ModalRodoviario()->Motoristas()[0]->recordInfo(), &Motorista3::s_info);

    // Writing a quantity puts the enumeration and the record each in its own namespace.
    Kit kit(registerContract);
    QuantidadeCarga2 quantity;
    quantity.SetUnidade(UnidadeMedida2::KG);
    // The record is left empty on purpose. It must still be written and come back as an object,
    // not as null.
    quantity.SetUnidadeMedida(std::make_unique<UnidadeMedida3>());
    const auto back = kit.roundTrip(quantity);
    EXPECT_EQ(back->Unidade(), UnidadeMedida2::KG);
    ASSERT_NE(back->UnidadeMedida(), nullptr);
    EXPECT_EQ(&back->UnidadeMedida()->recordInfo(), &UnidadeMedida3::s_info);
}

// The tree is built from the inside out: a list is filled through the pointers append() returns,
// then moved into its owner. The same envelope is read twice, once under the default limits and
// once under a tight one.
TEST(CteRecords, DeepTreesReadBackUnderTheNestingLimit)
{
    // An endorsement holding a CT-e whose road modal carries vehicles with trailers and their drivers,
    // drivers with bank data whose holder has bank data again.
    Kit kit(registerContract);
    DadosAverbacao2 endorsement;
    auto cte = std::make_unique<CTe3>();
    auto road = std::make_unique<ModalRodoviario2>();
    ArrayOfVeiculo vehicles;
    // The pointer does not own the vehicle; the list does. It is used for the placa and the
    // trailers before the list itself is moved into the road modal.
    Veiculo2* truck = vehicles.append();
    truck->SetPlaca(QStringLiteral("CAV0001"));
    ArrayOfVeiculo trailers;
    Veiculo2* trailer = trailers.append();
    trailer->SetPlaca(QStringLiteral("REB0001"));
    ArrayOfMotorista drivers;
    Motorista4* driver = drivers.append();
    ArrayOfDadosBancarios accounts;
    auto holder = std::make_unique<Pessoa2>();
    auto holderAccount = std::make_unique<DadosBancarios2>();
    holderAccount->SetAgencia(QStringLiteral("0001"));
    holder->SetDadosBancarios(std::move(holderAccount));
    // The holder already has an account of its own, so bank data occurs twice on one path: driver,
    // account, holder, account. The Agencia of the inner one is what the test looks for at the
    // end.
    accounts.append()->SetPortadorConta(std::move(holder));
    driver->SetListaDadosBancarios(std::move(accounts));
    trailer->SetMotoristas(std::move(drivers));
    truck->SetReboques(std::move(trailers));
    road->SetVeiculos(std::move(vehicles));
    cte->SetModalRodoviario(std::move(road));
    endorsement.SetCTe(std::move(cte));
    endorsement.SetApoliceSeguroAverbacao(std::make_unique<ApoliceSeguro2>());

    const QByteArray envelope = kit.write(endorsement);
    const auto back = kit.read<DadosAverbacao2>(envelope);
    ASSERT_TRUE(back->CTe() && back->CTe()->ModalRodoviario());
    const Veiculo2* readTruck = back->CTe()->ModalRodoviario()->Veiculos()[0];
    ASSERT_EQ(readTruck->Reboques().size(), 1u);
    const Veiculo2* readTrailer = readTruck->Reboques()[0];
    EXPECT_EQ(readTrailer->Placa(), QStringLiteral("REB0001"));
    ASSERT_EQ(readTrailer->Motoristas().size(), 1u);
    // Follows the path down to the innermost holder. The lists on the way are indexed at 0 because
    // exactly one item was put into each.
    const Pessoa2* readHolder = readTrailer->Motoristas()[0]->ListaDadosBancarios()[0]->PortadorConta();
    ASSERT_NE(readHolder, nullptr);
    ASSERT_NE(readHolder->DadosBancarios(), nullptr);
    EXPECT_EQ(readHolder->DadosBancarios()->Agencia(), QStringLiteral("0001"));
    EXPECT_NE(back->ApoliceSeguroAverbacao(), nullptr);

    ReadLimits shallow;
    // From the endorsement down to Agencia there are 14 nested elements, counting the lists and
    // their items and leaving out the envelope, so a limit of 10 is passed well before the
    // innermost account.
    shallow.maxDepth = 10;
    try {
        kit.read<DadosAverbacao2>(envelope, shallow);
        // Reached only if the read did not throw. Without it, a reader that ignores the limit
        // would let the test pass.
        ADD_FAILURE() << "read beyond the depth limit";
    } catch (const SoapError& e) {
        // Looks for the limit's number in the message, so a SoapError raised for another reason
        // does not count as success.
        EXPECT_NE(std::string(e.what()).find("deeper than 10"), std::string::npos) << e.what();
    }
}

// Two shapes of return are compared: one whose Objeto is a page that holds the items, and one
// whose Objeto is the array itself. In the second no object stands between wrapper and items, so
// only the items are logged.
TEST(CteRecords, DestroyingAReturnFreesItsPageThenEachItem)
{
    // Lives outside the inner block, as the entries are made when the wrapper is destroyed at the
    // end of that block.
    FreeLog log;
    {
        RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 wrapper;
        auto page = tracked<PaginacaoOfCTepIzbOyUQ2>("page", log);
        ArrayOfCTe items;
        items.append(tracked<CTe4>("cte1", log));
        items.append(tracked<CTe4>("cte2", log));
        page->SetItens(std::move(items));
        wrapper.SetObjeto(std::move(page));
    }
    EXPECT_EQ(log, (FreeLog{"page", "cte1", "cte2"}));

    // The log is used again for the second wrapper, whose expected list would otherwise start with
    // the three names of the first.
    log.clear();
    {
        RetornoOfArrayOfSituacaoCTepIzbOyUQ2 wrapper;
        ArrayOfSituacaoCTe states;
        for (const char* s : {"s1", "s2", "s3"})
            states.append(tracked<SituacaoCTe2>(s, log));
        wrapper.SetObjeto(std::move(states));
    }
    EXPECT_EQ(log, (FreeLog{"s1", "s2", "s3"}));
}

// The expected log is a walk through the tree: an object first, then everything below it, before
// the next sibling. The truck's driver is therefore finished, with contact and account, before the
// trailer begins.
TEST(CteRecords, DestroyingAVehicleFreesEveryTrailerWithItsDrivers)
{
    FreeLog log;
    {
        auto truck = tracked<Veiculo2>("truck", log);
        ArrayOfMotorista truckDrivers;
        auto driver = tracked<Motorista4>("driver", log);
        ArrayOfMotoristaContato contacts;
        contacts.append(tracked<MotoristaContato2>("contact", log));
        driver->SetListaContatos(std::move(contacts));
        ArrayOfDadosBancarios accounts;
        accounts.append(tracked<DadosBancarios2>("account", log));
        driver->SetListaDadosBancarios(std::move(accounts));
        truckDrivers.append(std::move(driver));
        truck->SetMotoristas(std::move(truckDrivers));
        auto trailer = tracked<Veiculo2>("trailer", log);
        ArrayOfMotorista trailerDrivers;
        trailerDrivers.append(tracked<Motorista4>("trailer driver", log));
        trailer->SetMotoristas(std::move(trailerDrivers));
        // Set on the trailer to show that arrays go before single members: the cost centre is
        // logged after the trailer's driver.
        trailer->SetCentroResultado(tracked<CentroResultado4>("cost centre", log));
        ArrayOfVeiculo trailers;
        trailers.append(std::move(trailer));
        truck->SetReboques(std::move(trailers));
    }
    EXPECT_EQ(log, (FreeLog{"truck", "driver", "contact", "account", "trailer", "trailer driver", "cost centre"}));
}

TEST(CteRecords, DestroyingACteFreesItsArraysThenItsSingleMembers)
{
    // The record is held through its base class, so one loop can treat both types. The expected
    // counts and the first and last names are written out by hand as a check on what the loop
    // derives from the member table.
    struct Case {
        std::unique_ptr<TRemotable> record;
        std::size_t arrays, singles;
        const char* firstSingle;
        const char* lastSingle;
    };
    Case cases[] = {
        {std::make_unique<CTe3>(), 11, 25, "CTeAnulacao", "ValorFrete"},
        {std::make_unique<CTe4>(), 6, 37, "AliquotaCofins", "Veiculo"},
    };
    for (Case& c : cases) {
        // Copied while the record still exists, because it labels failures reported after the
        // record has been destroyed.
        const std::string name = c.record->recordInfo().name;
        // The owned single members in declaration order; of each record member, how many decimals and
        // date-times follow it (those are freed after it, so the record still holds them).
        std::vector<std::string> singles, recordSingles;
        std::vector<int> valuesAfter;
        for (const MemberInfo& m : c.record->recordInfo().members) {
            const bool value = m.type.kind == Kind::Decimal || m.type.kind == Kind::DateTime;
            if (m.type.kind == Kind::Record || value)
                singles.push_back(m.name);
            // A value met now raises the count of each record member already seen. For the
            // sequence record A, value, record B, value the counts end as 2 for A and 1 for B:
            // what is still held when each of them is freed.
            if (value)
                for (int& n : valuesAfter)
                    ++n;
            // The count starts at 0 because only values that come later in the table matter.
            if (m.type.kind == Kind::Record) {
                recordSingles.push_back(m.name);
                valuesAfter.push_back(0);
            }
        }
        ASSERT_EQ(singles.size(), c.singles) << name;
        EXPECT_EQ(singles.front(), c.firstSingle) << name;
        EXPECT_EQ(singles.back(), c.lastSingle) << name;
        // Decimals and date-times are what remains of the single members once the records are
        // taken out; for a CTe3 both kinds together with the records make 25.
        const int values = int(singles.size() - recordSingles.size());

        FreeTrace trace;
        probeOwned(*c.record, trace);
        c.record.reset();
        // Values leave no entry in the trace; they show only through the counts. The expected
        // length is therefore arrays plus records, and a wrong length stops the test before the
        // indexing below.
        ASSERT_EQ(trace.freed.size(), c.arrays + recordSingles.size()) << name;
        for (std::size_t i = 0; i < c.arrays; ++i) {
            EXPECT_NE(trace.freed[i].find("[0]"), std::string::npos) << name << ": " << trace.freed[i];
            // While the arrays are being emptied no single member has gone yet, so the full number
            // of values must still be there.
            EXPECT_EQ(trace.valuesStillHeld[i], values) << name << ": " << trace.freed[i];
        }
        for (std::size_t i = 0; i < recordSingles.size(); ++i) {
            EXPECT_EQ(trace.freed[c.arrays + i], recordSingles[i]) << name;
            EXPECT_EQ(trace.valuesStillHeld[c.arrays + i], valuesAfter[i]) << name << ": " << recordSingles[i];
        }
    }
    // The queried CT-e's protocols of orders are Integer items: nothing to free.
    EXPECT_EQ(memberInfo(CTe4::s_info, "ProtocolosDePedidos").type.kind, Kind::ValueArray);
}

// Mixes tracked objects with the untracked ones from fillOwnedMembers. Only the tracked ones are
// logged, but all of them are destroyed at the end of the block.
TEST(CteRecords, DestroyingAnEndorsementFreesTheWholeCteTreeOnce)
{
    FreeLog log;
    {
        DadosAverbacao2 endorsement;
        auto cte = tracked<CTe3>("cte", log);
        // Done before the tracked road modal is set, so that one takes the place of any filled in
        // here. In the other order the tracked modal would be the one replaced, and freed too
        // early.
        fillOwnedMembers(*cte);
        auto road = tracked<ModalRodoviario2>("road", log);
        // Two driver types occur in one tree: those of the road modal are Motorista3, those of a
        // vehicle Motorista4, each with its own array type.
        ArrayOfMotorista2 drivers;
        drivers.append(tracked<Motorista3>("driver", log));
        road->SetMotoristas(std::move(drivers));
        ArrayOfVeiculo vehicles;
        auto truck = tracked<Veiculo2>("truck", log);
        ArrayOfVeiculo trailers;
        auto trailer = tracked<Veiculo2>("trailer", log);
        ArrayOfMotorista trailerDrivers;
        trailerDrivers.append(tracked<Motorista4>("trailer driver", log));
        trailer->SetMotoristas(std::move(trailerDrivers));
        trailers.append(std::move(trailer));
        truck->SetReboques(std::move(trailers));
        vehicles.append(std::move(truck));
        road->SetVeiculos(std::move(vehicles));
        cte->SetModalRodoviario(std::move(road));
        endorsement.SetCTe(std::move(cte));
        auto policy = tracked<ApoliceSeguro2>("policy", log);
        policy->SetGrupoPessoa(tracked<GrupoPessoa2>("group", log));
        // The policy is set after the CT-e and yet expected first in the log, so the order in
        // which members are assigned has no bearing on the order in which they are freed.
        endorsement.SetApoliceSeguroAverbacao(std::move(policy));
    }
    // Declaration order: the policy before the CT-e; the sanitizer build holds that nothing is freed
    // twice or left behind.
    EXPECT_EQ(log, (FreeLog{"policy", "group", "cte", "road", "driver", "truck", "trailer", "trailer driver"}));
}
