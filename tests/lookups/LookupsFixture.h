/*
 * Supplies canned XML answers and a fixture that feeds them to the lookup code over real HTTP. The
 * builder functions return bodies as strings; a test wraps them in a handler and passes it to
 * startCep() or startManager(), which register it, start the server and then point the settings or
 * the parameter row at it. The postcode settings live outside the fixture and outlast a test, so
 * TearDown() resets them. The manager's settings are a row in the suite database, next to the
 * company row that SetUp() inserts.
 */
#pragma once
// The module started on a fresh suite database for company 1, with loopback stand-ins of the postcode
// service (SOAP) and of the e-document manager (plain HTTP), both on 127.0.0.1.
#include "base/BaseFixture.h"
#include "lookups/CepService.h"
#include "support/LoopbackHttpServer.h"

#include <QRegularExpression>

#include <map>
#include <string>
#include <vector>

namespace lookupstest {

// Used both to register the handler and to build the address given to the service, so the two
// agree.
inline const char* kCepPath = "/WS/ConsultaCepWS.dll/soap/IKRVCep";

// cep holds the eight digits without a hyphen, as they travel in the answer. An initialiser with
// five values leaves ibge at its default.
struct Endereco {
    std::string cep, endereco, bairro, municipio, uf, ibge = "3550308";
};

// An rpc/encoded answer of `operation` with these addresses.
inline std::string cepAnswer(const std::string& operation, const std::vector<Endereco>& enderecos)
{
    // Values enter the XML as they are, so a text with & or < has to be passed already escaped.
    std::string items;
    for (const Endereco& e : enderecos)
        items += R"(<item xsi:type="NS2:CepStruct"><cod_munic xsi:type="xsd:string">)" + e.ibge
                 + R"(</cod_munic><cep xsi:type="xsd:string">)" + e.cep + R"(</cep><endereco xsi:type="xsd:string">)"
                 + e.endereco + R"(</endereco><uf xsi:type="xsd:string">)" + e.uf
                 + R"(</uf><nome_munic xsi:type="xsd:string">)" + e.municipio
                 + R"(</nome_munic><bairro xsi:type="xsd:string">)" + e.bairro + "</bairro></item>";
    // The array's length comes from the vector. An empty one gives a valid answer with
    // CepStruct[0] and no items, which serves as "not found".
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<SOAP-ENV:Body><NS1:)"
           + operation
           + R"(Response xmlns:NS1="urn:U_KRV-IKRVCep"><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[)"
           + std::to_string(enderecos.size()) + R"(]" xmlns:NS2="urn:ActionWebService">)" + items
           + "</return></NS1:" + operation + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Builds the body alone; the handler sets the HTTP status, such as 500, itself.
inline std::string soapFault(const std::string& text)
{
    return R"(<?xml version="1.0"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>)"
           + text + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// A registry answer: status, reason and infCad blocks.
inline std::string retConsCad(const std::string& cStat, const std::vector<std::string>& infCads,
                              const std::string& xMotivo = "Consulta cadastro com uma ocorrência")
{
    // Wraps each entry in its own infCad element. With an empty list the answer carries just the
    // status and the reason.
    std::string blocks;
    for (const std::string& b : infCads)
        blocks += "<infCad>" + b + "</infCad>";
    return "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>" + cStat + "</cStat><xMotivo>" + xMotivo
           + "</xMotivo><UF>SP</UF>" + blocks + "</infCons></retConsCad>";
}

// Returns the inside of an infCad block, because retConsCad() adds the surrounding element. ender
// is a complete element, so passing an empty string leaves the address out.
inline std::string
infCad(const std::string& ie, const std::string& cSit, const std::string& nome = "ACME LTDA",
       const std::string& ender = "<ender><xLgr>RUA A</xLgr><nro>10</nro><xBairro>CENTRO</xBairro>"
                                  "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01310100</CEP></ender>")
{
    return "<IE>" + ie + "</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>" + cSit + "</cSit><xNome>" + nome
           + "</xNome><xFant>ACME</xFant><xRegApur>NORMAL</xRegApur><CNAE>4639701</CNAE>" + ender;
}

// Answers with the body registered for the consulted document ("CNPJConsCad").
struct Answers {
    std::map<std::string, std::string> byDocument;
    void operator()(const httplib::Request& req, httplib::Response& res) const
    {
        // The key must equal the parameter exactly as it was sent, punctuation included. A
        // document that is not registered, or a request without the parameter, gets the refusal
        // instead of a failed lookup.
        const auto it = byDocument.find(req.get_param_value("CNPJConsCad"));
        res.set_content(it != byDocument.end() ? it->second : retConsCad("259", {}, "Rejeicao"),
                        "text/xml; charset=utf-8");
    }
};

} // namespace lookupstest

class LookupsTest : public BaseTest {
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        // The CNPJ is stored with punctuation; the access key test expects its bare digits at the
        // end of IdentificacaoBanco().
        fx.insert(QStringLiteral("TORVA_FIS.EMPRESA"), {{QStringLiteral("CODIGO_EMPRESA"), 1},
                                                        {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("EMPRESA")},
                                                        {QStringLiteral("CGC"), QStringLiteral("99.888.777/0001-66")},
                                                        {QStringLiteral("UF"), QStringLiteral("SP")}});
    }
    void TearDown() override
    {
        // Without this, the next test would inherit the address of a server that belonged to this
        // one.
        lookups::resetCepServiceSettings();
        BaseTest::TearDown();
    }

    // Points the postcode service at the loopback server.
    void startCep(std::function<void(const httplib::Request&, httplib::Response&)> handler)
    {
        // The handler is in place before the server starts, and the address is read after the
        // start, when the server is listening.
        cep.on("POST", lookupstest::kCepPath, std::move(handler));
        cep.start();
        // Starts from the defaults and changes the address and the timeout, so the parts of the
        // access key stay as they are.
        lookups::CepServiceSettings s = lookups::defaultCepServiceSettings();
        s.address = QString::fromStdString(cep.url(lookupstest::kCepPath));
        s.timeoutMs = 5000;
        lookups::setCepServiceSettings(s);
    }

    // The company's e-document parameters pointing at the loopback manager.
    void startManager(std::function<void(const httplib::Request&, httplib::Response&)> handler,
                      const QString& mensageiro = QStringLiteral("M"))
    {
        manager.on("GET", "/ManagerAPIWeb/nfe/conscad", std::move(handler));
        manager.start();
        nfeParametros(mensageiro, manager.port());
    }

    // Can also be called on its own, with a port chosen by the test. The host is stored with a
    // space on either side and the group contains a space and an ampersand, so a request built
    // from this row has to trim the one and encode the other.
    void nfeParametros(const QString& mensageiro, int port)
    {
        fx.insert(QStringLiteral("TORVA_NFE.PARAMETROS"),
                  {{QStringLiteral("CODIGO_EMPRESA"), 1},
                   {QStringLiteral("EDOC_HOST"), QStringLiteral(" 127.0.0.1 ")},
                   {QStringLiteral("EDOC_PORTA"), QString::number(port)},
                   {QStringLiteral("EDOC_GRUPO"), QStringLiteral("GRUPO A&B")},
                   {QStringLiteral("EDOC_USUARIO"), QStringLiteral("edoc")},
                   {QStringLiteral("EDOC_SENHA"), QStringLiteral("s3nh@")},
                   {QStringLiteral("MENSAGEIRO"), mensageiro},
                   {QStringLiteral("CAMINHO_CERTIFICADO"), QStringLiteral("/cert.pfx")},
                   {QStringLiteral("SENHA_CERTIFICADO"), QStringLiteral("pfx")}});
    }

    // Table and condition are joined into the statement as text. The default condition keeps the
    // WHERE clause valid and counts the whole table.
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return fx.session()
            .selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where)
            .toInt();
    }

    testsupport::LoopbackHttpServer cep;
    testsupport::LoopbackHttpServer manager;
};
