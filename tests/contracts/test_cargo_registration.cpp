// The cargo contract's registration: the interface with its binding, the operations' result elements
// and parameter registrations, and look-ups by namespace and XML name.
#include "ContractKit.h"

#include "Cargas.h"

#include "platform/soap/Namespaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::Nil;
using platform::soap::Opt;
using platform::soap::Kind;
using platform::soap::TInvokableClassRegistry;
using platform::soap::TRemotableTypeRegistry;

namespace {

// Holds both registries filled together with the cargo interface's entry. The entry pointer refers
// to what this object's own registry found, so the object is meant to stay where it was built: a
// copy's pointer would still lead to the source object's registry.
struct Registered {
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry types;
    const TInvokableClassRegistry::Entry* cargas = nullptr;

    Registered()
    {
        // Registration has to run before the look-up below, since an empty registry has no entry
        // to find.
        registerContract(interfaces, types);
        cargas = interfaces.find(ICargas::s_decl);
    }
};

// Registers the contract once, on the first call, and hands every test the same read-only object.
// The tests can therefore run alone or in any order, and must not depend on changing the
// registries.
const Registered& registered()
{
    static const Registered r;
    return r;
}

QString serializationArrays() { return QString::fromLatin1(platform::soap::ns::SerializationArraysNamespace); }

} // namespace

// Checks the binding once and then walks all declared operations. Each needs a method entry and,
// separately, a parameter entry for its result element, named after the operation:
// GerarEncaixeRetira is looked up with GerarEncaixeRetiraResult.
TEST(CargoRegistration, InterfaceIsBoundInDocumentStyleWithEveryResultInTheResultNamespace)
{
    const auto* e = registered().cargas;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ns, QLatin1String(platform::soap::ns::DefaultServiceNamespace));
    EXPECT_EQ(e->encoding, QStringLiteral("utf-8"));
    EXPECT_TRUE(e->document);
    // The placeholder is expected literally: the registry keeps one template for the interface,
    // with no operation name filled in.
    EXPECT_EQ(e->soapActionTemplate,
              QLatin1String(platform::soap::ns::DefaultServiceNamespace) + QStringLiteral("ICargas/%operationName%"));
    // Asserted rather than expected, because front() and back() below are undefined on an empty
    // list.
    ASSERT_EQ(ICargas::s_decl.operations.size(), 101u);
    EXPECT_STREQ(ICargas::s_decl.operations.front().name, "GerarEncaixeRetira");
    EXPECT_STREQ(ICargas::s_decl.operations.back().name, "AtualizarPrevisaoEntrega");
    EXPECT_STREQ(ICargas::s_decl.guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_STREQ(ICargas::s_decl.unit, "WSCargas");
    for (const auto& op : ICargas::s_decl.operations) {
        const QString name = QString::fromUtf8(op.name);
        const QString result = name + QStringLiteral("Result");
        const auto* m = e->method(name);
        ASSERT_NE(m, nullptr) << op.name;
        EXPECT_EQ(m->returnName, result) << op.name;
        EXPECT_TRUE(m->externalName.isEmpty()) << op.name;
        // The result is described twice with different flags: the method entry carries Opt and
        // Nil, while the parameter entry checked below carries Nil alone.
        EXPECT_EQ(m->returnFlags, Opt | Nil) << op.name;
        const auto* p = e->param(name, result);
        ASSERT_NE(p, nullptr) << op.name;
        EXPECT_EQ(p->ns, dataContract("ZUR.WebService")) << op.name;
        EXPECT_EQ(p->flags, Nil) << op.name;
        EXPECT_TRUE(p->itemName.isEmpty()) << op.name;
    }
}

// Counts from two sides: the declared parameters of every operation, and those among them that the
// registry holds an entry for. Of 157 declared parameters 86 are registered, which leaves 71
// without an entry.
TEST(CargoRegistration, OperationsParametersAndResultsHaveTheTotalsOfTheOperationsTable)
{
    const auto* e = registered().cargas;
    ASSERT_NE(e, nullptr);
    std::map<std::string, int> registeredByType;
    std::map<std::string, int> resultTypes;
    int params = 0, withoutParams = 0, onlyIntegers = 0;
    for (const auto& op : ICargas::s_decl.operations) {
        const QString name = QString::fromUtf8(op.name);
        ++resultTypes[op.result.record->name];
        params += int(op.params.size());
        withoutParams += op.params.empty();
        // Starts false for an operation without parameters, so that it counts under withoutParams
        // and not under onlyIntegers as well.
        bool allIntegers = !op.params.empty();
        for (const auto& p : op.params) {
            // Must come before the registration check, whose continue would otherwise skip
            // unregistered parameters and leave the flag true for an operation that also takes
            // other kinds.
            allIntegers = allIntegers && p.type.kind == Kind::Integer;
            if (!e->param(name, QString::fromUtf8(p.name)))
                continue;
            switch (p.type.kind) {
            case Kind::String: ++registeredByType["string"]; break;
            case Kind::Boolean: ++registeredByType["Boolean"]; break;
            case Kind::Decimal: ++registeredByType["decimal"]; break;
            case Kind::Record: ++registeredByType["record"]; break;
            // Arrays of records and arrays of plain values share one total.
            case Kind::RecordArray:
            case Kind::ValueArray: ++registeredByType["array"]; break;
            case Kind::Enum: ++registeredByType["enumeration"]; break;
            // Catches a registered parameter of a kind not listed above, an Integer for instance.
            // It adds the key "other", which the expected map lacks, so the comparison fails.
            default: ++registeredByType["other"]; break;
            }
        }
        onlyIntegers += allIntegers;
    }
    EXPECT_EQ(params, 157);
    const std::map<std::string, int> expected{{"string", 33}, {"Boolean", 1}, {"decimal", 2},
                                              {"record", 42}, {"array", 7},   {"enumeration", 1}};
    // Compares keys as well as counts. The expected values add up to 33 + 1 + 2 + 42 + 7 + 1 = 86,
    // the number used in the next check.
    EXPECT_EQ(registeredByType, expected);
    // With one result element for each of the 101 operations this makes 187 entries, so an entry
    // that belongs to no declared parameter or result would show up here.
    EXPECT_EQ(e->params.size(), 86u + 101u) << "86 parameters and every result element";
    EXPECT_EQ(withoutParams, 4);
    EXPECT_EQ(onlyIntegers, 33);
    // Checked before the subscripts below, because operator[] on a map inserts a missing key and
    // would change the size. The three named types cover 54 + 5 + 5 = 64 operations, and the other
    // 26 types share the remaining 37.
    EXPECT_EQ(resultTypes.size(), 29u);
    EXPECT_EQ(resultTypes["RetornoOfboolean2"], 54);
    EXPECT_EQ(resultTypes["RetornoOfint2"], 5);
    EXPECT_EQ(resultTypes["RetornoOfstring2"], 5);
}

// Compares each parameter's registration with the registered type it refers to, instead of with
// literal namespaces. Boolean, Decimal and Enum parameters match no branch and are not checked
// here.
TEST(CargoRegistration, RecordAndArrayParametersTravelInTheirTypesNamespaces)
{
    const auto& r = registered();
    for (const auto& op : ICargas::s_decl.operations) {
        for (const auto& p : op.params) {
            // Null when the parameter has no entry. That is required for Integer parameters and a
            // failure for records, arrays and strings, so each branch tests the pointer before
            // reading it.
            const auto* info = r.cargas->param(QString::fromUtf8(op.name), QString::fromUtf8(p.name));
            if (p.type.kind == Kind::Record) {
                ASSERT_NE(info, nullptr) << op.name << "." << p.name;
                EXPECT_EQ(info->ns, r.types.find(p.type.record)->ns) << op.name << "." << p.name;
                EXPECT_EQ(info->flags, Nil) << op.name << "." << p.name;
                EXPECT_TRUE(info->itemName.isEmpty()) << op.name << "." << p.name;
            } else if (p.type.kind == Kind::RecordArray || p.type.kind == Kind::ValueArray) {
                ASSERT_NE(info, nullptr) << op.name << "." << p.name;
                EXPECT_EQ(info->ns, r.types.find(p.type.array)->ns) << op.name << "." << p.name;
                const auto& a = *p.type.array;
                // An array entry also names its items: for records the XML name their type is
                // registered under, which can differ from the C++ name (Pedido3 travels as
                // Pedido), and for value arrays "int".
                const QString item =
                    a.itemKind == Kind::Record ? r.types.find(a.itemRecord)->xmlName() : QStringLiteral("int");
                EXPECT_EQ(info->itemName, item) << op.name << "." << p.name;
                EXPECT_EQ(info->flags, Nil) << op.name << "." << p.name;
            } else if (p.type.kind == Kind::String) {
                ASSERT_NE(info, nullptr) << op.name << "." << p.name;
                EXPECT_TRUE(info->ns.isEmpty() && info->itemName.isEmpty()) << op.name << "." << p.name;
                EXPECT_EQ(info->flags, Nil) << op.name << "." << p.name;
            } else if (p.type.kind == Kind::Integer) {
                EXPECT_EQ(info, nullptr) << op.name << "." << p.name;
            }
        }
    }
}

TEST(CargoRegistration, ParameterRegistrationsOfSingleOperations)
{
    const auto* e = registered().cargas;
    ASSERT_NE(e, nullptr);
    // Collects the namespace and flags of one operation's registered parameters, leaving out its
    // result element. The map is keyed by name, so the order of registration plays no part in the
    // comparisons.
    const auto params = [&](const char* op) {
        std::map<QString, std::pair<QString, unsigned>> out;
        for (const auto& [o, p] : e->params)
            if (o == QLatin1String(op) && p.name != QLatin1String(op) + QStringLiteral("Result"))
                out[p.name] = {p.ns, p.flags};
        return out;
    };
    using Params = std::map<QString, std::pair<QString, unsigned>>;
    // Shows both forms side by side: the two strings have no namespace and are Nil, while the
    // enumeration carries its data-contract namespace and no flags.
    EXPECT_EQ(params("AverbarCarga"), (Params{{QStringLiteral("numeroBooking"), {QString(), Nil}},
                                              {QStringLiteral("numeroOrgemServico"), {QString(), Nil}},
                                              {QStringLiteral("forma"), {dataContract("Dominio.Enumeradores"), 0}}}));
    EXPECT_EQ(params("AtualizarFaixaTemperatura"), (Params{{QStringLiteral("codigoIntegracao"), {QString(), Nil}},
                                                           {QStringLiteral("descricao"), {QString(), Nil}},
                                                           {QStringLiteral("faixaInicial"), {QString(), Nil}},
                                                           {QStringLiteral("faixaFinal"), {QString(), Nil}}}));
    EXPECT_EQ(params("CriarFaixaTemperatura"), (Params{{QStringLiteral("codigoIntegracao"), {QString(), Nil}},
                                                       {QStringLiteral("descricao"), {QString(), Nil}}}));
    EXPECT_EQ(params("InformarSeparacaoMercadoria"), Params{});
    EXPECT_EQ(params("BuscarCargasPorTransportadorV2"),
              (Params{{QStringLiteral("naoRetornarCargasComplementares"), {QString(), Nil}}}));

    // Operations without parameters or with Integer parameters only register their method and result.
    int bare = 0;
    for (const auto& op : ICargas::s_decl.operations) {
        // all_of is true for an empty list, so operations without parameters are included on
        // purpose. That is why the total below is 4 + 33 = 37.
        const bool onlyIntegers =
            std::all_of(op.params.begin(), op.params.end(), [](const auto& p) { return p.type.kind == Kind::Integer; });
        if (!onlyIntegers)
            continue;
        ++bare;
        EXPECT_TRUE(params(op.name).empty()) << op.name;
        EXPECT_NE(e->method(QString::fromUtf8(op.name)), nullptr) << op.name;
    }
    EXPECT_EQ(bare, 4 + 33);
}

// Resolves a namespace and XML name to a type descriptor and compares addresses. The name alone is
// not enough: "Pedido" appears in four namespaces and yields four different descriptors.
TEST(CargoRegistration, LookUpsByNamespaceAndXmlName)
{
    const auto& types = registered().types;
    struct Case {
        const char* ns;
        const char* xml;
        // An untyped address, so that one table can hold descriptors of different types. Null
        // means that the look-up must find nothing.
        const void* expected;
    };
    const Case cases[] = {
        {"Dominio.ObjetosDeValor.WebService.Carga", "Pedido", &Pedido7::s_info},
        {"Dominio.ObjetosDeValor.WebService.Rest.Unilever", "Pedido", &Pedido5::s_info},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido", &Pedido6::s_info},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido", &Pedido8::s_info},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Carga", &Carga4::s_info},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga", &Carga3::s_info},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", &Protocolos4::s_info},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida", &UnidadeMedida3::s_info},
        {"Dominio.Enumeradores", "UnidadeMedida", &UnidadeMedida2_info},
        {"ZUR.WebService", "RetornoOfArrayOfRateioFreteProdutoknUzgH84",
         &RetornoOfArrayOfRateioFreteProdutoknUzgH842::s_info},
        {"ZUR.WebService", "RetornoOfArrayOfRateioFreteProdutoknUzgH842", nullptr},
    };
    for (const Case& c : cases) {
        const auto* e = types.findXml(dataContract(c.ns), QString::fromLatin1(c.xml));
        // Reached by the name ending in 842: the descriptor is found under its XML name, which
        // ends in 84, and not under its C++ name.
        if (!c.expected) {
            EXPECT_EQ(e, nullptr) << c.ns << " " << c.xml;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.ns << " " << c.xml;
        EXPECT_EQ(e->type, c.expected) << c.ns << " " << c.xml;
    }
    // The element records are registered, and a look-up still yields their records.
    EXPECT_EQ(types.find(&Pedido3::s_info)->xmlName(), QStringLiteral("Pedido"));
    // The table above gets Pedido5 for "Pedido" in this same namespace, while a look-up by
    // descriptor still reaches Pedido's own entry.
    EXPECT_EQ(types.find(&Pedido::s_info)->ns, dataContract("Dominio.ObjetosDeValor.WebService.Rest.Unilever"));

    // The integer array is looked up in the serialization arrays namespace, not in a data-contract
    // one like the types above.
    const auto* ints = types.findXml(serializationArrays(), QStringLiteral("ArrayOfint"));
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(ints->type, &ArrayOfint_info);
    EXPECT_EQ(types.itemName(PaginacaoOfint2::s_info, "Itens"), QStringLiteral("int"));
    EXPECT_EQ(types.itemName(PaginacaoOfint::s_info, "Itens"), QStringLiteral("int")) << "through its record";
}
