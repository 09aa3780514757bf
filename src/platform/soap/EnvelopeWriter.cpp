#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/ValueText.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"
#include "platform/soap/XmlBytes.h"
#include "platform/soap/XmlTree.h"

#include <QByteArrayView>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace platform::soap {

namespace {

QByteArray utf8(const QString& s) { return s.toUtf8(); }

// Elements are written with prefixes only; a prefix is declared on the first element that needs it
// and stays in scope for its descendants. Unqualified elements are simply unprefixed.
class XmlOut {
public:
    explicit XmlOut(XmlBytes& out) : m_out(out)
    {
        m_tags.reserve(32);
        m_decls.reserve(16);
    }

    void startRoot()
    {
        startTag("SOAP-ENV", "Envelope");
        declareOwn(QByteArray::fromRawData("SOAP-ENV", 8), soapEnvNs());
        declareOwn(QByteArray::fromRawData("xsd", 3), xsdNs());
        declareOwn(QByteArray::fromRawData("xsi", 3), xsiNs());
    }
    // One of the SOAP and XML Schema namespaces, whose text holds nothing to escape.
    void declareOwn(const QByteArray& prefix, QByteArrayView uri)
    {
        m_out.put(" xmlns:");
        m_out.put(prefix);
        m_out.put("=\"");
        m_out.put(uri);
        m_out.put('"');
        m_decls.push_back({prefix, uri});
    }
    // `uri` stays valid while the element that declares it is open.
    void declare(const QByteArray& prefix, QByteArrayView uri)
    {
        m_out.put(" xmlns:");
        m_out.put(prefix);
        m_out.put("=\"");
        m_out.escapedUtf8(uri);
        m_out.put('"');
        m_decls.push_back({prefix, uri});
    }
    // The declaration in scope for `ns` (see startDeclared); -1 when there is none.
    qsizetype scopeOf(QByteArrayView ns) const { return ns.isEmpty() ? -1 : declared(ns); }
    // An element in the namespace of declaration `decl`, which is in scope.
    void startDeclared(qsizetype decl, QByteArrayView name) { startTag(m_decls[std::size_t(decl)].prefix, name); }
    // A whole element of text, in the namespace of declaration `decl` (-1: unqualified), written as start(),
    // text() and end() write it; false, and nothing written, when the text is not plain ASCII.
    bool plainLeaf(qsizetype decl, QByteArrayView name, QStringView text)
    {
        return leaf(decl, name, text.size(), [text](char* d) { return XmlBytes::copyPlain(d, text); });
    }
    // The same for text that needs no escaping (see plainText).
    void plainLeaf(qsizetype decl, QByteArrayView name, QByteArrayView text)
    {
        leaf(decl, name, text.size(), [text](char* d) {
            copyShort(d, text.data(), text.size());
            return true;
        });
    }
    // `ns` and `name` stay valid while the element is open.
    void start(QByteArrayView ns, QByteArrayView name)
    {
        if (ns.isEmpty()) {
            startTag({}, name);
            return;
        }
        const QByteArray* prefix = find(ns);
        if (prefix) {
            startTag(*prefix, name);
            return;
        }
        const QByteArray fresh = freshPrefix();
        startTag(fresh, name);
        declare(fresh, ns);
    }
    // A QName value (for xsi:type), declaring its prefix on the current element when needed.
    QByteArray qname(QByteArrayView ns, QByteArrayView local)
    {
        if (ns.isEmpty())
            return local.toByteArray();
        const QByteArray* prefix = find(ns);
        QByteArray out;
        if (prefix) {
            out = *prefix;
        } else {
            out = freshPrefix();
            declare(out, ns);
        }
        out += ':';
        out += local;
        return out;
    }
    // Declares a prefix for `ns` on the current element unless one is in scope, so that repeated
    // children do not each declare their own.
    void ensurePrefix(QByteArrayView ns)
    {
        if (!ns.isEmpty() && !find(ns))
            declare(freshPrefix(), ns);
    }
    void attr(QByteArrayView qualified, QByteArrayView value)
    {
        m_out.put(' ');
        m_out.put(qualified);
        m_out.put("=\"");
        m_out.escapedUtf8(value);
        m_out.put('"');
    }
    void attrXsd(const char* xsd)
    {
        m_out.put(" xsi:type=\"xsd:");
        m_out.put(xsd);
        m_out.put('"');
    }
    // Text that XML 1.0 cannot carry would make the whole request malformed: refuse it, naming the
    // element it was meant for, before anything is sent.
    void text(QStringView t)
    {
        closeStart();
        if (m_out.plainAscii(t))
            return;
        const char32_t bad = forbiddenCharacter(t);
        if (bad) {
            const QString code = QString::number(uint(bad), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            throw SoapError(QStringLiteral("The text of %1 holds a character that XML does not allow (U+%2); "
                                           "nothing was sent")
                                .arg(path(), code));
        }
        m_out.escaped(t, false);
    }
    // Text that needs no escaping (numbers, booleans, base64).
    void plainText(QByteArrayView t)
    {
        closeStart();
        m_out.put(t);
    }
    void end()
    {
        const Tag& t = m_tags.back();
        if (m_open) {
            m_out.put("/>");
            m_open = false;
        } else {
            char* d = m_out.room(3 + t.prefix.size() + 1 + t.local.size());
            *d++ = '<';
            *d++ = '/';
            d = qualifiedName(d, t);
            *d++ = '>';
            m_out.advance(d);
        }
        if (m_decls.size() > t.declsAt)
            m_decls.resize(t.declsAt);
        m_tags.pop_back();
    }
    void nil() { attr("xsi:nil", "true"); }
    // An element kept as XML text, written back as it stands (its own names and namespaces). One writer
    // serves every such element of the envelope, so that the prefixes it makes up do not repeat.
    void element(const QString& xml)
    {
        if (!m_copy)
            m_copy = std::make_unique<QXmlStreamWriter>(&m_copied);
        m_copied.clear();
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartDocument() || r.isEndDocument() || r.isDTD())
                continue;
            if (r.hasError())
                break;
            m_copy->writeCurrentToken(r);
        }
        if (r.hasError())
            throw SoapError(QStringLiteral("The XML of %1 is not well formed: %2").arg(path(), r.errorString()));
        if (m_copied.isEmpty())
            return;
        closeStart();
        m_out.raw(m_copied);
    }

private:
    struct Tag {
        QByteArrayView prefix; // held by a declaration in scope
        QByteArrayView local;
        std::size_t declsAt; // the declarations in scope before it
    };
    struct Decl {
        QByteArray prefix;
        QByteArrayView uri;
    };

    void closeStart()
    {
        if (m_open) {
            m_out.put('>');
            m_open = false;
        }
    }
    void startTag(QByteArrayView prefix, QByteArrayView name)
    {
        m_tags.push_back({prefix, name, m_decls.size()});
        char* d = m_out.room(2 + prefix.size() + 1 + name.size());
        if (m_open)
            *d++ = '>';
        *d++ = '<';
        m_out.advance(qualifiedName(d, m_tags.back()));
        m_open = true;
    }
    // `copy` writes the text's `size` bytes at the address it is given, or answers false.
    template <class Copy>
    bool leaf(qsizetype decl, QByteArrayView name, qsizetype size, Copy&& copy)
    {
        const Tag t{decl >= 0 ? QByteArrayView(m_decls[std::size_t(decl)].prefix) : QByteArrayView(), name, 0};
        const qsizetype qn = t.prefix.size() + 1 + t.local.size();
        char* d = m_out.room(1 + (qn + 2) + size + (qn + 3));
        if (m_open)
            *d++ = '>';
        *d++ = '<';
        d = qualifiedName(d, t);
        *d++ = '>';
        if (!copy(d))
            return false;
        d += size;
        *d++ = '<';
        *d++ = '/';
        d = qualifiedName(d, t);
        *d++ = '>';
        m_out.advance(d);
        m_open = false;
        return true;
    }
    // Room for it is made already.
    static char* qualifiedName(char* d, const Tag& t)
    {
        if (!t.prefix.isEmpty()) {
            d = copyShort(d, t.prefix.data(), t.prefix.size());
            *d++ = ':';
        }
        return copyShort(d, t.local.data(), t.local.size());
    }
    const QByteArray* find(QByteArrayView ns) const
    {
        const qsizetype at = declared(ns);
        return at < 0 ? nullptr : &m_decls[std::size_t(at)].prefix;
    }
    // The declaration in scope of `ns`, the innermost; -1 when there is none.
    qsizetype declared(QByteArrayView ns) const
    {
        // The namespaces come from the plans, so the one declared is most often the very same text.
        for (qsizetype i = qsizetype(m_decls.size()) - 1; i >= 0; --i) {
            const QByteArrayView uri = m_decls[std::size_t(i)].uri;
            if (uri.size() == ns.size() && (uri.data() == ns.data() || uri == ns))
                return i;
        }
        return -1;
    }
    QByteArray freshPrefix() { return "ns" + QByteArray::number(++m_counter); }
    // The open elements below Envelope and Body, for messages.
    QString path() const
    {
        QByteArray p;
        for (std::size_t i = 2; i < m_tags.size(); ++i) {
            if (i > 2)
                p += '/';
            p += m_tags[i].local;
        }
        return QString::fromUtf8(p);
    }
    // The first character XML 1.0 does not allow (a control other than tab, line feed and carriage
    // return, U+FFFE, U+FFFF, a surrogate without its pair); 0 when there is none.
    static char32_t forbiddenCharacter(QStringView t)
    {
        for (qsizetype i = 0; i < t.size(); ++i) {
            const char16_t c = t.at(i).unicode();
            if (c >= 0x20 && c < 0xD800)
                continue;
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

    XmlBytes& m_out;
    bool m_open = false; // a start tag waits for its ">"
    std::vector<Tag> m_tags;
    std::vector<Decl> m_decls;
    int m_counter = 0;
    QString m_copied;
    std::unique_ptr<QXmlStreamWriter> m_copy;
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

// What the writer needs of the registry for one record class, one array type or one enumeration, worked
// out once: the registry is searched entry by entry.
struct TypeName {
    bool registered = false;
    QByteArray ns;
    QByteArray xmlName;
};

struct RecordPlan : TypeName {
    // What is read of every member, present or not, kept small: a record's members are many and few of
    // them are present.
    struct Member {
        bool* (*specified)(TRemotable&); // null: always written
        const MemberInfo* info;
        unsigned flags;

        bool stored(const TRemotable& r) const { return !specified || *specified(const_cast<TRemotable&>(r)); }
    };
    // What is read of a present member only.
    struct Names {
        QByteArrayView name;
        QByteArray itemName; // the registered item name of an array member
    };
    struct Class {
        QByteArray ns;
        std::vector<Member> members;
        std::vector<Names> names; // one per member
    };
    std::vector<Class> chain; // the root class first
};

struct ArrayPlan {
    TypeRef itemType;
    QByteArray itemXmlName;
    bool namedItemType = false;               // a record or enumeration: its xsi:type is a QName of the registry
    QByteArray itemTypeNs;                    // of that QName
    QByteArray itemNs;                        // of the items in a document
    std::vector<QByteArray> memberNamespaces; // of the item class and its ancestors that have members
};

using EnumPlan = TypeName;

class Plans {
public:
    // The plans of the calling thread, started afresh when the registry is another or has changed.
    static Plans& of(const TRemotableTypeRegistry& types)
    {
        thread_local Plans plans;
        if (plans.m_stamp != types.stamp()) {
            plans.m_records.clear();
            plans.m_arrays.clear();
            plans.m_enums.clear();
            plans.m_stamp = types.stamp();
        }
        plans.m_types = &types;
        return plans;
    }

    const RecordPlan& record(const RecordInfo& info)
    {
        auto& p = m_records[&info];
        if (p)
            return *p;
        p = std::make_unique<RecordPlan>();
        nameOf(&info, *p);
        std::vector<const RecordInfo*> chain;
        for (const RecordInfo* c = &info; c; c = c->base)
            chain.insert(chain.begin(), c);
        for (const RecordInfo* c : chain) {
            RecordPlan::Class cls{nsOf(c), {}, {}};
            for (const MemberInfo& m : c->members) {
                QByteArray item;
                if (m.type.kind == Kind::RecordArray || m.type.kind == Kind::ValueArray)
                    item = utf8(m_types->itemName(info, m.name));
                cls.members.push_back({m.specified, &m, m.flags});
                cls.names.push_back({QByteArrayView(m.name), item});
            }
            p->chain.push_back(std::move(cls));
        }
        return *p;
    }

    const ArrayPlan& array(const ArrayInfo& a)
    {
        auto& p = m_arrays[&a];
        if (p)
            return *p;
        p = std::make_unique<ArrayPlan>();
        p->itemType.kind = a.itemKind;
        p->itemType.record = a.itemRecord;
        p->itemType.enumeration = a.itemEnum;
        if (a.itemKind == Kind::Record || a.itemKind == Kind::Enum) {
            const void* key = a.itemKind == Kind::Record ? static_cast<const void*>(a.itemRecord)
                                                         : static_cast<const void*>(a.itemEnum);
            const char* own = a.itemKind == Kind::Record ? a.itemRecord->name : a.itemEnum->name;
            const auto* e = m_types->find(key);
            p->itemXmlName = e ? utf8(e->xmlName()) : QByteArray(own);
            p->namedItemType = true;
            p->itemTypeNs = e ? utf8(e->ns) : QByteArray();
        } else {
            p->itemXmlName = xsdTypeName(a.itemKind);
        }
        if (const auto* reg = m_types->find(&a))
            p->itemNs = utf8(reg->ns);
        else if (a.itemKind == Kind::Record)
            p->itemNs = nsOf(a.itemRecord);
        if (a.itemKind == Kind::Record)
            for (const RecordInfo* c = a.itemRecord; c; c = c->base)
                if (!c->members.empty())
                    p->memberNamespaces.push_back(nsOf(c));
        return *p;
    }

    const EnumPlan& enumeration(const EnumInfo& info)
    {
        auto& p = m_enums[&info];
        if (p)
            return *p;
        p = std::make_unique<EnumPlan>();
        nameOf(&info, *p);
        return *p;
    }

private:
    void nameOf(const void* type, TypeName& name) const
    {
        if (const auto* e = m_types->find(type)) {
            name.registered = true;
            name.ns = utf8(e->ns);
            name.xmlName = utf8(e->xmlName());
        }
    }
    QByteArray nsOf(const RecordInfo* cls) const
    {
        const auto* e = m_types->find(cls);
        return e ? utf8(e->ns) : QByteArray();
    }

    quint64 m_stamp = 0;
    const TRemotableTypeRegistry* m_types = nullptr;
    std::unordered_map<const RecordInfo*, std::unique_ptr<RecordPlan>> m_records;
    std::unordered_map<const ArrayInfo*, std::unique_ptr<ArrayPlan>> m_arrays;
    std::unordered_map<const EnumInfo*, std::unique_ptr<EnumPlan>> m_enums;
};

template <class T>
QByteArrayView digits(char (&buf)[24], T v)
{
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArrayView(buf, r.ptr - buf);
}

class Writer {
public:
    Writer(Plans& plans, XmlOut& out, bool document) : m_plans(plans), m_out(out), m_document(document) {}

    // An element `name` in `ns` holding a value of `type` (see EnvelopeWriter::request for `v`).
    // `decl`, when not -1, is the declaration of `ns` in scope, found once for many elements.
    void element(QByteArrayView ns, QByteArrayView name, const TypeRef& type, const void* v, QByteArrayView itemName,
                 unsigned flags, qsizetype decl = -1)
    {
        if (m_document && (flags & Unbd) && (type.kind == Kind::RecordArray || type.kind == Kind::ValueArray)) {
            // Repeated elements under the member's own name, without a wrapper.
            forEachItem(type, v, [&](const TypeRef& itemType, const void* item) {
                element(ns, name, itemType, item, {}, 0, decl);
            });
            return;
        }
        if (type.kind == Kind::XmlDocument && !static_cast<const QString*>(v)->isEmpty()) {
            m_out.element(*static_cast<const QString*>(v));
            return;
        }
        if (m_document && (decl >= 0 || ns.isEmpty()) && leaf(decl, name, type, v))
            return;
        if (decl >= 0)
            m_out.startDeclared(decl, name);
        else
            m_out.start(ns, name);
        body(type, v, itemName);
        m_out.end();
    }

    void body(const TypeRef& type, const void* v, QByteArrayView itemName)
    {
        char buf[24];
        switch (type.kind) {
        case Kind::String:
        case Kind::WideString:
            simpleType(type.kind);
            m_out.text(*static_cast<const QString*>(v));
            break;
        case Kind::Integer:
            simpleType(type.kind);
            m_out.plainText(digits(buf, *static_cast<const qint32*>(v)));
            break;
        case Kind::SmallInt:
            simpleType(type.kind);
            m_out.plainText(digits(buf, *static_cast<const qint16*>(v)));
            break;
        case Kind::Byte:
            simpleType(type.kind);
            m_out.plainText(digits(buf, int(*static_cast<const quint8*>(v))));
            break;
        case Kind::Int64:
            simpleType(type.kind);
            m_out.plainText(digits(buf, *static_cast<const qint64*>(v)));
            break;
        case Kind::Boolean:
            simpleType(type.kind);
            m_out.plainText(*static_cast<const bool*>(v) ? "true" : "false");
            break;
        case Kind::Bytes:
            simpleType(type.kind);
            m_out.plainText(static_cast<const QByteArray*>(v)->toBase64());
            break;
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
                simple(Kind::Decimal, static_cast<const TXSDecimal*>(v)->text());
            break;
        case Kind::DateTime:
            if (!v)
                m_out.nil();
            else
                simple(Kind::DateTime, static_cast<const TXSDateTime*>(v)->text());
            break;
        case Kind::Variant: {
            const QVariant& var = *static_cast<const QVariant*>(v);
            if (!var.isValid()) {
                m_out.nil();
                break;
            }
            const auto [xsd, text] = variantToText(var);
            m_out.attrXsd(xsd);
            m_out.text(text);
            break;
        }
        case Kind::Enum: {
            const QString text = enumToText(*type.enumeration, *static_cast<const quint8*>(v));
            if (!m_document) {
                const EnumPlan& e = m_plans.enumeration(*type.enumeration);
                if (e.registered)
                    m_out.attr("xsi:type", m_out.qname(e.ns, e.xmlName));
            }
            m_out.text(text);
            break;
        }
        case Kind::RecordArray:
        case Kind::ValueArray: array(type, v, itemName); break;
        case Kind::XmlDocument: break; // empty: the text would have replaced the element
        default: simple(type.kind, scalarToText(type.kind, v)); break;
        }
    }

private:
    // A document's element of a simple value written whole, the common case; false for any other, with
    // nothing written.
    bool leaf(qsizetype decl, QByteArrayView name, const TypeRef& type, const void* v)
    {
        char buf[24];
        switch (type.kind) {
        case Kind::String:
        case Kind::WideString: return m_out.plainLeaf(decl, name, *static_cast<const QString*>(v));
        case Kind::Decimal: return v && m_out.plainLeaf(decl, name, static_cast<const TXSDecimal*>(v)->text());
        case Kind::DateTime: return v && m_out.plainLeaf(decl, name, static_cast<const TXSDateTime*>(v)->text());
        case Kind::Integer: m_out.plainLeaf(decl, name, digits(buf, *static_cast<const qint32*>(v))); return true;
        case Kind::Int64: m_out.plainLeaf(decl, name, digits(buf, *static_cast<const qint64*>(v))); return true;
        case Kind::Boolean: m_out.plainLeaf(decl, name, *static_cast<const bool*>(v) ? "true" : "false"); return true;
        default: return false;
        }
    }
    // The xsi:type of a simple value, written in rpc/encoded only.
    void simpleType(Kind kind)
    {
        if (!m_document)
            m_out.attrXsd(xsdTypeName(kind));
    }
    void simple(Kind kind, const QString& text)
    {
        simpleType(kind);
        m_out.text(text);
    }

    void record(const TRemotable& r)
    {
        const RecordPlan& plan = m_plans.record(r.recordInfo());
        if (!m_document && plan.registered)
            m_out.attr("xsi:type", m_out.qname(plan.ns, plan.xmlName));
        if (m_document)
            for (const RecordPlan::Class& c : plan.chain)
                if (std::any_of(c.members.begin(), c.members.end(),
                                [&](const RecordPlan::Member& m) { return !(m.flags & Unql) && m.stored(r); }))
                    m_out.ensurePrefix(c.ns);
        for (const RecordPlan::Class& c : plan.chain) {
            // Members travel in the namespace of the type that declares them; rpc/encoded accessors are unqualified.
            const QByteArrayView ns = m_document ? QByteArrayView(c.ns) : QByteArrayView();
            // The members' elements open in the record's scope, each closing before the next: one look-up
            // serves them all.
            const qsizetype decl = m_out.scopeOf(ns);
            const RecordPlan::Names* names = c.names.data();
            for (const RecordPlan::Member& pm : c.members) {
                const RecordPlan::Names& n = *names++;
                if (!pm.stored(r))
                    continue;
                const MemberInfo& m = *pm.info;
                if (m.flags & Unql)
                    element({}, n.name, m.type, memberValue(m, r), n.itemName, m.flags);
                else
                    element(ns, n.name, m.type, memberValue(m, r), n.itemName, m.flags, decl);
            }
        }
    }

    template <class F>
    void forEachItem(const TypeRef& type, const void* v, F&& f)
    {
        const ArrayInfo& a = *type.array;
        const TypeRef& itemType = m_plans.array(a).itemType;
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

    void array(const TypeRef& type, const void* v, QByteArrayView registeredItemName)
    {
        const ArrayPlan& plan = m_plans.array(*type.array);
        std::size_t count = 0;
        forEachItem(type, v, [&](const TypeRef&, const void*) { ++count; });
        if (!m_document) {
            m_out.attr("xsi:type", m_out.qname(soapEncNs(), "Array"));
            const QByteArray arrayType = m_out.qname(soapEncNs(), "arrayType");
            QByteArray itemType =
                plan.namedItemType ? m_out.qname(plan.itemTypeNs, plan.itemXmlName) : "xsd:" + plan.itemXmlName;
            itemType += '[' + QByteArray::number(quint64(count)) + ']';
            m_out.attr(arrayType, itemType);
            forEachItem(type, v,
                        [&](const TypeRef& itemType, const void* item) { element({}, "item", itemType, item, {}, 0); });
            return;
        }
        const QByteArrayView item =
            registeredItemName.isEmpty() ? QByteArrayView(plan.itemXmlName) : registeredItemName;
        if (count) {
            m_out.ensurePrefix(plan.itemNs);
            // Items of one class share their members' namespaces: declare them once, on the wrapper.
            for (const QByteArray& ns : plan.memberNamespaces)
                m_out.ensurePrefix(ns);
        }
        forEachItem(type, v,
                    [&](const TypeRef& itemType, const void* p) { element(plan.itemNs, item, itemType, p, {}, 0); });
    }

    Plans& m_plans;
    XmlOut& m_out;
    bool m_document;
};

// The envelope in another charset than UTF-8: its characters beyond the charset as references.
QByteArray latin1Envelope(const QByteArray& xml, const QByteArray& charset)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"" + charset + "\"?>";
    out.reserve(out.size() + xml.size());
    // By code point, so a character beyond the BMP becomes one reference and not two halves.
    for (const char32_t c : QString::fromUtf8(xml).toUcs4()) {
        if (c < 256)
            out.append(char(c));
        else
            out.append("&#" + QByteArray::number(quint32(c)) + ';');
    }
    return out;
}

} // namespace

QByteArray envelopeCharset(const TInvokableClassRegistry::Entry& iface)
{
    return iface.encoding.isEmpty() ? QByteArray("utf-8") : iface.encoding.toLatin1();
}

namespace {

// What an envelope of one operation takes from the interface's entry, worked out once while the entry
// stays as it is: its names and options are found by searching and converted to UTF-8.
struct OperationPlan {
    struct Param {
        QByteArray ns;
        QByteArray element;
        QByteArray item;
        unsigned flags = 0;
    };
    QByteArray charset;
    bool utf8Charset = false;
    bool latin1Charset = false;
    QByteArray ifaceNs;
    QByteArray opElement;
    std::vector<Param> params; // one per parameter of the operation (out parameters: unused)

    OperationPlan(const TInvokableClassRegistry::Entry& iface, const OperationDecl& op)
        : charset(envelopeCharset(iface))
    {
        const QByteArray lower = charset.toLower();
        utf8Charset = lower == "utf-8" || lower == "utf8";
        latin1Charset = lower == "iso-8859-1" || lower == "latin1";
        const QString opName = QString::fromUtf8(op.name);
        ifaceNs = utf8(iface.ns);
        opElement = utf8(iface.operationExternalName(opName));
        params.resize(op.params.size());
        for (std::size_t i = 0; i < op.params.size(); ++i) {
            const ParamDecl& p = op.params[i];
            if (p.direction == ParamDirection::Out)
                continue;
            Param& out = params[i];
            const auto* info = iface.param(opName, QString::fromUtf8(p.name));
            if (iface.document)
                out.ns = info && !info->ns.isEmpty() ? utf8(info->ns) : ifaceNs;
            out.flags = info ? info->flags : 0u;
            if (out.flags & Unql)
                out.ns.clear();
            out.element = info ? utf8(info->elementName()) : QByteArray(p.name);
            out.item = info ? utf8(info->itemName) : QByteArray();
        }
    }
};

// The plans of the calling thread, by entry and operation. An operation outside the entry's own
// declaration, or an entry without a stamp, gets a plan of its own for the one call.
class OperationPlans {
public:
    static const OperationPlan& of(const TInvokableClassRegistry::Entry& iface, const OperationDecl& op,
                                   std::optional<OperationPlan>& once)
    {
        const std::vector<OperationDecl>* ops = iface.decl ? &iface.decl->operations : nullptr;
        const bool declared = ops && !ops->empty() && &op >= ops->data() && &op < ops->data() + ops->size();
        if (!declared || iface.stamp == 0)
            return once.emplace(iface, op);
        thread_local OperationPlans plans;
        ForEntry& e = plans.m_entries[&iface];
        if (e.stamp != iface.stamp) {
            e.ops.clear();
            e.stamp = iface.stamp;
        }
        auto& p = e.ops[&op];
        if (!p)
            p = std::make_unique<OperationPlan>(iface, op);
        return *p;
    }

private:
    struct ForEntry {
        quint64 stamp = 0;
        std::unordered_map<const OperationDecl*, std::unique_ptr<OperationPlan>> ops;
    };
    std::unordered_map<const TInvokableClassRegistry::Entry*, ForEntry> m_entries;
};

} // namespace

QByteArray EnvelopeWriter::request(const TInvokableClassRegistry::Entry& iface, const OperationDecl& op,
                                   const void* const* args) const
{
    std::optional<OperationPlan> once;
    const OperationPlan& plan = OperationPlans::of(iface, op, once);
    XmlBytes bytes;
    if (plan.utf8Charset)
        bytes.put("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    XmlOut out(bytes);
    out.startRoot();
    if (!iface.document)
        out.declareOwn(QByteArray::fromRawData("SOAP-ENC", 8), soapEncNs());
    out.start(soapEnvNs(), "Body");
    if (!iface.document)
        out.attr("SOAP-ENV:encodingStyle", soapEncNs());
    out.start(plan.ifaceNs, plan.opElement);
    Writer w(Plans::of(m_types), out, iface.document);
    for (std::size_t i = 0; i < op.params.size(); ++i) {
        const ParamDecl& p = op.params[i];
        if (p.direction == ParamDirection::Out)
            continue;
        const OperationPlan::Param& pp = plan.params[i];
        try {
            w.element(pp.ns, pp.element, p.type, args[i], pp.item, pp.flags);
        } catch (const SoapError& e) {
            // A Variant that cannot travel (an array, a data packet) is named after its parameter.
            if (p.type.kind != Kind::Variant)
                throw;
            throw SoapError(QStringLiteral("Parameter %1: %2").arg(QString::fromUtf8(p.name), e.message()));
        }
    }
    out.end();
    out.end();
    out.end();
    if (plan.utf8Charset)
        return bytes.take();
    if (plan.latin1Charset)
        return latin1Envelope(bytes.take(), plan.charset);
    throw SoapError(QStringLiteral("The encoding \"%1\" is not supported").arg(QString::fromLatin1(plan.charset)));
}

} // namespace platform::soap
