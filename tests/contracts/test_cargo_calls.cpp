// Calls of the generated ICargas client against a loopback server: what goes on the wire (SOAP action,
// operation and parameter elements with their namespaces and item names), the answer read back, and
// every failure reaching the caller as an error.
#include "ServiceCall.h"

#include "Cargas.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"

#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::XmlNode;

namespace {

QString tempuri() { return QString::fromLatin1(platform::soap::ns::DefaultServiceNamespace); }

// Each client() call makes a new client from the current settings, while the prepared answer stays
// in the fixture, so a test may prepare it before or after making the client.
struct CargoCall : ServiceCall {
    CargoCall() : ServiceCall(registerContract) {}
    ICargas client() const { return ICargas(settings()); }
};

// Usable only inside resultElement(), which declares the prefixes "a:" and "i:". The message is
// nil, while the code, the object and the status hold values.
const std::string kOkBoolean =
    R"(<a:CodigoMensagem>0</a:CodigoMensagem><a:Mensagem i:nil="true"/><a:Objeto>true</a:Objeto><a:Status>true</a:Status>)";

} // namespace

// Follows one call both ways: first the prepared answer as the client reads it, then the recorded
// request as the client wrote it.
TEST_F(CargoCall, AddingALoadSendsTheRecordAndReadsTheProtocolsBack)
{
    // The object's members belong to another namespace than the result's, so the element declares
    // the prefix "b:" for them itself.
    result(
        "AdicionarCarga",
        R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>05/03/2024 10:20:30</a:DataRetorno>)"
        R"(<a:Mensagem>Carga adicionada</a:Mensagem>)"
        R"(<a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">)"
        R"(<b:protocoloIntegracaoCarga>4711</b:protocoloIntegracaoCarga><b:protocoloIntegracaoPedido>815</b:protocoloIntegracaoPedido></a:Objeto>)"
        R"(<a:Status>true</a:Status>)");
    const CargaIntegracao2 load;
    const std::unique_ptr<RetornoOfProtocolosVQbIXuKl2> result = client().AdicionarCarga(&load);

    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->Status());
    EXPECT_EQ(result->Mensagem(), QStringLiteral("Carga adicionada"));
    EXPECT_EQ(result->CodigoMensagem(), 200);
    ASSERT_NE(result->Objeto(), nullptr);
    // Comparing the addresses of the record descriptions proves the exact class of the object,
    // which its static type alone would not.
    EXPECT_EQ(&result->Objeto()->recordInfo(), &Protocolos4::s_info);
    EXPECT_EQ(result->Objeto()->protocoloIntegracaoCarga(), 4711);
    EXPECT_EQ(result->Objeto()->protocoloIntegracaoPedido(), 815);

    const auto sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The action is sent in quotes, which lastAction() leaves in place.
    EXPECT_EQ(lastAction(), "\"http://tempuri.org/ICargas/AdicionarCarga\"");
    const auto root = lastEnvelope();
    const XmlNode& op = operationOf(*root);
    EXPECT_EQ(op.name, QStringLiteral("AdicionarCarga"));
    EXPECT_EQ(op.ns, tempuri());
    ASSERT_EQ(op.children.size(), 1u);
    const XmlNode& param = *op.children.front();
    EXPECT_EQ(param.name, QStringLiteral("cargaIntegracao"));
    // The parameter element takes the namespace of its record type, while the operation element
    // around it stays in the service's own.
    EXPECT_EQ(param.ns, dataContract("Dominio.ObjetosDeValor.WebService.Carga"));
    // The load was passed by a valid pointer but with no member set: that gives an empty element,
    // which differs from a nil one.
    EXPECT_TRUE(param.children.empty());
    EXPECT_FALSE(param.isNil());
}

TEST_F(CargoCall, ArrayParametersCarryTheirItemNamesAndNamespaces)
{
    result("VincularCargas", kOkBoolean);
    ArrayOfProtocolos2 protocols;
    // Two different numbers let the last check tell the items apart: the second item must carry
    // 20, so the order is kept.
    for (int n : {10, 20}) {
        auto p = std::make_unique<Protocolos4>();
        p->SetprotocoloIntegracaoCarga(n);
        protocols.append(std::move(p));
    }
    const auto linked = client().VincularCargas(protocols);
    ASSERT_NE(linked, nullptr);
    EXPECT_TRUE(linked->Objeto());

    const auto root = lastEnvelope();
    const XmlNode& param = *operationOf(*root).child(QStringLiteral("protocolos"));
    EXPECT_EQ(param.ns, dataContract("Dominio.ObjetosDeValor.WebService.Carga"));
    ASSERT_EQ(param.children.size(), 2u);
    // The item name is "Protocolos", without the digit of the C++ class Protocolos4.
    for (const auto& item : param.children) {
        EXPECT_EQ(item->name, QStringLiteral("Protocolos"));
        EXPECT_EQ(item->ns, dataContract("Dominio.ObjetosDeValor.WebService.Carga"));
    }
    EXPECT_EQ(param.children[1]->child(QStringLiteral("protocoloIntegracaoCarga"))->text, QStringLiteral("20"));
}

// Integers have no contract type to lend a namespace, so the parameter and its items share the
// serialization one, and each item is named "int". With 101, 102 and 103 sent, index 2 must read
// 103.
TEST_F(CargoCall, AnArrayOfIntegersTravelsInTheSerializationArraysNamespace)
{
    // The answer leaves out the message and its code; the read succeeds without them.
    result("AgruparCargas", R"(<a:Objeto>99</a:Objeto><a:Status>true</a:Status>)");
    const auto grouped = client().AgruparCargas(ArrayOfint{101, 102, 103});
    ASSERT_NE(grouped, nullptr);
    EXPECT_EQ(grouped->Objeto(), 99);

    const auto root = lastEnvelope();
    const XmlNode& param = *operationOf(*root).child(QStringLiteral("ProtocoloCargas"));
    const QString arrays = QString::fromLatin1(platform::soap::ns::SerializationArraysNamespace);
    EXPECT_EQ(param.ns, arrays);
    ASSERT_EQ(param.children.size(), 3u);
    EXPECT_EQ(param.children[0]->name, QStringLiteral("int"));
    EXPECT_EQ(param.children[0]->ns, arrays);
    EXPECT_EQ(param.children[2]->text, QStringLiteral("103"));
}

TEST_F(CargoCall, AnOperationWithoutParametersSendsAnEmptyOperationElement)
{
    // The array arrives as repeated load elements directly under the object element; the second
    // one must come back as C-2 at index 1.
    result(
        "BuscarCargasPorTransportador",
        R"(<a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">)"
        R"(<b:Carga><b:NumeroCarga>C-1</b:NumeroCarga></b:Carga><b:Carga><b:NumeroCarga>C-2</b:NumeroCarga></b:Carga></a:Objeto>)"
        R"(<a:Status>true</a:Status>)");
    const auto loads = client().BuscarCargasPorTransportador();
    ASSERT_NE(loads, nullptr);
    ASSERT_EQ(loads->Objeto().size(), 2u);
    EXPECT_EQ(loads->Objeto()[1]->NumeroCarga(), QStringLiteral("C-2"));

    const auto root = lastEnvelope();
    const XmlNode& op = operationOf(*root);
    EXPECT_EQ(op.name, QStringLiteral("BuscarCargasPorTransportador"));
    // Even without parameters the operation element itself must be there, since operationOf()
    // throws on an empty body.
    EXPECT_TRUE(op.children.empty());
    EXPECT_EQ(lastAction(), "\"http://tempuri.org/ICargas/BuscarCargasPorTransportador\"");
}

// The odd spelling is part of the wire format: the client must use it alike in the SOAP action, in
// the operation element and in the result element it looks for. Correcting it in one place would
// break the match.
TEST_F(CargoCall, TheServicesOwnSpellingTravelsInOperationActionAndResult)
{
    result("AtualizarPLPeObejtoPostalCorreios", kOkBoolean);
    ArrayOfPostagemCorreios shipments;
    auto shipment = std::make_unique<PostagemCorreios2>();
    shipment->SetPLP(QStringLiteral("PLP-7"));
    shipments.append(std::move(shipment));
    const auto updated = client().AtualizarPLPeObejtoPostalCorreios(shipments);
    ASSERT_NE(updated, nullptr);
    EXPECT_TRUE(updated->Status());
    // Tells that the element was present in the answer, which the boolean's value alone cannot
    // show.
    EXPECT_TRUE(updated->Objeto_Specified());

    EXPECT_EQ(lastAction(), "\"http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios\"");
    const auto root = lastEnvelope();
    const XmlNode& op = operationOf(*root);
    EXPECT_EQ(op.name, QStringLiteral("AtualizarPLPeObejtoPostalCorreios"));
    const XmlNode& param = *op.child(QStringLiteral("postagensCorreios"));
    ASSERT_EQ(param.children.size(), 1u);
    EXPECT_EQ(param.children[0]->name, QStringLiteral("PostagemCorreios"));
}

// Turns each parameter into one text of name, namespace and value, so a single comparison covers
// the order, the namespaces and the written form. The first one, for instance, is
// "protocoloIntegracaoCarga@", the service namespace and "=7".
TEST_F(CargoCall, ScalarParametersAreWrittenAsTheBindingSays)
{
    result("AverbarCarga", kOkBoolean);
    const platform::soap::TXSDecimal value(QStringLiteral("1500.25"));
    // The returned object is ignored, as only the request matters here. The null QString still has
    // to produce an element, one with empty text, and the decimal goes by pointer and keeps its
    // digits as 1500.25.
    client().AverbarCarga(7, 8, QStringLiteral("BK-1"), 9, QString(), FormaAverbacaoCTE(1), &value);

    const auto root = lastEnvelope();
    const XmlNode& op = operationOf(*root);
    std::vector<QString> names;
    for (const auto& c : op.children)
        names.push_back(c->name + QLatin1Char('@') + c->ns + QLatin1Char('=') + c->text);
    const QString t = tempuri();
    // The enumeration is the one parameter outside the service namespace: it lies in that of its
    // own type and travels as the text found at index 1 of its table.
    const std::vector<QString> expected{
        QStringLiteral("protocoloIntegracaoCarga@") + t + QStringLiteral("=7"),
        QStringLiteral("codigoBooking@") + t + QStringLiteral("=8"),
        QStringLiteral("numeroBooking@") + t + QStringLiteral("=BK-1"),
        QStringLiteral("codigoOrdemServico@") + t + QStringLiteral("=9"),
        QStringLiteral("numeroOrgemServico@") + t + QStringLiteral("="),
        QStringLiteral("forma@") + dataContract("Dominio.Enumeradores") + QLatin1Char('=')
            + QString::fromUtf8(FormaAverbacaoCTE_info.texts[1]),
        QStringLiteral("novoValorMercadoria@") + t + QStringLiteral("=1500.25"),
    };
    EXPECT_EQ(names, expected);
}

// Takes one operation through four failures in turn: a fault, an HTTP error without a fault, a
// truncated answer and a stopped server. Each must arrive as its own kind of error.
TEST_F(CargoCall, FaultsHttpErrorsAndMalformedAnswersAreErrorsWithTheirText)
{
    // Declared outside the try blocks so that the check after them can show that no failed call
    // assigned a result.
    std::unique_ptr<RetornoOfboolean2> answered;
    // Status 500 comes with a fault in the body here, and the fault must win over the plain HTTP
    // error, with its text and code intact.
    answerRaw(
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>)"
        R"(<faultcode>s:Client</faultcode><faultstring xml:lang="pt-BR">Protocolo de carga não encontrado</faultstring>)"
        R"(</s:Fault></s:Body></s:Envelope>)",
        500);
    try {
        answered = client().FecharCarga(1);
        ADD_FAILURE() << "no error for a fault";
    } catch (const platform::soap::SoapFault& f) {
        EXPECT_EQ(f.message(), QStringLiteral("Protocolo de carga não encontrado"));
        EXPECT_EQ(f.faultCode(), QStringLiteral("s:Client"));
    }
    // The same status with a page that holds no fault must give the HTTP error, which carries the
    // number 500 in its status and its message.
    answerRaw("<html><body>Internal Server Error</body></html>", 500);
    try {
        answered = client().FecharCarga(1);
        ADD_FAILURE() << "no error for HTTP 500 without a fault";
    } catch (const platform::soap::SoapHttpError& e) {
        EXPECT_EQ(e.status(), 500);
        EXPECT_TRUE(e.message().contains(QStringLiteral("500")));
    }
    // Half of an otherwise good answer under status 200, so the cut is the only thing that can
    // make the call fail.
    const std::string full = answerEnvelope("FecharCarga", resultElement("FecharCarga", kOkBoolean));
    answerRaw(full.substr(0, full.size() / 2), 200);
    try {
        answered = client().FecharCarga(1);
        // The handler for a fault stands before the general one, so that a fault is reported as a
        // failure and not accepted as the expected error.
        ADD_FAILURE() << "no error for a truncated answer";
    } catch (const platform::soap::SoapFault&) {
        ADD_FAILURE() << "a truncated answer is no fault";
    } catch (const platform::soap::SoapError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_EQ(answered, nullptr);

    // The client is made while the server still runs, because settings() asks the server for its
    // address; only then is the server stopped.
    ICargas closed = client();
    stopServer();
    EXPECT_THROW(closed.FecharCarga(1), platform::soap::SoapTransportError);
}

TEST_F(CargoCall, AnAnswerWithoutItsResultOrWithANilResultGivesNoResultObject)
{
    // The first answer has a response element with nothing in it, the second a result marked nil.
    // Both are successful calls that return a null pointer, not errors.
    const std::string answers[] = {
        "", R"(<ConfirmarFreteResult xmlns:i="http://www.w3.org/2001/XMLSchema-instance" i:nil="true"/>)"};
    for (const std::string& content : answers) {
        answer("ConfirmarFrete", content);
        const Protocolos4 protocol;
        EXPECT_EQ(client().ConfirmarFrete(&protocol), nullptr) << content;
    }
}

TEST_F(CargoCall, AnAnswerNestedTooDeepFailsAndTheCallHandsOutNothing)
{
    // Forty pairs of trailer list and vehicle give 80 nested elements. With the envelope, body,
    // response, result, object and outer vehicle around them the depth is 86, far above the limit
    // of 32 set below. The closing tags match, so the answer is well-formed and depth is its only
    // flaw.
    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += "<b:Reboques><b:Veiculo>";
    std::string close;
    for (int i = 0; i < 40; ++i)
        close += "</b:Veiculo></b:Reboques>";
    result("BuscarCargaPorTransportador",
           R"(<a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">)"
           "<b:Veiculo>"
               + deep + close + "</b:Veiculo></a:Objeto>");
    platform::soap::ReadLimits limits;
    limits.maxDepth = 32;
    // Builds the client directly, since client() of this fixture takes no limits.
    EXPECT_THROW(ICargas(settings(limits)).BuscarCargaPorTransportador(5), platform::soap::SoapError);
}
