/*
 * Turns a SOAP answer into values in storage that the caller supplies. The answer is parsed into a
 * tree, the body is located and a Fault in it becomes an exception; only then is a Reader built
 * over that body. The Reader first indexes elements by id, then fills storage from TypeRef
 * descriptions, with records, arrays and single values recursing through one entry point that
 * follows references and enforces the limits. Counts, budget and resolved references live in the
 * Reader, so they are shared by the out parameters and the result of one answer.
 */
#include "platform/soap/EnvelopeReader.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/ValueText.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <QHash>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::soap {

namespace {

// Compares the name alone and not the namespace, so envelopes of SOAP 1.1 and 1.2 both pass.
// Either failure throws, so callers can use the returned element without testing it.
XmlElement findBody(XmlElement root)
{
    if (root.name() != QLatin1String("Envelope"))
        throw SoapError(QStringLiteral("The answer is no SOAP envelope"));
    const XmlElement body = root.child(u"Body");
    if (!body)
        throw SoapError(QStringLiteral("The answer has no SOAP body"));
    return body;
}

// Runs of blanks and line breaks become one space: a detail may be an indented element tree.
QString simplifiedText(const QString& text) { return text.simplified(); }

// Copies the element and its subtree depth first. A default namespace is not redeclared: the
// stream writer makes up a prefix for names in a namespace it has no declaration for, so the names
// stay equal while the prefixes may differ from the answer's.
void writeElement(QXmlStreamWriter& w, XmlElement e)
{
    // Declared ahead of the element so that it keeps its prefixes (QName values such as type="xs:int").
    for (const auto& [prefix, uri] : e.namespaceDeclarations())
        if (!prefix.isEmpty())
            w.writeNamespace(uri, prefix);
    w.writeStartElement(e.ns(), e.name());
    for (const auto& a : e.attributes())
        w.writeAttribute(a.ns, a.name, a.value);
    w.writeCharacters(e.text());
    for (XmlElement c = e.firstChild(); c; c = c.nextSibling())
        writeElement(w, c);
    w.writeEndElement();
}

// An element as XML text: its names, attributes, text and the elements below it (the text of an
// element with children comes before them).
QString elementXml(XmlElement e)
{
    QString out;
    QXmlStreamWriter w(&out);
    writeElement(w, e);
    return out;
}

// Returns quietly when the body has no Fault and throws SoapFault in every other case. Both
// spellings are read into the same three strings, the 1.2 names last, so they win if a fault
// carries both.
void checkFault(XmlElement body)
{
    const XmlElement fault = body.child(u"Fault");
    if (!fault)
        return;
    QString code, text, detail;
    if (const XmlElement c = fault.child(u"faultcode"))
        code = c.text().trimmed();
    if (const XmlElement s = fault.child(u"faultstring"))
        text = s.text().trimmed();
    // A detail usually holds elements of the service's own; their text is what the peer said.
    if (const XmlElement d = fault.child(u"detail"))
        detail = simplifiedText(d.textContent());
    // SOAP 1.2 spells it Code/Value, Reason/Text and Detail.
    if (const XmlElement c = fault.child(u"Code"))
        if (const XmlElement v = c.child(u"Value"))
            code = v.text().trimmed();
    if (const XmlElement r = fault.child(u"Reason"))
        if (const XmlElement t = r.child(u"Text"))
            text = t.text().trimmed();
    if (const XmlElement d = fault.child(u"Detail"))
        detail = simplifiedText(d.textContent());
    // The stock text is used just when code and text are both missing; a fault with a code alone
    // keeps its empty text.
    if (text.isEmpty() && code.isEmpty())
        text = QStringLiteral("The service answered with a SOAP Fault");
    throw SoapFault(code, text, detail);
}

// Reads the values of one answer. It keeps references to the registry and the document, and its
// elements point into that document, so both must outlive it. The limits add up over successive
// calls of value(), which is why one instance serves the whole answer.
class Reader {
public:
    Reader(const TRemotableTypeRegistry& types, const XmlDocument& doc, XmlElement body, bool document,
           const ReadLimits& limits, qsizetype answerBytes)
        : m_types(types), m_tree(doc), m_document(document), m_maxDepth(limits.maxDepth),
          m_maxValues(limits.maxElements), m_budget(buildBudget(answerBytes, limits)),
          m_resolved(size_t(doc.elementCount()), kUnresolved)
    {
        // Must run before the first deref(), because a reference may point to an element that
        // comes later in the body. Ids outside the body are not indexed and count as missing.
        index(body);
    }

    // Reads `node` into `storage` of `type` (records, decimals, date-times: a std::unique_ptr).
    void value(XmlElement n, const TypeRef& type, void* storage, int depth)
    {
        // Records and arrays come back through here for their contents, so this also ends a record
        // that contains a reference to itself: deref() sees no cycle there, since the chain ends
        // at the record each time, but the depth grows with every round.
        if (depth > m_maxDepth)
            throw SoapError(QStringLiteral("The answer is nested deeper than %1 levels").arg(m_maxDepth));
        // References may share one element many times over; count what is built, not what was sent.
        if (++m_values > m_maxValues)
            throw SoapError(QStringLiteral("The answer holds more than %1 values").arg(m_maxValues));
        const XmlElement node = deref(n);
        // Charged before anything is created, and again for each reference to a shared element. A
        // record with 10 text members present costs 256 + 10 * 64 = 896 bytes of the budget.
        m_built += type.kind == Kind::Record ? kRecordCost : kValueCost;
        if (m_built > m_budget)
            throw SoapError(QStringLiteral("The answer would take more than %1 bytes to read").arg(m_budget));
        // Nil is looked up on the element the references end at, not on the one that refers to it.
        const bool nil = node.isNil();
        switch (type.kind) {
        case Kind::Record: {
            auto& p = *static_cast<std::unique_ptr<TRemotable>*>(storage);
            // Reset comes before the nil test, so a nil element leaves a null pointer rather than
            // what the storage held earlier. Decimals and date-times follow the same rule.
            p.reset();
            if (!nil)
                p = record(node, type.record, depth);
            break;
        }
        case Kind::Decimal: {
            auto& p = *static_cast<std::unique_ptr<TXSDecimal>*>(storage);
            p.reset();
            if (!nil)
                p = std::make_unique<TXSDecimal>(node.text());
            break;
        }
        case Kind::DateTime: {
            auto& p = *static_cast<std::unique_ptr<TXSDateTime>*>(storage);
            p.reset();
            if (!nil)
                p = std::make_unique<TXSDateTime>(node.text());
            break;
        }
        case Kind::Variant: {
            auto& v = *static_cast<QVariant*>(storage);
            if (nil) {
                v = QVariant();
                break;
            }
            const auto t = node.attr(xsiNamespace(), u"type");
            QString xsd;
            if (t) {
                const auto [ns, local] = node.resolveQName(*t);
                if (ns == QLatin1String(soapEncNs()) || node.hasChildren())
                    throw SoapError(QStringLiteral("A Variant holding an array or a record cannot be read"));
                // A type from another namespace leaves `xsd` empty, just as a missing xsi:type
                // does, so both are converted without a type name.
                if (ns == QLatin1String(xsdNs()))
                    xsd = local;
            } else if (node.hasChildren()) {
                throw SoapError(QStringLiteral("A Variant holding an array or a record cannot be read"));
            }
            v = variantFromText(xsd, node.text());
            break;
        }
        // For enumerations, arrays and plain scalars nil leaves the storage as it was, so the
        // caller's initial value stands. Records, decimals, date-times, Variants and XML documents
        // are emptied instead.
        case Kind::Enum:
            if (!nil)
                *static_cast<quint8*>(storage) = enumFromText(*type.enumeration, node.text());
            break;
        case Kind::XmlDocument: *static_cast<QString*>(storage) = nil ? QString() : elementXml(node); break;
        case Kind::RecordArray:
        case Kind::ValueArray:
            if (!nil)
                array(node, type, storage, depth);
            break;
        default:
            if (!nil)
                scalarFromText(type.kind, node.text(), storage);
            break;
        }
    }

    // The element a chain of href references ends at. Each element's end is found once and kept, so
    // however many elements share a chain, its hops are walked once.
    XmlElement deref(XmlElement n)
    {
        m_path.clear();
        XmlElement cur = n;
        XmlElement end;
        // The hop limit is what ends a cycle: at most m_maxDepth references are followed, and
        // leaving the loop without an end is reported as a cycle.
        for (int hops = 0; hops <= m_maxDepth; ++hops) {
            if (const std::uint32_t known = m_resolved[cur.index()]; known != kUnresolved) {
                end = XmlElement(&m_tree, known);
                break;
            }
            const auto href = cur.attr(QStringView(), u"href");
            if (!href) {
                end = cur;
                break;
            }
            if (!href->startsWith(QLatin1Char('#')))
                throw SoapError(QStringLiteral("Only references within the answer are supported"));
            const XmlElement target = m_ids.value(href->mid(1).toString());
            if (!target)
                throw SoapError(QStringLiteral("The answer refers to a missing element \"%1\"").arg(href->left(64)));
            m_path.push_back(cur.index());
            cur = target;
        }
        if (!end)
            throw SoapError(QStringLiteral("The answer's references form a cycle"));
        // With a -> b -> c, both a and b are stored as ending at c, so a later reference to b
        // needs one look-up. Elements without an href are not stored; they are their own end.
        for (const std::uint32_t i : m_path)
            m_resolved[i] = end.index();
        return end;
    }

private:
    // Marks an entry of m_resolved as not yet known, so it must never be the index of a real
    // element.
    static constexpr std::uint32_t kUnresolved = 0xffffffffu;
    // What one value read takes, about: a record object, or a member's storage and its text.
    static constexpr qsizetype kRecordCost = 256;
    static constexpr qsizetype kValueCost = 64;

    // Visits the body and everything below it in document order. When an id occurs twice, the
    // later element replaces the earlier one in the hash.
    void index(XmlElement n)
    {
        if (const auto id = n.attr(QStringView(), u"id"))
            m_ids.insert(id->toString(), n);
        for (XmlElement c = n.firstChild(); c; c = c.nextSibling())
            index(c);
    }

    // Lets the answer choose a derived class through xsi:type, but only one that is registered as
    // a record and derives from the expected class. The check matters because the object ends up
    // in storage meant for the expected class; an unknown or unrelated type falls back to that
    // class.
    const RecordInfo* classFor(XmlElement node, const RecordInfo* expected) const
    {
        const auto t = node.attr(xsiNamespace(), u"type");
        if (!t)
            return expected;
        const auto [ns, local] = node.resolveQName(*t);
        const auto* e = m_types.findXml(ns, local);
        if (e && e->record && e->record->derivesFrom(expected))
            return e->record;
        return expected;
    }

    // Searches from the class itself up to its root, so a member declared in a derived class hides
    // one of the same name in a base.
    static const MemberInfo* findMember(const RecordInfo& info, const QString& name, bool unbdOnly = false)
    {
        for (const RecordInfo* c = &info; c; c = c->base)
            for (const MemberInfo& m : c->members)
                if (name == QLatin1String(m.name) && (!unbdOnly || (m.flags & Unbd)))
                    return &m;
        return nullptr;
    }

    // Goes by the elements present, not by the members declared: members without an element keep
    // what create() gave them, and the order of elements does not matter. If a plain member occurs
    // twice, the later element overwrites the earlier one.
    std::unique_ptr<TRemotable> record(XmlElement node, const RecordInfo* expected, int depth)
    {
        const RecordInfo* cls = classFor(node, expected);
        std::unique_ptr<TRemotable> r(cls->create());
        for (XmlElement c = node.firstChild(); c; c = c.nextSibling()) {
            const MemberInfo* m = findMember(*cls, c.name());
            if (!m)
                continue; // unknown elements are ignored
            void* f = m->field(*r);
            // In document style an unbounded array has no wrapper: three sibling elements of the
            // member's name are three items, each added by its own appendItem() call. Sending them
            // through value() would treat each as a wrapper and clear the items before it. In
            // rpc/encoded the same member is read as a wrapped array.
            const bool repeated = m_document && (m->flags & Unbd)
                                  && (m->type.kind == Kind::RecordArray || m->type.kind == Kind::ValueArray);
            if (repeated)
                appendItem(c, m->type, f, depth + 1);
            else
                value(c, m->type, f, depth + 1);
            // Set even when the element is nil, so a member that was sent as nil can be told from
            // one that was not sent.
            if (m->specified)
                *m->specified(*r) = true;
        }
        return r;
    }

    // Items are described by the array's registration; this builds the TypeRef that value() needs
    // to read one of them.
    static TypeRef itemTypeOf(const TypeRef& type)
    {
        TypeRef t;
        t.kind = type.array->itemKind;
        t.record = type.array->itemRecord;
        t.enumeration = type.array->itemEnum;
        return t;
    }

    // Reads one item into a local of its exact storage type and then appends it, because value()
    // casts the storage pointer by kind without checking. A nil item is still appended, as a null
    // record, a zero or an empty value, so the positions of the items after it do not shift.
    void appendItem(XmlElement node, const TypeRef& type, void* storage, int depth)
    {
        const TypeRef it = itemTypeOf(type);
        if (type.kind == Kind::RecordArray) {
            std::unique_ptr<TRemotable> item;
            value(node, it, &item, depth);
            static_cast<RecordArrayBase*>(storage)->appendItem(std::move(item));
            return;
        }
        switch (it.kind) {
        case Kind::String:
        case Kind::WideString: {
            QString v;
            value(node, it, &v, depth);
            static_cast<std::vector<QString>*>(storage)->push_back(v);
            break;
        }
        case Kind::Integer: {
            qint32 v = 0;
            value(node, it, &v, depth);
            static_cast<std::vector<qint32>*>(storage)->push_back(v);
            break;
        }
        case Kind::Int64: {
            qint64 v = 0;
            value(node, it, &v, depth);
            static_cast<std::vector<qint64>*>(storage)->push_back(v);
            break;
        }
        case Kind::Double: {
            double v = 0;
            value(node, it, &v, depth);
            static_cast<std::vector<double>*>(storage)->push_back(v);
            break;
        }
        case Kind::Variant: {
            QVariant v;
            value(node, it, &v, depth);
            static_cast<std::vector<QVariant>*>(storage)->push_back(v);
            break;
        }
        case Kind::Enum: {
            quint8 v = 0;
            value(node, it, &v, depth);
            static_cast<EnumArrayBase*>(storage)->ordinals.push_back(v);
            break;
        }
        default:
            throw SoapError(
                QStringLiteral("Arrays of this kind are not supported: %1").arg(QLatin1String(type.array->name)));
        }
    }

    // The casts must match those in appendItem() kind by kind. A kind without a case here is left
    // alone and is refused by appendItem() as soon as there is an item.
    void clear(const TypeRef& type, void* storage)
    {
        if (type.kind == Kind::RecordArray) {
            static_cast<RecordArrayBase*>(storage)->releaseItems();
            return;
        }
        switch (type.array->itemKind) {
        case Kind::String:
        case Kind::WideString: static_cast<std::vector<QString>*>(storage)->clear(); break;
        case Kind::Integer: static_cast<std::vector<qint32>*>(storage)->clear(); break;
        case Kind::Int64: static_cast<std::vector<qint64>*>(storage)->clear(); break;
        case Kind::Double: static_cast<std::vector<double>*>(storage)->clear(); break;
        case Kind::Variant: static_cast<std::vector<QVariant>*>(storage)->clear(); break;
        case Kind::Enum: static_cast<EnumArrayBase*>(storage)->ordinals.clear(); break;
        default: break;
        }
    }

    // Replaces the contents of the storage instead of adding to them. Items are one level deeper
    // than their wrapper, so a wrapped array uses up one more level of the depth limit than a
    // repeated element.
    void array(XmlElement node, const TypeRef& type, void* storage, int depth)
    {
        clear(type, storage);
        // A wrapper holds items only; an item under another name than the registered one is still an
        // item (dropping it would lose data), and SOAP-encoded arrays name their items freely.
        for (XmlElement c = node.firstChild(); c; c = c.nextSibling())
            appendItem(c, type, storage, depth + 1);
    }

    const TRemotableTypeRegistry& m_types;
    const XmlDocument& m_tree;
    bool m_document;
    int m_maxDepth;
    // Counts values built, not elements sent: an element referred to five times is counted five
    // times.
    qsizetype m_maxValues;
    qsizetype m_values = 0;
    // Worked out from the answer's size and the limits when the reader is built; m_built is held
    // against it in value().
    qsizetype m_budget;
    qsizetype m_built = 0;
    std::vector<std::uint32_t> m_resolved; // per element: where its references end, once known
    // The elements passed in the current deref() call, kept as a member so that its memory is
    // reused.
    std::vector<std::uint32_t> m_path;
    QHash<QString, XmlElement> m_ids;
};

} // namespace

// An answer that cannot be parsed is taken as holding no fault. The fault check stands outside the
// try block, so the exception it throws reaches the caller.
void EnvelopeReader::throwIfFault(const QByteArray& answer, const ReadLimits& limits)
{
    std::unique_ptr<XmlDocument> doc;
    try {
        doc = readXmlDocument(answer, limits);
    } catch (const SoapError&) {
        return;
    }
    const XmlElement root = doc->root();
    if (root.name() != QLatin1String("Envelope"))
        return;
    if (const XmlElement body = root.child(u"Body"))
        checkFault(body);
}

// Reads the out parameters first and the result last, straight into the caller's storage. An
// exception midway leaves the values read up to then in place.
void EnvelopeReader::response(const QByteArray& answer, const TInvokableClassRegistry::Entry& iface,
                              const OperationDecl& op, void* const* outArgs, void* result) const
{
    const auto doc = readXmlDocument(answer, m_limits);
    const XmlElement body = findBody(doc->root());
    checkFault(body);
    Reader reader(m_types, *doc, body, iface.document, m_limits, answer.size());
    const QString opName = QString::fromUtf8(op.name);
    XmlElement response;
    // In rpc/encoded, shared elements may stand beside the response in the body, and they carry an
    // id for references to point at. The first element without one is therefore taken as the
    // response, wherever it stands among them.
    for (XmlElement c = body.firstChild(); c; c = c.nextSibling())
        if (!c.attr(QStringView(), u"id")) {
            response = c;
            break;
        }
    // An empty body is a valid answer for an operation that returns nothing; with a result or an
    // out parameter it is an error.
    if (!response) {
        if (op.hasResult || std::any_of(op.params.begin(), op.params.end(), [](const ParamDecl& p) {
                return p.direction != ParamDirection::In;
            }))
            throw SoapError(QStringLiteral("The answer to %1 has no response element").arg(opName));
        return;
    }
    // The response element may itself be a reference, so its children are looked up on the element
    // it leads to.
    const XmlElement resp = reader.deref(response);

    auto isOutName = [&](const QString& name) {
        for (const auto& p : op.params)
            if (p.direction != ParamDirection::In && name == QLatin1String(p.name))
                return true;
        return false;
    };
    for (std::size_t i = 0; i < op.params.size(); ++i) {
        const ParamDecl& p = op.params[i];
        // A null entry in outArgs means the caller has no storage for that parameter, and it is
        // skipped. An out parameter missing from the answer raises no error and leaves its storage
        // untouched.
        if (p.direction == ParamDirection::In || !outArgs[i])
            continue;
        const QString pname = QString::fromUtf8(p.name);
        const auto* info = iface.param(opName, pname);
        if (const XmlElement n = resp.child(info ? info->elementName() : pname)) {
            try {
                reader.value(n, p.type, outArgs[i], 1);
            } catch (const SoapError& e) {
                // Errors of Variant parameters are thrown again with the parameter's name in
                // front, since their message alone does not say which value was meant; other kinds
                // pass on unchanged.
                if (p.type.kind != Kind::Variant)
                    throw;
                throw SoapError(QStringLiteral("Parameter %1: %2").arg(pname, e.message()));
            }
        }
    }
    if (!op.hasResult || !result)
        return;
    const QString returnName = iface.returnName(opName);
    XmlElement node = resp.child(returnName);
    // If the children are an out parameter "total" followed by "value", and neither bears the
    // expected return name, "value" is read as the result. A document answer gets no such guess:
    // there the name has to match.
    if (!node && !iface.document) {
        // rpc/encoded: the first accessor that is not an out parameter is the return value.
        for (XmlElement c = resp.firstChild(); c; c = c.nextSibling())
            if (!isOutName(c.name())) {
                node = c;
                break;
            }
    }
    if (!node)
        return; // an absent result leaves the result empty
    reader.value(node, op.result, result, 1);
}

} // namespace platform::soap
