// The trip-monitoring contract, declared alike by the units ApisulLogProd and ApisulLog: each copy held
// against the totals of its tables, both copies in one pair of registries (ApisulLogProd first), the
// inherited members written in their declaring record's namespace, calls through each copy's client
// against a loopback server, and what destroying the recursive records frees.
#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "ContractKit.h"
#include "ServiceCall.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"

#include <cstring>
#include <functional>
#include <set>

using namespace contracttest;
using namespace platform::soap;
namespace prod = contracts::smp::ApisulLogProd;
namespace log_ = contracts::smp::ApisulLog;

namespace {

const QString kService = QLatin1String(ns::DefaultServiceNamespace);
const QString kModelo = dataContract("ApisulLog.Integracao.Modelo");
// The answers use two namespaces that are easy to confuse: members inherited from the base answers
// travel in this one, while those a concrete answer such as RetornoInsereSMP2 declares travel in
// kRetorno.
const QString kModeloRetorno = dataContract("ApisulLog.Modelo.Retorno");
const QString kRetorno = dataContract("ApisulLog.Integracao.Modelo.Retorno");

// Both copies, as the module's start-up registers them.
void registerBoth(TInvokableClassRegistry& interfaces, TRemotableTypeRegistry& types)
{
    // The order matters. Both copies share a GUID and XML names, and the first one registered
    // keeps them, while a lookup by interface name alone gives the last one. Swapping these lines
    // would reverse both results.
    prod::registerContract(interfaces, types);
    log_::registerContract(interfaces, types);
}

// One row for each unit, reached through function pointers and the address of its static
// declaration, so that the same checks run over two sets of types which the compiler sees as
// unrelated.
struct Copy {
    const char* unit;
    ContractCounts (*counts)();
    std::vector<DeclaredType> (*types)();
    const InterfaceDecl* decl;
};
const Copy kCopies[] = {
    {"ApisulLogProd", prod::contractCounts, prod::contractTypes, &prod::ISMP::s_decl},
    {"ApisulLog", log_::contractCounts, log_::contractTypes, &log_::ISMP::s_decl},
};

// The (namespace, name) of each child element.
std::vector<std::pair<QString, QString>> qualifiedChildren(const XmlNode& node)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& c : node.children)
        out.emplace_back(c->ns, c->name);
    return out;
}

// Builds the answer to op, with members placed inside an element named op plus Result. The members
// must use the prefixes bound here: a for the namespace passed in, r for the base answers, m for
// the model. For BuscaSMP the element is BuscaSMPResult.
std::string smpAnswer(const std::string& op, const std::string& ns, const std::string& members)
{
    return answerEnvelope(op, "<" + op + "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/" + ns
                                  + "\" xmlns:r=\"http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno\""
                                    " xmlns:m=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\""
                                    " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
                                  + members + "</" + op + "Result>");
}

} // namespace

TEST(SmpDescriptions, EachCopyHoldsTheTotalsOfItsTables)
{
    for (const Copy& copy : kCopies) {
        SCOPED_TRACE(copy.unit);
        const auto c = copy.counts();
        EXPECT_EQ(c.operations, 12);
        EXPECT_EQ(c.records, 44);
        EXPECT_EQ(c.elementRecords, 44);
        EXPECT_EQ(c.arrays, 19);
        EXPECT_EQ(c.itemNames, 29);
        EXPECT_EQ(c.setterMembers, 246);
        EXPECT_EQ(c.fieldMembers, 0);
        EXPECT_EQ(c.enumerations, 0);
        // 3 for the binding, 12 methods, 23 parameters (results included), 88 classes, 19 arrays, 29 item names.
        EXPECT_EQ(c.registrationCalls, 174);
        EXPECT_EQ(QLatin1String(copy.decl->unit), QLatin1String(copy.unit));

        std::size_t params = 0;
        for (const auto& op : copy.decl->operations) {
            params += op.params.size();
            // Compares the text, not the pointers. Taking front() requires that no operation is
            // declared without parameters.
            EXPECT_STREQ(op.params.front().name, "token") << op.name;
        }
        // This counts declared parameters, 12 of which are the operations' tokens. The 23 above is
        // a different figure: it counts registered entries, which include results and leave the
        // token out.
        EXPECT_EQ(params, 24u);

        int onBase = 0, derived = 0, nillableValues = 0;
        // Holds the addresses of this copy's descriptions. The two units use the same names, so
        // only an address can show that a record refers to a type of the other copy.
        std::set<const void*> own;
        // Filled in a pass of its own, so that the checks below do not depend on a type being
        // listed before the records that refer to it.
        for (const DeclaredType& d : copy.types())
            own.insert(d.info);
        for (const DeclaredType& d : copy.types()) {
            if (d.kind != DeclaredType::Record)
                continue;
            // The cast is valid only because the kind was tested just above; the info of an array
            // is not a RecordInfo.
            const auto* info = static_cast<const RecordInfo*>(d.info);
            (info->base ? derived : onBase)++;
            if (info->base) {
                EXPECT_TRUE(own.count(info->base)) << d.name;
            }
            for (std::size_t i = 0; i < info->members.size(); ++i) {
                const MemberInfo& m = info->members[i];
                if (i > 0) {
                    // Byte order, so capitals sort before small letters, and strict, so a repeated
                    // name fails too. Only the record's own members are compared; those of its
                    // base are listed in the base's description.
                    EXPECT_LT(std::strcmp(info->members[i - 1].name, m.name), 0) << d.name << "." << m.name;
                }
                // These three kinds must carry exactly Opt and Nil. For the remaining kinds nil is
                // a choice made member by member, so they are only counted, and the total is
                // checked after the loop.
                const bool reference =
                    m.type.kind == Kind::String || m.type.kind == Kind::Record || m.type.kind == Kind::RecordArray;
                if (reference) {
                    EXPECT_EQ(m.flags, unsigned(Opt | Nil)) << d.name << "." << m.name;
                } else {
                    nillableValues += (m.flags & Nil) != 0;
                }
                if (m.type.record) {
                    EXPECT_TRUE(own.count(m.type.record)) << d.name << "." << m.name;
                }
                if (m.type.array) {
                    EXPECT_TRUE(own.count(m.type.array)) << d.name << "." << m.name;
                }
            }
        }
        // 15 records without a base and 29 with one make up the 44 counted above.
        EXPECT_EQ(onBase, 15);
        EXPECT_EQ(derived, 29);
        EXPECT_EQ(nillableValues, 40);
        // Within one copy no two types may share an XML name. Between the copies the names do
        // coincide, which the registration test deals with.
        EXPECT_EQ(sharedXmlNames(byXmlName(copy.types())), std::vector<std::string>{});
    }
}

TEST(SmpRegistration, BothCopiesLiveInOneRegistryTheProductionCopyFirst)
{
    // Registries of the test's own, so the counts below include only what registerBoth adds.
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry types;
    registerBoth(interfaces, types);

    const auto* byGuid = interfaces.findByGuid(QStringLiteral("{5B2B023F-CFF0-626F-907F-6461A5C8AB92}"));
    ASSERT_NE(byGuid, nullptr);
    EXPECT_EQ(byGuid->decl, &prod::ISMP::s_decl);
    // The name alone gives the copy registered last, whereas the GUID above gives the first.
    // Adding the unit's name reaches either copy.
    EXPECT_EQ(interfaces.findByName(QStringLiteral("ISMP"))->decl, &log_::ISMP::s_decl);
    EXPECT_EQ(interfaces.findByName(QStringLiteral("ISMP"), QStringLiteral("ApisulLogProd"))->decl,
              &prod::ISMP::s_decl);
    EXPECT_EQ(interfaces.findByName(QStringLiteral("ISMP"), QStringLiteral("ApisulLog"))->decl, &log_::ISMP::s_decl);

    const auto* smp = types.findXml(kModelo, QStringLiteral("SMPModeloIntegracao"));
    ASSERT_NE(smp, nullptr);
    EXPECT_EQ(smp->record, &prod::SMPModeloIntegracao2::s_info);
    // The XML name leads to the production class, yet the other copy's record is still found by
    // the address of its description, with the same name and namespace.
    const auto* own = types.find(&log_::SMPModeloIntegracao2::s_info);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->xmlName(), QStringLiteral("SMPModeloIntegracao"));
    EXPECT_EQ(own->ns, kModelo);

    for (const auto* decl : {&prod::ISMP::s_decl, &log_::ISMP::s_decl}) {
        const auto* e = interfaces.find(*decl);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->methods.size(), 12u);
        EXPECT_EQ(e->params.size(), 23u);
        EXPECT_EQ(e->soapActionFor(QStringLiteral("ReprogramaSMP")), kService + QStringLiteral("ISMP/ReprogramaSMP"));
        const auto* list = e->param(QStringLiteral("InserePontoSMP"), QStringLiteral("listPontoSMP"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->itemName, QStringLiteral("SMPPontoModeloIntegracao"));
        // Neither idSMP nor token has an entry of its own, so the lookup gives null; code that
        // uses param() has to expect that.
        EXPECT_EQ(e->param(QStringLiteral("InserePontoSMP"), QStringLiteral("idSMP")), nullptr);
        EXPECT_EQ(e->param(QStringLiteral("InsereSMP"), QStringLiteral("token")), nullptr);
        EXPECT_EQ(e->param(QStringLiteral("InserePreSMP"), QStringLiteral("InserePreSMPResult"))->ns,
                  dataContract("ApisulLog.Negocio.Integracao.Modelo.Retorno"));
    }

    // A second initialization of either copy changes nothing.
    const std::size_t typeCount = types.typeCount(), itemCount = types.itemNameCount();
    registerBoth(interfaces, types);
    EXPECT_EQ(types.typeCount(), typeCount);
    EXPECT_EQ(types.itemNameCount(), itemCount);
    // Two copies of 88 classes and 19 arrays: 2 * 107 = 214.
    EXPECT_EQ(typeCount, 2u * (88 + 19));
    // If registering again replaced the entry, the GUID would now lead to ApisulLog, the copy
    // registered last.
    EXPECT_EQ(interfaces.findByGuid(QStringLiteral("{5B2B023F-CFF0-626F-907F-6461A5C8AB92}"))->decl,
              &prod::ISMP::s_decl);
}

TEST(SmpRecords, InheritedMembersTravelInTheNamespaceOfTheRecordThatDeclaresThem)
{
    Kit kit(registerBoth);
    {
        log_::RetornoInsereSMP2 r;
        markEveryMemberPresent(r);
        const auto env = parseXml(kit.write(r));
        // Base members come first and each record's own are sorted among themselves, so the
        // alphabet starts afresh at MensagensAviso and at AnoSMP. Sorting the whole list by name
        // would break the expected order.
        EXPECT_EQ(qualifiedChildren(valueNode(*env)),
                  (std::vector<std::pair<QString, QString>>{{kModeloRetorno, "MensagensErro"},
                                                            {kModeloRetorno, "TransacaoOk"},
                                                            {kModeloRetorno, "MensagensAviso"},
                                                            {kModeloRetorno, "MensagensSucesso"},
                                                            {kRetorno, "AnoSMP"},
                                                            {kRetorno, "IdSMP"},
                                                            {kRetorno, "NumeroSMP"}}));
    }
    {
        prod::RetornoInserePontoSMP2 r;
        // With nothing set the record is an empty element. Setting one inherited member below adds
        // just that element, still in the base's namespace.
        EXPECT_TRUE(valueNode(*parseXml(kit.write(r))).children.empty());
        r.SetTransacaoOk(true);
        const auto env = parseXml(kit.write(r));
        EXPECT_EQ(qualifiedChildren(valueNode(*env)),
                  (std::vector<std::pair<QString, QString>>{{kModeloRetorno, "TransacaoOk"}}));
    }
    {
        log_::SMPPontoReprogramacaoModeloIntegracao2 p;
        markEveryMemberPresent(p);
        const auto names = childNames(valueNode(*parseXml(kit.write(p))));
        // Fatal on failure, because the lines below take end() - 1 and back(). The 24 names are
        // the 23 of the base record followed by StatusPonto.
        ASSERT_EQ(names.size(), 24u);
        std::vector<QString> base;
        for (const MemberInfo& m : log_::SMPPontoModeloIntegracao2::s_info.members)
            base.push_back(QString::fromUtf8(m.name));
        EXPECT_EQ(std::vector<QString>(names.begin(), names.end() - 1), base);
        EXPECT_EQ(names.back(), QStringLiteral("StatusPonto"));
        // Bytes decide the order: after the common "Id", the capital T comes before the small e.
        // An order that ignores case would put Identificador first.
        EXPECT_LT(std::find(names.begin(), names.end(), "IdTipoPontoSMP"),
                  std::find(names.begin(), names.end(), "Identificador"));
    }
    {
        prod::VeiculoModeloIntegracao2 v;
        markEveryMemberPresent(v);
        const auto names = childNames(valueNode(*parseXml(kit.write(v))));
        ASSERT_GE(names.size(), 2u);
        // The same rule again: N in ANTT is a capital and sorts before the small l of Altura.
        EXPECT_EQ(names[0], QStringLiteral("ANTT"));
        EXPECT_EQ(names[1], QStringLiteral("Altura"));
    }
}

class SmpService : public ServiceCall {
protected:
    // Both copies are registered for each call in this fixture, so a client has to find its own
    // types while the other copy's equal names are present.
    SmpService() : ServiceCall(registerBoth) {}
};

TEST_F(SmpService, CallsSendTheirParametersAsRegistered)
{
    // The answer is set before the call is made, since the client reads it within the call itself.
    answerRaw(smpAnswer("InserePreSMP", "ApisulLog.Negocio.Integracao.Modelo.Retorno",
                        "<r:TransacaoOk>true</r:TransacaoOk><a:NumeroSMP>77</a:NumeroSMP>"),
              200);
    prod::PreSMPModeloIntegracao2 pre;
    pre.SetNomeRota(QStringLiteral("Rota 1"));
    const auto r = prod::ISMP(settings()).InserePreSMP(42, &pre);
    EXPECT_EQ(lastAction(), "\"http://tempuri.org/ISMP/InserePreSMP\"");
    {
        const auto env = lastEnvelope();
        const XmlNode& call = operationOf(*env);
        // The order is part of the check: the token goes first, then the parameters as declared.
        EXPECT_EQ(childNames(call), (std::vector<QString>{"token", "preSMP"}));
        EXPECT_EQ(childOf(call, "token").text, QStringLiteral("42"));
        // The parameter's element and the member inside it share the namespace of the record, not
        // that of the service.
        EXPECT_EQ(childOf(call, "preSMP").ns, dataContract("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"));
        EXPECT_EQ(childOf(childOf(call, "preSMP"), "NomeRota").ns,
                  dataContract("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"));
    }
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->TransacaoOk());
    EXPECT_EQ(r->NumeroSMP(), 77);

    answerRaw(smpAnswer("InserePontoSMP", "ApisulLog.Integracao.Modelo.Retorno", "<r:TransacaoOk>true</r:TransacaoOk>"),
              200);
    prod::ArrayOfSMPPontoModeloIntegracao points;
    points.append()->SetCidade(QStringLiteral("Chapecó"));
    // A point with nothing set must still be sent as an item of its own, so the list below has two
    // elements.
    points.append();
    // The number is larger than 32 bits can hold, so a narrowed idSMP would show in the text sent.
    prod::ISMP(settings()).InserePontoSMP(42, points, 9000000001LL);
    {
        const auto env = lastEnvelope();
        const XmlNode& call = operationOf(*env);
        EXPECT_EQ(childNames(call), (std::vector<QString>{"token", "listPontoSMP", "idSMP"}));
        const XmlNode& list = childOf(call, "listPontoSMP");
        EXPECT_EQ(list.ns, kModelo);
        EXPECT_EQ(childNames(list), (std::vector<QString>{"SMPPontoModeloIntegracao", "SMPPontoModeloIntegracao"}));
        // Unlike the list, this plain number is written in the service's own namespace.
        EXPECT_EQ(childOf(call, "idSMP").ns, kService);
        EXPECT_EQ(childOf(call, "idSMP").text, QStringLiteral("9000000001"));
    }

    // The result is present but has no members; only the request matters here, and the token is
    // its single parameter.
    answerRaw(smpAnswer("BuscaListaSMP", "ApisulLog.Integracao.Modelo.Retorno", ""), 200);
    prod::ISMP(settings()).BuscaListaSMP(42);
    const auto env = lastEnvelope();
    EXPECT_EQ(childNames(operationOf(*env)), (std::vector<QString>{"token"}));
}

TEST_F(SmpService, AnswersThroughEachCopyComeBackInThatCopysClasses)
{
    const std::string members =
        "<r:MensagensErro><r:RetornoMensagem><r:Codigo>1</r:Codigo></r:RetornoMensagem></r:MensagensErro>"
        "<r:TransacaoOk>true</r:TransacaoOk>"
        "<a:SMP><m:Motoristas><m:MotoristaModeloIntegracao><m:Nome>Ana</m:Nome>"
        "</m:MotoristaModeloIntegracao></m:Motoristas><m:NumeroSMP>5</m:NumeroSMP></a:SMP>";
    answerRaw(smpAnswer("BuscaSMP", "ApisulLog.Integracao.Modelo.Retorno", members), 200);
    log_::BuscaSMPModeloIntegracao2 query;
    const auto viaLog = log_::ISMP(settings()).BuscaSMP(1, &query);
    ASSERT_TRUE(viaLog);
    // Descriptions are compared by address because both copies use the same names. The production
    // copy holds the XML names, so a lookup by name alone would build its classes here; the checks
    // go down to the nested records, where that would also show.
    EXPECT_EQ(&viaLog->recordInfo(), &log_::RetornoBuscaSMP2::s_info);
    ASSERT_NE(viaLog->SMP(), nullptr);
    EXPECT_EQ(&viaLog->SMP()->recordInfo(), &log_::SMPModeloIntegracao2::s_info);
    EXPECT_EQ(&viaLog->SMP()->Motoristas()[0]->recordInfo(), &log_::MotoristaModeloIntegracao2::s_info);
    EXPECT_EQ(viaLog->SMP()->Motoristas()[0]->Nome(), QStringLiteral("Ana"));
    EXPECT_EQ(&viaLog->MensagensErro()[0]->recordInfo(), &log_::RetornoMensagem2::s_info);

    // Uses the answer set above a second time, so the same text is read into the other copy's
    // classes. The query may be null.
    const auto viaProd = prod::ISMP(settings()).BuscaSMP(1, nullptr);
    ASSERT_TRUE(viaProd);
    EXPECT_EQ(&viaProd->SMP()->recordInfo(), &prod::SMPModeloIntegracao2::s_info);
    EXPECT_EQ(viaProd->SMP()->NumeroSMP(), 5);

    // A missing result element gives no result.
    answer("BuscaListaSMP", "");
    EXPECT_EQ(log_::ISMP(settings()).BuscaListaSMP(1), nullptr);
}

TEST_F(SmpService, DocumentsNestedBeyondTheDepthLimitFailTheReadAndLeakNothing)
{
    // The text is built from the inside out: the leaf first, then 40 wrappings of two elements
    // each, which makes 80 levels before the outer elements are added.
    std::string docs = "<m:Documento>leaf</m:Documento>";
    for (int i = 0; i < 40; ++i)
        docs = "<m:ListDocumentoSMP><m:SMPPontoDocumentoSMPModeloIntegracao>" + docs
               + "</m:SMPPontoDocumentoSMPModeloIntegracao></m:ListDocumentoSMP>";
    const std::string members =
        "<a:SMP><m:Pontos><m:SMPPontoModeloIntegracao><m:Documentos><m:SMPPontoDocumentoSMPModeloIntegracao>" + docs
        + "</m:SMPPontoDocumentoSMPModeloIntegracao></m:Documentos></m:SMPPontoModeloIntegracao>"
          "</m:Pontos></a:SMP>";
    answerRaw(smpAnswer("BuscaSMP", "ApisulLog.Integracao.Modelo.Retorno", members), 200);
    ReadLimits limits;
    // Only the depth is changed, and 32 is passed well inside the chain, when part of the tree has
    // already been built.
    limits.maxDepth = 32;
    try {
        log_::ISMP(settings(limits)).BuscaSMP(1, nullptr);
        ADD_FAILURE() << "the over-deep answer was read";
    } catch (const SoapError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 32 levels"), std::string::npos) << e.what();
    }
    // Within the limit the same tree reads whole (the sanitizer build holds that it is freed whole).
    const auto r = log_::ISMP(settings()).BuscaSMP(1, nullptr);
    ASSERT_TRUE(r);
    // This is the document in Documentos, which the loop does not count. Each step enters one
    // ListDocumentoSMP, so the leaf is reached after 40 steps, in the 41st document.
    const auto* doc = r->SMP()->Pontos()[0]->Documentos()[0];
    int depth = 0;
    while (!doc->ListDocumentoSMP().empty()) {
        doc = doc->ListDocumentoSMP()[0];
        ++depth;
    }
    EXPECT_EQ(depth, 40);
    EXPECT_EQ(doc->Documento(), QStringLiteral("leaf"));
}

TEST(SmpRecords, DestroyingDocumentTreesAndMessagesFreesEachOnce)
{
    FreeLog log;
    {
        auto root = tracked<log_::SMPPontoDocumentoSMPModeloIntegracao2>("root", log);
        log_::ArrayOfSMPPontoDocumentoSMPModeloIntegracao children;
        auto a = tracked<log_::SMPPontoDocumentoSMPModeloIntegracao2>("a", log);
        log_::ArrayOfSMPPontoDocumentoSMPModeloIntegracao grandChildren;
        grandChildren.append(tracked<log_::SMPPontoDocumentoSMPModeloIntegracao2>("a.1", log));
        grandChildren.append(tracked<log_::SMPPontoDocumentoSMPModeloIntegracao2>("a.2", log));
        // The grandchildren are attached before a is moved into the list, because the local
        // pointer is empty after that.
        a->SetListDocumentoSMP(std::move(grandChildren));
        children.append(std::move(a));
        children.append(tracked<log_::SMPPontoDocumentoSMPModeloIntegracao2>("b", log));
        root->SetListDocumentoSMP(std::move(children));
    }
    // Depth first, each parent before its children: a is finished with a.1 and a.2 before its
    // sibling b is freed.
    EXPECT_EQ(log, (FreeLog{"root", "a", "a.1", "a.2", "b"}));

    log.clear();
    {
        // The answer itself is not tracked, so the log shows only its messages.
        prod::RetornoInsereSMP2 r;
        // Returns a new array on each call, with two tracked messages named after it, so that each
        // of the three lists owns its own objects.
        const auto messages = [&](const char* name) {
            prod::ArrayOfRetornoMensagem a;
            a.append(tracked<prod::RetornoMensagem2>(std::string(name) + "[0]", log));
            a.append(tracked<prod::RetornoMensagem2>(std::string(name) + "[1]", log));
            return a;
        };
        // Erro is set first but is expected to be freed last, so the log cannot pass merely by
        // repeating the order of these calls.
        r.SetMensagensErro(messages("Erro"));
        r.SetMensagensAviso(messages("Aviso"));
        r.SetMensagensSucesso(messages("Sucesso"));
    }
    // The derived record's own arrays go first, then its base's.
    EXPECT_EQ(log, (FreeLog{"Aviso[0]", "Aviso[1]", "Sucesso[0]", "Sucesso[1]", "Erro[0]", "Erro[1]"}));
}
