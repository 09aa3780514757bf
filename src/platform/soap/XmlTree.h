#pragma once
// A small element tree read from an answer, within limits: no DTD, bounded nesting depth, size, element
// and attribute counts, and memory a small multiple of the answer's size. multiRef answers need random
// access, hence a tree and not a stream. Nodes are compact records in one document; XmlElement is a handle.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::soap {

struct ReadLimits {
    qsizetype maxBytes = 32 * 1024 * 1024;
    int maxDepth = 128;
    qsizetype maxElements = 1'000'000;
    // Per element; more than any contract uses (the XML reader's time grows with their square).
    int maxAttributes = 256;
    // What the tree and the values read from it may take: this many times the answer's size, plus 1 MB.
    int buildFactor = 8;
};

class XmlDocument;

class XmlElement {
public:
    XmlElement() = default;
    XmlElement(const XmlDocument* doc, std::uint32_t index) : doc_(doc), index_(index) {}

    bool isNull() const { return !doc_; }
    explicit operator bool() const { return doc_; }
    bool operator==(const XmlElement& o) const { return doc_ == o.doc_ && index_ == o.index_; }
    std::uint32_t index() const { return index_; }

    const QString& ns() const;
    const QString& name() const; // local name
    QString text() const;        // concatenated character data
    XmlElement parent() const;
    XmlElement firstChild() const;
    XmlElement nextSibling() const;
    bool hasChildren() const { return bool(firstChild()); }

    std::optional<QStringView> attr(QStringView ns, QStringView name) const;
    XmlElement child(QStringView name) const; // first child by local name
    bool isNil() const;
    QString textContent() const; // the text of this element, then of each element below it, blank-separated
    // Resolves "prefix:local" against the declarations in scope; gives (namespace, local name).
    std::pair<QString, QString> resolveQName(QStringView qname) const;

    struct Attribute {
        QString ns, name, value;
    };
    std::vector<Attribute> attributes() const;
    std::vector<std::pair<QString, QString>> namespaceDeclarations() const; // (prefix, namespace)

private:
    const XmlDocument* doc_ = nullptr;
    std::uint32_t index_ = 0;
};

class XmlDocument {
public:
    XmlElement root() const { return nodes_.empty() ? XmlElement() : XmlElement(this, 0); }
    qsizetype elementCount() const { return qsizetype(nodes_.size()); }

private:
    friend class XmlElement;
    friend std::unique_ptr<XmlDocument> readXmlDocument(const QByteArray& data, const ReadLimits& limits);
    static constexpr std::uint32_t none = 0xffffffffu;

    struct Node {
        std::uint32_t ns, name; // into names_
        std::uint32_t parent = none, firstChild = none, nextSibling = none;
        std::uint32_t textBegin = 0, textLength = 0; // into text_
        std::uint32_t attrBegin = 0, nsDeclBegin = 0;
        std::uint16_t attrCount = 0, nsDeclCount = 0;
    };
    struct Attr {
        std::uint32_t ns, name;      // into names_
        std::uint32_t begin, length; // into text_
    };
    struct NsDecl {
        std::uint32_t prefix, uri; // into names_
    };

    QStringView slice(std::uint32_t begin, std::uint32_t length) const { return QStringView(text_).mid(begin, length); }

    std::vector<Node> nodes_;
    std::vector<Attr> attrs_;
    std::vector<NsDecl> nsDecls_;
    std::vector<QString> names_; // each distinct name, namespace and prefix once
    QString text_;               // character data of the nodes, attribute values
};

// Throws SoapError on malformed XML, a DTD, or a limit exceeded.
std::unique_ptr<XmlDocument> readXmlDocument(const QByteArray& data, const ReadLimits& limits = {});

// The same tree as plain nodes that own their children, for tests and tools that look at what was
// written; read within the same limits (the answers of peers go through XmlDocument).
struct XmlNode {
    QString ns;
    QString name; // local name
    QString text; // concatenated character data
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

std::unique_ptr<XmlNode> parseXml(const QByteArray& data, const ReadLimits& limits = {});

// The most an answer of that size may build, in bytes.
qsizetype buildBudget(qsizetype answerBytes, const ReadLimits& limits);

inline const char* xsiNs() { return "http://www.w3.org/2001/XMLSchema-instance"; }
inline const QString& xsiNamespace()
{
    static const QString ns = QString::fromLatin1(xsiNs());
    return ns;
}
inline const char* xsdNs() { return "http://www.w3.org/2001/XMLSchema"; }
inline const char* soapEnvNs() { return "http://schemas.xmlsoap.org/soap/envelope/"; }
inline const char* soapEncNs() { return "http://schemas.xmlsoap.org/soap/encoding/"; }

} // namespace platform::soap
