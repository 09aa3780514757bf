// The description check of the CT-e and NF-e contracts, one table row each: their descriptions held
// against the totals of their tables, the operations' registrations, the order of members, the
// namespaces and XML names their types travel under, and that every member type is one of the
// contract's own. A failure names the contract and the file, record or count that differs.
#include "CTe.h"
#include "ContractKit.h"
#include "NFe.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>

using namespace contracttest;
using platform::soap::DeclaredType;
using platform::soap::Kind;

namespace {

// Expected totals of one source file. The files of a row cover the whole contract: for CTe the
// records are 57 + 19 + 34 + 9 = 119 and the item names 15 + 9 + 19 + 10 = 53.
struct FileTotals {
    const char* file;
    int records, items;
};
struct NamedCount {
    const char* name;
    int count;
};

// One table row: how to reach a contract, then the numbers it must show. Rows are filled by
// position and many neighbouring fields are plain integers, so a new field or a changed order
// needs every row adjusted; two swapped numbers would still compile.
struct Contract {
    const char* name;
    std::vector<DeclaredType> (*types)();
    platform::soap::ContractCounts (*counts)();
    void (*registerContract)(platform::soap::TInvokableClassRegistry&, platform::soap::TRemotableTypeRegistry&);
    const platform::soap::InterfaceDecl* decl;
    // Compared by address with each operation's result record, so it has to point at the
    // descriptor itself.
    const void* booleanResult; // the record of the operations that answer a boolean

    // The totals of the contract's tables.
    int operations, records, setterMembers, itemNames, enumerations, arrays;
    std::vector<FileTotals> files;
    std::vector<NamedCount> recordMembers;     // members of these records
    // The listed namespaces account for all enumerations: 21 + 1 + 40 = 62 for CTe and 9 + 40 + 1
    // = 50 for NFe. An enumeration in another namespace would therefore upset one of the totals.
    std::vector<NamedCount> enumsPerNamespace; // data-contract namespace, enumerations in it
    int returns, pages;                        // RetornoOf and PaginacaoOf records of ZUR.WebService
    // Records, enumerations and arrays added up, a record and its element record counting once:
    // 119 + 62 + 49 = 230 for CTe.
    int xmlNames;                              // namespace and XML name pairs of the whole contract

    // The operations: their parameters, the boolean answers and what the registration names.
    std::size_t params;
    int booleans;
    // Without a value the check is skipped, as it is for NFe.
    std::optional<NamedCount> resultsOfFile; // file, operations whose result record is declared in it
    // Parameters with a registry entry, result elements with one, and Integer parameters without
    // one. For CTe, 68 registered, 44 Integer and 3 Decimal parameters make up all 115.
    int registered, resultElements, unregisteredIntegers;
    std::optional<int> unregisteredDecimals;
    // All parameter entries of the interface, thus registered plus resultElements: 68 + 42 = 110
    // for CTe.
    std::size_t registeredParams;
};

// Built on the first call and kept for the whole run, so the suite at the end of the file gets a
// finished table.
const std::vector<Contract>& contractTable()
{
    static const std::vector<Contract> all = {
        {"CTe",
         contracts::cte::contractTypes,
         contracts::cte::contractCounts,
         contracts::cte::registerContract,
         &contracts::cte::ICTe::s_decl,
         &contracts::cte::RetornoOfboolean2::s_info,
         42,
         119,
         1058,
         53,
         62,
         49,
         {{"CorrectionsInvoicesReturnsAndMasterData", 57, 15},
          {"DriversVehiclesAndFreightValue", 19, 9},
          {"CteDocumentsAndModals", 34, 19},
          {"QueriedCteOccurrencesAndProtocols", 9, 10}},
         {{"CTe3", 67}, {"CTe4", 127}, {"CTeFatura2", 25}, {"Empresa2", 19}},
         {{"Dominio.Enumeradores", 21},
          {"Dominio.ObjetosDeValor.Enumerador", 1},
          {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 40}},
         14,
         6,
         230,
         115,
         20,
         NamedCount{"CorrectionsInvoicesReturnsAndMasterData", 41},
         68,
         42,
         44,
         3,
         110},
        {"NFe",
         contracts::nfe::contractTypes,
         contracts::nfe::contractCounts,
         contracts::nfe::registerContract,
         &contracts::nfe::INFe::s_decl,
         &contracts::nfe::RetornoOfboolean2::s_info,
         34,
         87,
         904,
         32,
         50,
         30,
         {{"ResultsPartiesPlacesAndFreight", 50, 9},
          {"InvoicesVehiclesAndProducts", 16, 11},
          {"DriversPortsContainersAndOrders", 21, 12}},
         {{"Produto2", 63}, {"Pedido2", 88}},
         {{"Dominio.Enumeradores", 9},
          {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 40},
          {"Dominio.ObjetosDeValor.Enumerador", 1}},
         10,
         5,
         87 + 30 + 50,
         76,
         20,
         std::nullopt,
         48,
         34,
         27,
         std::nullopt,
         48 + 34},
    };
    return all;
}

// Compares only as many characters as the prefix has; a shorter string fails at its terminator.
bool startsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

class ContractDescriptions : public ::testing::TestWithParam<Contract> {
protected:
    // The framework creates a new fixture for each test, so the descriptions are cached in a
    // static map by contract name and built once per contract. Map nodes do not move, which keeps
    // the returned reference, and pointers into the list, valid when the other contract is added.
    const std::vector<DeclaredType>& types() const
    {
        static std::map<std::string, std::vector<DeclaredType>> byContract;
        // Inserts an empty list if the name is new and reports whether it did, so one look-up
        // serves both cases.
        auto [it, fresh] = byContract.try_emplace(GetParam().name);
        if (fresh)
            it->second = GetParam().types();
        return it->second;
    }
    // Totals of the types whose file name matches exactly.
    Totals ofFile(const char* file) const
    {
        return sum(types(), [&](const DeclaredType& d) { return qstrcmp(d.file, file) == 0; });
    }
};

} // namespace

// Holds three views against each other: the contract's own counts, sums over the described types,
// and the totals per file, record and namespace.
TEST_P(ContractDescriptions, ContractHoldsTheTotalsOfItsTables)
{
    const Contract& k = GetParam();
    const auto c = k.counts();
    EXPECT_EQ(c.interfaces, 1);
    EXPECT_EQ(c.operations, k.operations);
    EXPECT_EQ(c.records, k.records);
    // Each record needs its element record, so both counts are held against the same number.
    EXPECT_EQ(c.elementRecords, k.records);
    EXPECT_EQ(c.pendingRecords, 0);
    EXPECT_EQ(c.setterMembers, k.setterMembers);
    EXPECT_EQ(c.fieldMembers, 0);
    EXPECT_EQ(c.itemNames, k.itemNames);
    EXPECT_EQ(c.enumerations, k.enumerations);
    // StreamBody is a byte stream, which the counts keep apart from the arrays.
    EXPECT_EQ(c.arrays + 1, k.arrays);
    const Totals all = sum(types(), [](const DeclaredType&) { return true; });
    EXPECT_EQ(all.arrays, k.arrays);
    const DeclaredType* stream = find(types(), "StreamBody");
    ASSERT_NE(stream, nullptr);
    // StreamBody is listed among the arrays, so its description is read as an ArrayInfo; the Byte
    // item kind is what sets it apart.
    EXPECT_EQ(static_cast<const platform::soap::ArrayInfo*>(stream->info)->itemKind, Kind::Byte);

    int members = 0;
    for (const FileTotals& r : k.files) {
        const Totals t = ofFile(r.file);
        EXPECT_EQ(t.records, r.records) << r.file << ": records";
        EXPECT_EQ(t.elementRecords, r.records) << r.file << ": element records";
        EXPECT_EQ(t.fieldMembers, 0) << r.file << ": field members";
        EXPECT_EQ(t.itemNames, r.items) << r.file << ": item names";
        members += t.members;
    }
    // The rows carry no member count per file, so the sum is checked instead. A file left out of
    // the row would make it fall short.
    EXPECT_EQ(members, k.setterMembers);
    for (const NamedCount& r : k.recordMembers) {
        const DeclaredType* d = find(types(), r.name);
        ASSERT_NE(d, nullptr) << r.name;
        EXPECT_EQ(d->kind, DeclaredType::Record) << r.name;
        EXPECT_EQ(d->members, r.count) << r.name;
    }

    std::map<QString, int> enumsPerNamespace;
    int returns = 0, pages = 0;
    for (const DeclaredType& d : types()) {
        if (d.kind == DeclaredType::Enumeration)
            ++enumsPerNamespace[d.ns];
        if (d.kind != DeclaredType::Record || d.ns != dataContract("ZUR.WebService"))
            continue;
        // The comparison adds 0 or 1, so a record counts only if its name begins with the prefix.
        returns += startsWith(d.name, "RetornoOf");
        pages += startsWith(d.name, "PaginacaoOf");
    }
    // A namespace without enumerations reads as 0 here and fails the comparison with its name.
    for (const NamedCount& r : k.enumsPerNamespace)
        EXPECT_EQ(enumsPerNamespace[dataContract(r.name)], r.count) << r.name;
    EXPECT_EQ(returns, k.returns);
    EXPECT_EQ(pages, k.pages);
}

// First counts what the interface declares, then registers the contract and counts what the
// registry holds for the same operations.
TEST_P(ContractDescriptions, OperationsRegisterTheirParametersAndResults)
{
    const Contract& k = GetParam();
    const platform::soap::InterfaceDecl& decl = *k.decl;
    std::size_t params = 0;
    int boolean = 0, ofFile = 0;
    for (const auto& op : decl.operations) {
        params += op.params.size();
        boolean += op.result.record == k.booleanResult;
        // An operation knows only its result record, so the declaring file is found by searching
        // the types for the same descriptor address.
        if (k.resultsOfFile)
            for (const DeclaredType& d : types())
                if (d.info == op.result.record)
                    ofFile += qstrcmp(d.file, k.resultsOfFile->name) == 0;
    }
    EXPECT_EQ(decl.operations.size(), std::size_t(k.operations));
    EXPECT_EQ(params, k.params);
    EXPECT_EQ(boolean, k.booleans);
    if (k.resultsOfFile) {
        EXPECT_EQ(ofFile, k.resultsOfFile->count) << k.resultsOfFile->name;
    }

    // Fresh registries for each run, so the totals contain this contract alone. The entry found
    // below is used only while they exist.
    platform::soap::TInvokableClassRegistry interfaces;
    platform::soap::TRemotableTypeRegistry types;
    k.registerContract(interfaces, types);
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
            // Only parameters without an entry get here. One that is neither Integer nor Decimal
            // raises neither count.
            unregisteredIntegers += p.type.kind == Kind::Integer;
            unregisteredDecimals += p.type.kind == Kind::Decimal;
        }
    }
    EXPECT_EQ(registered, k.registered);
    EXPECT_EQ(resultElements, k.resultElements);
    EXPECT_EQ(unregisteredIntegers, k.unregisteredIntegers);
    if (k.unregisteredDecimals) {
        EXPECT_EQ(unregisteredDecimals, *k.unregisteredDecimals);
    }
    // Closes the gap the loop leaves: it only asks for declared names, so a surplus entry shows up
    // only in the full size.
    EXPECT_EQ(e->params.size(), k.registeredParams);
}

TEST_P(ContractDescriptions, RecordsListTheirMembersInCodePointOrderCapitalsFirst)
{
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // offending names.
    EXPECT_EQ(membersOutOfOrder(types()), std::vector<std::string>{});
}

TEST_P(ContractDescriptions, OnlyARecordAndItsElementRecordShareANamespaceAndAnXmlName)
{
    const XmlNameHolders holders = byXmlName(types());
    EXPECT_EQ(sharedXmlNames(holders), std::vector<std::string>{});
    // Guards the check above: types missing from the map could not clash, but they would lower
    // this count.
    EXPECT_EQ(holders.size(), std::size_t(GetParam().xmlNames));
}

TEST_P(ContractDescriptions, EveryMemberTypeIsOneOfThisContractsOwn)
{
    int checked = 0;
    EXPECT_EQ(foreignMemberTypes(types(), checked), std::vector<std::string>{});
    // Without this the test would also pass if no member had been looked at.
    EXPECT_GT(checked, 0);
}

// Runs every test once per row and uses the row's name as suffix. The names must be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Contracts, ContractDescriptions, ::testing::ValuesIn(contractTable()),
                         [](const ::testing::TestParamInfo<Contract>& info) { return std::string(info.param.name); });
