// What the CT-e contract's descriptions hold beyond the checks every contract shares
// (test_contract_descriptions.cpp): the flat invoice.
#include "CTe.h"
#include "ContractKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace contracttest;
using platform::soap::DeclaredType;
using platform::soap::MemberInfo;
using platform::soap::RecordInfo;

namespace {

const std::vector<DeclaredType>& cte()
{
    static const std::vector<DeclaredType> types = contracts::cte::contractTypes();
    return types;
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
           && a.type.record == b.type.record && a.type.enumeration == b.type.enumeration
           && a.type.array == b.type.array;
}

} // namespace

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
