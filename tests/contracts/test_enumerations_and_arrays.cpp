// Enumerations and arrays of the cargo contract and of the platform's other contracts: every value
// travels as its identifier and reads back to its ordinal, a text resolves within the declared type
// only, and arrays travel under their XML names in their own namespaces.
#include "ContractKit.h"

#include "Cargas.h"
#include "CteEnumerations.h"
#include "MdfeEnumerations.h"
#include "NFe.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"

#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::EnumInfo;
using platform::soap::Kind;
using platform::soap::TypeRef;
using platform::soap::parseXml;

namespace {

// The returned reference keeps only the address of `info`, so the descriptor must outlive it; the
// tests pass the contracts' own `_info` tables.
TypeRef enumType(const EnumInfo& info)
{
    TypeRef t;
    t.kind = Kind::Enum;
    t.enumeration = &info;
    return t;
}

// Only record items make a RecordArray. Any other item kind, enumerations included, becomes a
// ValueArray. As with enumType, the descriptor is pointed to and not copied.
TypeRef arrayType(const platform::soap::ArrayInfo& info)
{
    TypeRef t;
    t.kind = info.itemKind == Kind::Record ? Kind::RecordArray : Kind::ValueArray;
    t.array = &info;
    return t;
}

// The ordinal goes to the kit by address, as one byte. The parsed tree is a temporary that lasts
// to the end of the statement, so the text is returned by value.
QString writtenText(Kit& kit, const EnumInfo& info, quint8 ordinal)
{
    return valueNode(*parseXml(kit.write(enumType(info), &ordinal))).text;
}

// An envelope that carries `text` as the value of an enumeration parameter.
QByteArray carrying(Kit& kit, const QString& text)
{
    const quint8 todos = 0;
    QByteArray xml = kit.write(enumType(TipoCTE_info), &todos);
    return xml.replace(">Todos<", ">" + text.toUtf8() + "<");
}

quint8 readAs(Kit& kit, const QByteArray& envelope, const EnumInfo& info)
{
    // Starts at 255 so that a read which leaves the target untouched cannot pass for ordinal 0.
    // The longest table sized in these tests has 117 texts.
    quint8 ordinal = 255;
    kit.read(envelope, enumType(info), &ordinal);
    return ordinal;
}

} // namespace

// The ordinal of a value is its index in the descriptor's `texts`, so walking that table covers
// each value. Writing is checked against the table first, then the same envelope is read back.
TEST(ContractEnumerations, EveryValueOfEveryEnumerationTravelsAsItsIdentifierAndReadsBack)
{
    Kit kit;
    int enumerations = 0;
    for (const auto& types : {contracts::cargo::contractTypes(), contracts::nfe::contractTypes(),
                              contracttest::cte::contractTypes(), contracttest::mdfe::contractTypes()})
        for (const auto& d : types) {
            // Must come before the cast below: `info` is untyped and static_cast checks nothing,
            // so only the declared kind tells that it points to an EnumInfo.
            if (d.kind != platform::soap::DeclaredType::Enumeration)
                continue;
            ++enumerations;
            const auto& info = *static_cast<const EnumInfo*>(d.info);
            for (std::size_t i = 0; i < info.texts.size(); ++i) {
                // One byte holds ordinals 0 to 255; in a longer table index 256 would wrap to 0
                // and be written with the first text.
                const quint8 ordinal = quint8(i);
                const QByteArray xml = kit.write(enumType(info), &ordinal);
                ASSERT_EQ(valueNode(*parseXml(xml)).text, QString::fromUtf8(info.texts[i])) << info.name << " " << i;
                // Also fails if two values of one enumeration share a text, since the text could
                // then read back to only one of their ordinals.
                ASSERT_EQ(readAs(kit, xml, info), ordinal) << info.name << " " << info.texts[i];
            }
        }
    // Keeps the loop from passing on empty or shortened lists. Only the sum, 235, is compared, so
    // a type moved from one contract to another would not show here.
    EXPECT_EQ(enumerations, 91 + 50 + 62 + 32);
}

TEST(ContractEnumerations, EdgeValuesAreWrittenLetterForLetter)
{
    Kit kit;
    struct Case {
        const EnumInfo* info;
        quint8 ordinal;
        const char* text;
    };
    // The texts are wire values and count exactly as spelled, accents, underscores and unusual
    // spellings included. Ordinals 116 and 55 are the last of their tables, so a value inserted or
    // dropped before them shifts the pair and fails.
    const Case cases[] = {
        {&UnidadeMedida2_info, 6, "M3_ST"},
        {&TipoContaBanco_info, 2, "Poupança"},
        {&TipoEmbarcacao_info, 50, "LançamentoDeLinhas"},
        {&TipoIntegracao_info, 0, "NaoInformada"},
        {&TipoIntegracao_info, 36, "MultiEmbarcador"},
        {&TipoIntegracao_info, 116, "Deca"},
        {&TipoEmbarcacao_info, 55, "Psv"},
        {&SituacaoCarga_info, 5, "PendeciaDocumentos"},
        {&SituacaoFilial_info, 0, "SemSitaucao"},
        {&StatusPedidoEmbarcador_info, 5, "AguardandoSalesForce"},
    };
    for (const Case& c : cases) {
        const QByteArray xml = kit.write(enumType(*c.info), &c.ordinal);
        // Looks at the raw bytes before any parsing. A character reference in place of "ç" would
        // parse to the same text but fail here.
        EXPECT_TRUE(xml.contains(">" + QByteArray(c.text) + "<")) << c.info->name << ": written in UTF-8";
        EXPECT_EQ(readAs(kit, xml, *c.info), c.ordinal) << c.text;
    }
    EXPECT_EQ(TipoIntegracao_info.texts.size(), 117u);
    EXPECT_EQ(TipoEmbarcacao_info.texts.size(), 56u);

    struct Registered {
        const EnumInfo* info;
        const char* xml;
        const char* ns;
    };
    // The XML name can differ from the C++ one: UnidadeMedida2 is registered as "UnidadeMedida".
    // The namespaces differ by type too, so each row pins both halves of the qualified name.
    const Registered registered[] = {
        {&UnidadeMedida2_info, "UnidadeMedida", "Dominio.Enumeradores"},
        {&OrgaoEmissorRG_info, "OrgaoEmissorRG", "Dominio.ObjetosDeValor.Enumerador"},
        {&TipoCTE_info, "TipoCTE", "Dominio.Enumeradores"},
        {&DiaSemana_info, "DiaSemana", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    };
    for (const Registered& r : registered) {
        const auto* e = kit.types().find(r.info);
        // Stops the test before the entry is dereferenced below.
        ASSERT_NE(e, nullptr) << r.info->name;
        EXPECT_EQ(e->xmlName(), QLatin1String(r.xml));
        EXPECT_EQ(e->ns, dataContract(r.ns)) << r.info->name;
    }
}

TEST(ContractEnumerations, ATextResolvesWithinTheDeclaredEnumerationOnly)
{
    Kit kit;
    // One envelope, three declared types, three ordinals: 0, 2 and 7. The result therefore depends
    // on the type asked for and not on the type the envelope was written with.
    const QByteArray todos = carrying(kit, QStringLiteral("Todos"));
    EXPECT_EQ(readAs(kit, todos, TipoCTE_info), 0);
    EXPECT_EQ(readAs(kit, todos, OpcaoSimNao_info), 2);
    EXPECT_EQ(readAs(kit, todos, StatusAverbacaoCTe_info), 7);
    EXPECT_EQ(readAs(kit, carrying(kit, QStringLiteral("  Todos ")), TipoCTE_info), 0) << "surrounding blanks";
    EXPECT_EQ(writtenText(kit, TipoComponenteFrete_info, 0), QStringLiteral("TODOS"));
    EXPECT_EQ(writtenText(kit, ParametroRateioFormula_info, 0), QStringLiteral("todos"));
    EXPECT_EQ(readAs(kit, carrying(kit, QStringLiteral("TODOS")), TipoComponenteFrete_info), 0);

    struct Refused {
        const char* text;
        const EnumInfo* info;
    };
    const Refused refused[] = {
        {"Todos", &TipoPessoa_info},          // no such value
        {"Todos", &TipoComponenteFrete_info}, // case counts
        {"todos", &TipoCTE_info},
        {"Poupanca", &TipoContaBanco_info}, // so do accents
        {"M3ST", &UnidadeMedida2_info},     // and underscores
        {"", &TipoPessoa_info},
    };
    // A refusal is a thrown SoapError, so the read itself is the check and its ordinal is dropped.
    // ADD_FAILURE is reached only when the read returns, and being non-fatal it lets the remaining
    // rows run.
    for (const Refused& r : refused) {
        try {
            readAs(kit, carrying(kit, QString::fromUtf8(r.text)), *r.info);
            ADD_FAILURE() << r.text << " read as " << r.info->name;
        } catch (const platform::soap::SoapError& e) {
            // The message has to name both the enumeration and the offending text, so that a
            // refused envelope can be traced to its value.
            EXPECT_TRUE(e.message().contains(QLatin1String(r.info->name))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.text))) << e.message().toStdString();
        }
    }
}

TEST(ContractArrays, NamesakeArraysAreToldApartByNamespace)
{
    Kit kit;
    struct Case {
        const platform::soap::ArrayInfo* array;
        const char* xml;
        QString ns;
        const platform::soap::RecordInfo* item;
    };
    const QString arrays = QString::fromLatin1(platform::soap::ns::SerializationArraysNamespace);
    // The first four rows share one XML name and differ only in namespace and item record; the
    // digits in the C++ names are not part of it. Arrays of plain values sit in the common
    // serialization namespace, while ArrayOfDiaSemana sits in the namespace of its enumeration. A
    // null item means the items are not records.
    const Case cases[] = {
        {&ArrayOfPedido_info, "ArrayOfPedido", dataContract("Dominio.ObjetosDeValor.WebService.Carga"),
         &Pedido7::s_info},
        {&ArrayOfPedido2_info, "ArrayOfPedido", dataContract("Dominio.ObjetosDeValor.WebService.Rest.Unilever"),
         &Pedido5::s_info},
        {&ArrayOfPedido3_info, "ArrayOfPedido", dataContract("Dominio.ObjetosDeValor.WebService.Carga.Resumo"),
         &Pedido6::s_info},
        {&ArrayOfPedido4_info, "ArrayOfPedido",
         dataContract("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"), &Pedido8::s_info},
        {&ArrayOfstring_info, "ArrayOfstring", arrays, nullptr},
        {&ArrayOfint_info, "ArrayOfint", arrays, nullptr},
        {&ArrayOfanyType_info, "ArrayOfanyType", arrays, nullptr},
        {&ArrayOfDiaSemana_info, "ArrayOfDiaSemana", dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores"),
         nullptr},
    };
    for (const Case& c : cases) {
        const auto* e = kit.types().find(c.array);
        ASSERT_NE(e, nullptr) << c.array->name;
        EXPECT_EQ(e->xmlName(), QLatin1String(c.xml)) << c.array->name;
        EXPECT_EQ(e->ns, c.ns) << c.array->name;
        EXPECT_EQ(c.array->itemRecord, c.item) << c.array->name;
        // The lookup runs the other way, from qualified name to descriptor. With a search by name
        // alone, the four ArrayOfPedido rows could not each find their own array.
        EXPECT_EQ(kit.types().findXml(c.ns, QLatin1String(c.xml))->type, c.array) << c.array->name;
    }
}

TEST(ContractArrays, DaysOfTheWeekTravelAsEnumerationTexts)
{
    Kit kit;
    ArrayOfDiaSemana days;
    days.append(DiaSemana::Segunda);
    days.append(DiaSemana::Sabado);
    const QByteArray xml = kit.write(arrayType(ArrayOfDiaSemana_info), &days);
    const auto root = parseXml(xml);
    const auto& v = valueNode(*root);
    // Fatal, because the lines below index both children.
    ASSERT_EQ(v.children.size(), 2u);
    // Items are named after the enumeration, and their text is the identifier, not the ordinal.
    EXPECT_EQ(v.children[0]->name, QStringLiteral("DiaSemana"));
    EXPECT_EQ(v.children[0]->text, QStringLiteral("Segunda"));
    EXPECT_EQ(v.children[1]->text, QStringLiteral("Sabado"));
    ArrayOfDiaSemana back;
    kit.read(xml, arrayType(ArrayOfDiaSemana_info), &back);
    ASSERT_EQ(back.size(), 2u);
    // The second item is the one compared, which shows that the order survived as well as the
    // count.
    EXPECT_EQ(back[1], DiaSemana::Sabado);
}

TEST(ContractArrays, AnyTypeItemsCarryTheirXmlTypeAndReadBack)
{
    Kit kit;
    Cliente2 c;
    // An int and a string in one array: the items have no declared type in common, so each must
    // state its own on the wire.
    c.SetCidades({QVariant(3550308), QVariant(QStringLiteral("São Paulo"))});
    const QByteArray xml = kit.write(c);
    const auto root = parseXml(xml);
    const auto* cidades = valueNode(*root).child(QStringLiteral("Cidades"));
    ASSERT_NE(cidades, nullptr);
    ASSERT_EQ(cidades->children.size(), 2u);
    const QString xsi = QLatin1String(platform::soap::xsiNs());
    const QString xsd = QLatin1String(platform::soap::xsdNs());
    EXPECT_EQ(cidades->children[0]->name, QStringLiteral("anyType"));
    // The value of xsi:type is a qualified name whose prefix the writer may choose. Resolving it
    // against the element's namespaces lets the test compare the namespace and "int" rather than a
    // particular prefix.
    EXPECT_EQ(cidades->children[0]->resolveQName(*cidades->children[0]->attr(xsi, QStringLiteral("type"))),
              std::make_pair(xsd, QStringLiteral("int")));
    EXPECT_EQ(cidades->children[1]->resolveQName(*cidades->children[1]->attr(xsi, QStringLiteral("type"))),
              std::make_pair(xsd, QStringLiteral("string")));
    const auto back = kit.read<Cliente2>(xml);
    ASSERT_EQ(back->Cidades().size(), 2u);
    EXPECT_EQ(back->Cidades()[0], QVariant(3550308));
    EXPECT_EQ(back->Cidades()[1], QVariant(QStringLiteral("São Paulo")));
}
