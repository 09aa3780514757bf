// The MDF-e contract: its descriptions held against the totals of their tables, its registration, an
// upload through the generated client against a loopback server, the two company records that travel
// as "Empresa", and what destroying a record frees.
#include "ContractKit.h"
#include "MdfeService.h"

#include "platform/soap/Namespaces.h"

#include <cstring>
#include <map>
#include <set>

using namespace contracttest;
using namespace contracts::mdfe;
using namespace platform::soap;

namespace {

// The list is built on the first call and then shared by the tests, so references and pointers
// into it stay valid for the whole run.
const std::vector<DeclaredType>& mdfe()
{
    static const std::vector<DeclaredType> types = contractTypes();
    return types;
}

const QString kService = QLatin1String(ns::DefaultServiceNamespace);

} // namespace

// Totals are checked from two sides: the counts the contract reports about itself, and a walk over
// its declared types. A member added to or dropped from a table shows up in both, so the numbers
// here have to change together.
TEST(MdfeDescriptions, ContractHoldsTheTotalsOfItsTables)
{
    const auto c = contractCounts();
    EXPECT_EQ(c.operations, 11);
    EXPECT_EQ(c.records, 47);
    EXPECT_EQ(c.elementRecords, 47);
    EXPECT_EQ(c.setterMembers, 453);
    EXPECT_EQ(c.fieldMembers, 0);
    EXPECT_EQ(c.itemNames, 21);
    EXPECT_EQ(c.arrays + c.byteStreams, 17); // StreamBody counts among the arrays
    EXPECT_EQ(c.byteStreams, 1);
    EXPECT_EQ(c.enumerations, 32);
    // 3 for the binding, 11 methods, 17 parameters and 11 result elements, 94 classes, 17 arrays,
    // 32 enumerations and 21 item names.
    EXPECT_EQ(c.registrationCalls, 3 + 11 + 17 + 11 + 94 + 17 + 32 + 21);

    // These are the declared parameters. Only 17 of the 30 are registered, so 13 travel without a
    // registration of their own.
    std::size_t params = 0;
    for (const auto& op : IMDFe::s_decl.operations)
        params += op.params.size();
    EXPECT_EQ(params, 30u);

    // Member kinds and flags over every record: all optional; texts, records and arrays nillable.
    std::map<std::string, int> values, nillable;
    // The two counters grow by adding a comparison, which counts as 1 when true and 0 when false.
    int ownerless = 0, wrappers = 0;
    std::set<QString> recordNamespaces;
    std::map<QString, int> enumsPerNamespace;
    for (const DeclaredType& d : mdfe()) {
        if (d.kind == DeclaredType::Enumeration)
            ++enumsPerNamespace[d.ns];
        if (d.kind != DeclaredType::Record)
            continue;
        recordNamespaces.insert(d.ns);
        ownerless += d.ownedMembers == 0;
        // Nine is the length of "RetornoOf", so only the prefix is compared and whatever follows
        // it is ignored.
        wrappers += std::strncmp(d.name, "RetornoOf", 9) == 0;
        for (const MemberInfo& m : static_cast<const RecordInfo*>(d.info)->members) {
            EXPECT_TRUE(m.flags & Opt) << d.name << "." << m.name;
            // Masking out Opt and Nil leaves any other flag bit, so a member that carries a
            // further flag fails here by name.
            EXPECT_EQ(m.flags & ~unsigned(Opt | Nil), 0u) << d.name << "." << m.name;
            std::string kind;
            switch (m.type.kind) {
            case Kind::String: kind = "string"; break;
            case Kind::Record: kind = "record"; break;
            // Arrays of records and arrays of plain values are counted under one name, which is
            // why the expected table has a single array entry of 21.
            case Kind::RecordArray:
            case Kind::ValueArray: kind = "array"; break;
            case Kind::Integer: kind = "Integer"; break;
            case Kind::Boolean: kind = "Boolean"; break;
            case Kind::Enum: kind = "enum"; break;
            case Kind::Decimal: kind = "decimal"; break;
            case Kind::DateTime: kind = "dateTime"; break;
            // A kind not listed above would add an "other" entry, and the map comparison below
            // would then fail instead of passing over it.
            default: kind = "other"; break;
            }
            const bool reference = kind == "string" || kind == "record" || kind == "array";
            // Texts, records and arrays must be nillable, so a missing Nil is an error for them.
            // For the remaining kinds both cases are allowed: nillable ones are pooled under
            // "value", the others counted by kind. The conditional yields a reference to the
            // chosen map entry, so the increment lands in the map.
            if (reference) {
                EXPECT_TRUE(m.flags & Nil) << d.name << "." << m.name;
                nillable[kind]++;
            } else {
                (m.flags & Nil ? nillable["value"] : values[kind])++;
            }
        }
    }
    // The two tables together cover every setter member: 221 + 52 + 21 + 19 = 313 nillable and 52
    // + 50 + 26 + 9 + 3 = 140 others, which gives the 453 counted above.
    EXPECT_EQ(nillable, (std::map<std::string, int>{{"string", 221}, {"record", 52}, {"array", 21}, {"value", 19}}));
    EXPECT_EQ(values, (std::map<std::string, int>{
                          {"Integer", 52}, {"Boolean", 50}, {"enum", 26}, {"decimal", 9}, {"dateTime", 3}}));
    EXPECT_EQ(ownerless, 21);
    EXPECT_EQ(wrappers, 6);
    EXPECT_EQ(recordNamespaces.size(), 10u);
    // The three namespaces account for all enumerations: 26 + 5 + 1 = 32.
    EXPECT_EQ(enumsPerNamespace[dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores")], 26);
    EXPECT_EQ(enumsPerNamespace[dataContract("Dominio.Enumeradores")], 5);
    EXPECT_EQ(enumsPerNamespace[dataContract("Dominio.ObjetosDeValor.Enumerador")], 1);
    EXPECT_EQ(find(mdfe(), "Empresa3")->members, 37);
    EXPECT_EQ(find(mdfe(), "Empresa4")->members, 19);
    EXPECT_EQ(find(mdfe(), "Veiculo2")->members, 54);
}

TEST(MdfeDescriptions, RecordsListMembersInCodePointOrderAndTypesStayInTheContract)
{
    // Types are identified by the address of their description. A type of the same name from
    // another contract has a different address and so would not be found in this set.
    const std::set<const void*> own = [] {
        std::set<const void*> s;
        for (const DeclaredType& d : mdfe())
            s.insert(d.info);
        return s;
    }();
    for (const DeclaredType& d : mdfe()) {
        if (d.kind != DeclaredType::Record)
            continue;
        const auto& members = static_cast<const RecordInfo*>(d.info)->members;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) {
                // The comparison is strict, so two members of the same name fail as well as two in
                // the wrong order. The first member has no predecessor and is skipped.
                EXPECT_LT(std::strcmp(members[i - 1].name, members[i].name), 0) << d.name << ": " << members[i].name;
            }
            const TypeRef& t = members[i].type;
            // A member's type points to a record, an enumeration or an array, and plain kinds such
            // as text leave all three null. The casts give the branches a common pointer type,
            // without which the conditional would not compile.
            const void* type = t.record        ? static_cast<const void*>(t.record)
                               : t.enumeration ? static_cast<const void*>(t.enumeration)
                                               : static_cast<const void*>(t.array);
            // Null means a plain kind, which has no description that could belong to another
            // contract.
            if (type) {
                EXPECT_TRUE(own.count(type)) << d.name << "." << members[i].name;
            }
        }
    }
    // UnidadeDeMedida2 holds this contract's UnidadeMedida.
    EXPECT_EQ(memberInfo(UnidadeDeMedida2::s_info, "UnidadeMedida").type.enumeration, &UnidadeMedida_info);
    // Only the company records share an XML name with another type, each in its own namespace.
    EXPECT_EQ(sharedXmlNames(byXmlName(mdfe())), std::vector<std::string>{});
}

// Registration is checked through look-ups by operation and parameter, by description address and
// by XML name. Both registries are local, so they hold only what registerContract puts in.
TEST(MdfeRegistration, ActionsParametersAndTheFourCompanyTypes)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry types;
    registerContract(interfaces, types);
    const auto* e = interfaces.find(IMDFe::s_decl);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->document);
    EXPECT_EQ(e->soapActionFor(QStringLiteral("AtualizarSituacaoMDFeAquaviario")),
              kService + QStringLiteral("IMDFe/AtualizarSituacaoMDFeAquaviario"));
    // Parameters and result elements share one list, hence 17 + 11 = 28 entries.
    EXPECT_EQ(e->params.size(), 17u + 11u);

    struct Param {
        const char* op;
        const char* name;
        QString ns;
        unsigned flags;
    };
    // The rows cover the distinct cases: enumerations and the stream with a namespace and no flag,
    // a nillable record with a namespace, nillable values with an empty namespace, and a result
    // element, which is registered under the operation's name followed by Result.
    const Param registered[] = {
        {"BuscarMDFes", "tipoDocumentoRetorno", dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0},
        {"AtualizarSituacaoMDFeAquaviario", "statusMDFe", dataContract("Dominio.Enumeradores"), 0},
        {"EnviarArquivoXMLMDFe", "arquivo", QLatin1String(ns::MessageNamespace), 0},
        {"SolicitarEmissaoMDFe", "mdfeManual", dataContract("Dominio.ObjetosDeValor.WebService.MDFe"), Nil},
        {"AtualizarSituacaoMDFeAquaviario", "chaveMDFe", QString(), Nil},
        {"BuscarMDFesPorPeriodo", "dataInicial", QString(), Nil},
        {"BuscarMDFePorProtocolo", "BuscarMDFePorProtocoloResult", dataContract("ZUR.WebService"), Nil},
    };
    for (const Param& p : registered) {
        const auto* info = e->param(QString::fromLatin1(p.op), QString::fromLatin1(p.name));
        // ASSERT is needed before the fields are read, since a parameter without a registration is
        // reported as a null pointer.
        ASSERT_NE(info, nullptr) << p.op << "." << p.name;
        EXPECT_EQ(info->ns, p.ns) << p.name;
        EXPECT_EQ(info->flags, p.flags) << p.name;
    }
    for (const char* name : {"dataEvento"})
        EXPECT_EQ(e->param(QStringLiteral("AtualizarSituacaoMDFeAquaviario"), QString::fromLatin1(name)), nullptr);
    for (const auto& op : IMDFe::s_decl.operations)
        for (const ParamDecl& p : op.params)
            if (p.type.kind == Kind::Integer) {
                // An Integer parameter must have no entry at all, and this holds for all
                // operations. A registration added for one of them would also break the count of
                // 28 above.
                EXPECT_EQ(e->param(QString::fromUtf8(op.name), QString::fromUtf8(p.name)), nullptr)
                    << op.name << "." << p.name;
            }

    // Four distinct types, two of them "Empresa" in each of two namespaces; a look-up finds the record.
    const QString pessoas = dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QString objetos = dataContract("Dominio.ObjetosDeValor");
    struct Company {
        const RecordInfo* info;
        QString ns;
        const char* name;
    };
    const Company companies[] = {{&Empresa3::s_info, objetos, "Empresa3"},
                                 {&Empresa::s_info, objetos, "Empresa"},
                                 {&Empresa4::s_info, pessoas, "Empresa4"},
                                 {&Empresa2::s_info, pessoas, "Empresa2"}};
    for (const Company& c : companies) {
        // Looking up by description tells the four classes apart, which the XML name cannot do:
        // name gives the class name, such as Empresa3, while xmlName gives Empresa for all of
        // them.
        const auto* t = types.find(c.info);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->ns, c.ns) << c.name;
        EXPECT_EQ(t->name, QLatin1String(c.name));
        EXPECT_EQ(t->xmlName(), QStringLiteral("Empresa")) << c.name;
    }
    // Two types answer to Empresa in each namespace, so the result of the look-up is fixed here:
    // Empresa3 rather than Empresa, and Empresa4 rather than Empresa2.
    EXPECT_EQ(types.findXml(objetos, QStringLiteral("Empresa"))->record, &Empresa3::s_info);
    EXPECT_EQ(types.findXml(pessoas, QStringLiteral("Empresa"))->record, &Empresa4::s_info);
    // The same member name leads to different company records in the two documents, so a mix-up
    // would still compile in the table but read and write the wrong set of members.
    EXPECT_EQ(memberInfo(MDFeAquaviario2::s_info, "TransportadoraEmitente").type.record, &Empresa3::s_info);
    EXPECT_EQ(memberInfo(MDFe2::s_info, "TransportadoraEmitente").type.record, &Empresa4::s_info);
}

TEST_F(MdfeService, UploadSendsBase64AndReadsItsStringResult)
{
    // The length is passed explicitly because the literal contains a zero byte, at which a
    // constructor that measures the text itself would stop. Bytes 00 and fe also make sure that
    // the upload is treated as binary and not as text.
    const QByteArray file("<mdfeProc versao=\"3.00\">\x00\xfe</mdfeProc>", 27);
    result("EnviarArquivoXMLMDFe", "<a:Objeto>ok-1</a:Objeto><a:Status>true</a:Status>");
    const auto r = client().EnviarArquivoXMLMDFe(file);
    EXPECT_EQ(lastAction(), "\"http://tempuri.org/IMDFe/EnviarArquivoXMLMDFe\"");
    // The envelope is kept in a variable because call and stream are references into its tree and
    // would dangle if it were a temporary.
    const auto env = lastEnvelope();
    const XmlNode& call = operationOf(*env);
    ASSERT_EQ(call.children.size(), 1u);
    const XmlNode& stream = childOf(call, "arquivo");
    EXPECT_EQ(stream.ns, QLatin1String(ns::MessageNamespace));
    // The comparison is made on the decoded bytes, so the zero byte and fe have to survive the
    // trip through XML text.
    EXPECT_EQ(QByteArray::fromBase64(stream.text.toLatin1()), file);
    ASSERT_TRUE(r);
    // The result must be exactly RetornoOfstring2, which the address of its description proves.
    EXPECT_EQ(&r->recordInfo(), &RetornoOfstring2::s_info);
    EXPECT_EQ(r->Objeto(), QStringLiteral("ok-1"));
    EXPECT_TRUE(r->Status());

    // A missing or nil result element gives no result and no error.
    answer("EnviarArquivoXMLMDFe", "");
    EXPECT_EQ(client().EnviarArquivoXMLMDFe(file), nullptr);
    answer("EnviarArquivoXMLMDFe",
           R"(<EnviarArquivoXMLMDFeResult xmlns:i="http://www.w3.org/2001/XMLSchema-instance" i:nil="true"/>)");
    EXPECT_EQ(client().EnviarArquivoXMLMDFe(file), nullptr);
}

// Three calls show where a parameter's namespace comes from: its registration if that names one,
// otherwise the service's own. The loopback server answers with whatever result was set last, so
// each result is prepared before its call.
TEST_F(MdfeService, ParametersTravelInTheirRegisteredNamespaces)
{
    result("AtualizarSituacaoMDFeAquaviario", "<a:Objeto>true</a:Objeto>");
    const TXSDateTime when(QStringLiteral("2024-03-05T10:20:30Z"));
    const auto r = client().AtualizarSituacaoMDFeAquaviario(QStringLiteral("MDFE-1"), StatusMDFe(1), QString(), &when,
                                                            QStringLiteral("100"), QStringLiteral("ok"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Objeto());
    const auto env = lastEnvelope();
    const XmlNode& call = operationOf(*env);
    // The elements follow the order of the arguments. The null text passed for protocolo still
    // produces an element, so six names are expected and not five.
    EXPECT_EQ(childNames(call), (std::vector<QString>{"chaveMDFe", "statusMDFe", "protocolo", "dataEvento",
                                                      "mensagemRetornoSefaz", "motivo"}));
    EXPECT_EQ(childOf(call, "statusMDFe").ns, dataContract("Dominio.Enumeradores"));
    // The enumeration value is used as an index into the table of texts, so StatusMDFe(1) must
    // travel as the text of entry 1 and not as the digit.
    EXPECT_EQ(childOf(call, "statusMDFe").text, QString::fromUtf8(StatusMDFe_info.texts[1]));
    // chaveMDFe is registered with an empty namespace and dataEvento is not registered at all, yet
    // both end up in the service's namespace.
    EXPECT_EQ(childOf(call, "chaveMDFe").ns, kService);
    EXPECT_EQ(childOf(call, "dataEvento").ns, kService);

    result("BuscarMDFes", "<a:Status>false</a:Status>");
    client().BuscarMDFes(5, TipoDocumentoRetorno(0), 0, 10);
    // A fresh variable is used for each request, because the references taken from the earlier
    // envelope stay in scope until the end of the test.
    const auto env2 = lastEnvelope();
    const XmlNode& query = operationOf(*env2);
    EXPECT_EQ(childOf(query, "tipoDocumentoRetorno").ns,
              dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
    EXPECT_EQ(childOf(query, "protocoloIntegracaoCarga").ns, kService);

    // A waterway MDF-e with no member set is an empty element.
    result("EnviarMDFeAquaviario", "<a:Status>true</a:Status>");
    // The address of an existing object is passed, so the element is present. All its members are
    // optional and unset, so nothing is written inside it.
    MDFeAquaviario2 empty;
    client().EnviarMDFeAquaviario(&empty);
    const auto env3 = lastEnvelope();
    const XmlNode& sent = childOf(operationOf(*env3), "mdfeAquaviario");
    EXPECT_TRUE(sent.children.empty());
    EXPECT_EQ(sent.ns, dataContract("Dominio.ObjetosDeValor.WebService.MDFe"));
}

// Array items are freed before the directly held records, which follow in code-point order. Each
// name may appear only once, so a double release would show up as an extra entry.
TEST(MdfeRecords, DestroyingAWaterwayMdfeFreesEachOwnedObjectOnceInOrder)
{
    FreeLog log;
    {
        MDFeAquaviario2 doc;
        ArrayOfTerminalPorto destino, origem;
        destino.append(tracked<TerminalPorto2>("TerminaisDestino[0]", log));
        // An empty slot is allowed between two items. It leaves no entry in the log, and the item
        // after it is still freed.
        destino.append(nullptr);
        destino.append(tracked<TerminalPorto2>("TerminaisDestino[2]", log));
        origem.append(tracked<TerminalPorto2>("TerminaisOrigem[0]", log));
        doc.SetTerminaisDestino(std::move(destino));
        doc.SetTerminaisOrigem(std::move(origem));
        doc.SetDestino(tracked<Localidade2>("Destino", log));
        doc.SetMDFe(tracked<MDFe2>("MDFe", log));
        doc.SetOrigem(tracked<Localidade2>("Origem", log));
        doc.SetPortoDesembarque(tracked<Porto2>("PortoDesembarque", log));
        doc.SetPortoEmbarque(tracked<Porto2>("PortoEmbarque", log));
        doc.SetTransportadoraEmitente(tracked<Empresa3>("TransportadoraEmitente", log));
        doc.SetViagem(tracked<Viagem2>("Viagem", log));
    }
    EXPECT_EQ(log, (FreeLog{"TerminaisDestino[0]", "TerminaisDestino[2]", "TerminaisOrigem[0]", "Destino", "MDFe",
                            "Origem", "PortoDesembarque", "PortoEmbarque", "TransportadoraEmitente", "Viagem"}));

    // The second part also looks at the moment of freeing: it records which values the document
    // still holds when an owned object goes. The trace is read after the block, once the document
    // is destroyed.
    FreeTrace trace;
    {
        MDFe2 doc;
        // The lists of texts and numbers are filled to show that they are not counted as owned
        // objects: only TransportadoraEmitente appears in the trace.
        doc.SetChavesDeCTe({QStringLiteral("k")});
        doc.SetProtocolosDeCTe({1, 2});
        probeOwned(doc, trace);
    }
    EXPECT_EQ(trace.freed, (std::vector<std::string>{"TransportadoraEmitente"}));
    EXPECT_EQ(trace.valuesStillHeld, (std::vector<int>{0})); // DataAutorizacao went before it

    // A record without owned members frees nothing beyond itself, arrays of text included.
    EXPECT_EQ(find(mdfe(), "TipoOperacao2")->ownedMembers, 0);
    TipoOperacao2 operation;
    operation.SetCNPJsDaOperacao({QStringLiteral("1")});
    // Even with a text list set, filling the owned members creates no object, which agrees with
    // the ownedMembers count of 0 in the description.
    EXPECT_EQ(fillOwnedMembers(operation).objects, 0);
}
