// Calls of the NF-e contract through its generated client against a loopback server: the action and
// the request's elements with the namespaces, item names and flags their registrations give, the
// answers read back (failures: test_contract_failures.cpp).
#include "ContractKit.h"
#include "NfeService.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"

#include <QLocale>
#include <functional>

using namespace contracttest;
using namespace contracts::nfe;
using namespace platform::soap;

namespace {

const QString kService = QLatin1String(ns::DefaultServiceNamespace);
const QString kArrays = QLatin1String(ns::SerializationArraysNamespace);

// Collects the text of the direct children in document order and does not descend further. A node
// without children gives an empty list.
QStringList texts(const XmlNode& node)
{
    QStringList out;
    for (const auto& c : node.children)
        out << c->text;
    return out;
}

} // namespace

// Two invoice records, their two arrays and two company records share XML names, and only the
// namespace separates them. The helper returns the entries that resolve to something else, so an
// empty list means that all six are right.
TEST(NfeRegistration, NamesakesAreToldApartByNamespace)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry types;
    registerContract(interfaces, types);
    EXPECT_EQ(misregisteredXmlNames(
                  types,
                  {
                      {"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", &NotaFiscal4::s_info},
                      {"Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal", &NotaFiscal3::s_info},
                      {"Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscal", &ArrayOfNotaFiscal_info},
                      {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfNotaFiscal", &ArrayOfNotaFiscal2_info},
                      {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", &Empresa3::s_info},
                      {"Dominio.ObjetosDeValor", "Empresa", &Empresa4::s_info},
                  }),
              std::vector<std::string>{});

    const auto* entry = interfaces.find(INFe::s_decl);
    ASSERT_NE(entry, nullptr);
    for (const char* op :
         {"InformarNotasFiscaisPorNumeroControle", "InformarDadosContabeisNotaFiscal", "IntegrarDadosNotasFiscais"}) {
        const auto* p = entry->param(QString::fromLatin1(op), QStringLiteral("notasFiscais"));
        ASSERT_NE(p, nullptr) << op;
        EXPECT_EQ(p->ns, dataContract("Dominio.ObjetosDeValor.Embarcador.NFe")) << op;
        EXPECT_EQ(p->itemName, QStringLiteral("NotaFiscal")) << op;
        // The registration only holds names, and both invoice arrays are called ArrayOfNotaFiscal.
        // The declared parameter is therefore checked too, by the address of its array
        // description, which shows which of the two is used.
        for (const ParamDecl& d : INFe::s_decl.operation(QString::fromLatin1(op))->params) {
            if (qstrcmp(d.name, "notasFiscais") == 0) {
                EXPECT_EQ(d.type.array, &ArrayOfNotaFiscal_info) << op;
            }
        }
    }
}

// One call is followed from the request to the answer: the action header, the operation element
// with its parameter, then the fields of the result, including a nil text and a nested record from
// another namespace.
TEST_F(NfeService, BuscarCanhotoTravelsUnderItsActionAndReadsItsResult)
{
    result("BuscarCanhoto",
           R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem i:nil="true"/>)"
           R"(<a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe">)"
           R"(<b:Arquivo>JVBERi0=</b:Arquivo><b:Extensao>pdf</b:Extensao></a:Objeto><a:Status>true</a:Status>)");
    const auto r = client().BuscarCanhoto(7);

    const auto sent = requests();
    // Exactly one request must have arrived. ASSERT also protects the access to the first entry
    // below.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The quotation marks belong to the value, since SOAP 1.1 sends the action as a quoted string
    // in its header.
    EXPECT_EQ(lastAction(), "\"http://tempuri.org/INFe/BuscarCanhoto\"");
    const auto env = lastEnvelope();
    const XmlNode& op = operationOf(*env);
    EXPECT_EQ(op.name, QStringLiteral("BuscarCanhoto"));
    EXPECT_EQ(op.ns, kService);
    // An Integer parameter has no registration: it travels in the interface's namespace.
    EXPECT_EQ(childOf(op, "protocolo").ns, kService);
    EXPECT_EQ(childOf(op, "protocolo").text, QStringLiteral("7"));

    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Status());
    EXPECT_EQ(r->CodigoMensagem(), 200);
    // A nil element counts as present, so the member is specified although its text is empty. An
    // element left out of the answer would be a different case.
    EXPECT_TRUE(r->Mensagem_Specified());
    EXPECT_TRUE(r->Mensagem().isEmpty());
    // The nested record is held by pointer, so its presence has to be settled before a field is
    // read.
    ASSERT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(r->Objeto()->Extensao(), QStringLiteral("pdf"));
}

TEST_F(NfeService, EnvioNFeColetaSendsEachParameterAsItsRegistrationSays)
{
    // In the Brazilian locale the decimal separator is a comma. Creating and sending the number
    // under it shows that the request still carries 2250.75 and not 2250,75.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    result("EnvioNFeColeta", "<a:Objeto>true</a:Objeto><a:Status>true</a:Status>");
    const TXSDecimal tara(TXSDecimal::fromDouble(2250.75, 2));
    const auto r =
        client().EnvioNFeColeta(QStringLiteral("OS-1"), QString(), &tara, {QStringLiteral("L1"), QStringLiteral("L2")},
                                {QStringLiteral("35240612345678000199550010000012341000012345")});
    // The locale is process-wide and has to be reset before the first ASSERT, which leaves the
    // function on failure and would otherwise pass the Brazilian setting on to later tests.
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Objeto());

    const auto& e = nfeEntry();
    const QString op = QStringLiteral("EnvioNFeColeta");
    for (const char* name : {"numeroOS", "numeroContainer"}) {
        const auto* p = e.param(op, QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        // The flag and the empty namespace are the registration's view of these two texts. The
        // request below shows what becomes of them.
        EXPECT_EQ(p->flags, unsigned(Nil)) << name;
        EXPECT_TRUE(p->ns.isEmpty()) << name;
    }
    // The decimal has no registration, so the request must place it in the service's namespace, as
    // checked further down.
    EXPECT_EQ(e.param(op, QStringLiteral("taraContainer")), nullptr);

    const auto env = lastEnvelope();
    const XmlNode& call = operationOf(*env);
    EXPECT_EQ(childNames(call),
              (std::vector<QString>{"numeroOS", "numeroContainer", "taraContainer", "listaLacres", "listaChaves"}));
    EXPECT_EQ(childOf(call, "numeroOS").text, QStringLiteral("OS-1"));
    // A null text for a nillable parameter is still not sent as nil: the element is there without
    // the nil mark.
    EXPECT_FALSE(childOf(call, "numeroContainer").isNil());
    EXPECT_EQ(childOf(call, "taraContainer").text, QStringLiteral("2250.75"));
    EXPECT_EQ(childOf(call, "taraContainer").ns, kService);
    for (const char* list : {"listaLacres", "listaChaves"}) {
        const XmlNode& l = childOf(call, list);
        // The lists and their items lie in the serialization arrays namespace, not the service's,
        // and each item is called string because the elements are plain texts.
        EXPECT_EQ(l.ns, kArrays) << list;
        for (const auto& item : l.children) {
            EXPECT_EQ(item->name, QStringLiteral("string")) << list;
            EXPECT_EQ(item->ns, kArrays) << list;
        }
    }
    EXPECT_EQ(texts(childOf(call, "listaLacres")), (QStringList{"L1", "L2"}));

    // Unlike the decimal, EnviarImagemCanhoto's date-time is registered, nillable.
    const auto* date = e.param(QStringLiteral("EnviarImagemCanhoto"), QStringLiteral("dataEntregaNotaCliente"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->flags, unsigned(Nil));
    result("EnviarImagemCanhoto", "<a:Status>true</a:Status>");
    // The null pointer stands for the missing date. Because this parameter is registered as
    // nillable, an element marked nil is sent in its place.
    client().EnviarImagemCanhoto(QString(), QString(), 1, 2, QStringLiteral("tk"), nullptr, QString(), 3, 1, QString());
    const auto env2 = lastEnvelope();
    EXPECT_TRUE(childOf(operationOf(*env2), "dataEntregaNotaCliente").isNil());
}

// Four operations share one check, since they differ only in their names and in the name of the
// stream parameter. In each case the file must arrive as the only child of the call, with its
// bytes unchanged.
TEST_F(NfeService, UploadsSendTheFileAsOneBase64ElementInTheMessageNamespace)
{
    // The length is given because the literal contains a zero byte, which would otherwise end it
    // early.
    const QByteArray file("<nfeProc versao=\"4.00\">\x00\x01\xff</nfeProc>", 30);
    struct Upload {
        const char* op;
        const char* param;
        // The calls are stored as functions so that one loop can run different client methods.
        // They capture the file by reference and are used only while it is in scope.
        std::function<std::unique_ptr<RetornoOfstring2>(INFe&)> call;
    };
    const Upload uploads[] = {
        {"EnviarStreamImagemCanhoto", "imagem", [&](INFe& c) { return c.EnviarStreamImagemCanhoto(file); }},
        {"EnviarArquivoXMLNFe", "arquivo", [&](INFe& c) { return c.EnviarArquivoXMLNFe(file); }},
        {"EnviarStreamImagemOcorrencia", "imagem", [&](INFe& c) { return c.EnviarStreamImagemOcorrencia(file); }},
        {"EnviarXMLNotaFiscal", "arquivo", [&](INFe& c) { return c.EnviarXMLNotaFiscal(file); }},
    };
    for (const Upload& u : uploads) {
        result(u.op, "<a:Objeto>token-123</a:Objeto><a:Status>true</a:Status>");
        // The client needs a name here, because the stored function takes a non-const reference
        // and that cannot bind to a temporary.
        INFe c = client();
        const auto r = u.call(c);
        ASSERT_TRUE(r) << u.op;
        EXPECT_EQ(r->Objeto(), QStringLiteral("token-123")) << u.op;

        const auto* p = nfeEntry().param(QString::fromLatin1(u.op), QString::fromLatin1(u.param));
        ASSERT_NE(p, nullptr) << u.op;
        // No flag at all means that the stream is not nillable, unlike the text parameters above.
        EXPECT_EQ(p->flags, 0u) << u.op;
        const auto env = lastEnvelope();
        const XmlNode& call = operationOf(*env);
        // The size is settled first, since front() on an empty list is undefined.
        ASSERT_EQ(call.children.size(), 1u) << u.op;
        const XmlNode& stream = *call.children.front();
        EXPECT_EQ(stream.name, QString::fromLatin1(u.param)) << u.op;
        EXPECT_EQ(stream.ns, QLatin1String(ns::MessageNamespace)) << u.op;
        // The content is plain Base64 text directly inside the parameter's element, with no
        // wrapper around it.
        EXPECT_TRUE(stream.children.empty()) << u.op;
        EXPECT_EQ(QByteArray::fromBase64(stream.text.toLatin1()), file) << u.op;
    }
}
