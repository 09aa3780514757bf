#include "platform/soap/XmlTree.h"
#include "platform/soap/SoapError.h"

#include <QXmlStreamReader>

namespace platform::soap {

const QString* XmlNode::attr(const QString& ns, const QString& n) const
{
    for (const auto& a : attrs)
        if (a.name == n && a.ns == ns)
            return &a.value;
    return nullptr;
}

const XmlNode* XmlNode::child(const QString& n) const
{
    for (const auto& c : children)
        if (c->name == n)
            return c.get();
    return nullptr;
}

bool XmlNode::isNil() const
{
    const QString* v = attr(QLatin1String(xsiNs()), QStringLiteral("nil"));
    return v && (*v == QLatin1String("true") || *v == QLatin1String("1"));
}

std::pair<QString, QString> XmlNode::resolveQName(const QString& qname) const
{
    const int colon = qname.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : qname.left(colon);
    const QString local = colon < 0 ? qname : qname.mid(colon + 1);
    for (const XmlNode* n = this; n; n = n->parent)
        for (const auto& [p, uri] : n->nsDecls)
            if (p == prefix)
                return {uri, local};
    return {QString(), local};
}

std::unique_ptr<XmlNode> parseXml(const QByteArray& data, const ReadLimits& limits)
{
    if (data.size() > limits.maxBytes)
        throw SoapError(QStringLiteral("The answer is larger than %1 bytes").arg(limits.maxBytes));
    QXmlStreamReader reader(data);
    std::unique_ptr<XmlNode> root;
    XmlNode* current = nullptr;
    int depth = 0;
    qsizetype elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw SoapError(QStringLiteral("The answer carries a DTD, which is not accepted"));
        case QXmlStreamReader::EntityReference:
            throw SoapError(QStringLiteral("The answer uses an undeclared entity"));
        case QXmlStreamReader::StartElement: {
            if (++depth > limits.maxDepth)
                throw SoapError(QStringLiteral("The answer is nested deeper than %1 levels").arg(limits.maxDepth));
            if (++elements > limits.maxElements)
                throw SoapError(QStringLiteral("The answer has more than %1 elements").arg(limits.maxElements));
            auto node = std::make_unique<XmlNode>();
            node->ns = reader.namespaceUri().toString();
            node->name = reader.name().toString();
            for (const auto& a : reader.attributes())
                node->attrs.push_back({a.namespaceUri().toString(), a.name().toString(), a.value().toString()});
            for (const auto& d : reader.namespaceDeclarations())
                node->nsDecls.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
            node->parent = current;
            XmlNode* raw = node.get();
            if (current)
                current->children.push_back(std::move(node));
            else if (!root)
                root = std::move(node);
            current = raw;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            if (current)
                current = current->parent;
            break;
        case QXmlStreamReader::Characters:
            if (current)
                current->text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw SoapError(QStringLiteral("The answer is no well-formed XML: %1").arg(reader.errorString()));
    if (!root)
        throw SoapError(QStringLiteral("The answer is empty"));
    return root;
}

} // namespace platform::soap
