// The outside service contracts that the module's start-up registers, as the process's registries
// hold them once the module has started.
#include "NFe.h"
#include "module/StartUp.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace platform::soap;

namespace {

QString dataContract(const char* clr)
{
    return QString::fromLatin1(ns::DataContractNamespaceBase) + QLatin1String(clr);
}

// What the registries hold of the NF-e contract: its interface's method and parameter entries, and its
// types with the item names of their array members.
struct NfeRegistrations {
    std::size_t methods = 0, params = 0;
    int types = 0, itemNames = 0;
};

NfeRegistrations nfeRegistrations()
{
    NfeRegistrations r;
    if (const auto* e = InvRegistry().find(contracts::nfe::INFe::s_decl)) {
        r.methods = e->methods.size();
        r.params = e->params.size();
    }
    for (const DeclaredType& t : contracts::nfe::contractTypes()) {
        const auto* entry = RemClassRegistry().find(t.info);
        if (!entry)
            continue;
        ++r.types;
        EXPECT_EQ(entry->ns, t.ns) << t.name;
        EXPECT_EQ(entry->xmlName(), t.xmlName) << t.name;
        if (t.kind == DeclaredType::Record)
            for (const MemberInfo& m : static_cast<const RecordInfo*>(t.info)->members)
                r.itemNames += !RemClassRegistry().itemName(*static_cast<const RecordInfo*>(t.info), m.name).isEmpty();
    }
    return r;
}

} // namespace

TEST(ContractWiring, StartUpRegistersTheNfeContractOnce)
{
    module::startUp();

    const auto* e = InvRegistry().findByGuid(QStringLiteral("{962A44B6-80C1-3A54-84D7-09A893F36BCC}"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->decl, &contracts::nfe::INFe::s_decl);
    EXPECT_EQ(e->ns, QLatin1String(ns::DefaultServiceNamespace));
    EXPECT_EQ(e->encoding, QStringLiteral("utf-8"));
    EXPECT_TRUE(e->document);
    EXPECT_EQ(e->soapActionFor(QStringLiteral("BuscarCanhoto")),
              QLatin1String(ns::DefaultServiceNamespace) + QStringLiteral("INFe/BuscarCanhoto"));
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

    const NfeRegistrations first = nfeRegistrations();
    EXPECT_EQ(first.methods, 34u);
    EXPECT_EQ(first.params, 48u + 34u);
    EXPECT_EQ(first.types, 87 + 87 + 30 + 50);
    EXPECT_EQ(first.itemNames, 32);

    const auto& types = RemClassRegistry();
    EXPECT_EQ(types.find(&contracts::nfe::Empresa2::s_info)->xmlName(), QStringLiteral("Empresa"));
    EXPECT_EQ(types.find(&contracts::nfe::NotaFiscal2::s_info)->xmlName(), QStringLiteral("NotaFiscal"));
    EXPECT_EQ(types.find(&contracts::nfe::OrgaoEmissorRG_info)->ns, dataContract("Dominio.ObjetosDeValor.Enumerador"));

    // A second initialization, by the start-up or of the same registries, changes nothing.
    module::libExit();
    module::startUp();
    contracts::nfe::registerContract();
    contracts::nfe::registerContract(InvRegistry(), RemClassRegistry());
    const NfeRegistrations second = nfeRegistrations();
    EXPECT_EQ(second.methods, first.methods);
    EXPECT_EQ(second.params, first.params);
    EXPECT_EQ(second.types, first.types);
    EXPECT_EQ(second.itemNames, first.itemNames);
    EXPECT_EQ(InvRegistry().findByGuid(QStringLiteral("{962A44B6-80C1-3A54-84D7-09A893F36BCC}")), e);
    module::libExit();
}
