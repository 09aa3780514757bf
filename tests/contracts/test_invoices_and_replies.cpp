// Invoices, load records and replies: what an invoice owns and frees, namesake invoices, dates as
// texts or as zoned date-times, the route's untyped values and the cancellation reply.
#include "ContractKit.h"

#include "Cargas.h"

#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::parseXml;
using platform::soap::TXSDecimal;

TEST(CargoInvoices, AnInvoiceOwnsThirtyNineObjectsAndTheItemsOfThreeArrays)
{
    // Declared outside the inner scope because the tracked objects write to it while the invoice
    // is being destroyed.
    FreeLog log;
    {
        NotaFiscal5 invoice;
        // Gives the invoice something in each member it owns and reports how many it filled, so a
        // member added to or dropped from the ownership changes 39 or 3.
        const Filled f = fillOwnedMembers(invoice);
        EXPECT_EQ(f.objects, 39);
        EXPECT_EQ(f.arrays, 3);
        // Tracked in place of some of them, to see the order in which they go.
        ArrayOfContainer containers;
        containers.append(tracked<Container2>("Containeres", log));
        // Each setter takes ownership and replaces what fillOwnedMembers put there. The replaced
        // objects are not tracked and leave no entry in the log.
        invoice.SetContaineres(std::move(containers));
        ArrayOfProduto products;
        products.append(tracked<Produto3>("Produtos", log));
        invoice.SetProdutos(std::move(products));
        ArrayOfVolume volumes;
        volumes.append(tracked<Volume2>("Volumes", log));
        invoice.SetVolumes(std::move(volumes));
        invoice.SetCanhoto(tracked<Canhoto2>("Canhoto", log));
        invoice.SetVeiculo(tracked<Veiculo4>("Veiculo", log));
    }
    // Compared after the scope has closed, since the frees happen in the invoice's destructor:
    // array items go first, then the single objects. An object freed twice or not at all would
    // change the list as well.
    EXPECT_EQ(log, (FreeLog{"Containeres", "Produtos", "Volumes", "Canhoto", "Veiculo"}));
}

TEST(CargoInvoices, NamesakeInvoicesReadBackEachToItsOwnClass)
{
    Kit kit;
    NotaFiscal5 shipper;
    shipper.SetChave(QStringLiteral("35240311222333000181550010000012341000012345"));
    // This class keeps the date as plain text, so "05/03/2024" must return letter for letter; the
    // other invoice holds a TXSDateTime object that it owns.
    shipper.SetDataEmissao(QStringLiteral("05/03/2024"));
    NotaFiscal4 order;
    order.SetChave(QStringLiteral("35240344555666000172550010000056781000056789"));
    order.SetDataEmissao(std::make_unique<platform::soap::TXSDateTime>(QStringLiteral("2024-03-05T10:20:30-03:00")));

    const auto shipperBack = kit.roundTrip(shipper);
    const auto orderBack = kit.roundTrip(order);
    EXPECT_EQ(shipperBack->Chave(), shipper.Chave());
    EXPECT_EQ(shipperBack->DataEmissao(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(orderBack->Chave(), order.Chave());
    ASSERT_NE(orderBack->DataEmissao(), nullptr);
    EXPECT_EQ(orderBack->DataEmissao()->text(), QStringLiteral("2024-03-05T10:20:30-03:00"));
    // The offset comes from the "-03:00" in the text: three hours behind UTC is -10800 seconds. A
    // conversion to UTC on the way would lose it.
    EXPECT_EQ(orderBack->DataEmissao()->toDateTime().offsetFromUtc(), -3 * 3600);

    // Both classes go by "NotaFiscal" on the wire, so the namespace alone decides which record
    // descriptor is found.
    EXPECT_EQ(kit.types()
                  .findXml(dataContract("Dominio.ObjetosDeValor.Embarcador.NFe"), QStringLiteral("NotaFiscal"))
                  ->record,
              &NotaFiscal5::s_info);
    EXPECT_EQ(kit.types()
                  .findXml(dataContract("Dominio.ObjetosDeValor.WebService.Carga"), QStringLiteral("NotaFiscal"))
                  ->record,
              &NotaFiscal4::s_info);
    // These members carry dates but are declared as strings. Giving one a date-time type would
    // make the reader interpret texts that now pass through unchanged.
    for (const char* date : {"DataEmissao", "DataEmissaoDT", "DataPrevisao", "DataHoraCriacaoEmbrcador"})
        EXPECT_EQ(memberInfo(NotaFiscal5::s_info, date).type.kind, platform::soap::Kind::String) << date;
}

TEST(CargoInvoices, ARoutesUntypedValuesTravelWithTheirTypeAndOwnNothing)
{
    const auto& members = FreteRota2::s_info.members;
    // Guards the indexes below: `size()` is unsigned, and subtracting 3 from a smaller value would
    // wrap.
    ASSERT_GE(members.size(), 3u);
    EXPECT_STREQ(members[members.size() - 3].name, "rotaSemFrete");
    EXPECT_STREQ(members[members.size() - 2].name, "situacao");
    EXPECT_STREQ(members[members.size() - 1].name, "tabelas");
    // The untyped members are held by value as QVariant, so they need no freeing by the route.
    EXPECT_EQ(find(contracts::cargo::contractTypes(), "FreteRota2")->ownedMembers, 6);

    Kit kit;
    struct Case {
        QVariant value;
        const char* xsdType;
    };
    // The type held by the variant selects the xsd type. 3000000000 is above 2147483647, the
    // largest 32-bit int, and so travels as "long". TXSDecimal is not a type built into QVariant,
    // hence fromValue.
    const Case cases[] = {
        {QVariant(12), "int"},
        {QVariant(Q_INT64_C(3000000000)), "long"},
        {QVariant(2.5), "double"},
        {QVariant(true), "boolean"},
        {QVariant(QStringLiteral("Tabela São Paulo")), "string"},
        {QVariant::fromValue(TXSDecimal(QStringLiteral("1234.5600"))), "decimal"},
    };
    for (const Case& c : cases) {
        FreteRota2 route;
        route.SetrotaSemFrete(c.value);
        // A second untyped member travels along in each round, to show that reading one value does
        // not disturb the other.
        route.Settabelas(QVariant(QStringLiteral("T1")));
        const QByteArray xml = kit.write(route);
        const auto root = parseXml(xml);
        const auto* node = valueNode(*root).child(QStringLiteral("rotaSemFrete"));
        ASSERT_NE(node, nullptr);
        // Compares the local part only; the namespace half of the pair is left out.
        EXPECT_EQ(
            node->resolveQName(*node->attr(QLatin1String(platform::soap::xsiNs()), QStringLiteral("type"))).second,
            QLatin1String(c.xsdType));
        const auto back = kit.read<FreteRota2>(xml);
        EXPECT_EQ(back->rotaSemFrete(), c.value) << c.xsdType;
        EXPECT_EQ(back->tabelas(), QVariant(QStringLiteral("T1")));
    }

    FreteRota2 empty;
    // Setting an invalid QVariant still marks the member as present. It is written as a nil
    // element and reads back as specified but without a value, which differs from a member that
    // was never set.
    empty.SetrotaSemFrete(QVariant());
    const auto root = parseXml(kit.write(empty));
    EXPECT_TRUE(valueNode(*root).child(QStringLiteral("rotaSemFrete"))->isNil());
    const auto back = kit.read<FreteRota2>(kit.write(empty));
    EXPECT_TRUE(back->rotaSemFrete_Specified());
    EXPECT_FALSE(back->rotaSemFrete().isValid());
}

TEST(CargoInvoices, ALoadsCancellationStateKeepsTheOrderOfItsTable)
{
    Kit kit;
    CargaCancelamento4 state;
    // Presence alone gets a member written, so no values are needed to see the full list of
    // element names.
    markEveryMemberPresent(state);
    const auto root = parseXml(kit.write(state));
    const auto names = childNames(valueNode(*root));
    ASSERT_EQ(names.size(), 6u);
    // The table order is not alphabetical: "UsuarioERP" comes before "UsuarioDozivavuvizev", so
    // sorting the members by name would fail here.
    EXPECT_EQ(names[4], QStringLiteral("UsuarioERP"));
    EXPECT_EQ(names[5], QStringLiteral("UsuarioDozivavuvizev"));
}

TEST(CargoInvoices, DocumentationProtocolIsSixtyFourBitsAndTheCancellationReplyOwnsNothing)
{
    Kit kit;
    Documentacao2 doc;
    // Above the 32-bit range: cut to 32 bits, 5000000000 would come back as 705032704.
    doc.SetProtocolo(Q_INT64_C(5000000000));
    EXPECT_EQ(kit.roundTrip(doc)->Protocolo(), Q_INT64_C(5000000000));

    RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 reply;
    reply.SetObjeto(RetornoSolicitacaoCancelamento::CancelamentoRejeitado);
    reply.SetStatus(true);
    const auto root = parseXml(kit.write(reply));
    EXPECT_EQ(valueNode(*root).child(QStringLiteral("Objeto"))->text, QStringLiteral("CancelamentoRejeitado"));
    const auto back = kit.roundTrip(reply);
    EXPECT_EQ(back->Objeto(), RetornoSolicitacaoCancelamento::CancelamentoRejeitado);
    // The reply's enumeration and flag are plain values, so there is nothing for it to free.
    EXPECT_EQ(find(contracts::cargo::contractTypes(), "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2")->ownedMembers,
              0);
}
