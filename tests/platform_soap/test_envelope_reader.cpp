// Answers read into records: rpc/encoded with multiRef/href, document/literal with nil, absent and
// empty members, and the answers that must become errors.
#include "IKRVCep.h"
#include "Sample.h"
#include "SoapTestUtil.h"
#include "support/CpuClock.h"
#include "support/Sanitizers.h"

#include "platform/soap/SoapError.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace soaptestutil;
using platform::soap::CallSettings;
using platform::soap::SoapError;
using platform::soap::SoapFault;

namespace {

// A server of the ActionWebService kind: the array and every struct as multiRef, one member by href too.
const QByteArray kMultiRef = R"(<?xml version="1.0" encoding="UTF-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
  xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
 <SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
  <NS1:ConsultaCepResponse xmlns:NS1="urn:U_KRV-IKRVCep">
   <return href="#1"/>
  </NS1:ConsultaCepResponse>
  <NS2:CepStructArray id="1" xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[2]" xmlns:NS2="urn:ActionWebService">
   <item href="#2"/>
   <item href="#3"/>
  </NS2:CepStructArray>
  <NS3:CepStruct id="3" xsi:type="NS3:CepStruct" xmlns:NS3="urn:ActionWebService">
   <cod_munic xsi:type="xsd:string">3304557</cod_munic>
   <cep xsi:type="xsd:string">20040020</cep>
   <endereco xsi:type="xsd:string">Avenida Rio Branco</endereco>
   <uf xsi:type="xsd:string">RJ</uf>
   <nome_munic xsi:type="xsd:string">Rio de Janeiro</nome_munic>
   <bairro href="#4"/>
  </NS3:CepStruct>
  <NS3:CepStruct id="2" xsi:type="NS3:CepStruct" xmlns:NS3="urn:ActionWebService">
   <cod_munic xsi:type="xsd:string">3550308</cod_munic>
   <cep xsi:type="xsd:string">01310100</cep>
   <endereco xsi:type="xsd:string">Avenida Paulista</endereco>
   <uf xsi:type="xsd:string">SP</uf>
   <nome_munic xsi:type="xsd:string">São Paulo</nome_munic>
   <bairro xsi:type="xsd:string">Bela Vista</bairro>
  </NS3:CepStruct>
  <xsd:string id="4" xsi:type="xsd:string">Centro</xsd:string>
 </SOAP-ENV:Body>
</SOAP-ENV:Envelope>)";

// How far the process's peak memory grew since the last call, in MB.
long peakGrowthMb()
{
    // Zero means that no baseline exists yet, so the first call returns 0 and just records the
    // current peak.
    static long last = 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, so a peak going from 102,400 to 307,200 gives (307,200
    // - 102,400) / 1024 = 200 MB. The value is a high-water mark: it does not fall when memory is
    // freed, and memory reused below an earlier peak counts as no growth.
    const long growth = last ? (usage.ru_maxrss - last) / 1024 : 0;
    last = usage.ru_maxrss;
    return growth;
}

// Answers come from the fake transport, so a test decides exactly which bytes the reader sees.
// enviar() wraps the given result element in a response and an envelope, replaces the transport's
// answer and makes a real call with an empty load. It hands the caller the record that was read,
// or a null pointer when the answer carries none.
struct SoapReader : soaptestutil::FakeTransportTest {
    std::unique_ptr<soaptest::Retorno2> enviar(const QByteArray& resultBody)
    {
        transport->answer =
            envelope("<EnviarResponse xmlns=\"http://tempuri.org/\">" + resultBody + "</EnviarResponse>");
        soaptest::Carga2 c;
        return soaptest::ISample(settings()).Enviar(1, &c);
    }
};

} // namespace

TEST_F(SoapReader, RpcEncodedAnswerWithMultiRefAndHrefIsReadIntoRecords)
{
    // In this answer the record with id 3 stands before the one with id 2, while the array refers
    // to 2 first. The result must follow the array's items, so r[0] is the São Paulo record. The
    // bairro of the other record is itself a reference, to a plain string with id 4.
    transport->answer = kMultiRef;
    const lookups::cep::CepStructArray r =
        lookups::cep::IKRVCep(settings()).ConsultaCep(QStringLiteral("K"), QStringLiteral("01310100"), QString());
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]->cep(), QStringLiteral("01310100"));
    EXPECT_EQ(r[0]->nome_munic(), QStringLiteral("São Paulo"));
    EXPECT_EQ(r[0]->bairro(), QStringLiteral("Bela Vista"));
    EXPECT_EQ(r[1]->cod_munic(), QStringLiteral("3304557"));
    EXPECT_EQ(r[1]->bairro(), QStringLiteral("Centro"));
}

TEST_F(SoapReader, RpcOutParametersAndVariantResultAreRead)
{
    transport->answer = envelope("<ns1:AS_ApplyUpdatesResponse xmlns:ns1=\"urn:U_KRV-IKRVCep\">"
                                 "<return xsi:type=\"xsd:int\">3</return>"
                                 "<OwnerData xsi:type=\"xsd:string\">dono</OwnerData>"
                                 "<ErrorCount xsi:type=\"xsd:int\">2</ErrorCount></ns1:AS_ApplyUpdatesResponse>");
    // Both variables start with values that the answer does not contain, so the checks show that
    // the call really overwrote them.
    QVariant owner(QStringLiteral("antes"));
    qint32 errors = -1;
    const QVariant r =
        lookups::cep::IKRVCep(settings()).AS_ApplyUpdates(QStringLiteral("p"), QVariant(1), 0, owner, errors);
    // The parameter is a variant, so the type of the result comes from xsi:type in the answer:
    // xsd:int gives a QVariant holding the integer 3.
    EXPECT_EQ(r, QVariant(3));
    EXPECT_EQ(owner, QVariant(QStringLiteral("dono")));
    EXPECT_EQ(errors, 2);
}

TEST_F(SoapReader, AVariantDecimalTravelsAsXsdDecimalAndReadsBackExact)
{
    // The result has 24 significant digits, more than a double can hold, and ends in zeros that a
    // number would lose. ErrorCount is left out of the answer, and the call must still succeed.
    transport->answer = envelope("<ns1:AS_ApplyUpdatesResponse xmlns:ns1=\"urn:U_KRV-IKRVCep\">"
                                 "<return xsi:type=\"xsd:decimal\">12345678901234567890.0100</return>"
                                 "<OwnerData xsi:type=\"xsd:decimal\">-0.5</OwnerData></ns1:AS_ApplyUpdatesResponse>");
    using platform::soap::TXSDecimal;
    QVariant owner = QVariant::fromValue(TXSDecimal(QStringLiteral("7.25")));
    qint32 errors = 0;
    const QVariant r = lookups::cep::IKRVCep(settings())
                           .AS_ApplyUpdates(QStringLiteral("p"),
                                            QVariant::fromValue(TXSDecimal(QStringLiteral("1.10"))), 0, owner, errors);
    // ASSERT guards the indexing of sent below.
    ASSERT_EQ(transport->sent.size(), 1u);
    // The trailing zero of 1.10 must reach the wire, so the decimal is written from its text and
    // not from a numeric value.
    EXPECT_TRUE(transport->sent[0].body.contains("<Delta xsi:type=\"xsd:decimal\">1.10</Delta>"));
    EXPECT_TRUE(transport->sent[0].body.contains("<OwnerData xsi:type=\"xsd:decimal\">7.25</OwnerData>"));
    // The stored type is checked first, because value<T>() on a variant of another type would
    // convert it or return a default instead of failing.
    ASSERT_EQ(r.metaType(), QMetaType::fromType<TXSDecimal>());
    EXPECT_EQ(r.value<TXSDecimal>().text(), QStringLiteral("12345678901234567890.0100"));
    EXPECT_EQ(owner.value<TXSDecimal>().text(), QStringLiteral("-0.5"));
}

TEST_F(SoapReader, DocumentLiteralPresenceFollowsTheElementsFound)
{
    // Covers several member rules in one answer. Novidade is not a member of the record and must
    // be skipped, 2147483647 is the largest qint32, and the accented enumeration text must map to
    // the identifier without accent.
    auto r = enviar("<EnviarResult xmlns:a=\"http://schemas.datacontract.org/2004/07/ZUR.WebService\" "
                    "xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                    "<a:Id>-5</a:Id><a:Mensagem i:nil=\"true\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"/>"
                    "<a:Novidade>ignored</a:Novidade>"
                    "<a:Protocolos><b:int>7</b:int><b:int>2147483647</b:int></a:Protocolos>"
                    "<a:Situacao>AguardandoEmissão</a:Situacao></EnviarResult>");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Id(), -5);
    EXPECT_TRUE(r->Mensagem_Specified()); // nil: present with no value
    EXPECT_TRUE(r->Mensagem().isEmpty());
    EXPECT_TRUE(r->Protocolos_Specified());
    EXPECT_EQ(r->Protocolos(), (std::vector<qint32>{7, 2147483647}));
    EXPECT_EQ(r->Situacao(), soaptest::SituacaoCarga::AguardandoEmissao);

    // A member whose element is missing reports itself as not specified, which is how a caller
    // tells it from one that was sent with no value.
    auto bare = enviar("<EnviarResult><Id>0</Id></EnviarResult>");
    EXPECT_FALSE(bare->Mensagem_Specified());
    EXPECT_FALSE(bare->Protocolos_Specified());
    EXPECT_FALSE(bare->Situacao_Specified());

    // Here Mensagem carries no prefix and so falls into the response's default namespace, unlike
    // a:Mensagem above, and it is still recognised. An empty element counts as specified.
    auto empty = enviar("<EnviarResult><Mensagem></Mensagem></EnviarResult>");
    EXPECT_TRUE(empty->Mensagem_Specified());
    EXPECT_EQ(empty->Id(), 0); // a missing member that is not optional is tolerated

    // A result marked nil and a response without any result element both give a null pointer, so
    // callers have to test for it. The xsi prefix is declared by envelope().
    EXPECT_EQ(enviar("<EnviarResult xsi:nil=\"true\"/>"), nullptr);
    EXPECT_EQ(enviar(""), nullptr);
}

TEST_F(SoapReader, MalformedOrHostileAnswersAreErrors)
{
    // Each row is an answer that must end in SoapError, with a label for the failure output.
    // 2147483648 is one more than a qint32 can hold, #9 names an id that no element has, and the
    // last row refers from 1 to 2 and back to 1, which must end in an error and not in an endless
    // walk.
    const struct {
        const char* what;
        QByteArray answer;
    } cases[] = {
        {"unknown enumeration text",
         envelope("<EnviarResponse><EnviarResult><Situacao>Perdida</Situacao></EnviarResult></EnviarResponse>")},
        {"integer out of range",
         envelope("<EnviarResponse><EnviarResult><Id>2147483648</Id></EnviarResult></EnviarResponse>")},
        {"not XML", "<html><body>gateway</body>"},
        {"not an envelope", "<Envelope2/>"},
        {"DTD", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaa\">]>"
                "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body/></soap:Envelope>"},
        {"nesting", envelope("<EnviarResponse><EnviarResult>" + QByteArray("<x>").repeated(200)
                             + QByteArray("</x>").repeated(200) + "</EnviarResult></EnviarResponse>")},
        {"missing reference", envelope("<EnviarResponse><EnviarResult href=\"#9\"/></EnviarResponse>")},
        {"reference cycle", envelope("<EnviarResponse><EnviarResult href=\"#1\"/></EnviarResponse>"
                                     "<a id=\"1\" href=\"#2\"/><b id=\"2\" href=\"#1\"/>")},
    };
    // Each round replaces the transport's answer and uses a new load, so one case leaves nothing
    // behind for the next.
    for (const auto& c : cases) {
        transport->answer = c.answer;
        soaptest::Carga2 load;
        EXPECT_THROW(soaptest::ISample(settings()).Enviar(1, &load), SoapError) << c.what;
    }
}

TEST_F(SoapReader, ReferencesThatMultiplyTheAnswerAreStopped)
{
    // 300 loads that are one element, each with 300 drivers that are one element: 90,000 records
    // from some 600 elements.
    QByteArray body = "<ListarResponse><ListarResult>";
    for (int i = 0; i < 300; ++i)
        body += "<Carga href=\"#c\"/>";
    body += "</ListarResult></ListarResponse><Carga id=\"c\"><Motoristas>";
    for (int i = 0; i < 300; ++i)
        body += "<Motorista href=\"#m\"/>";
    body += "</Motoristas></Carga><Motorista id=\"m\"><Nome>x</Nome></Motorista>";
    transport->answer = envelope(body);
    CallSettings s = settings();
    // With the default limits the answer is refused because it builds far more than it contains.
    // Raising buildFactor below takes that limit out of the way, so that the element limit can be
    // tested by itself.
    EXPECT_THROW(soaptest::ISample(s).Listar({}), SoapError) << "more than a small multiple of the answer";
    s.limits.buildFactor = 5000;
    // The body has only about 600 elements of its own, so a limit of 20,000 can be passed only if
    // elements reached again through references are counted each time. The 300 * 300 = 90,000
    // drivers exceed it.
    s.limits.maxElements = 20000;
    EXPECT_THROW(soaptest::ISample(s).Listar({}), SoapError);
    // 200,000 leaves room for the 90,000 drivers and their 300 loads, so the same answer is now
    // read in full. This shows that the earlier refusals came from the limits and not from the
    // content.
    s.limits.maxElements = 200000;
    EXPECT_EQ(soaptest::ISample(s).Listar({}).size(), 300u);
}

TEST_F(SoapReader, HostileAnswersAreRefusedQuicklyWithinLittleMemory)
{
    // Each case would once take seconds or gigabytes; now each is refused at once.
    QByteArray attributes = "<EnviarResponse><EnviarResult";
    // The names a0 to a79999 are all different, because a repeated attribute would already be
    // refused as malformed XML.
    for (int i = 0; i < 80000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    attributes += "/></EnviarResponse>";

    // Items of 15 bytes each, all through one chain of 120 references to one load.
    auto chain = [](int items) {
        // One item is 15 bytes, so 1,900,000 items make about 29 MB.
        QByteArray body = "<ListarResponse><ListarResult>" + QByteArray("<c href=\"#h0\"/>").repeated(items)
                          + "</ListarResult></ListarResponse>";
        // Links h0 to h1 and so on up to h119 to h120, where the load itself stands. Walking the
        // chain anew for each of 900,000 items would take 108 million steps.
        for (int i = 0; i < 120; ++i)
            body += "<r id=\"h" + QByteArray::number(i) + "\" href=\"#h" + QByteArray::number(i + 1) + "\"/>";
        return body + "<Carga id=\"h120\"><Numero>1</Numero><Comentario>x</Comentario></Carga>";
    };

    const struct {
        const char* what;
        QByteArray answer;
        // Limit on processor time in milliseconds for this case, multiplied below by kTimeFactor.
        int maxMs;
    } cases[] = {
        {"80,000 attributes", envelope(attributes), 100},
        {"2 million empty elements",
         envelope("<EnviarResponse><EnviarResult>" + QByteArray("<x/>").repeated(2'000'000)
                  + "</EnviarResult></EnviarResponse>"),
         2000},
        {"2 million references through a 120-hop chain (29 MB)", envelope(chain(1'900'000)), 2000},
        // Within the element limit: read until what it builds passes the budget.
        {"900,000 references through a 120-hop chain", envelope(chain(900'000)), 5000},
    };
    for (const auto& c : cases) {
        transport->answer = c.answer;
        // Called for its side effect: it sets a new baseline after the cases have been built, so
        // the later reading covers the call and not the memory of the test's own answers. The
        // clock is started after it for the same reason.
        peakGrowthMb();
        testsupport::CpuClock clock;
        EXPECT_THROW(soaptest::ISample(settings()).Listar({}), SoapError) << c.what;
        EXPECT_LT(clock.elapsed(), c.maxMs * testsupport::kTimeFactor) << c.what;
        // Reports only what the call added to the process's peak since the baseline above.
        EXPECT_LT(peakGrowthMb(), 200 * testsupport::kMemoryFactor) << c.what;
    }
}

TEST_F(SoapReader, SharedReferenceChainsAreWalkedOnce)
{
    // Many items through one long chain: read in time that does not grow with the chain's length.
    QByteArray body = "<ListarResponse><ListarResult>" + QByteArray("<Carga href=\"#h0\"/>").repeated(3000)
                      + "</ListarResult></ListarResponse>";
    // The chain has 120 links. If each of the 3000 items walked it separately, that would be
    // 360,000 steps, while one shared walk needs 120.
    for (int i = 0; i < 120; ++i)
        body += "<r id=\"h" + QByteArray::number(i) + "\" href=\"#h" + QByteArray::number(i + 1) + "\"/>";
    body += "<Carga id=\"h120\"><Numero>7</Numero></Carga>";
    transport->answer = envelope(body);
    testsupport::CpuClock clock;
    // This answer stays within the default limits, so unlike the longer chains above it must be
    // read, not refused.
    const soaptest::ArrayOfCarga list = soaptest::ISample(settings()).Listar({});
    EXPECT_LT(clock.elapsed(), 1000 * testsupport::kTimeFactor);
    ASSERT_EQ(list.size(), 3000u);
    // The last item is checked because it must resolve to the same load as the first, even though
    // the chain was walked long before.
    EXPECT_EQ(list[2999]->Numero(), 7);
}

TEST_F(SoapReader, AnAnswerAboveTheSizeLimitIsRefused)
{
    CallSettings s = settings();
    // The message alone is 2000 bytes, so the answer passes 1024 whatever the envelope adds. Apart
    // from its size the answer is valid.
    s.limits.maxBytes = 1024;
    transport->answer = envelope("<EnviarResponse><EnviarResult><Mensagem>" + QByteArray(2000, 'x')
                                 + "</Mensagem></EnviarResult></EnviarResponse>");
    soaptest::Carga2 load;
    EXPECT_THROW(soaptest::ISample(s).Enviar(1, &load), SoapError);
}

TEST_F(SoapReader, AFaultBecomesAnErrorWithItsText)
{
    // A fault must be recognised by its content: servers may send it with status 200 as well as
    // 500, and both have to give the same exception.
    for (int status : {200, 500}) {
        transport->status = status;
        transport->answer = envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                                     "<faultstring>CEP inválido</faultstring><detail>linha 3</detail></soap:Fault>");
        try {
            lookups::cep::IKRVCep(settings()).ConsultaCep(QString(), QString(), QString());
            ADD_FAILURE() << "no error for status " << status;
        } catch (const SoapFault& f) {
            EXPECT_EQ(f.message(), QStringLiteral("CEP inválido"));
            // The fault code keeps its prefix exactly as the answer wrote it.
            EXPECT_EQ(f.faultCode(), QStringLiteral("soap:Server"));
            EXPECT_EQ(f.detail(), QStringLiteral("linha 3"));
        }
    }
    // A detail made of the service's own elements keeps their text.
    transport->status = 500;
    transport->answer =
        envelope("<soap:Fault><faultcode>soap:Client</faultcode><faultstring>Erro de validação</faultstring>"
                 "<detail><erro><codigo>17</codigo>\n  <campo>CEP</campo></erro></detail></soap:Fault>");
    try {
        lookups::cep::IKRVCep(settings()).ConsultaCep(QString(), QString(), QString());
        ADD_FAILURE() << "no error";
    } catch (const SoapFault& f) {
        // The line break and indentation between the two child elements shrink to one space, so
        // the values stay apart without carrying the layout along.
        EXPECT_EQ(f.detail(), QStringLiteral("17 CEP"));
    }
}

TEST_F(SoapReader, DocumentLiteralListIsReadWithEveryKindOfMember)
{
    // Comentario has no prefix, unlike its neighbours. Lacres repeats directly inside the record,
    // while Motoristas and Tags have a wrapper element around their items. The second load is
    // empty.
    transport->answer = envelope(R"(<ListarResponse xmlns="http://tempuri.org/">
<ListarResult xmlns:a="http://schemas.datacontract.org/2004/07/Dominio.Carga" xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.Base" xmlns:s="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
 <a:Carga>
  <a:Ativa>true</a:Ativa>
  <a:CodigoExterno>-9007199254740993</a:CodigoExterno>
  <Comentario>livre</Comentario>
  <a:DataCarregamento>2024-05-06T07:08:09.123-03:00</a:DataCarregamento>
  <a:DataPrevista xsi:nil="true"/>
  <a:Lacres>L1</a:Lacres><a:Lacres>L2</a:Lacres>
  <a:Motoristas>
   <a:Motorista><b:Nome>José</b:Nome><a:CNH>9</a:CNH></a:Motorista>
   <a:Motorista xsi:nil="true"/>
  </a:Motoristas>
  <a:Numero>42</a:Numero>
  <a:Peso>0.000000000000000000001</a:Peso>
  <a:Situacao>Concluída</a:Situacao>
  <a:Tags><s:string>x</s:string><s:string/></a:Tags>
  <a:Volume>1E-3</a:Volume>
 </a:Carga>
 <a:Carga/>
</ListarResult></ListarResponse>)");
    const soaptest::ArrayOfCarga list = soaptest::ISample(settings()).Listar({});
    ASSERT_EQ(list.size(), 2u);
    const soaptest::Carga2& c = *list[0];
    EXPECT_TRUE(c.Ativa());
    // This value is 2^53 + 1 with a minus sign. A double cannot represent it, so reading it
    // through one would change the last digit.
    EXPECT_EQ(c.CodigoExterno(), -9007199254740993LL);
    EXPECT_EQ(c.Comentario(), QStringLiteral("livre"));
    ASSERT_NE(c.DataCarregamento(), nullptr);
    // The text is kept as sent, with its milliseconds and its offset, and is not converted to
    // another time zone.
    EXPECT_EQ(c.DataCarregamento()->text(), QStringLiteral("2024-05-06T07:08:09.123-03:00"));
    // A nil member is specified but has no object, so code that checks only the flag and then
    // dereferences the pointer would crash.
    EXPECT_TRUE(c.DataPrevista_Specified());
    EXPECT_EQ(c.DataPrevista(), nullptr);
    EXPECT_EQ(c.Lacres(), (std::vector<QString>{QStringLiteral("L1"), QStringLiteral("L2")}));
    ASSERT_EQ(c.Motoristas().size(), 2u);
    EXPECT_EQ(c.Motoristas()[0]->Nome(), QStringLiteral("José"));
    EXPECT_EQ(c.Motoristas()[0]->CNH(), QStringLiteral("9"));
    // A nil item keeps its place in the array as a null pointer, so the size still matches the
    // number of elements sent.
    EXPECT_EQ(c.Motoristas()[1], nullptr);
    EXPECT_EQ(c.Numero(), 42);
    EXPECT_EQ(c.Peso()->text(), QStringLiteral("0.000000000000000000001"));
    EXPECT_EQ(c.Situacao(), soaptest::SituacaoCarga::Concluida);
    // The empty string element becomes an entry of its own. QString() compares equal to any empty
    // string, so the check does not tell null from empty.
    EXPECT_EQ(c.Tags(), (std::vector<QString>{QStringLiteral("x"), QString()}));
    // Floating-point text may use an exponent: 1E-3 is read as 0.001.
    EXPECT_DOUBLE_EQ(c.Volume(), 0.001);
    EXPECT_FALSE(c.Descricao_Specified());
    EXPECT_FALSE(list[1]->Ativa_Specified());
}
