#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/ValueText.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"
#include "platform/soap/XmlTree.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace platform::soap {

namespace {

// Elements are written with prefixes only; a prefix is declared on the first element that needs it
// and stays in scope for its descendants. Unqualified elements are simply unprefixed.
class XmlOut {
public:
    explicit XmlOut(QString* out) : m_w(out) {}

    void startRoot()
    {
        m_w.writeStartElement(QStringLiteral("SOAP-ENV:Envelope"));
        m_scopes.emplace_back();
        m_path.push_back(QStringLiteral("Envelope"));
        declare(QStringLiteral("SOAP-ENV"), QLatin1String(soapEnvNs()));
        declare(QStringLiteral("xsd"), QLatin1String(xsdNs()));
        declare(QStringLiteral("xsi"), QLatin1String(xsiNs()));
    }
    void declare(const QString& prefix, const QString& uri)
    {
        m_w.writeAttribute(QLatin1String("xmlns:") + prefix, uri);
        m_scopes.back().emplace_back(prefix, uri);
    }
    void start(const QString& ns, const QString& name)
    {
        m_path.push_back(name);
        if (ns.isEmpty()) {
            m_w.writeStartElement(name);
            m_scopes.emplace_back();
            return;
        }
        QString prefix = find(ns);
        const bool fresh = prefix.isEmpty();
        if (fresh)
            prefix = QStringLiteral("ns%1").arg(++m_counter);
        m_w.writeStartElement(prefix + QLatin1Char(':') + name);
        m_scopes.emplace_back();
        if (fresh)
            declare(prefix, ns);
    }
    // A QName value (for xsi:type), declaring its prefix on the current element when needed.
    QString qname(const QString& ns, const QString& local)
    {
        if (ns.isEmpty())
            return local;
        QString prefix = find(ns);
        if (prefix.isEmpty()) {
            prefix = QStringLiteral("ns%1").arg(++m_counter);
            declare(prefix, ns);
        }
        return prefix + QLatin1Char(':') + local;
    }
    // Declares a prefix for `ns` on the current element unless one is in scope, so that repeated
    // children do not each declare their own.
    void ensurePrefix(const QString& ns)
    {
        if (!ns.isEmpty())
            qname(ns, QString());
    }
    void attr(const QString& qualified, const QString& value) { m_w.writeAttribute(qualified, value); }
    // Text that XML 1.0 cannot carry would make the whole request malformed: refuse it, naming the
    // element it was meant for, before anything is sent.
    void text(const QString& t)
    {
        const char32_t bad = forbiddenCharacter(t);
        if (bad)
            throw SoapError(QStringLiteral("The text of %1 holds a character that XML does not allow (U+%2); "
                                           "nothing was sent")
                                .arg(m_path.mid(2).join(QLatin1Char('/'))) // below Envelope and Body
                                .arg(QString::number(uint(bad), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        m_w.writeCharacters(t);
    }
    void end()
    {
        m_w.writeEndElement();
        m_scopes.pop_back();
        m_path.pop_back();
    }
    void nil() { attr(QStringLiteral("xsi:nil"), QStringLiteral("true")); }
    // An element kept as XML text, written back as it stands (its own names and namespaces).
    void element(const QString& xml)
    {
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartDocument() || r.isEndDocument() || r.isDTD())
                continue;
            if (r.hasError())
                break;
            m_w.writeCurrentToken(r);
        }
        if (r.hasError())
            throw SoapError(QStringLiteral("The XML of %1 is not well formed: %2")
                                .arg(m_path.mid(2).join(QLatin1Char('/')), r.errorString()));
    }

private:
    QString find(const QString& ns) const
    {
        for (auto s = m_scopes.rbegin(); s != m_scopes.rend(); ++s)
            for (const auto& [p, uri] : *s)
                if (uri == ns)
                    return p;
        return {};
    }
    // The first character XML 1.0 does not allow (a control other than tab, line feed and carriage
    // return, U+FFFE, U+FFFF, a surrogate without its pair); 0 when there is none.
    static char32_t forbiddenCharacter(const QString& t)
    {
        for (qsizetype i = 0; i < t.size(); ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD)
                return c;
            if (c == 0xFFFE || c == 0xFFFF)
                return c;
            if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t.at(i + 1).unicode())) {
                ++i;
                continue;
            }
            if (QChar::isSurrogate(c))
                return c;
        }
        return 0;
    }

    QXmlStreamWriter m_w;
    std::vector<std::vector<std::pair<QString, QString>>> m_scopes;
    QStringList m_path; // the open elements, for messages
    int m_counter = 0;
};

const void* memberValue(const MemberInfo& m, const TRemotable& r)
{
    const void* f = m.value(r);
    switch (m.type.kind) {
    case Kind::Record: return static_cast<const std::unique_ptr<TRemotable>*>(f)->get();
    case Kind::Decimal: return static_cast<const std::unique_ptr<TXSDecimal>*>(f)->get();
    case Kind::DateTime: return static_cast<const std::unique_ptr<TXSDateTime>*>(f)->get();
    default: return f;
    }
}

class Writer {
public:
    Writer(const TRemotableTypeRegistry& types, XmlOut& out, bool document)
        : m_types(types), m_out(out), m_document(document) {}

    // An element `name` in `ns` holding a value of `type` (see EnvelopeWriter::request for `v`).
    void element(const QString& ns, const QString& name, const TypeRef& type, const void* v,
                 const QString& itemName, unsigned flags)
    {
        if (m_document && (flags & Unbd) && (type.kind == Kind::RecordArray || type.kind == Kind::ValueArray)) {
            // Repeated elements under the member's own name, without a wrapper.
            forEachItem(type, v, [&](const TypeRef& itemType, const void* item) {
                element(ns, name, itemType, item, {}, 0);
            });
            return;
        }
        if (type.kind == Kind::XmlDocument && !static_cast<const QString*>(v)->isEmpty()) {
            m_out.element(*static_cast<const QString*>(v));
            return;
        }
        m_out.start(ns, name);
        body(type, v, itemName);
        m_out.end();
    }

    void body(const TypeRef& type, const void* v, const QString& itemName)
    {
        switch (type.kind) {
        case Kind::Record:
            if (!v)
                m_out.nil();
            else
                record(*static_cast<const TRemotable*>(v));
            break;
        case Kind::Decimal:
            if (!v)
                m_out.nil();
            else
                simple("decimal", static_cast<const TXSDecimal*>(v)->text());
            break;
        case Kind::DateTime:
            if (!v)
                m_out.nil();
            else
                simple("dateTime", static_cast<const TXSDateTime*>(v)->text());
            break;
        case Kind::Variant: {
            const QVariant& var = *static_cast<const QVariant*>(v);
            if (!var.isValid()) {
                m_out.nil();
                break;
            }
            const auto [xsd, text] = variantToText(var);
            m_out.attr(QStringLiteral("xsi:type"), QStringLiteral("xsd:") + QLatin1String(xsd));
            m_out.text(text);
            break;
        }
        case Kind::Enum: {
            const QString text = enumToText(*type.enumeration, *static_cast<const quint8*>(v));
            if (!m_document) {
                const auto* e = m_types.find(type.enumeration);
                if (e)
                    m_out.attr(QStringLiteral("xsi:type"), m_out.qname(e->ns, e->xmlName()));
            }
            m_out.text(text);
            break;
        }
        case Kind::RecordArray:
        case Kind::ValueArray:
            array(type, v, itemName);
            break;
        case Kind::XmlDocument:
            break; // empty: the text would have replaced the element
        default:
            simple(xsdTypeName(type.kind), scalarToText(type.kind, v));
            break;
        }
    }

private:
    void simple(const char* xsd, const QString& text)
    {
        if (!m_document)
            m_out.attr(QStringLiteral("xsi:type"), QStringLiteral("xsd:") + QLatin1String(xsd));
        m_out.text(text);
    }

    QString nsOf(const RecordInfo* cls) const
    {
        const auto* e = m_types.find(cls);
        return e ? e->ns : QString();
    }

    void record(const TRemotable& r)
    {
        const RecordInfo& info = r.recordInfo();
        if (!m_document) {
            const auto* e = m_types.find(&info);
            if (e)
                m_out.attr(QStringLiteral("xsi:type"), m_out.qname(e->ns, e->xmlName()));
        }
        std::vector<const RecordInfo*> chain;
        for (const RecordInfo* c = &info; c; c = c->base)
            chain.insert(chain.begin(), c);
        if (m_document)
            for (const RecordInfo* c : chain)
                if (std::any_of(c->members.begin(), c->members.end(),
                                [&](const MemberInfo& m) { return !(m.flags & Unql) && m.stored(r); }))
                    m_out.ensurePrefix(nsOf(c));
        for (const RecordInfo* c : chain) {
            // Members travel in the namespace of the type that declares them; rpc/encoded accessors are unqualified.
            const QString ns = m_document ? nsOf(c) : QString();
            for (const MemberInfo& m : c->members) {
                if (!m.stored(r))
                    continue;
                QString item;
                if (m.type.kind == Kind::RecordArray || m.type.kind == Kind::ValueArray)
                    item = m_types.itemName(info, m.name);
                element((m.flags & Unql) ? QString() : ns, QString::fromUtf8(m.name), m.type, memberValue(m, r),
                        item, m.flags);
            }
        }
    }

    template <class F>
    void forEachItem(const TypeRef& type, const void* v, F&& f)
    {
        const ArrayInfo& a = *type.array;
        TypeRef itemType;
        itemType.kind = a.itemKind;
        itemType.record = a.itemRecord;
        itemType.enumeration = a.itemEnum;
        if (type.kind == Kind::RecordArray) {
            const auto& arr = *static_cast<const RecordArrayBase*>(v);
            for (std::size_t i = 0; i < arr.size(); ++i)
                f(itemType, static_cast<const void*>(arr.itemAt(i)));
            return;
        }
        switch (a.itemKind) {
        case Kind::String:
        case Kind::WideString:
            for (const auto& s : *static_cast<const std::vector<QString>*>(v))
                f(itemType, &s);
            break;
        case Kind::Integer:
            for (const auto& s : *static_cast<const std::vector<qint32>*>(v))
                f(itemType, &s);
            break;
        case Kind::Int64:
            for (const auto& s : *static_cast<const std::vector<qint64>*>(v))
                f(itemType, &s);
            break;
        case Kind::Double:
            for (const auto& s : *static_cast<const std::vector<double>*>(v))
                f(itemType, &s);
            break;
        case Kind::Variant:
            for (const auto& s : *static_cast<const std::vector<QVariant>*>(v))
                f(itemType, &s);
            break;
        case Kind::Enum:
            for (const auto& s : static_cast<const EnumArrayBase*>(v)->ordinals)
                f(itemType, &s);
            break;
        default:
            throw SoapError(QStringLiteral("Arrays of this kind are not supported: %1").arg(QLatin1String(a.name)));
        }
    }

    QString itemXmlName(const ArrayInfo& a) const
    {
        if (a.itemKind == Kind::Record) {
            const auto* e = m_types.find(a.itemRecord);
            return e ? e->xmlName() : QString::fromUtf8(a.itemRecord->name);
        }
        if (a.itemKind == Kind::Enum) {
            const auto* e = m_types.find(a.itemEnum);
            return e ? e->xmlName() : QString::fromUtf8(a.itemEnum->name);
        }
        return QLatin1String(xsdTypeName(a.itemKind));
    }

    QString itemTypeQName(const ArrayInfo& a)
    {
        if (a.itemKind == Kind::Record || a.itemKind == Kind::Enum) {
            const void* key = a.itemKind == Kind::Record ? static_cast<const void*>(a.itemRecord)
                                                         : static_cast<const void*>(a.itemEnum);
            const auto* e = m_types.find(key);
            return m_out.qname(e ? e->ns : QString(), itemXmlName(a));
        }
        return QStringLiteral("xsd:") + QLatin1String(xsdTypeName(a.itemKind == Kind::Variant ? Kind::Variant : a.itemKind));
    }

    void array(const TypeRef& type, const void* v, const QString& registeredItemName)
    {
        const ArrayInfo& a = *type.array;
        std::size_t count = 0;
        forEachItem(type, v, [&](const TypeRef&, const void*) { ++count; });
        if (!m_document) {
            m_out.attr(QStringLiteral("xsi:type"), m_out.qname(QLatin1String(soapEncNs()), QStringLiteral("Array")));
            m_out.attr(m_out.qname(QLatin1String(soapEncNs()), QStringLiteral("arrayType")),
                       itemTypeQName(a) + QStringLiteral("[%1]").arg(count));
            forEachItem(type, v, [&](const TypeRef& itemType, const void* item) {
                element({}, QStringLiteral("item"), itemType, item, {}, 0);
            });
            return;
        }
        const auto* reg = m_types.find(type.array);
        QString itemNs;
        if (reg)
            itemNs = reg->ns;
        else if (a.itemKind == Kind::Record && m_types.find(a.itemRecord))
            itemNs = m_types.find(a.itemRecord)->ns;
        const QString item = registeredItemName.isEmpty() ? itemXmlName(a) : registeredItemName;
        if (count) {
            m_out.ensurePrefix(itemNs);
            // Items of one class share their members' namespaces: declare them once, on the wrapper.
            if (a.itemKind == Kind::Record)
                for (const RecordInfo* c = a.itemRecord; c; c = c->base)
                    if (!c->members.empty())
                        m_out.ensurePrefix(nsOf(c));
        }
        forEachItem(type, v, [&](const TypeRef& itemType, const void* p) {
            element(itemNs, item, itemType, p, {}, 0);
        });
    }

    const TRemotableTypeRegistry& m_types;
    XmlOut& m_out;
    bool m_document;
};

QByteArray encodeEnvelope(const QString& xml, const QByteArray& charset)
{
    const QByteArray lower = charset.toLower();
    if (lower == "utf-8" || lower == "utf8")
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + xml.toUtf8();
    if (lower == "iso-8859-1" || lower == "latin1") {
        QByteArray out = "<?xml version=\"1.0\" encoding=\"" + charset + "\"?>";
        out.reserve(out.size() + xml.size());
        // By code point, so a character beyond the BMP becomes one reference and not two halves.
        for (const char32_t c : xml.toUcs4()) {
            if (c < 256)
                out.append(char(c));
            else
                out.append("&#" + QByteArray::number(quint32(c)) + ';');
        }
        return out;
    }
    throw SoapError(QStringLiteral("The encoding \"%1\" is not supported").arg(QString::fromLatin1(charset)));
}

} // namespace

QByteArray envelopeCharset(const TInvokableClassRegistry::Entry& iface)
{
    return iface.encoding.isEmpty() ? QByteArray("utf-8") : iface.encoding.toLatin1();
}

QByteArray EnvelopeWriter::request(const TInvokableClassRegistry::Entry& iface, const OperationDecl& op,
                                   const void* const* args) const
{
    QString xml;
    XmlOut out(&xml);
    out.startRoot();
    if (!iface.document)
        out.declare(QStringLiteral("SOAP-ENC"), QLatin1String(soapEncNs()));
    out.start(QLatin1String(soapEnvNs()), QStringLiteral("Body"));
    if (!iface.document)
        out.attr(QStringLiteral("SOAP-ENV:encodingStyle"), QLatin1String(soapEncNs()));
    const QString opName = QString::fromUtf8(op.name);
    out.start(iface.ns, iface.operationExternalName(opName));
    Writer w(m_types, out, iface.document);
    for (std::size_t i = 0; i < op.params.size(); ++i) {
        const ParamDecl& p = op.params[i];
        if (p.direction == ParamDirection::Out)
            continue;
        const QString pname = QString::fromUtf8(p.name);
        const auto* info = iface.param(opName, pname);
        QString ns;
        if (iface.document)
            ns = info && !info->ns.isEmpty() ? info->ns : iface.ns;
        const unsigned flags = info ? info->flags : 0u;
        if (flags & Unql)
            ns.clear();
        try {
            w.element(ns, info ? info->elementName() : pname, p.type, args[i], info ? info->itemName : QString(), flags);
        } catch (const SoapError& e) {
            // A Variant that cannot travel (an array, a data packet) is named after its parameter.
            if (p.type.kind != Kind::Variant)
                throw;
            throw SoapError(QStringLiteral("Parameter %1: %2").arg(pname, e.message()));
        }
    }
    out.end();
    out.end();
    out.end();
    return encodeEnvelope(xml, envelopeCharset(iface));
}

} // namespace platform::soap
