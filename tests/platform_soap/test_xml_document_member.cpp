// A member that holds an element as XML text (a data set's schema): read from an answer with its
// names, namespaces, attributes and children, and written back unchanged in a request.
#include "DataSetSample.h"
#include "SoapTestUtil.h"

#include "platform/soap/SoapError.h"
#include "platform/soap/XmlTree.h"

#include <gtest/gtest.h>

using namespace soaptestutil;
using platform::soap::CallSettings;

namespace {

// The pieces join into one line with no white space between elements. The prefix xs is declared on
// the root alone but is also used inside an attribute value, "xs:string", which is lost if only
// element names are resolved.
const QByteArray kSchema = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" id="NewDataSet">)"
                           R"(<xs:element name="Table"><xs:complexType><xs:sequence>)"
                           R"(<xs:element name="CDMONIT" type="xs:string" minOccurs="0"/>)"
                           R"(</xs:sequence></xs:complexType></xs:element></xs:schema>)";

// Each test gets a new fixture and so a new transport, which means that the list of sent requests
// starts afresh.
struct XmlDocumentMember : ::testing::Test {
    // Shared with the client, so the test can still read what was sent after the short-lived
    // client is gone.
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    void SetUp() override { registerFixtures(); }
    // Handing over the transport is what keeps a call inside the test: the reply comes from its
    // answer and the request ends up in its sent list.
    CallSettings settings()
    {
        CallSettings s;
        s.endpoint = QStringLiteral("http://127.0.0.1:1/svc");
        s.transport = transport;
        return s;
    }
    // Sets the answer first, because the call reads it at once, then sends the filter and returns
    // the record read from the reply. The text in dados is pasted in as markup without escaping,
    // so it must be well formed; an empty one gives an empty Dados element.
    std::unique_ptr<soapdataset::Resultado> consultar(const soapdataset::Resultado& filtro, const QByteArray& dados)
    {
        transport->answer = envelope("<ConsultarResponse xmlns=\"http://example.com/dataset\"><ConsultarResult>"
                                     "<Codigo>3</Codigo><Dados>"
                                     + dados + "</Dados></ConsultarResult></ConsultarResponse>");
        return soapdataset::IDataSetSample(settings()).Consultar(&filtro);
    }
};

} // namespace

TEST_F(XmlDocumentMember, TheSchemaElementIsReadAsItsXmlAndSentBackUnchanged)
{
    soapdataset::Resultado filtro;
    auto r = consultar(filtro, kSchema);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->Dados(), nullptr);
    const QString xml = r->Dados()->schema();
    // The text is parsed again and compared as a tree, so the test fixes names, namespaces and
    // attributes but not the exact spelling of the XML.
    auto read = platform::soap::parseXml(xml.toUtf8());
    EXPECT_EQ(read->name, QStringLiteral("schema"));
    EXPECT_EQ(read->ns, QLatin1String(platform::soap::xsdNs()));
    ASSERT_NE(read->attr({}, QStringLiteral("id")), nullptr);
    EXPECT_EQ(*read->attr({}, QStringLiteral("id")), QStringLiteral("NewDataSet"));
    // Goes from the schema through the "Table" element down to the CDMONIT column, whose type
    // attribute holds the prefixed value checked below.
    const auto* field = read->child(QStringLiteral("element"))
                            ->child(QStringLiteral("complexType"))
                            ->child(QStringLiteral("sequence"))
                            ->child(QStringLiteral("element"));
    ASSERT_NE(field, nullptr);
    // The prefix stays declared, so the QName value still resolves.
    EXPECT_EQ(field->resolveQName(*field->attr({}, QStringLiteral("type"))).first,
              QLatin1String(platform::soap::xsdNs()));

    // Sent in a request, the stored element stands in place of the member's element.
    soapdataset::Resultado echo;
    auto dados = std::make_unique<soapdataset::DadosSchema>();
    dados->Setschema(xml);
    echo.SetDados(std::move(dados));
    // The reply does not matter here, only the request. Since an earlier call has already been
    // recorded, the new one is the last in the list.
    consultar(echo, kSchema);
    auto sent = platform::soap::parseXml(transport->sent.back().body);
    const auto* body = sent->child(QStringLiteral("Body"));
    // The first child of Body is the element of the operation, taken by position; the filter is
    // its parameter.
    const auto* schema = body->children.at(0)
                             ->child(QStringLiteral("Filtro"))
                             ->child(QStringLiteral("Dados"))
                             ->child(QStringLiteral("schema"));
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->ns, QLatin1String(platform::soap::xsdNs()));
    EXPECT_EQ(*schema->attr({}, QStringLiteral("id")), QStringLiteral("NewDataSet"));
}

TEST_F(XmlDocumentMember, AnEmptyDocumentIsAnEmptyElementAndBrokenXmlIsRefusedBeforeSending)
{
    soapdataset::Resultado filtro;
    // The schema text is never set, yet the member itself is, so the request must still carry a
    // schema element, only without children.
    auto dados = std::make_unique<soapdataset::DadosSchema>();
    filtro.SetDados(std::move(dados));
    consultar(filtro, "");
    auto sent = platform::soap::parseXml(transport->sent.back().body);
    const auto* schema = sent->child(QStringLiteral("Body"))
                             ->children.at(0)
                             ->child(QStringLiteral("Filtro"))
                             ->child(QStringLiteral("Dados"))
                             ->child(QStringLiteral("schema"));
    ASSERT_NE(schema, nullptr);
    EXPECT_TRUE(schema->children.empty());

    // Nil and absent elements read as an empty text.
    auto nil = consultar(filtro, R"(<schema xsi:nil="true" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"/>)");
    EXPECT_TRUE(nil->Dados()->schema().isEmpty());

    soapdataset::Resultado broken;
    auto bad = std::make_unique<soapdataset::DadosSchema>();
    // One element is never closed, so the stored text cannot be parsed as XML. The setter accepts
    // it, and the error comes only when the request is built.
    bad->Setschema(QStringLiteral("<xs:schema><unclosed></xs:schema>"));
    broken.SetDados(std::move(bad));
    // Earlier calls of this test are already in the list, so the count is compared with this one
    // and not with zero. An equal count shows that the exception came before anything reached the
    // transport.
    const auto before = transport->sent.size();
    // The same empty reply was accepted in the first call of this test, so the exception must come
    // from the filter.
    EXPECT_THROW(consultar(broken, ""), platform::soap::SoapError);
    EXPECT_EQ(transport->sent.size(), before);
}
