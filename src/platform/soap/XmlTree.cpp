/*
 * Reads an XML answer into flat arrays of nodes, attributes, names and text, within limits on
 * size, depth and memory. readXmlDocument first counts tags on the raw bytes, checks the budget,
 * and then lets QXmlStreamReader fill the arrays. An XmlElement is a document pointer and an index
 * into those arrays, so it must not outlive its document. parseXml copies the result into a tree
 * of XmlNode objects that stands on its own.
 */
#include "platform/soap/XmlTree.h"
#include "platform/soap/SoapError.h"

#include <QHash>
#include <QXmlStreamReader>

#include <cstring>

namespace platform::soap {

// ---- the handle

const QString& XmlElement::ns() const { return doc_->names_[doc_->nodes_[index_].ns]; }
const QString& XmlElement::name() const { return doc_->names_[doc_->nodes_[index_].name]; }

QString XmlElement::text() const
{
    const auto& n = doc_->nodes_[index_];
    return n.textLength ? doc_->slice(n.textBegin, n.textLength).toString() : QString();
}

// The index none becomes an empty handle that tests false; the loops that climb or walk siblings
// end on it.
XmlElement XmlElement::parent() const
{
    const auto p = doc_->nodes_[index_].parent;
    return p == XmlDocument::none ? XmlElement() : XmlElement(doc_, p);
}

XmlElement XmlElement::firstChild() const
{
    const auto c = doc_->nodes_[index_].firstChild;
    return c == XmlDocument::none ? XmlElement() : XmlElement(doc_, c);
}

XmlElement XmlElement::nextSibling() const
{
    const auto s = doc_->nodes_[index_].nextSibling;
    return s == XmlDocument::none ? XmlElement() : XmlElement(doc_, s);
}

// Returns a view rather than a copy, so the document must outlive it. An attribute with an empty
// value still gives a set optional, which tells it apart from a missing one.
std::optional<QStringView> XmlElement::attr(QStringView ns, QStringView n) const
{
    const auto& node = doc_->nodes_[index_];
    for (std::uint32_t i = node.attrBegin; i < node.attrBegin + node.attrCount; ++i) {
        const auto& a = doc_->attrs_[i];
        if (doc_->names_[a.name] == n && doc_->names_[a.ns] == ns)
            return doc_->slice(a.begin, a.length);
    }
    return std::nullopt;
}

// Compares the local name alone, whatever the namespace, and looks at direct children; the first
// match wins.
XmlElement XmlElement::child(QStringView n) const
{
    for (XmlElement c = firstChild(); c; c = c.nextSibling())
        if (c.name() == n)
            return c;
    return {};
}

bool XmlElement::isNil() const
{
    // Looked up by namespace URI, so the prefix the sender chose does not matter. The value is
    // compared as it stands, without trimming.
    const auto v = attr(xsiNamespace(), u"nil");
    return v && (*v == u"true" || *v == u"1");
}

// The element's own text comes first, joined across its children, then that of each child after a
// space: <a>x<b>y</b>z</a> gives "xz y".
QString XmlElement::textContent() const
{
    QString out = text();
    for (XmlElement c = firstChild(); c; c = c.nextSibling())
        out += QLatin1Char(' ') + c.textContent(); // nesting is bounded by the reader's depth limit
    return out;
}

// Climbs from this element to the root, so the innermost declaration of a prefix wins. A name
// without a colon has an empty prefix and thus finds the default namespace. If nothing matches,
// the URI is empty and the local part is still returned.
std::pair<QString, QString> XmlElement::resolveQName(QStringView qname) const
{
    const qsizetype colon = qname.indexOf(QLatin1Char(':'));
    const QStringView prefix = colon < 0 ? QStringView() : qname.left(colon);
    const QString local = (colon < 0 ? qname : qname.mid(colon + 1)).toString();
    for (XmlElement n = *this; n; n = n.parent()) {
        const auto& node = doc_->nodes_[n.index_];
        for (std::uint32_t i = node.nsDeclBegin; i < node.nsDeclBegin + node.nsDeclCount; ++i)
            if (doc_->names_[doc_->nsDecls_[i].prefix] == prefix)
                return {doc_->names_[doc_->nsDecls_[i].uri], local};
    }
    return {QString(), local};
}

std::vector<XmlElement::Attribute> XmlElement::attributes() const
{
    const auto& node = doc_->nodes_[index_];
    std::vector<Attribute> out;
    for (std::uint32_t i = node.attrBegin; i < node.attrBegin + node.attrCount; ++i) {
        const auto& a = doc_->attrs_[i];
        out.push_back({doc_->names_[a.ns], doc_->names_[a.name], doc_->slice(a.begin, a.length).toString()});
    }
    return out;
}

std::vector<std::pair<QString, QString>> XmlElement::namespaceDeclarations() const
{
    const auto& node = doc_->nodes_[index_];
    std::vector<std::pair<QString, QString>> out;
    for (std::uint32_t i = node.nsDeclBegin; i < node.nsDeclBegin + node.nsDeclCount; ++i)
        out.emplace_back(doc_->names_[doc_->nsDecls_[i].prefix], doc_->names_[doc_->nsDecls_[i].uri]);
    return out;
}

// ---- reading

namespace {

struct Census {
    qsizetype elements = 0;
    qsizetype attributes = 0;
};

// Counts start tags and their attributes on the raw bytes, so that an element with thousands of
// attributes never reaches the XML reader and the tree can be sized before it is built.
Census census(const QByteArray& data, const ReadLimits& limits)
{
    Census c;
    const char* p = data.constData();
    const qsizetype n = data.size();
    // Returns the position just past the end marker, or the end of the data when the marker is
    // absent, which also ends the scan.
    auto skipTo = [&](qsizetype from, const char* end) {
        const qsizetype at = data.indexOf(end, from);
        return at < 0 ? n : at + qsizetype(std::strlen(end));
    };
    auto at = [&](qsizetype i, const char* text) {
        const size_t len = std::strlen(text);
        return qsizetype(len) <= n - i && std::memcmp(p + i, text, len) == 0;
    };
    qsizetype i = 0;
    while (i < n) {
        const char* lt = static_cast<const char*>(std::memchr(p + i, '<', size_t(n - i)));
        if (!lt)
            break;
        i = lt - p;
        // Comments and CDATA sections are skipped whole, because a '<' inside them starts no
        // element.
        if (at(i, "<!--")) {
            i = skipTo(i + 4, "-->");
        } else if (at(i, "<![CDATA[")) {
            i = skipTo(i + 9, "]]>");
        } else if (i + 1 < n && (p[i + 1] == '?' || p[i + 1] == '!' || p[i + 1] == '/')) {
            // Closing tags, processing instructions and declarations are not counted; stepping
            // past the '<' lets the search move on to the next one.
            ++i;
        } else {
            // Each '=' outside quotes counts as one attribute, and a '>' inside quotes does not
            // end the tag: <a x="1=2" y='>'> counts two. Namespace declarations are counted as
            // well, since they are written the same way.
            int attributes = 0;
            char quote = 0;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const char ch = p[j];
                if (quote) {
                    if (ch == quote)
                        quote = 0;
                } else if (ch == '"' || ch == '\'') {
                    quote = ch;
                } else if (ch == '=') {
                    ++attributes;
                } else if (ch == '>') {
                    break;
                }
            }
            if (attributes > limits.maxAttributes)
                throw SoapError(
                    QStringLiteral("An element of the answer has more than %1 attributes").arg(limits.maxAttributes));
            // Incremented before the comparison, so exactly maxElements elements still pass.
            if (++c.elements > limits.maxElements)
                throw SoapError(QStringLiteral("The answer has more than %1 elements").arg(limits.maxElements));
            c.attributes += attributes;
            i = j;
        }
    }
    return c;
}

} // namespace

// The fixed 1 MiB leaves room for small answers, whose nodes can weigh far more than their bytes.
// With a factor of 10, an answer of 1000 bytes may take 10000 + 1048576 = 1058576 bytes.
qsizetype buildBudget(qsizetype answerBytes, const ReadLimits& limits)
{
    return qsizetype(limits.buildFactor) * answerBytes + 1024 * 1024;
}

std::unique_ptr<XmlDocument> readXmlDocument(const QByteArray& data, const ReadLimits& limits)
{
    if (data.size() > limits.maxBytes)
        throw SoapError(QStringLiteral("The answer is larger than %1 bytes").arg(limits.maxBytes));
    const Census census = platform::soap::census(data, limits);
    const qsizetype budget = buildBudget(data.size(), limits);
    auto tooMuch = [&] {
        return SoapError(QStringLiteral("The answer would take more than %1 bytes to read").arg(budget));
    };
    // What the node and attribute arrays will take, known from the census. It is checked before
    // the reserves below, so an answer over budget is turned down before that memory is allocated.
    const qsizetype structure = census.elements * qsizetype(sizeof(XmlDocument::Node))
                                + census.attributes * qsizetype(sizeof(XmlDocument::Attr));
    if (structure > budget)
        throw tooMuch();

    auto doc = std::make_unique<XmlDocument>();
    doc->nodes_.reserve(size_t(census.elements));
    doc->attrs_.reserve(size_t(census.attributes));
    QHash<QString, std::uint32_t> ids;
    // Gives each distinct string one id, so a name repeated in thousands of elements is stored
    // once in names_ and nodes hold just its number.
    auto intern = [&](QStringView s) {
        const QString key = s.toString();
        const auto it = ids.constFind(key);
        if (it != ids.cend())
            return *it;
        const auto id = std::uint32_t(doc->names_.size());
        doc->names_.push_back(key);
        ids.insert(key, id);
        return id;
    };
    // Appends to the shared text buffer and returns where the piece begins. The budget is charged
    // with the capacity, not the length, because a growing string reserves more than it holds.
    auto keepText = [&](QStringView s) {
        const auto begin = std::uint32_t(doc->text_.size());
        doc->text_ += s;
        if (structure + doc->text_.capacity() * qsizetype(sizeof(QChar)) > budget)
            throw tooMuch();
        return begin;
    };

    QXmlStreamReader reader(data);
    std::vector<std::uint32_t> open;      // the elements being read, innermost last
    std::vector<std::uint32_t> lastChild; // of each open element
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD: throw SoapError(QStringLiteral("The answer carries a DTD, which is not accepted"));
        case QXmlStreamReader::EntityReference: throw SoapError(QStringLiteral("The answer uses an undeclared entity"));
        case QXmlStreamReader::StartElement: {
            // Checked before the element is pushed: with maxDepth 3, a fourth nested start tag
            // throws.
            if (int(open.size()) >= limits.maxDepth)
                throw SoapError(QStringLiteral("The answer is nested deeper than %1 levels").arg(limits.maxDepth));
            if (open.empty() && !doc->nodes_.empty())
                break; // a second root: the reader reports it as an error below
            // The census counted every start tag, so the reader cannot find more.
            if (qsizetype(doc->nodes_.size()) >= census.elements)
                throw SoapError(QStringLiteral("The answer is no well-formed XML"));
            XmlDocument::Node node;
            node.ns = intern(reader.namespaceUri());
            node.name = intern(reader.name());
            const auto index = std::uint32_t(doc->nodes_.size());
            const auto attributes = reader.attributes();
            node.attrBegin = std::uint32_t(doc->attrs_.size());
            node.attrCount = std::uint16_t(attributes.size());
            // Attribute values share the buffer with element text, so reading a child's attributes
            // also moves the buffer's end away from the parent's text.
            for (const auto& a : attributes) {
                const QStringView value = a.value();
                doc->attrs_.push_back(
                    {intern(a.namespaceUri()), intern(a.name()), keepText(value), std::uint32_t(value.size())});
            }
            const auto decls = reader.namespaceDeclarations();
            node.nsDeclBegin = std::uint32_t(doc->nsDecls_.size());
            // Capped so that the 16-bit count cannot wrap; the loop below uses the capped count,
            // which keeps it equal to the number of stored declarations.
            node.nsDeclCount = std::uint16_t(std::min<qsizetype>(decls.size(), 0xffff));
            for (qsizetype k = 0; k < node.nsDeclCount; ++k)
                doc->nsDecls_.push_back({intern(decls[k].prefix()), intern(decls[k].namespaceUri())});
            // Links are indices, so they stay valid if the array moves. In <r><a/><b/></r>, r is
            // 0, a is 1 and b is 2: a becomes firstChild of 0, and b becomes nextSibling of 1
            // through lastChild.
            if (!open.empty()) {
                node.parent = open.back();
                if (lastChild.back() == XmlDocument::none)
                    doc->nodes_[open.back()].firstChild = index;
                else
                    doc->nodes_[lastChild.back()].nextSibling = index;
                lastChild.back() = index;
            }
            doc->nodes_.push_back(node);
            // open and lastChild are pushed and popped together; their last entries must describe
            // the same element.
            open.push_back(index);
            lastChild.push_back(XmlDocument::none);
            break;
        }
        case QXmlStreamReader::EndElement:
            // A skipped second root pushed nothing, so the stacks may be empty here.
            if (!open.empty()) {
                open.pop_back();
                lastChild.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty()) {
                // This reference holds through the whole case, since keepText grows the text
                // buffer and leaves nodes_ alone.
                auto& node = doc->nodes_[open.back()];
                const QStringView t = reader.text();
                if (t.isEmpty())
                    break;
                // An element's text must be one contiguous range. For <a>x<b>y</b>z</a> the buffer
                // is "xy" when z arrives; 0 + 1 is not 2, so x is copied to position 2, z follows
                // at 3, and a's text is the range from 2 with length 2.
                if (node.textLength && node.textBegin + node.textLength != std::uint32_t(doc->text_.size())) {
                    // Text after a child element: move this element's text to the end, then append.
                    const QString earlier = doc->slice(node.textBegin, node.textLength).toString();
                    // Appended from a copy, because growing the buffer could move the text that a
                    // view points to.
                    node.textBegin = keepText(earlier);
                }
                const auto begin = keepText(t);
                // Later pieces directly follow the text already held, so just the first one sets
                // the beginning.
                if (!node.textLength)
                    node.textBegin = begin;
                node.textLength += std::uint32_t(t.size());
            }
            break;
        default: break;
        }
    }
    // The loop also ends when the reader meets an error, so this check is what keeps a half-built
    // document from being returned.
    if (reader.hasError())
        throw SoapError(QStringLiteral("The answer is no well-formed XML: %1").arg(reader.errorString()));
    if (doc->nodes_.empty())
        throw SoapError(QStringLiteral("The answer is empty"));
    return doc;
}

// ---- the plain tree

const QString* XmlNode::attr(const QString& ns, const QString& n) const
{
    // The pointer refers into this node's own list; it is valid while the node lives and attrs is
    // not changed.
    for (const auto& a : attrs)
        if (a.name == n && a.ns == ns)
            return &a.value;
    return nullptr;
}

// Like XmlElement::child, this ignores the namespace and returns the first match. The node keeps
// ownership of what is returned.
const XmlNode* XmlNode::child(const QString& n) const
{
    for (const auto& c : children)
        if (c->name == n)
            return c.get();
    return nullptr;
}

bool XmlNode::isNil() const
{
    const QString* v = attr(xsiNamespace(), QStringLiteral("nil"));
    return v && (*v == QLatin1String("true") || *v == QLatin1String("1"));
}

// The same search as XmlElement::resolveQName, but over the parent pointers, so the ancestors must
// still be alive when it is called.
std::pair<QString, QString> XmlNode::resolveQName(const QString& qname) const
{
    const qsizetype colon = qname.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : qname.left(colon);
    const QString local = colon < 0 ? qname : qname.mid(colon + 1);
    for (const XmlNode* n = this; n; n = n->parent)
        for (const auto& [p, uri] : n->nsDecls)
            if (p == prefix)
                return {uri, local};
    return {QString(), local};
}

namespace {

// Copies an element and everything below it. Children are owned through unique_ptr, so a node's
// address stays the same when its owner moves, and the raw parent pointers in its children remain
// right.
std::unique_ptr<XmlNode> plainNode(XmlElement e, XmlNode* parent)
{
    auto node = std::make_unique<XmlNode>();
    node->ns = e.ns();
    node->name = e.name();
    node->text = e.text();
    node->parent = parent;
    for (const auto& [ns, name, value] : e.attributes())
        node->attrs.push_back({ns, name, value});
    node->nsDecls = e.namespaceDeclarations();
    for (XmlElement c = e.firstChild(); c; c = c.nextSibling())
        node->children.push_back(plainNode(c, node.get())); // depth is bounded by the reader
    return node;
}

} // namespace

// The flat document is destroyed on return. That is fine for the result, because plainNode took
// strings rather than views and kept no handles.
std::unique_ptr<XmlNode> parseXml(const QByteArray& data, const ReadLimits& limits)
{
    const auto doc = readXmlDocument(data, limits);
    return plainNode(doc->root(), nullptr);
}

} // namespace platform::soap
