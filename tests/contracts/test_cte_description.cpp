// The description check of the CT-e contract: its descriptions held against the totals of their
// tables, the order of members, the namespaces and XML names its types travel under, and that every
// member type is one of this contract's own. A failure names the file, record or count that differs.
#include "CTe.h"
#include "ContractKit.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

using namespace contracttest;
using platform::soap::DeclaredType;
using platform::soap::Kind;
using platform::soap::MemberInfo;
using platform::soap::RecordInfo;

namespace {

const std::vector<DeclaredType>& cte()
{
    static const std::vector<DeclaredType> types = contracts::cte::contractTypes();
    return types;
}

Totals ofFile(const char* file)
{
    return sum(cte(), [&](const DeclaredType& d) { return qstrcmp(d.file, file) == 0; });
}

bool startsWith(const char* s, const char* prefix)
{
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

const RecordInfo& recordInfo(const char* name)
{
    const DeclaredType* d = find(cte(), name);
    if (!d || d->kind != DeclaredType::Record)
        throw std::runtime_error(std::string(name) + " is no record of the contract");
    return *static_cast<const RecordInfo*>(d->info);
}

bool sameMember(const MemberInfo& a, const MemberInfo& b)
{
    return std::strcmp(a.name, b.name) == 0 && a.flags == b.flags && a.type.kind == b.type.kind
           && a.type.record == b.type.record && a.type.enumeration == b.type.enumeration && a.type.array == b.type.array;
}

} // namespace

TEST(CteDescriptions, ContractHoldsTheTotalsOfItsTables)
{
    const auto c = contracts::cte::contractCounts();
    EXPECT_EQ(c.interfaces, 1);
    EXPECT_EQ(c.operations, 42);
    EXPECT_EQ(c.records, 119);
    EXPECT_EQ(c.elementRecords, 119);
    EXPECT_EQ(c.pendingRecords, 0);
    EXPECT_EQ(c.setterMembers, 1058);
    EXPECT_EQ(c.fieldMembers, 0);
    EXPECT_EQ(c.itemNames, 53);
    EXPECT_EQ(c.enumerations, 62);
    // StreamBody is a byte stream, which the counts keep apart from the arrays.
    EXPECT_EQ(c.arrays + 1, 49);
    const Totals all = sum(cte(), [](const DeclaredType&) { return true; });
    EXPECT_EQ(all.arrays, 49);
    const DeclaredType* stream = find(cte(), "StreamBody");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(static_cast<const platform::soap::ArrayInfo*>(stream->info)->itemKind, Kind::Byte);

    struct Row {
        const char* file;
        int records, items;
    };
    const Row rows[] = {
        {"CorrectionsInvoicesReturnsAndMasterData", 57, 15},
        {"DriversVehiclesAndFreightValue", 19, 9},
        {"CteDocumentsAndModals", 34, 19},
        {"QueriedCteOccurrencesAndProtocols", 9, 10},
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
    EXPECT_EQ(members, 1058);
    EXPECT_EQ(find(cte(), "CTe3")->members, 67);
    EXPECT_EQ(find(cte(), "CTe4")->members, 127);
    EXPECT_EQ(find(cte(), "CTeFatura2")->members, 25);
    EXPECT_EQ(find(cte(), "Empresa2")->members, 19);
    EXPECT_EQ(find(cte(), "Empresa2")->kind, DeclaredType::Record);

    std::map<QString, int> enumsPerNamespace;
    int returns = 0, pages = 0;
    for (const DeclaredType& d : cte()) {
        if (d.kind == DeclaredType::Enumeration)
            ++enumsPerNamespace[d.ns];
        if (d.kind != DeclaredType::Record || d.ns != dataContract("ZUR.WebService"))
            continue;
        returns += startsWith(d.name, "RetornoOf");
        pages += startsWith(d.name, "PaginacaoOf");
    }
    EXPECT_EQ(enumsPerNamespace[dataContract("Dominio.Enumeradores")], 21);
    EXPECT_EQ(enumsPerNamespace[dataContract("Dominio.ObjetosDeValor.Enumerador")], 1);
    EXPECT_EQ(enumsPerNamespace[dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores")], 40);
    EXPECT_EQ(returns, 14);
    EXPECT_EQ(pages, 6);
}

// The flat invoice is the invoice without its list of invoices, together with the members of one
// listed invoice, in wire order.
TEST(CteDescriptions, TheFlatInvoiceTakesTheMembersOfBothInvoiceRecords)
{
    std::vector<const MemberInfo*> expected;
    for (const char* from : {"FaturasCTe2", "Faturas2"})
        for (const MemberInfo& m : recordInfo(from).members)
            if (std::strcmp(m.name, "Faturas") != 0)
                expected.push_back(&m);
    std::sort(expected.begin(), expected.end(),
              [](const MemberInfo* a, const MemberInfo* b) { return std::strcmp(a->name, b->name) < 0; });
    const auto& flat = recordInfo("CTeFatura2").members;
    ASSERT_EQ(flat.size(), expected.size());
    for (std::size_t i = 0; i < flat.size(); ++i)
        EXPECT_TRUE(sameMember(flat[i], *expected[i])) << "CTeFatura2." << flat[i].name << " / " << expected[i]->name;
}

TEST(CteDescriptions, OperationsRegisterTheirParametersAndResults)
{
    const auto& decl = contracts::cte::ICTe::s_decl;
    std::size_t params = 0;
    int boolean = 0, ofFirstPart = 0;
    for (const auto& op : decl.operations) {
        params += op.params.size();
        boolean += op.result.record == &contracts::cte::RetornoOfboolean2::s_info;
        for (const DeclaredType& d : cte())
            if (d.info == op.result.record)
                ofFirstPart += qstrcmp(d.file, "CorrectionsInvoicesReturnsAndMasterData") == 0;
    }
    EXPECT_EQ(decl.operations.size(), 42u);
    EXPECT_EQ(params, 115u);
    EXPECT_EQ(boolean, 20);
    EXPECT_EQ(ofFirstPart, 41);

    platform::soap::TInvokableClassRegistry interfaces;
    platform::soap::TRemotableTypeRegistry types;
    contracts::cte::registerContract(interfaces, types);
    const auto* e = interfaces.find(decl);
    ASSERT_NE(e, nullptr);
    int registered = 0, resultElements = 0, unregisteredIntegers = 0, unregisteredDecimals = 0;
    for (const auto& op : decl.operations) {
        const QString name = QString::fromUtf8(op.name);
        resultElements += e->param(name, name + QStringLiteral("Result")) != nullptr;
        for (const auto& p : op.params) {
            if (e->param(name, QString::fromUtf8(p.name))) {
                ++registered;
                continue;
            }
            unregisteredIntegers += p.type.kind == Kind::Integer;
            unregisteredDecimals += p.type.kind == Kind::Decimal;
        }
    }
    EXPECT_EQ(registered, 68);
    EXPECT_EQ(resultElements, 42);
    EXPECT_EQ(unregisteredIntegers, 44);
    EXPECT_EQ(unregisteredDecimals, 3);
    EXPECT_EQ(e->params.size(), 110u);
}

TEST(CteDescriptions, RecordsListTheirMembersInCodePointOrderCapitalsFirst)
{
    EXPECT_EQ(membersOutOfOrder(cte()), std::vector<std::string>{});
}

TEST(CteDescriptions, OnlyARecordAndItsElementRecordShareANamespaceAndAnXmlName)
{
    const XmlNameHolders holders = byXmlName(cte());
    EXPECT_EQ(sharedXmlNames(holders), std::vector<std::string>{});
    EXPECT_EQ(holders.size(), 230u);
}

TEST(CteDescriptions, EveryMemberTypeIsOneOfThisContractsOwn)
{
    int checked = 0;
    EXPECT_EQ(foreignMemberTypes(cte(), checked), std::vector<std::string>{});
    EXPECT_GT(checked, 0);
}
