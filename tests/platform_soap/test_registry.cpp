// Look-up rules of the type and interface registries.
#include "Sample.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace platform::soap;

namespace {

const QString kCarga = QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.Carga");

// Declarations made here differ in the unit alone. Registry entries point back to the declaration
// they were given, as the comparisons with &prod show, so a caller keeps the result in a local
// that outlives the registry's use.
InterfaceDecl declIn(const char* unit)
{
    return InterfaceDecl{"ISMP", "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", unit, {{"ReprogramaSMP", {}, false, {}}}};
}

} // namespace

// Each order runs on a fresh registry and must end in the same answer, so the result cannot hang
// on which registration happened to run first.
TEST(SoapTypeRegistry, ANamePairStandsForTheRecordEvenWhenItsElementRecordCameFirst)
{
    for (bool elementFirst : {false, true}) {
        TRemotableTypeRegistry types;
        if (elementFirst)
            types.RegisterXSClass(soaptest::Carga::s_info, kCarga, QStringLiteral("Carga"));
        // The last argument is the XML name, so Carga2 is filed under "Carga" and competes with
        // the element class for the same namespace and name.
        types.RegisterXSClass(soaptest::Carga2::s_info, kCarga, QStringLiteral("Carga2"), QStringLiteral("Carga"));
        if (!elementFirst)
            types.RegisterXSClass(soaptest::Carga::s_info, kCarga, QStringLiteral("Carga"));
        const auto* e = types.findXml(kCarga, QStringLiteral("Carga"));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->record, &soaptest::Carga2::s_info) << elementFirst;
        // A class look-up gives the class's own entry.
        EXPECT_EQ(types.find(&soaptest::Carga::s_info)->record, &soaptest::Carga::s_info);
    }
}

TEST(SoapTypeRegistry, TwoTypesUnderOneNameTheFirstWinsAndARepeatIsIgnored)
{
    TRemotableTypeRegistry types;
    types.RegisterXSClass(soaptest::Retorno2::s_info, kCarga, QStringLiteral("Retorno2"), QStringLiteral("Retorno"));
    // Booking2 asks for a pair that Retorno2 already holds. It loses the look-up by XML name but
    // still gets its own entry, so finding it by class gives "Retorno" as its XML name.
    types.RegisterXSClass(soaptest::Booking2::s_info, kCarga, QStringLiteral("Booking2"), QStringLiteral("Retorno"));
    // A second registration of the same class is dropped whole: the entry keeps its first
    // namespace, and the new pair does not become findable either.
    types.RegisterXSClass(soaptest::Retorno2::s_info, QStringLiteral("urn:other"), QStringLiteral("Retorno2"));
    EXPECT_EQ(types.findXml(kCarga, QStringLiteral("Retorno"))->record, &soaptest::Retorno2::s_info);
    EXPECT_EQ(types.find(&soaptest::Booking2::s_info)->xmlName(), QStringLiteral("Retorno"));
    EXPECT_EQ(types.find(&soaptest::Retorno2::s_info)->ns, kCarga);
    EXPECT_EQ(types.findXml(QStringLiteral("urn:other"), QStringLiteral("Retorno2")), nullptr);
}

TEST(SoapTypeRegistry, ItemNamesFollowTheAncestorsAndNeedARegisteredType)
{
    TRemotableTypeRegistry types;
    // The class has no entry yet, so this text is lost and is not kept for later; the empty result
    // after the registration proves it.
    types.RegisterExternalPropName(soaptest::Carga2::s_info, QStringLiteral("Motoristas"),
                                   QStringLiteral("[ArrayItemName=\"Ignored\"]"));
    types.RegisterXSClass(soaptest::Carga2::s_info, kCarga, QStringLiteral("Carga2"), QStringLiteral("Carga"));
    EXPECT_TRUE(types.itemName(soaptest::Carga2::s_info, "Motoristas").isEmpty());
    types.RegisterExternalPropName(soaptest::Carga2::s_info, QStringLiteral("Motoristas"),
                                   QStringLiteral("[ArrayItemName=\"Motorista\"]"));
    // Asked for Carga, which is not registered here, the look-up climbs to Carga2 and finds the
    // name stored there.
    EXPECT_EQ(types.itemName(soaptest::Carga::s_info, "Motoristas"), QStringLiteral("Motorista"));
}

// Both declarations carry the same name and GUID, so an entry is told apart by its declaration or
// its unit, and the less exact look-ups need a rule for the tie.
TEST(SoapInvokableRegistry, TwoUnitsDeclaringOneInterfaceBothStay)
{
    const InterfaceDecl prod = declIn("ApisulLogProd");
    const InterfaceDecl test = declIn("ApisulLog");
    TInvokableClassRegistry reg;
    reg.RegisterDefaultSOAPAction(prod, QStringLiteral("ignored")); // before its interface: no effect
    reg.RegisterInterface(prod, QStringLiteral("http://tempuri.org/"), QStringLiteral("utf-8"));
    reg.RegisterInterface(test, QStringLiteral("http://tempuri.org/"), QStringLiteral("utf-8"));
    reg.RegisterInterface(prod, QStringLiteral("urn:again"), QStringLiteral("utf-8")); // the same declaration: ignored
    reg.RegisterDefaultSOAPAction(prod, QStringLiteral("http://tempuri.org/ISMP/%operationName%"));

    // The GUID matches although its letters are in lower case here and in upper case in the
    // declaration. Of the two interfaces sharing it, the one registered first is returned.
    EXPECT_EQ(reg.findByGuid(QStringLiteral("{5b2b023f-cff0-626f-907f-6461a5c8ab92}"))->decl, &prod);
    EXPECT_EQ(reg.findByName(QStringLiteral("ISMP"), QStringLiteral("ApisulLog"))->decl, &test);
    // With no unit given the name leads to the interface registered second, unlike the look-up by
    // GUID. Code that needs a certain one of them must pass the unit.
    EXPECT_EQ(reg.findByName(QStringLiteral("ISMP"))->decl, &test);
    EXPECT_EQ(reg.find(prod)->ns, QStringLiteral("http://tempuri.org/"));
    // The action is stored as a pattern and %operationName% is filled in per call. It belongs to
    // one declaration, so the other interface still gives an empty action.
    EXPECT_EQ(reg.find(prod)->soapActionFor(QStringLiteral("ReprogramaSMP")),
              QStringLiteral("http://tempuri.org/ISMP/ReprogramaSMP"));
    EXPECT_TRUE(reg.find(test)->soapActionFor(QStringLiteral("ReprogramaSMP")).isEmpty());
    // Document style is off until ioDocument is registered for the interface, as the next test
    // does.
    EXPECT_FALSE(reg.find(prod)->document);
}

// Every option is added to the one entry of the interface and read back from it, by method name
// and, for parameters, by parameter name too.
TEST(SoapInvokableRegistry, MethodAndParameterOptionsAreParsed)
{
    const InterfaceDecl decl = declIn("U");
    TInvokableClassRegistry reg;
    reg.RegisterInterface(decl, QStringLiteral("http://tempuri.org/"), QStringLiteral("utf-8"));
    reg.RegisterInvokeOptions(decl, ioDocument);
    // The bracketed text supplies the name of the return element, while the flags travel apart
    // from it and are kept combined.
    reg.RegisterMethodInfo(decl, QStringLiteral("ReprogramaSMP"), QString(),
                           QStringLiteral("[ReturnName=\"ReprogramaSMPResult\"]"), Opt | Nil);
    // One bracket can hold several pairs, split at the comma. The quotes are dropped, and the
    // colon and slashes inside the namespace value are left as they are.
    reg.RegisterParamInfo(decl, QStringLiteral("ReprogramaSMP"), QStringLiteral("lista"), QString(),
                          QStringLiteral("[Namespace=\"http://x/y\", ArrayItemName=\"Ponto\"]"), Nil);
    const auto* e = reg.find(decl);
    EXPECT_TRUE(e->document);
    EXPECT_EQ(e->returnName(QStringLiteral("ReprogramaSMP")), QStringLiteral("ReprogramaSMPResult"));
    EXPECT_EQ(e->method(QStringLiteral("ReprogramaSMP"))->returnFlags, unsigned(Opt | Nil));
    const auto* p = e->param(QStringLiteral("ReprogramaSMP"), QStringLiteral("lista"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ns, QStringLiteral("http://x/y"));
    EXPECT_EQ(p->itemName, QStringLiteral("Ponto"));
    EXPECT_EQ(p->flags, unsigned(Nil));
}
