// The description check of the NF-e contract: its descriptions held against the totals of their
// tables, the order of members, the namespaces and XML names its types travel under, and that every
// member type is one of this contract's own. A failure names the file, record or count that differs.
#include "ContractKit.h"
#include "NFe.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace contracttest;
using platform::soap::DeclaredType;
using platform::soap::Kind;
using platform::soap::RecordInfo;

namespace {

// Built once on first use and shared by the tests below, so the pointers returned by find stay
// valid.
const std::vector<DeclaredType>& nfe()
{
    static const std::vector<DeclaredType> types = contracts::nfe::contractTypes();
    return types;
}

// Adds up only the types declared under one table file. The names are compared as text, since
// equal literals in different sources need not share an address.
Totals ofFile(const char* file)
{
    return sum(nfe(), [&](const DeclaredType& d) { return qstrcmp(d.file, file) == 0; });
}

// Only the prefix's length is compared. A text shorter than the prefix does not match, because the
// comparison ends at its terminator.
bool startsWith(const char* s, const char* prefix)
{
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

} // namespace

TEST(NfeDescriptions, ContractHoldsTheTotalsOfItsTables)
{
    const auto c = contracts::nfe::contractCounts();
    EXPECT_EQ(c.interfaces, 1);
    EXPECT_EQ(c.operations, 34);
    EXPECT_EQ(c.records, 87);
    EXPECT_EQ(c.elementRecords, 87);
    EXPECT_EQ(c.pendingRecords, 0);
    EXPECT_EQ(c.setterMembers, 904);
    EXPECT_EQ(c.fieldMembers, 0);
    EXPECT_EQ(c.itemNames, 32);
    EXPECT_EQ(c.enumerations, 50);
    // StreamBody is a byte stream, which the counts keep apart from the arrays.
    EXPECT_EQ(c.arrays + 1, 30);
    // A predicate that accepts everything gives the total across files. It counts StreamBody among
    // the arrays and so reaches 30, where the contract's own count stays at 29.
    const Totals all = sum(nfe(), [](const DeclaredType&) { return true; });
    EXPECT_EQ(all.arrays, 30);
    const DeclaredType* stream = find(nfe(), "StreamBody");
    ASSERT_NE(stream, nullptr);
    // The cast to ArrayInfo relies on StreamBody being declared as an array. Its item kind of Byte
    // is what sets it apart from the other arrays.
    EXPECT_EQ(static_cast<const platform::soap::ArrayInfo*>(stream->info)->itemKind, Kind::Byte);

    struct Row {
        const char* file;
        int records, items;
    };
    // The rows have to add up to the contract's totals: 50 + 16 + 21 = 87 records and 9 + 11 + 12
    // = 32 item names. Moving a record between files changes two rows but no total.
    const Row rows[] = {
        {"ResultsPartiesPlacesAndFreight", 50, 9},
        {"InvoicesVehiclesAndProducts", 16, 11},
        {"DriversPortsContainersAndOrders", 21, 12},
    };
    int members = 0;
    for (const Row& r : rows) {
        const Totals t = ofFile(r.file);
        EXPECT_EQ(t.records, r.records) << r.file << ": records";
        EXPECT_EQ(t.elementRecords, r.records) << r.file << ": element records";
        EXPECT_EQ(t.fieldMembers, 0) << r.file << ": field members";
        EXPECT_EQ(t.itemNames, r.items) << r.file << ": item names";
        members += t.members;
    }
    EXPECT_EQ(members, 904);
    EXPECT_EQ(find(nfe(), "Produto2")->members, 63);
    EXPECT_EQ(find(nfe(), "Pedido2")->members, 88);

    std::map<QString, int> enumsPerNamespace;
    int wrappers = 0, pages = 0;
    for (const DeclaredType& d : nfe()) {
        // Enumerations are counted before the filter below, which drops everything but records of
        // one namespace. Their three groups give 9 + 40 + 1 = 50.
        if (d.kind == DeclaredType::Enumeration)
            ++enumsPerNamespace[d.ns];
        if (d.kind != DeclaredType::Record || d.ns != dataContract("ZUR.WebService"))
            continue;
        wrappers += startsWith(d.name, "RetornoOf");
        pages += startsWith(d.name, "PaginacaoOf");
    }
    EXPECT_EQ(enumsPerNamespace[dataContract("Dominio.Enumeradores")], 9);
    EXPECT_EQ(enumsPerNamespace[dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores")], 40);
    EXPECT_EQ(enumsPerNamespace[dataContract("Dominio.ObjetosDeValor.Enumerador")], 1);
    EXPECT_EQ(wrappers, 10);
    EXPECT_EQ(pages, 5);
}

TEST(NfeDescriptions, OperationsRegisterTheirParametersAndResults)
{
    const auto& decl = contracts::nfe::INFe::s_decl;
    std::size_t params = 0;
    int boolean = 0;
    for (const auto& op : decl.operations) {
        params += op.params.size();
        // The result type is compared by description address, so only operations that answer with
        // this very Boolean wrapper count: 20 of the 34.
        boolean += op.result.record == &contracts::nfe::RetornoOfboolean2::s_info;
    }
    EXPECT_EQ(decl.operations.size(), 34u);
    EXPECT_EQ(params, 76u);
    EXPECT_EQ(boolean, 20);

    platform::soap::TInvokableClassRegistry interfaces;
    platform::soap::TRemotableTypeRegistry types;
    contracts::nfe::registerContract(interfaces, types);
    const auto* e = interfaces.find(decl);
    ASSERT_NE(e, nullptr);
    int registered = 0, resultElements = 0, unregisteredIntegers = 0;
    for (const auto& op : decl.operations) {
        const QString name = QString::fromUtf8(op.name);
        // A result is registered as a parameter named after the operation plus Result, so
        // BuscarCanhoto has BuscarCanhotoResult.
        resultElements += e->param(name, name + QStringLiteral("Result")) != nullptr;
        for (const auto& p : op.params) {
            // Of the 76 parameters 48 are registered and 27 are unregistered integers. The one
            // left over is of another kind and is not counted here, so a second such parameter
            // would change the sums.
            if (e->param(name, QString::fromUtf8(p.name)))
                ++registered;
            else
                unregisteredIntegers += p.type.kind == Kind::Integer;
        }
    }
    EXPECT_EQ(registered, 48);
    EXPECT_EQ(resultElements, 34);
    EXPECT_EQ(unregisteredIntegers, 27);
    EXPECT_EQ(e->params.size(), 48u + 34u);
}

TEST(NfeDescriptions, RecordsListTheirMembersInCodePointOrderCapitalsFirst)
{
    EXPECT_EQ(membersOutOfOrder(nfe()), std::vector<std::string>{});
}

TEST(NfeDescriptions, OnlyARecordAndItsElementRecordShareANamespaceAndAnXmlName)
{
    const XmlNameHolders holders = byXmlName(nfe());
    EXPECT_EQ(sharedXmlNames(holders), std::vector<std::string>{});
    // Each record, array and enumeration must hold a name of its own, which makes 87 + 30 + 50 =
    // 167. An element record adds none, since it shares its record's name.
    EXPECT_EQ(holders.size(), 87u + 30u + 50u);
}

TEST(NfeDescriptions, EveryMemberTypeIsOneOfThisContractsOwn)
{
    // The helper reports how many member types it looked at. Without the check that this is above
    // zero, an empty list of types would pass as having no foreign ones.
    int checked = 0;
    EXPECT_EQ(foreignMemberTypes(nfe(), checked), std::vector<std::string>{});
    EXPECT_GT(checked, 0);
}
