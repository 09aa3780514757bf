// The NF-e custody, invoice query server and card provider contracts through their generated clients
// against loopback servers: custody over https with a certificate the client trusts (and refused over
// plain http), the query server in rpc/encoded style, the card provider unqualified throughout.
#include "ContractKit.h"
#include "InvoiceCareServices1.h"
#include "ServiceCall.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

using namespace contracttest;
using namespace platform::soap;

namespace {

const QString kService = QLatin1String(ns::DefaultServiceNamespace);

const testsupport::LoopbackCertificate& certificate()
{
    static const testsupport::LoopbackCertificate c = testsupport::LoopbackCertificate::generate();
    return c;
}

std::string rpcAnswer(const std::string& op, const std::string& content)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" )"
           R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
           R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body )"
           R"(SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><NS1:)"
           + op + R"(Response xmlns:NS1="urn:U_KRV-IKRV">)" + content + "</NS1:" + op + "Response>"
           + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QString xsiType(const XmlNode& n)
{
    const QString* t = n.attr(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type"));
    return t ? *t : QString();
}

} // namespace

class CustodyService : public ServiceCall {
protected:
    CustodyService() : ServiceCall(contracts::custody::registerContract, certificate()) {}
    contracts::custody::InvoiceCareServicesSoap client() const
    {
        return contracts::custody::InvoiceCareServicesSoap(settings());
    }
};

TEST_F(CustodyService, ListingTravelsOverHttpsUnderItsActionAndReadsItsText)
{
    answer("ObterListagemNFe", "<ObterListagemNFeResult>&lt;lista&gt;3&lt;/lista&gt;</ObterListagemNFeResult>");
    const auto r =
        client().ObterListagemNFe(QStringLiteral("usuario"), QStringLiteral("s3nh@"), 2, QStringLiteral("03/2024"));
    EXPECT_EQ(r.text, QStringLiteral("<lista>3</lista>"));
    EXPECT_EQ(lastAction(), "\"http://tempuri.org/ObterListagemNFe\"");
    const auto env = lastEnvelope();
    const XmlNode& call = operationOf(*env);
    EXPECT_EQ(call.ns, kService);
    EXPECT_EQ(childNames(call), (std::vector<QString>{"userName", "Password", "tipoNfe", "PeriodoMesAno"}));
    EXPECT_EQ(childOf(call, "Password").text, QStringLiteral("s3nh@"));
    EXPECT_EQ(childOf(call, "tipoNfe").text, QStringLiteral("2"));

    // No result element: no text, no error.
    answer("ObterDadosNFe", "");
    EXPECT_TRUE(
        client().ObterDadosNFe(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("chave")).text.isEmpty());

    const auto* e = interfaces().find(contracts::custody::InvoiceCareServicesSoap::s_decl);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->document);
    EXPECT_TRUE(e->methods.empty());
    EXPECT_TRUE(e->params.empty());
    for (const auto* info :
         {&contracts::custody::ObterDadosNFeResult_info, &contracts::custody::ObterListagemNFeResult_info}) {
        const auto* t = types().find(info);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->ns, kService);
        EXPECT_EQ(t->xmlName(), QLatin1String(info->name));
    }
}

TEST_F(CustodyService, APlainHttpEndpointIsRefusedBeforeAnythingIsSent)
{
    CallSettings s = settings();
    s.endpoint.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    try {
        contracts::custody::InvoiceCareServicesSoap(s).ObterDadosNFe(QStringLiteral("u"), QStringLiteral("p"),
                                                                     QStringLiteral("k"));
        ADD_FAILURE() << "an http endpoint was taken";
    } catch (const SoapError& e) {
        EXPECT_NE(e.message().indexOf(QStringLiteral("https")), -1) << e.what();
    }
    EXPECT_TRUE(requests().empty());

    // Without the test's certificate the server is not trusted: verification stays on.
    CallSettings untrusted = settings();
    untrusted.transport.reset();
    EXPECT_THROW(contracts::custody::InvoiceCareServicesSoap(untrusted).ObterDadosNFe(QString(), QString(), QString()),
                 SoapTransportError);
    EXPECT_TRUE(requests().empty());
}

class QueryServer : public ServiceCall {
protected:
    QueryServer() : ServiceCall(contracts::invoicequery::registerContract) {}
    contracts::invoicequery::IKRV client() const { return contracts::invoicequery::IKRV(settings()); }
};

TEST_F(QueryServer, XmlArmazenadoIsAnRpcCallWithTypedParts)
{
    answerRaw(rpcAnswer("XmlArmazenado", R"(<return xsi:type="xsd:unsignedByte">1</return>)"), 200);
    EXPECT_EQ(client().XmlArmazenado(QStringLiteral("g1"), QStringLiteral("4324")), 1);
    EXPECT_EQ(lastAction(), "\"urn:U_KRV-IKRV#XmlArmazenado\"");
    const auto env = lastEnvelope();
    const XmlNode& call = operationOf(*env);
    EXPECT_EQ(call.ns, QStringLiteral("urn:U_KRV-IKRV"));
    EXPECT_EQ(childNames(call), (std::vector<QString>{"grupo", "chave"}));
    EXPECT_EQ(xsiType(childOf(call, "chave")).section(QLatin1Char(':'), 1), QStringLiteral("string"));

    answerRaw(rpcAnswer("AS_GetProviderNames", R"(<return xsi:type="xsd:string">dsp</return>)"), 200);
    EXPECT_EQ(client().AS_GetProviderNames().toString(), QStringLiteral("dsp"));
    const auto env2 = lastEnvelope();
    EXPECT_TRUE(operationOf(*env2).children.empty());
}

TEST_F(QueryServer, InOutAndOutParametersComeBackUpdated)
{
    answerRaw(rpcAnswer("AS_Execute",
                        R"(<Params xsi:type="xsd:int">5</Params><OwnerData xsi:type="xsd:string">novo</OwnerData>)"),
              200);
    QVariant params(1), owner(QStringLiteral("velho"));
    client().AS_Execute(QStringLiteral("prov"), QStringLiteral("update x"), params, owner);
    EXPECT_EQ(params.toInt(), 5);
    EXPECT_EQ(owner.toString(), QStringLiteral("novo"));

    answerRaw(rpcAnswer("AS_ApplyUpdates",
                        R"(<return xsi:type="xsd:string">ok</return><OwnerData xsi:type="xsd:string">d</OwnerData>)"
                        R"(<ErrorCount xsi:type="xsd:int">3</ErrorCount>)"),
              200);
    qint32 errors = 0;
    QVariant owner2;
    const QVariant r =
        client().AS_ApplyUpdates(QStringLiteral("prov"), QVariant(QStringLiteral("delta")), 10, owner2, errors);
    EXPECT_EQ(r.toString(), QStringLiteral("ok"));
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(owner2.toString(), QStringLiteral("d"));

    // A Variant holding an array is refused, naming the parameter.
    QVariant packet(QVariantList{1, 2});
    QVariant none;
    try {
        client().AS_GetParams(QStringLiteral("prov"), packet);
        ADD_FAILURE() << "an array Variant was sent";
    } catch (const SoapError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Parameter OwnerData:"))) << e.what();
    }
    answerRaw(
        rpcAnswer("AS_GetParams",
                  R"(<OwnerData xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:int[1]"><item>1</item></OwnerData>)"),
        200);
    try {
        client().AS_GetParams(QStringLiteral("prov"), none);
        ADD_FAILURE() << "an array Variant was read";
    } catch (const SoapError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Parameter OwnerData:"))) << e.what();
    }
}

TEST_F(QueryServer, NotesAreWrittenWithEveryFieldAndReadFromMultiRefArrays)
{
    // The array and one item as multiRef, the other item inline.
    answerRaw(
        R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" )"
        R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
        R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body )"
        R"(SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">)"
        R"(<NS1:ConsultaNotasDestinadasResponse xmlns:NS1="urn:U_KRV-IKRV"><return href="#1"/></NS1:ConsultaNotasDestinadasResponse>)"
        R"(<NS2:NFeStructArray id="1" xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:NFeStruct[2]" xmlns:NS2="urn:U_KRV">)"
        R"(<item href="#2"/><item xsi:type="NS2:NFeStruct"><chave xsi:type="xsd:string">B</chave><nnf xsi:type="xsd:int">9</nnf></item>)"
        R"(</NS2:NFeStructArray><NS3:NFeStruct id="2" xsi:type="NS3:NFeStruct" xmlns:NS3="urn:U_KRV">)"
        R"(<chave xsi:type="xsd:string">A</chave><nnf xsi:type="xsd:int">7</nnf><eventos xsi:type="xsd:int">1</eventos></NS3:NFeStruct>)"
        R"(</SOAP-ENV:Body></SOAP-ENV:Envelope>)",
        200);
    const auto notes =
        client().ConsultaNotasDestinadas(QStringLiteral("g"), QStringLiteral("123"), QStringLiteral("01/03/2024"),
                                         QStringLiteral("31/03/2024"), 50, QString());
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->chave, QStringLiteral("A"));
    EXPECT_EQ(notes[0]->nnf, 7);
    EXPECT_EQ(notes[0]->eventos, 1);
    EXPECT_EQ(notes[1]->chave, QStringLiteral("B"));
    EXPECT_EQ(notes[1]->nnf, 9);

    Kit kit(contracts::invoicequery::registerContract);
    contracts::invoicequery::NFeStruct empty;
    const auto written = parseXml(kit.write(empty));
    EXPECT_EQ(childNames(valueNode(*written)),
              (std::vector<QString>{"chave", "situacao", "serie", "dtautorizacao", "dtemissao", "dtcancelamento",
                                    "docdestinatario", "nomedestinatario", "cnpj", "nnf", "codnf", "xmldestinatario",
                                    "eventos", "email"}));
    EXPECT_EQ(childOf(valueNode(*written), "nnf").text, QStringLiteral("0"));
    EXPECT_TRUE(childOf(valueNode(*written), "email").text.isEmpty());
}

class CardProvider : public ServiceCall {
protected:
    CardProvider() : ServiceCall(contracts::cardpayment::registerContract) {}
    contracts::cardpayment::WSTransacional client() const { return contracts::cardpayment::WSTransacional(settings()); }
};

TEST_F(CardProvider, ExecuteSendsUnqualifiedRepeatedFieldsAndReadsTheReturnedOnes)
{
    answer("execute",
           "<return><fields><key>viagem.id</key><value>77</value></fields><fields><key>status</key></fields></return>");
    contracts::cardpayment::requestTO request;
    request.Setcontext(QStringLiteral("FindCard"));
    contracts::cardpayment::responseTO fields;
    auto* f = fields.append();
    f->Setkey(QStringLiteral("cartao.numero"));
    f->Setvalue(QStringLiteral("123"));
    fields.append()->Setkey(QStringLiteral("x"));
    request.Setfields(std::move(fields));
    const auto answerFields = client().execute(&request);

    EXPECT_EQ(lastAction(), "\"\"");
    const auto env = lastEnvelope();
    const XmlNode& call = operationOf(*env);
    const XmlNode& arg = childOf(call, "arg0");
    EXPECT_TRUE(arg.ns.isEmpty());
    EXPECT_EQ(childNames(arg), (std::vector<QString>{"context", "fields", "fields"}));
    for (const auto& c : arg.children) {
        EXPECT_TRUE(c->ns.isEmpty()) << c->name.toStdString();
        for (const auto& g : c->children)
            EXPECT_TRUE(g->ns.isEmpty()) << g->name.toStdString();
    }
    EXPECT_EQ(childOf(*arg.children[1], "key").text, QStringLiteral("cartao.numero"));

    ASSERT_EQ(answerFields.size(), 2u);
    EXPECT_EQ(answerFields[0]->key(), QStringLiteral("viagem.id"));
    EXPECT_EQ(answerFields[0]->value(), QStringLiteral("77"));
    EXPECT_FALSE(answerFields[1]->value_Specified());

    const auto* e = interfaces().find(contracts::cardpayment::WSTransacional::s_decl);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->encoding.isEmpty());
    EXPECT_EQ(e->method(QStringLiteral("execute"))->returnFlags, unsigned(Opt | Unql));
    const auto* ret = e->param(QStringLiteral("execute"), QStringLiteral("return"));
    ASSERT_NE(ret, nullptr);
    EXPECT_EQ(ret->itemName, QStringLiteral("fields"));
    EXPECT_EQ(ret->flags, unsigned(Unql));

    // A request with no member set is an empty element.
    answer("execute", "");
    contracts::cardpayment::requestTO empty;
    EXPECT_TRUE(client().execute(&empty).empty());
    const auto env2 = lastEnvelope();
    EXPECT_TRUE(childOf(operationOf(*env2), "arg0").children.empty());
}

// The installation's setting of the provider's namespace, in settings of a folder of the test's own so that
// the user's stay untouched.
class CardNamespaceSetting {
protected:
    explicit CardNamespaceSetting(const QString& value)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QSettings().setValue(QStringLiteral("PamCard/Namespace"), value);
    }
    ~CardNamespaceSetting()
    {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    }

private:
    QTemporaryDir m_folder;
};

// The setting is read when the contract registers, so the fixture sets it first.
class CardProviderInItsNamespace : protected CardNamespaceSetting, public CardProvider {
protected:
    CardProviderInItsNamespace() : CardNamespaceSetting(QStringLiteral("urn:cartao.exemplo")) {}
};

TEST_F(CardProviderInItsNamespace, TheCallAndItsTypesAreInTheNamespaceOfTheSetting)
{
    const auto* e = interfaces().find(contracts::cardpayment::WSTransacional::s_decl);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ns, QStringLiteral("urn:cartao.exemplo"));
    EXPECT_EQ(types().find(&contracts::cardpayment::requestTO::s_info)->ns, QStringLiteral("urn:cartao.exemplo"));

    answer("execute", "");
    contracts::cardpayment::requestTO request;
    request.Setcontext(QStringLiteral("FindCard"));
    client().execute(&request);
    EXPECT_EQ(lastAction(), "\"\"");
    const auto env = lastEnvelope();
    EXPECT_EQ(operationOf(*env).ns, QStringLiteral("urn:cartao.exemplo"));
    EXPECT_TRUE(childOf(operationOf(*env), "arg0").ns.isEmpty());
}

TEST(CardProviderRecords, ReleasingARequestReleasesEachFieldOnce)
{
    FreeLog log;
    {
        contracts::cardpayment::requestTO request;
        contracts::cardpayment::responseTO fields;
        fields.append(tracked<contracts::cardpayment::fieldTO>("f1", log));
        fields.append(nullptr);
        fields.append(tracked<contracts::cardpayment::fieldTO>("f2", log));
        request.Setfields(std::move(fields));
    }
    EXPECT_EQ(log, (FreeLog{"f1", "f2"}));

    const auto custody = contracts::custody::contractCounts();
    EXPECT_EQ(custody.operations, 2);
    EXPECT_EQ(custody.textAliases, 2);
    EXPECT_EQ(custody.records, 0);
    const auto query = contracts::invoicequery::contractCounts();
    EXPECT_EQ(query.operations, 9);
    EXPECT_EQ(query.records, 1);
    EXPECT_EQ(query.fieldMembers, 14);
    EXPECT_EQ(query.arrays, 1);
    const auto card = contracts::cardpayment::contractCounts();
    EXPECT_EQ(card.operations, 1);
    EXPECT_EQ(card.records, 2);
    EXPECT_EQ(card.setterMembers, 4);
    EXPECT_EQ(card.arrays, 1);
    std::size_t custodyParams = 0;
    for (const auto& op : contracts::custody::InvoiceCareServicesSoap::s_decl.operations)
        custodyParams += op.params.size();
    EXPECT_EQ(custodyParams, 7u);
}
