// Parties and places: what a party writes, what it frees and hands back, and the namesake records
// that only their namespaces tell apart.
#include "ContractKit.h"

#include "Cargas.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::parseXml;

namespace {

// Lists the names in the order of the record's table, which lets a test compare what was written
// with the table itself.
std::vector<QString> memberNames(const platform::soap::RecordInfo& info)
{
    std::vector<QString> out;
    for (const auto& m : info.members)
        out.push_back(QString::fromUtf8(m.name));
    return out;
}

} // namespace

// Goes from a party with nothing set, to one with everything marked, to one with two empty
// members. What is written depends on whether a member was set, not on whether it has content.
TEST(CargoParties, APartyWritesExactlyTheMembersThatWereSet)
{
    Kit kit;
    Pessoa2 fresh;
    EXPECT_TRUE(valueNode(*parseXml(kit.write(fresh))).children.empty());

    Pessoa2 full;
    markEveryMemberPresent(full);
    const auto all = parseXml(kit.write(full));
    // The fixed count guards the table. The next line compares output and table only with each
    // other, so a member missing from both would go unnoticed there.
    EXPECT_EQ(childNames(valueNode(*all)).size(), 43u);
    EXPECT_EQ(childNames(valueNode(*all)), memberNames(Pessoa2::s_info));

    Pessoa2 p;
    // A null string and a null record are treated differently. The string is written as an empty
    // element that is not nil, the record as a nil element without children.
    p.SetCPFCNPJ(QString());
    p.SetEndereco(nullptr);
    const auto root = parseXml(kit.write(p));
    const auto& v = valueNode(*root);
    EXPECT_EQ(childNames(v), (std::vector<QString>{QStringLiteral("CPFCNPJ"), QStringLiteral("Endereco")}));
    EXPECT_FALSE(v.children[0]->isNil());
    EXPECT_TRUE(v.children[0]->text.isEmpty());
    EXPECT_TRUE(v.children[1]->isNil());
    EXPECT_TRUE(v.children[1]->children.empty());
    const auto back = kit.read<Pessoa2>(kit.write(p));
    EXPECT_TRUE(back->CPFCNPJ_Specified());
    // The address counts as specified after reading although its pointer is null, so a caller has
    // to check the pointer and not just the flag.
    EXPECT_TRUE(back->Endereco_Specified());
    EXPECT_EQ(back->Endereco(), nullptr);
}

// The party itself is not tracked, so the log starts with its first member. Each branch is
// finished before the next one starts: Pais and Regiao go with Cidade, ahead of
// DadosComplementares.
TEST(CargoParties, DestroyingAPartyFreesItsWholeTreeOnceEach)
{
    FreeLog log;
    {
        auto party = std::make_unique<Pessoa2>();
        auto bank = tracked<DadosBancarios2>("DadosBancarios", log);
        bank->SetBanco(tracked<Banco2>("Banco", log));
        // The account holder is again a party with bank details of its own, so the release has to
        // work through the same two classes a second time.
        auto holder = tracked<Pessoa2>("PortadorConta", log);
        holder->SetDadosBancarios(tracked<DadosBancarios2>("PortadorConta.DadosBancarios", log));
        bank->SetPortadorConta(std::move(holder));
        party->SetDadosBancarios(std::move(bank));
        auto address = tracked<Endereco2>("Endereco", log);
        auto city = tracked<Localidade2>("Cidade", log);
        city->SetPais(tracked<Pais2>("Pais", log));
        city->SetRegiao(tracked<Regiao2>("Regiao", log));
        address->SetCidade(std::move(city));
        address->SetDadosComplementares(tracked<EnderecoDadosComplementares2>("DadosComplementares", log));
        party->SetEndereco(std::move(address));
        party->SetGrupoPessoa(tracked<GrupoPessoa2>("GrupoPessoa", log));
        party->SetMesoRegiao(tracked<MesoRegiao2>("MesoRegiao", log));
    }
    EXPECT_EQ(log, (FreeLog{"DadosBancarios", "Banco", "PortadorConta", "PortadorConta.DadosBancarios", "Endereco",
                            "Cidade", "Pais", "Regiao", "DadosComplementares", "GrupoPessoa", "MesoRegiao"}));
}

// Subareas are records the customer owns. Cities are held as variants, here a number and a string,
// so they add nothing to the log or to the count of owned members.
TEST(CargoParties, ACustomerFreesItsSubareasAndNothingOfItsCities)
{
    FreeLog log;
    {
        Cliente2 c;
        ArrayOfSubareaCliente areas;
        areas.append(tracked<SubareaCliente2>("Portaria", log));
        areas.append(tracked<SubareaCliente2>("Patio", log));
        c.SetSubareas(std::move(areas));
        c.SetCidades({QVariant(1), QVariant(QStringLiteral("Campinas"))});
    }
    EXPECT_EQ(log, (FreeLog{"Portaria", "Patio"}));
    EXPECT_EQ(find(contracts::cargo::contractTypes(), "Cliente2")->ownedMembers, 1);
}

TEST(CargoParties, ReplacingTheAddressHandsTheFirstOneBack)
{
    // Has to be declared before the party. The party still owns the second address when the test
    // ends, and that address writes to the log as it is destroyed.
    FreeLog log;
    Pessoa2 p;
    auto first = tracked<Endereco2>("first", log);
    // Kept for comparing addresses only, as the setter takes over the object in the next line.
    Endereco2* firstRaw = first.get();
    EXPECT_EQ(p.SetEndereco(std::move(first)), nullptr);
    std::unique_ptr<Endereco2> back = p.SetEndereco(tracked<Endereco2>("second", log));
    EXPECT_EQ(back.get(), firstRaw);
    // Replacing an object frees nothing by itself. The first address now belongs to back and goes
    // when that is reset, while the second stays with the party.
    EXPECT_TRUE(log.empty());
    back.reset();
    EXPECT_EQ(log, FreeLog{"first"});
}

// Two pairs of classes share an element name. Looking up namespace and name together must lead to
// the right class, and the member counts show that the records really differ.
TEST(CargoParties, NamesakesTravelEachInItsOwnNamespace)
{
    Kit kit;
    const auto types = contracts::cargo::contractTypes();
    // One row for each class: its description, the shared element name, the namespace that
    // decides, and the numbers of members and of owned members.
    struct Case {
        const platform::soap::RecordInfo* info;
        const char* xml;
        const char* ns;
        int members, owned;
    };
    const Case cases[] = {
        {&Empresa3::s_info, "Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas", 19, 3},
        {&Empresa4::s_info, "Empresa", "Dominio.ObjetosDeValor", 37, 0},
        {&Filial3::s_info, "Filial", "Dominio.ObjetosDeValor", 4, 0},
        {&Filial4::s_info, "Filial", "Dominio.ObjetosDeValor.Embarcador.Filial", 7, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit.types().findXml(dataContract(c.ns), QLatin1String(c.xml))->record, c.info) << c.info->name;
        EXPECT_EQ(find(types, c.info->name)->members, c.members) << c.info->name;
        EXPECT_EQ(find(types, c.info->name)->ownedMembers, c.owned) << c.info->name;
    }

    Empresa3 carrier;
    carrier.SetCNPJ(QStringLiteral("11222333000181"));
    Empresa4 firm;
    firm.SetCNPJ(QStringLiteral("44555666000172"));
    const auto carrierXml = parseXml(kit.write(carrier));
    const auto firmXml = parseXml(kit.write(firm));
    // One member was set, so it is the first child. Its namespace must be that of its own class,
    // though both companies write a member called CNPJ.
    EXPECT_EQ(valueNode(*carrierXml).children[0]->ns, dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    EXPECT_EQ(valueNode(*firmXml).children[0]->ns, dataContract("Dominio.ObjetosDeValor"));
    EXPECT_EQ(kit.roundTrip(carrier)->CNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(kit.roundTrip(firm)->CNPJ(), QStringLiteral("44555666000172"));

    Filial3 shortBranch;
    shortBranch.SetCodigo(7);
    Filial4 branch;
    branch.SetCodigoAtividade(3);
    EXPECT_EQ(valueNode(*parseXml(kit.write(shortBranch))).children[0]->ns, dataContract("Dominio.ObjetosDeValor"));
    EXPECT_EQ(kit.roundTrip(shortBranch)->Codigo(), 7);
    EXPECT_EQ(kit.roundTrip(branch)->CodigoAtividade(), 3);
}

// Brazilian Portuguese uses a decimal comma, so a writer that followed the locale would give
// -23,5505. The contract's text must have a point.
TEST(CargoParties, CoordinatesAreWrittenWithAPointWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Kit kit;
    Cliente2 c;
    c.SetLatitude(-23.5505);
    c.SetLongitude(-46.6333);
    const auto root = parseXml(kit.write(c));
    // The default locale belongs to the whole process. It is put back right after writing, before
    // the checks, so that later tests don't run under it.
    QLocale::setDefault(before);
    EXPECT_EQ(valueNode(*root).child(QStringLiteral("Latitude"))->text, QStringLiteral("-23.5505"));
    EXPECT_EQ(valueNode(*root).child(QStringLiteral("Longitude"))->text, QStringLiteral("-46.6333"));
    EXPECT_DOUBLE_EQ(kit.roundTrip(c)->Latitude(), -23.5505);
}
