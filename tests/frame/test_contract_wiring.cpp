// The service contracts that the module's start-up registers, as the process's registries hold them
// once the module has started; a further start-up or registration changes nothing.
#include "Cargas.h"
#include "NFe.h"
#include "module/EntryCall.h"
#include "module/StartUp.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/TypeRegistry.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform::soap;

namespace {

QString dataContract(const char* clr)
{
    return QString::fromLatin1(ns::DataContractNamespaceBase) + QLatin1String(clr);
}

struct Contract {
    const char* interfaceName;
    const char* guid;
    const InterfaceDecl* decl;
    std::vector<DeclaredType> (*types)();
    void (*registerOnce)();
    void (*registerInto)(TInvokableClassRegistry&, TRemotableTypeRegistry&);
    std::size_t operations;
    std::size_t params; // parameter registrations, result elements included
    int records, arrays, enumerations, itemNames;
};

const Contract kContracts[] = {
    {"ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", &contracts::cargo::ICargas::s_decl,
     contracts::cargo::contractTypes, contracts::cargo::registerContract, contracts::cargo::registerContract, 101,
     86 + 101, 234, 89, 91, 117},
    // StreamBody, a byte stream, counts among the NF-e contract's thirty arrays.
    {"INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", &contracts::nfe::INFe::s_decl, contracts::nfe::contractTypes,
     contracts::nfe::registerContract, contracts::nfe::registerContract, 34, 48 + 34, 87, 30, 50, 32},
};

// What the process's registries hold of a contract.
struct Held {
    std::size_t methods = 0, params = 0;
    std::map<DeclaredType::Kind, int> types;
    int itemNames = 0;
    bool operator==(const Held& o) const
    {
        return methods == o.methods && params == o.params && types == o.types && itemNames == o.itemNames;
    }
};

Held held(const Contract& c)
{
    Held h;
    if (const auto* e = InvRegistry().find(*c.decl)) {
        h.methods = e->methods.size();
        h.params = e->params.size();
    }
    for (const DeclaredType& d : c.types()) {
        const auto* t = RemClassRegistry().find(d.info);
        if (!t) {
            ADD_FAILURE() << c.interfaceName << ": " << d.name << " is not registered";
            continue;
        }
        EXPECT_EQ(t->ns, d.ns) << d.name;
        EXPECT_EQ(t->name, QLatin1String(d.name)) << d.name;
        EXPECT_EQ(t->xmlName(), d.xmlName) << d.name;
        ++h.types[d.kind];
        if (d.kind == DeclaredType::Record)
            for (const MemberInfo& m : static_cast<const RecordInfo*>(d.info)->members)
                h.itemNames += !RemClassRegistry().itemName(*static_cast<const RecordInfo*>(d.info), m.name).isEmpty();
    }
    return h;
}

} // namespace

TEST(ContractWiring, StartUpRegistersEachServiceContractOnce)
{
    ASSERT_TRUE(module::runEntryPoint([] {}));

    std::vector<Held> first;
    for (const Contract& c : kContracts) {
        const auto* e = InvRegistry().findByGuid(QString::fromLatin1(c.guid));
        ASSERT_NE(e, nullptr) << c.interfaceName;
        EXPECT_EQ(e->decl, c.decl) << c.interfaceName;
        EXPECT_EQ(e->ns, QLatin1String(ns::DefaultServiceNamespace)) << c.interfaceName;
        EXPECT_EQ(e->encoding, QStringLiteral("utf-8")) << c.interfaceName;
        EXPECT_TRUE(e->document) << c.interfaceName;
        EXPECT_EQ(c.decl->operations.size(), c.operations) << c.interfaceName;
        const QString op = QString::fromUtf8(c.decl->operations.front().name);
        EXPECT_EQ(e->soapActionFor(op), QLatin1String(ns::DefaultServiceNamespace) + QLatin1String(c.interfaceName)
                                            + QLatin1Char('/') + op);

        const Held h = held(c);
        EXPECT_EQ(h.methods, c.operations) << c.interfaceName;
        EXPECT_EQ(h.params, c.params) << c.interfaceName;
        const std::map<DeclaredType::Kind, int> kinds{{DeclaredType::Record, c.records},
                                                      {DeclaredType::ElementRecord, c.records},
                                                      {DeclaredType::Array, c.arrays},
                                                      {DeclaredType::Enumeration, c.enumerations}};
        EXPECT_EQ(h.types, kinds) << c.interfaceName;
        EXPECT_EQ(h.itemNames, c.itemNames) << c.interfaceName;
        first.push_back(h);
    }

    // A second initialization, by the start-up or of the same registries, also past the
    // once-per-process guard, changes nothing.
    const auto& types = RemClassRegistry();
    const std::size_t typeCount = types.typeCount(), itemCount = types.itemNameCount();
    ASSERT_TRUE(module::runEntryPoint([] {}));
    module::libExit();
    module::startUp();
    for (const Contract& c : kContracts) {
        c.registerOnce();
        c.registerInto(InvRegistry(), RemClassRegistry());
    }
    EXPECT_EQ(types.typeCount(), typeCount);
    EXPECT_EQ(types.itemNameCount(), itemCount);
    for (std::size_t i = 0; i < std::size(kContracts); ++i)
        EXPECT_TRUE(held(kContracts[i]) == first[i]) << kContracts[i].interfaceName;
    module::libExit();
}

TEST(ContractWiring, TheNfeContractsResultElementsAndRenamedTypesAfterStartUp)
{
    ASSERT_TRUE(module::runEntryPoint([] {}));
    const auto* e = InvRegistry().find(contracts::nfe::INFe::s_decl);
    ASSERT_NE(e, nullptr);
    for (const OperationDecl& op : e->decl->operations) {
        const QString name = QString::fromUtf8(op.name);
        const QString resultName = name + QStringLiteral("Result");
        const auto* m = e->method(name);
        ASSERT_NE(m, nullptr) << op.name;
        EXPECT_EQ(m->returnName, resultName);
        EXPECT_EQ(m->returnFlags, unsigned(Opt | Nil)) << op.name;
        const auto* result = e->param(name, resultName);
        ASSERT_NE(result, nullptr) << op.name;
        EXPECT_EQ(result->ns, dataContract("ZUR.WebService")) << op.name;
        EXPECT_EQ(result->flags, unsigned(Nil)) << op.name;
    }
    EXPECT_EQ(e->soapActionFor(QStringLiteral("BuscarCanhoto")),
              QLatin1String(ns::DefaultServiceNamespace) + QStringLiteral("INFe/BuscarCanhoto"));

    const auto& types = RemClassRegistry();
    EXPECT_EQ(types.find(&contracts::nfe::Empresa2::s_info)->xmlName(), QStringLiteral("Empresa"));
    EXPECT_EQ(types.find(&contracts::nfe::NotaFiscal2::s_info)->xmlName(), QStringLiteral("NotaFiscal"));
    EXPECT_EQ(types.find(&contracts::nfe::OrgaoEmissorRG_info)->ns, dataContract("Dominio.ObjetosDeValor.Enumerador"));
    module::libExit();
}

TEST(ContractWiring, TheCargoContractsOrderIsFoundByItsNamespaceAndXmlName)
{
    ASSERT_TRUE(module::runEntryPoint([] {}));
    const auto* pedido = RemClassRegistry().findXml(dataContract("Dominio.ObjetosDeValor.WebService.Carga"),
                                                    QStringLiteral("Pedido"));
    ASSERT_NE(pedido, nullptr);
    EXPECT_EQ(pedido->record, &contracts::cargo::Pedido7::s_info);
    module::libExit();
}
