#pragma once
// A small element tree read from an answer, within limits: no DTD, bounded nesting depth, size and
// element count. multiRef answers need random access, hence a tree and not a stream.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace platform::soap {

struct ReadLimits {
    qsizetype maxBytes = 32 * 1024 * 1024;
    int maxDepth = 128;
    qsizetype maxElements = 2'000'000;
};

struct XmlNode {
    QString ns;
    QString name;      // local name
    QString text;      // concatenated character data
    struct Attr {
        QString ns;
        QString name;
        QString value;
    };
    std::vector<Attr> attrs;
    std::vector<std::unique_ptr<XmlNode>> children;
    // The in-scope prefix declarations, to resolve QName values such as xsi:type="ns2:CepStruct".
    std::vector<std::pair<QString, QString>> nsDecls;
    XmlNode* parent = nullptr;

    const QString* attr(const QString& ns, const QString& name) const;
    const XmlNode* child(const QString& name) const; // first child by local name
    bool isNil() const;
    // Resolves "prefix:local" against the declarations in scope; gives (namespace, local name).
    std::pair<QString, QString> resolveQName(const QString& qname) const;
};

// Throws SoapError on malformed XML, a DTD, or a limit exceeded.
std::unique_ptr<XmlNode> parseXml(const QByteArray& data, const ReadLimits& limits = {});

inline const char* xsiNs() { return "http://www.w3.org/2001/XMLSchema-instance"; }
inline const char* xsdNs() { return "http://www.w3.org/2001/XMLSchema"; }
inline const char* soapEnvNs() { return "http://schemas.xmlsoap.org/soap/envelope/"; }
inline const char* soapEncNs() { return "http://schemas.xmlsoap.org/soap/encoding/"; }

} // namespace platform::soap
