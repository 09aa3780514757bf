// Calls over HTTP against a loopback server, through the generated postcode contract: SOAP action,
// content type and body on the wire, the answer read back, and every kind of failure as an error.
#include "IKRVCep.h"
#include "SoapTestUtil.h"

#include "platform/soap/SoapError.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <future>

using namespace soaptestutil;
using lookups::cep::IKRVCep;
using platform::soap::CallSettings;

namespace {

const char* kPath = "/WS/ConsultaCepWS.dll/soap/IKRVCep";

// Builds an rpc/encoded answer holding an array of one CepStruct. Only the postcode and the city
// vary. Both are pasted in without escaping, so callers must pass text that is already valid
// inside an XML element.
std::string answerFor(const char* cep, const char* cidade)
{
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<SOAP-ENV:Body><NS1:ConsultaCepResponse xmlns:NS1="urn:U_KRV-IKRVCep"><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[1]" xmlns:NS2="urn:ActionWebService">
<item xsi:type="NS2:CepStruct"><cod_munic xsi:type="xsd:string">3550308</cod_munic><cep xsi:type="xsd:string">)")
           + cep
           + R"(</cep><endereco xsi:type="xsd:string">Avenida Paulista</endereco><uf xsi:type="xsd:string">SP</uf><nome_munic xsi:type="xsd:string">)"
           + cidade + R"(</nome_munic><bairro xsi:type="xsd:string">Bela Vista</bairro></item>
</return></NS1:ConsultaCepResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>)";
}

// Runs the generated client against a real HTTP server on the loopback interface. The tests add
// their handlers first, then call server.start(), and only then ask settings() for an endpoint
// built from the server's URL.
struct SoapCall : ::testing::Test {
    testsupport::LoopbackHttpServer server;
    void SetUp() override { registerFixtures(); }
    CallSettings settings(const std::string& path = kPath)
    {
        CallSettings s;
        s.endpoint = QString::fromStdString(server.url(path));
        // An upper bound for a loopback call, long enough not to matter in tests that expect an
        // answer. The time-out test lowers it.
        s.timeoutMs = 5000;
        return s;
    }
};

} // namespace

TEST(SoapContract, PostcodeContractIsDeclaredAndRegistered)
{
    registerFixtures();
    const auto c = lookups::cep::contractCounts();
    EXPECT_EQ(c.records, 1);
    // Setter and field members are added together because the split between them does not matter
    // here. The six are the child elements that answerFor writes: cod_munic, cep, endereco, uf,
    // nome_munic and bairro.
    EXPECT_EQ(c.setterMembers + c.fieldMembers, 6);
    EXPECT_EQ(c.arrays, 1);
    EXPECT_EQ(c.enumerations, 0);
    EXPECT_EQ(c.operations, 9);

    const auto* e = platform::soap::InvRegistry().findByGuid(QStringLiteral("{FBC15975-7967-BAC4-3087-4AD43087F34B}"));
    // ASSERT stops the test here, because the lines below dereference the entry.
    ASSERT_NE(e, nullptr);
    // Compares addresses: the registry entry must point to the contract's own declaration object,
    // not to an equal copy.
    EXPECT_EQ(e->decl, &IKRVCep::s_decl);
    EXPECT_EQ(e->ns, QStringLiteral("urn:U_KRV-IKRVCep"));
    EXPECT_EQ(e->encoding, QStringLiteral("utf-8"));
    EXPECT_FALSE(e->document);
    // Types are looked up by XML namespace and name. The record's namespace, urn:ActionWebService,
    // differs from the interface's urn:U_KRV-IKRVCep, so one cannot stand in for the other.
    const auto* t =
        platform::soap::RemClassRegistry().findXml(QStringLiteral("urn:ActionWebService"), QStringLiteral("CepStruct"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->record, &lookups::cep::CepStruct::s_info);
    EXPECT_NE(platform::soap::RemClassRegistry().findXml(QStringLiteral("urn:ActionWebService"),
                                                         QStringLiteral("CepStructArray")),
              nullptr);
}

TEST_F(SoapCall, ConsultaCepRoundTripOverHttp)
{
    server.on("POST", kPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(answerFor("01310100", "São Paulo"), "text/xml; charset=utf-8");
    });
    server.start();
    const auto result = IKRVCep(settings())
                            .ConsultaCep(QStringLiteral("9F86D081884C7D65"), QStringLiteral("01310100"),
                                         QStringLiteral("SR:srv CL:pc"));
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->nome_munic(), QStringLiteral("São Paulo"));
    EXPECT_EQ(result[0]->cep(), QStringLiteral("01310100"));

    // The reference r below points into this local copy, so the copy has to stay alive until the
    // last check.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    // The double quotes are part of the header value. With no action set by the caller, the value
    // is the interface namespace, a '#' and the method name.
    EXPECT_EQ(r.header("SOAPAction").value_or(""), "\"urn:U_KRV-IKRVCep#ConsultaCep\"");
    EXPECT_EQ(r.header("Content-Type").value_or(""), "text/xml; charset=utf-8");
    expectEnvelope("rpc_consulta_cep", QByteArray::fromStdString(r.body));
}

TEST_F(SoapCall, CallerActionAndTimeOutAreUsed)
{
    // The slow answer comes once the caller has given up, however late its time-out fires.
    std::promise<void> gaveUp;
    // A std::future can only be moved. share() turns it into a shared_future, which makes the
    // lambda copyable and lets more than one request wait on it.
    server.on("POST", kPath, [late = gaveUp.get_future().share()](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("SOAPAction") == "\"slow\"")
            late.wait();
        res.set_content(answerFor("01310100", "X"), "text/xml");
    });
    server.start();
    CallSettings s = settings();
    s.soapAction = QStringLiteral("custom#Action");
    EXPECT_EQ(IKRVCep(s).ConsultaCep(QString(), QString(), QString()).size(), 1u);
    // The caller's text replaces the whole default action; no method name is appended to it.
    EXPECT_EQ(server.requests().back().header("SOAPAction").value_or(""), "\"custom#Action\"");

    s.soapAction = QStringLiteral("slow");
    s.timeoutMs = 200;
    // The handler holds this request until gaveUp is set, which happens only after the call has
    // returned. A client that ignored timeoutMs would therefore hang here instead of failing the
    // check.
    EXPECT_THROW(IKRVCep(s).ConsultaCep(QString(), QString(), QString()), platform::soap::SoapTransportError);
    // Lets the handler that is still waiting return, so the server is free to finish before the
    // fixture goes away.
    gaveUp.set_value();
}

TEST_F(SoapCall, FaultsHttpErrorsAndUnreachableServersAreErrors)
{
    server.on("POST", "/fault", [](const httplib::Request&, httplib::Response& res) {
        // The fault comes with HTTP status 500, yet the client must report it as a SoapFault with
        // the service's text and not as a plain HTTP error.
        res.status = 500;
        res.set_content(
            R"(<?xml version="1.0"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Chave de acesso inválida</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>)",
            "text/xml; charset=utf-8");
    });
    server.on("POST", "/gone", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html>not here</html>", "text/html");
    });
    server.on("POST", "/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("<html><body><h1>Erro interno</h1>\x01\tBanco de dados\r\nindisponível "
                            + std::string(2000, 'x') + "</body></html>",
                        "text/html; charset=utf-8");
    });
    server.on("POST", "/header", [](const httplib::Request&, httplib::Response& res) {
        // 150 * 1024 is 153,600 characters, above the 100 KB named in the expected message. The
        // body is a valid answer, so only the header can make this call fail.
        res.set_header("X-Grande", std::string(150 * 1024, 'h'));
        res.set_content(answerFor("01310100", "X"), "text/xml");
    });
    server.start();
    // These calls use try and catch instead of EXPECT_THROW so that the message can be checked as
    // well. ADD_FAILURE covers a call that returns, and an exception of another type escapes the
    // handler and fails the test.
    try {
        IKRVCep(settings("/fault")).ConsultaCep(QString(), QString(), QString());
        ADD_FAILURE() << "no error for a fault";
    } catch (const platform::soap::SoapFault& f) {
        EXPECT_EQ(f.message(), QStringLiteral("Chave de acesso inválida"));
    }
    try {
        IKRVCep(settings("/gone")).ConsultaCep(QString(), QString(), QString());
        ADD_FAILURE() << "no error for HTTP 404";
    } catch (const platform::soap::SoapHttpError& e) {
        EXPECT_EQ(e.status(), 404);
        EXPECT_EQ(e.message(), QStringLiteral("The service answered with HTTP status 404: not here"));
    }
    try {
        // The body mixes tags, a control character, a tab, a line break and 2000 filler
        // characters. In the expected message each run of these separators has become a single
        // space.
        IKRVCep(settings("/broken")).ConsultaCep(QString(), QString(), QString());
        ADD_FAILURE() << "no error for HTTP 500";
    } catch (const platform::soap::SoapHttpError& e) {
        // The peer's own words, without markup or control characters, cut after a few hundred characters.
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("The service answered with HTTP status 500: Erro interno Banco de dados indisponível xxx")))
            << e.message().toStdString();
        // The filler alone is 2000 characters long, so a size below 400 shows that the text was
        // cut.
        EXPECT_LT(e.message().size(), 400);
    }
    try {
        IKRVCep(settings("/header")).ConsultaCep(QString(), QString(), QString());
        ADD_FAILURE() << "no error for a giant header";
    } catch (const platform::soap::SoapTransportError& e) {
        EXPECT_NE(e.message().indexOf(QStringLiteral("cabeçalho maior que 100 KB")), -1) << e.message().toStdString();
    }
    // The endpoint is taken while the server still runs. After stop() the same address has no
    // listener, which gives the unreachable case.
    CallSettings closed = settings();
    server.stop();
    EXPECT_THROW(IKRVCep(closed).ConsultaCep(QString(), QString(), QString()), platform::soap::SoapTransportError);
    // With no endpoint there is nothing to connect to, and the check asks only for the general
    // SoapError.
    closed.endpoint.clear();
    EXPECT_THROW(IKRVCep(closed).ConsultaCep(QString(), QString(), QString()), platform::soap::SoapError);
}
