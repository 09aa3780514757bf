// Calls of the CT-e contract through its generated client against a loopback server: the renamed
// types, the action and the request's elements with the namespaces, item names and flags their
// registrations give, the answers read back (failures: test_contract_failures.cpp).
#include "ContractKit.h"
#include "CteService.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"

#include <functional>

using namespace contracttest;
using namespace contracts::cte;
using namespace platform::soap;

namespace {

// The tests append "ICTe/" and an operation name straight to this value to build the expected SOAP
// action, so it has to end in its own slash. It is also the namespace expected of a plain
// parameter such as protocoloCTe.
const QString kService = QLatin1String(ns::DefaultServiceNamespace);
// Expected both on an array of simple values and on its items, as with the string items inside
// chavesCTe.
const QString kArrays = QLatin1String(ns::SerializationArraysNamespace);

// Reads the names from the static declaration, not from a registry, so parameters without a
// registry entry are listed too, in declared order. The operation found is dereferenced unchecked,
// so op has to be one that ICTe declares.
std::vector<QString> paramNames(const char* op)
{
    std::vector<QString> out;
    for (const ParamDecl& p : ICTe::s_decl.operation(QString::fromLatin1(op))->params)
        out.push_back(QString::fromLatin1(p.name));
    return out;
}

} // namespace

// Types are looked up by the address of their info table, since an XML name alone is ambiguous
// here: CTe belongs to both CTe3 and CTe4, and the namespace is what separates them.
TEST(CteRegistration, RenamedTypesTravelUnderTheirXmlNamesEachInItsNamespace)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry types;
    registerContract(interfaces, types);
    // The helper returns its mismatches as texts, so comparing with an empty list makes a failure
    // print the wrong entries. The rows come in pairs that share an XML name under two namespaces;
    // in the UnidadeMedida pair one side is an enumeration and the other a record.
    EXPECT_EQ(misregisteredXmlNames(
                  types,
                  {
                      {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar", &CTeComplementar4::s_info},
                      {"Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar", &CTeComplementar3::s_info},
                      {"Dominio.ObjetosDeValor.WebService.CTe", "CTe", &CTe4::s_info},
                      {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", &CTe3::s_info},
                      {"Dominio.ObjetosDeValor.CTe", "Observacao", &Observacao4::s_info},
                      {"Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao", &Observacao3::s_info},
                      {"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista", &Motorista4::s_info},
                      {"Dominio.ObjetosDeValor", "Motorista", &Motorista3::s_info},
                      {"Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado", &CentroResultado4::s_info},
                      {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado",
                       &CentroResultado3::s_info},
                      {"Dominio.Enumeradores", "UnidadeMedida", &UnidadeMedida2_info},
                      {"Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida", &UnidadeMedida3::s_info},
                      {"Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTe", &ArrayOfCTe_info},
                      {"Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfCTe", &ArrayOfCTe2_info},
                      {"Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfMotorista", &ArrayOfMotorista_info},
                      {"Dominio.ObjetosDeValor", "ArrayOfMotorista", &ArrayOfMotorista2_info},
                      {"Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfObservacao", &ArrayOfObservacao_info},
                      {"Dominio.ObjetosDeValor.CTe", "ArrayOfObservacao", &ArrayOfObservacao2_info},
                  }),
              std::vector<std::string>{});

    // The five element records that carry a "2", registered under that name with the XML name.
    struct Element {
        const RecordInfo* info;
        const char* name;
        const char* xml;
    };
    const Element elements[] = {
        {&CTeComplementar2::s_info, "CTeComplementar2", "CTeComplementar"},
        {&CTe2::s_info, "CTe2", "CTe"},
        {&Observacao2::s_info, "Observacao2", "Observacao"},
        {&Motorista2::s_info, "Motorista2", "Motorista"},
        {&CentroResultado2::s_info, "CentroResultado2", "CentroResultado"},
    };
    for (const Element& el : elements) {
        // An entry holds two names that must not be mixed up: for CTe2 the registered name is
        // "CTe2", while xmlName() gives the "CTe" that goes on the wire.
        const auto* e = types.find(el.info);
        ASSERT_NE(e, nullptr) << el.name;
        EXPECT_EQ(e->name, QLatin1String(el.name));
        EXPECT_EQ(e->xmlName(), QLatin1String(el.xml)) << el.name;
        EXPECT_TRUE(el.info->element) << el.name;
    }
    // The enumeration follows the same rule as the records: its entry keeps the 2 in the
    // registered name, and the table at the top of the test expects the XML name without it.
    const auto* unit = types.find(&UnidadeMedida2_info);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->name, QStringLiteral("UnidadeMedida2"));

    // A second registration changes nothing.
    const std::size_t typeCount = types.typeCount(), itemCount = types.itemNameCount();
    // Kept as a number, with the entry looked up again after the second registration. Holding on
    // to the entry and comparing it with itself would pass even if the list of parameters had
    // grown.
    const std::size_t params = interfaces.find(ICTe::s_decl)->params.size();
    registerContract(interfaces, types);
    EXPECT_EQ(types.typeCount(), typeCount);
    EXPECT_EQ(types.itemNameCount(), itemCount);
    EXPECT_EQ(interfaces.find(ICTe::s_decl)->params.size(), params);
}

TEST(CteRegistration, RequestElementsRegisterByTheirTypesAndResultsLieInZurWebService)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry types;
    registerContract(interfaces, types);
    const auto* e = interfaces.find(ICTe::s_decl);
    ASSERT_NE(e, nullptr);
    // Driven by the declaration, so an operation declared without a registered method or result
    // element fails here by name, with no list in the test to extend.
    for (const OperationDecl& op : ICTe::s_decl.operations) {
        const QString name = QString::fromUtf8(op.name);
        const auto* m = e->method(name);
        ASSERT_NE(m, nullptr) << op.name;
        EXPECT_EQ(m->returnName, name + QStringLiteral("Result"));
        // The result's flags are kept in two places with different values: the method entry
        // carries Opt and Nil, the parameter entry for the same element, checked below, carries
        // Nil alone.
        EXPECT_EQ(m->returnFlags, unsigned(Opt | Nil)) << op.name;
        const auto* result = e->param(name, name + QStringLiteral("Result"));
        ASSERT_NE(result, nullptr) << op.name;
        EXPECT_EQ(result->ns, dataContract("ZUR.WebService")) << op.name;
        EXPECT_EQ(result->flags, unsigned(Nil)) << op.name;
    }
    EXPECT_EQ(e->soapActionFor(QStringLiteral("EnviarCTe")), kService + QStringLiteral("ICTe/EnviarCTe"));

    // Only the result element of an operation that takes an Integer alone.
    int ofConfirm = 0;
    // Each entry is keyed by its operation's name, and the comparison adds 0 or 1. A total of 1
    // leaves room for the result entry and nothing else, so the operation's own parameter must not
    // have been registered.
    for (const auto& p : e->params)
        ofConfirm += p.first == QStringLiteral("ConfirmarIntegracaoCTeComplementar");
    EXPECT_EQ(ofConfirm, 1);

    // One expected registry entry. The item field is the element name for the members of an array
    // parameter, for example TokenCte inside TokensXMLCtes, and flags has to match exactly, not
    // just contain the bits.
    struct Case {
        const char* op;
        const char* param;
        QString ns;
        const char* item;
        unsigned flags;
    };
    const QString carga = dataContract("Dominio.ObjetosDeValor.WebService.Carga");
    const QString embarcadorCte = dataContract("Dominio.ObjetosDeValor.Embarcador.CTe");
    // The rows cover the differing sources of a namespace: the parameter's own data contract, the
    // contract of an array's items, the shared arrays namespace for string items, and the message
    // namespace for the file stream. The enumeration and the stream are the rows without Nil.
    const Case cases[] = {
        {"BuscarCTes", "tipoDocumentoRetorno", dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "", 0},
        {"BuscarCTes", "protocolo", carga, "", Nil},
        {"BuscarCTesTk", "token", QString(), "", Nil},
        {"GerarCCe", "camposCCe", dataContract("Dominio.ObjetosDeValor.WebService.CTe"), "", Nil},
        {"RetornarIntegracaoPagamento", "retornoIntegracaoPagamento",
         dataContract("Dominio.ObjetosDeValor.Embarcador.Escrituracao"), "", Nil},
        {"EnviarDadosAverbacao", "dadosAverbacao", embarcadorCte, "", Nil},
        {"IntegrarDadosCTesAnteriores", "Ctes", embarcadorCte, "CTe", Nil},
        {"IntegrarCTesAnteriores", "TokensXMLCtes", embarcadorCte, "TokenCte", Nil},
        {"VerificarSituacaoCTe", "chavesCTe", kArrays, "string", Nil},
        {"EnviarArquivoXMLCTe", "arquivo", QLatin1String(ns::MessageNamespace), "", 0},
        {"AnularCTe", "observacaoCTeSustituicao", QString(), "", Nil},
    };
    for (const Case& c : cases) {
        const auto* p = e->param(QString::fromLatin1(c.op), QString::fromLatin1(c.param));
        ASSERT_NE(p, nullptr) << c.op << "." << c.param;
        EXPECT_EQ(p->ns, c.ns) << c.op << "." << c.param;
        EXPECT_EQ(p->itemName, QLatin1String(c.item)) << c.op << "." << c.param;
        EXPECT_EQ(p->flags, c.flags) << c.op << "." << c.param;
    }
    // A null result is the right answer here: these two parameters have no registry entry although
    // the operation declares them. The check on paramNames that follows shows they are still in
    // the declaration, third and first.
    for (const char* integer : {"valorCTeSustituicao", "protocoloCTe"})
        EXPECT_EQ(e->param(QStringLiteral("AnularCTe"), QLatin1String(integer)), nullptr) << integer;
    EXPECT_EQ(paramNames("AnularCTe"),
              (std::vector<QString>{"protocoloCTe", "dataEventoDesacordo", "valorCTeSustituicao", "cnpjTomador",
                                    "observacaoCTeAnulacao", "observacaoCTeSustituicao"}));
}

// For each case the answer is queued, the call is made through a new client, and the envelope the
// server received is compared with the expected child names. The order of the names counts, since
// vectors are compared element by element.
TEST_F(CteService, RequestElementsTravelInTheirDeclaredOrder)
{
    const QString page = QStringLiteral("<a:Status>true</a:Status>");
    struct Case {
        const char* op;
        // Wraps a call whose arguments differ from case to case, so one loop can run them all. The
        // lambdas capture protocol by reference, which is why it is declared before the table and
        // outlives it.
        std::function<void(ICTe&)> call;
        std::vector<QString> names;
    };
    Protocolos2 protocol;
    const Case cases[] = {
        {"BuscarCTesTk",
         [&](ICTe& c) { c.BuscarCTesTk(&protocol, TipoDocumentoRetorno::PDF, QStringLiteral("tk"), 0, 50); },
         {"protocolo", "tipoDocumentoRetorno", "token", "inicio", "limite"}},
        {"BuscarCTesPorPeriodoTk",
         [&](ICTe& c) {
             // The two default-constructed strings are codigoTipoOperacao and situacao. Both names
             // are still expected in the envelope, so passing nothing for a parameter does not
             // drop its element or shift the ones after it.
             c.BuscarCTesPorPeriodoTk(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"),
                                      TipoDocumentoRetorno::PDF, 0, 50, QString(), QString(), QStringLiteral("tk"));
         },
         {"dataInicial", "dataFinal", "tipoDocumentoRetorno", "inicio", "limite", "codigoTipoOperacao", "situacao",
          "token"}},
        {"BuscarTitulosPorPeriodo",
         [&](ICTe& c) { c.BuscarTitulosPorPeriodo(0, 50, QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024")); },
         {"inicio", "limite", "dataInicial", "dataFinal"}},
        {"IntegrarDadosCTesAnteriores",
         [&](ICTe& c) { c.IntegrarDadosCTesAnteriores(&protocol, ArrayOfCTe2()); },
         {"protocolo", "Ctes"}},
        {"IntegrarCTesAnteriores",
         [&](ICTe& c) { c.IntegrarCTesAnteriores(&protocol, ArrayOfTokenCte()); },
         {"protocolo", "TokensXMLCtes"}},
    };
    for (const Case& c : cases) {
        // Has to come before the call, as it sets what the loopback server answers for this
        // operation. The same small body serves all the cases because the test looks at the
        // request, not at the value returned.
        result(c.op, page.toStdString());
        ICTe cl = client();
        c.call(cl);
        // The expected action is wrapped in double quotes, as the SOAPAction header of SOAP 1.1 is
        // sent, so the quotes are part of the compared text.
        EXPECT_EQ(lastAction(), "\"" + kService.toStdString() + "ICTe/" + c.op + "\"");
        const auto env = lastEnvelope();
        EXPECT_EQ(childNames(operationOf(*env)), c.names) << c.op;
    }
    const auto env = lastEnvelope();
    // Relies on IntegrarCTesAnteriores being the last row of the table, since lastEnvelope()
    // returns the latest request. A case added after it would leave no TokensXMLCtes to find.
    EXPECT_EQ(childOf(operationOf(*env), "TokensXMLCtes").ns, dataContract("Dominio.ObjetosDeValor.Embarcador.CTe"));
}

// Two queries return an Objeto under the same element name but of different types: the one by key
// gives a CTe3, the one by protocol a CTe4. Serie and DataEmissao are in both answers because the
// two types read them differently.
TEST_F(CteService, EachCteQueryReadsItsObjetoAsItsOwnCte)
{
    const std::string embarcador = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe";
    const std::string webService = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe";
    // The body declares only the b prefix, for the members of the CT-e. The a prefix has to be
    // bound by whatever result() puts around the body, or the XML would not be well formed as
    // regards namespaces.
    result("BuscarCTePorChave",
           R"(<a:Objeto xmlns:b=")" + embarcador
               + R"(">)"
                 R"(<b:DataEmissao>2024-06-30T10:20:30</b:DataEmissao><b:Numero>123</b:Numero><b:Serie>001</b:Serie>)"
                 R"(</a:Objeto><a:Status>true</a:Status>)");
    const auto byKey = client().BuscarCTePorChave(QStringLiteral("35240612345678000199570010000001231000001230"));
    EXPECT_EQ(lastAction(), "\"http://tempuri.org/ICTe/BuscarCTePorChave\"");
    const auto env = lastEnvelope();
    EXPECT_EQ(childOf(operationOf(*env), "chaveCTe").text,
              QStringLiteral("35240612345678000199570010000001231000001230"));
    ASSERT_TRUE(byKey && byKey->Objeto());
    // Compares addresses, not names: a record type has one static s_info, so equal addresses prove
    // which class was created.
    EXPECT_EQ(&byKey->Objeto()->recordInfo(), &CTe3::s_info);
    // Serie is text in a CTe3, so the leading zeros of "001" survive. In the CTe4 further down it
    // is a number and reads as 1.
    EXPECT_EQ(byKey->Objeto()->Serie(), QStringLiteral("001"));
    ASSERT_NE(byKey->Objeto()->DataEmissao(), nullptr);
    EXPECT_EQ(byKey->Objeto()->DataEmissao()->toDateTime().date(), QDate(2024, 6, 30));

    result("BuscarCTePorProtocolo", R"(<a:Objeto xmlns:b=")" + webService
                                        + R"(">)"
                                          R"(<b:DataEmissao>30/06/2024 10:20</b:DataEmissao><b:Serie>1</b:Serie>)"
                                          R"(<b:TipoCTE>Normal</b:TipoCTE></a:Objeto><a:Status>true</a:Status>)");
    // DataEmissao is plain text in this type, so "30/06/2024 10:20" comes back unchanged, although
    // it is not in the XML date-time format that the CTe3 above reads.
    const auto byProtocol = client().BuscarCTePorProtocolo(77, TipoDocumentoRetorno::XML);
    EXPECT_EQ(lastAction(), "\"http://tempuri.org/ICTe/BuscarCTePorProtocolo\"");
    const auto env2 = lastEnvelope();
    const XmlNode& call = operationOf(*env2);
    // Two parameters of one call lie in different namespaces: the number in the service's own, the
    // enumeration in that of its data contract, with the enumerator's name as its text.
    EXPECT_EQ(childOf(call, "protocoloCTe").ns, kService);
    EXPECT_EQ(childOf(call, "tipoDocumentoRetorno").text, QStringLiteral("XML"));
    EXPECT_EQ(childOf(call, "tipoDocumentoRetorno").ns, dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
    ASSERT_TRUE(byProtocol && byProtocol->Objeto());
    EXPECT_EQ(&byProtocol->Objeto()->recordInfo(), &CTe4::s_info);
    EXPECT_EQ(byProtocol->Objeto()->DataEmissao(), QStringLiteral("30/06/2024 10:20"));
    EXPECT_EQ(byProtocol->Objeto()->Serie(), 1);
}

TEST_F(CteService, KeysTravelAsStringItemsAndTheXmlFileAsOneBase64Element)
{
    result(
        "VerificarSituacaoCTe",
        R"(<a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe">)"
        R"(<b:SituacaoCTe><b:ChaveCTe>K1</b:ChaveCTe><b:SituacaoDocumento>Aprovado</b:SituacaoDocumento></b:SituacaoCTe>)"
        R"(<b:SituacaoCTe><b:ChaveCTe>K2</b:ChaveCTe></b:SituacaoCTe></a:Objeto>)");
    const auto r = client().VerificarSituacaoCTe({QStringLiteral("K1"), QStringLiteral("K2")});
    const auto env = lastEnvelope();
    const XmlNode& keys = childOf(operationOf(*env), "chavesCTe");
    EXPECT_EQ(keys.ns, kArrays);
    // Stops the test on a wrong count, because children[1] is read further down without another
    // check.
    ASSERT_EQ(keys.children.size(), 2u);
    for (const auto& item : keys.children) {
        EXPECT_EQ(item->name, QStringLiteral("string"));
        EXPECT_EQ(item->ns, kArrays);
    }
    EXPECT_EQ(keys.children[1]->text, QStringLiteral("K2"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Objeto().size(), 2u);
    EXPECT_EQ(r->Objeto()[0]->ChaveCTe(), QStringLiteral("K1"));
    EXPECT_EQ(r->Objeto()[1]->ChaveCTe(), QStringLiteral("K2"));

    const QByteArray file("<cteProc versao=\"4.00\">\x00\x01\xff</cteProc>", 30);
    result("EnviarArquivoXMLCTe", "<a:Objeto>token-9</a:Objeto><a:Status>true</a:Status>");
    const auto sent = client().EnviarArquivoXMLCTe(file);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Objeto(), QStringLiteral("token-9"));
    const auto env2 = lastEnvelope();
    const XmlNode& call = operationOf(*env2);
    // The request must hold the stream element and nothing else, which also makes front() valid on
    // the next line.
    ASSERT_EQ(call.children.size(), 1u);
    const XmlNode& stream = *call.children.front();
    EXPECT_EQ(stream.name, QStringLiteral("arquivo"));
    EXPECT_EQ(stream.ns, QLatin1String(ns::MessageNamespace));
    EXPECT_TRUE(stream.children.empty());
    // Bytes such as 0x00 cannot stand in XML text, which is why the content travels as base64.
    // Decoding the element's text has to give exactly the bytes that were passed to the call.
    EXPECT_EQ(QByteArray::fromBase64(stream.text.toLatin1()), file);
}
