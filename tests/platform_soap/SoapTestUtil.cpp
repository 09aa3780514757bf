/*
 * Gives the SOAP tests one registration step, a stable text form for XML and ready-made envelopes.
 * A request body handed to expectEnvelope goes through pretty and then to the golden comparison,
 * so indentation on the wire does not matter, while prefixes and attribute order do.
 */
#include "SoapTestUtil.h"

#include "DataSetSample.h"
#include "IKRVCep.h"
#include "Sample.h"

#include "support/Golden.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

namespace soaptestutil {

void registerFixtures()
{
    lookups::cep::registerContract();
    soaptest::registerContract();
    soapdataset::registerContract();
}

QByteArray pretty(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    // With namespace processing off, xmlns declarations arrive as plain attributes and names keep
    // their prefixes, so the loop copies both as written.
    r.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            w.writeStartElement(r.qualifiedName().toString());
            for (const auto& a : r.attributes())
                w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            break;
        case QXmlStreamReader::EndElement: w.writeEndElement(); break;
        case QXmlStreamReader::Characters:
            // Whitespace-only text is dropped, so an element holding just blanks looks like an
            // empty one in the result.
            if (!r.isWhitespace())
                w.writeCharacters(r.text().toString());
            break;
        default: break;
        }
    }
    // A parse error also makes atEnd() true, so the loop ends early and this check reports the
    // cut-off output.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out.trimmed() + "\n";
}

void expectEnvelope(const char* name, const QByteArray& envelope)
{
    testsupport::expectGolden(QLatin1String(name) + QStringLiteral(".xml"), QString::fromUtf8(pretty(envelope)));
}

QByteArray envelope(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
           "<soap:Body>"
           + body + "</soap:Body></soap:Envelope>";
}

} // namespace soaptestutil
