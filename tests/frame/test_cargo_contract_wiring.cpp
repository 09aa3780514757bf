// The cargo service contract is registered by the module's start-up, as the host starts the module.
#include "Cargas.h"
#include "module/EntryCall.h"
#include "module/StartUp.h"
#include "platform/soap/Namespaces.h"

#include <gtest/gtest.h>

using namespace contracts::cargo;
using platform::soap::DeclaredType;

namespace {

// Puts a CLR namespace behind the data-contract base, the form in which findXml expects a type's
// namespace.
QString dataContract(const char* clr)
{
    return QString::fromLatin1(platform::soap::ns::DataContractNamespaceBase) + QLatin1String(clr);
}

} // namespace

TEST(ModuleWiring, FirstEntryPointRegistersTheCargoContract)
{
    ASSERT_TRUE(module::runEntryPoint([] {}));

    const auto& interfaces = platform::soap::InvRegistry();
    const auto* e = interfaces.findByGuid(QStringLiteral("{84AE44A1-D31A-3469-0250-07F89224BC94}"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->decl, &ICargas::s_decl);
    EXPECT_EQ(e->ns, QLatin1String(platform::soap::ns::DefaultServiceNamespace));
    EXPECT_EQ(e->encoding, QStringLiteral("utf-8"));
    EXPECT_TRUE(e->document);
    EXPECT_EQ(e->decl->operations.size(), 101u);
    EXPECT_EQ(e->methods.size(), 101u);
    EXPECT_EQ(e->soapActionFor(QStringLiteral("AdicionarCarga")),
              QLatin1String(platform::soap::ns::DefaultServiceNamespace) + QStringLiteral("ICargas/AdicionarCarga"));

    // Every declared type is in the process's registry under its namespace and name.
    const auto& types = platform::soap::RemClassRegistry();
    // Counts the declared types by kind. Reading a kind that never occurred gives 0, which is how
    // the PendingRecord check below passes.
    std::map<DeclaredType::Kind, int> registered;
    int itemNames = 0;
    for (const DeclaredType& d : contractTypes()) {
        const auto* t = types.find(d.info);
        ASSERT_NE(t, nullptr) << d.name;
        EXPECT_EQ(t->ns, d.ns) << d.name;
        EXPECT_EQ(t->name, QLatin1String(d.name)) << d.name;
        EXPECT_EQ(t->xmlName(), d.xmlName) << d.name;
        ++registered[d.kind];
        // The info is read as a RecordInfo for this kind only. A member with a non-empty item name
        // adds 1 to the sum, the others 0.
        if (d.kind == DeclaredType::Record)
            for (const auto& m : static_cast<const platform::soap::RecordInfo*>(d.info)->members)
                itemNames += !types.itemName(*static_cast<const platform::soap::RecordInfo*>(d.info), m.name).isEmpty();
    }
    EXPECT_EQ(registered[DeclaredType::Record], 234);
    EXPECT_EQ(registered[DeclaredType::ElementRecord], 234);
    EXPECT_EQ(registered[DeclaredType::PendingRecord], 0);
    EXPECT_EQ(registered[DeclaredType::Array], 89);
    EXPECT_EQ(registered[DeclaredType::Enumeration], 91);
    EXPECT_EQ(itemNames, 117);
    // Found by namespace and XML name together; the C++ type behind the XML name Pedido is
    // Pedido7.
    const auto* pedido = types.findXml(dataContract("Dominio.ObjetosDeValor.WebService.Carga"), QStringLiteral("Pedido"));
    ASSERT_NE(pedido, nullptr);
    EXPECT_EQ(pedido->record, &Pedido7::s_info);

    // Running the registration again, also past its once-per-process guard, changes nothing.
    const std::size_t typeCount = types.typeCount(), itemCount = types.itemNameCount();
    const std::size_t params = e->params.size();
    ASSERT_TRUE(module::runEntryPoint([] {}));
    // The overload without arguments is the guarded one; the next call names the registries and
    // goes through the registration again.
    registerContract();
    registerContract(platform::soap::InvRegistry(), platform::soap::RemClassRegistry());
    EXPECT_EQ(types.typeCount(), typeCount);
    EXPECT_EQ(types.itemNameCount(), itemCount);
    // Read through the pointer taken before the repeats, so the entry has to stay where it was.
    EXPECT_EQ(e->methods.size(), 101u);
    EXPECT_EQ(e->params.size(), params);
    // 187 registrations: 86 arguments and one result element for each of the 101 operations.
    EXPECT_EQ(params, 86u + 101u);
    // Ends what runEntryPoint started, so that the test leaves no running module behind.
    module::libExit();
}
