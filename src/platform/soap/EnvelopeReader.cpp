#include "platform/soap/EnvelopeReader.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/ValueText.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <QHash>
#include <algorithm>

namespace platform::soap {

namespace {

const XmlNode* findBody(const XmlNode& root)
{
    if (root.name != QLatin1String("Envelope"))
        throw SoapError(QStringLiteral("The answer is no SOAP envelope"));
    const XmlNode* body = root.child(QStringLiteral("Body"));
    if (!body)
        throw SoapError(QStringLiteral("The answer has no SOAP body"));
    return body;
}

void checkFault(const XmlNode& body)
{
    const XmlNode* fault = body.child(QStringLiteral("Fault"));
    if (!fault)
        return;
    QString code, text, detail;
    if (const XmlNode* c = fault->child(QStringLiteral("faultcode")))
        code = c->text.trimmed();
    if (const XmlNode* s = fault->child(QStringLiteral("faultstring")))
        text = s->text.trimmed();
    if (const XmlNode* d = fault->child(QStringLiteral("detail")))
        detail = d->text.trimmed();
    // SOAP 1.2 spells it Code/Value and Reason/Text.
    if (const XmlNode* c = fault->child(QStringLiteral("Code")))
        if (const XmlNode* v = c->child(QStringLiteral("Value")))
            code = v->text.trimmed();
    if (const XmlNode* r = fault->child(QStringLiteral("Reason")))
        if (const XmlNode* t = r->child(QStringLiteral("Text")))
            text = t->text.trimmed();
    if (text.isEmpty() && code.isEmpty())
        text = QStringLiteral("The service answered with a SOAP Fault");
    throw SoapFault(code, text, detail);
}

class Reader {
public:
    Reader(const TRemotableTypeRegistry& types, const XmlNode& body, bool document, const ReadLimits& limits)
        : m_types(types), m_document(document), m_maxDepth(limits.maxDepth), m_maxValues(limits.maxElements)
    {
        index(body);
    }

    // Reads `node` into `storage` of `type` (records, decimals, date-times: a std::unique_ptr).
    void value(const XmlNode& n, const TypeRef& type, void* storage, int depth)
    {
        if (depth > m_maxDepth)
            throw SoapError(QStringLiteral("The answer is nested deeper than %1 levels").arg(m_maxDepth));
        // References may share one element many times over; count what is built, not what was sent.
        if (++m_values > m_maxValues)
            throw SoapError(QStringLiteral("The answer holds more than %1 values").arg(m_maxValues));
        const XmlNode& node = deref(n);
        const bool nil = node.isNil();
        switch (type.kind) {
        case Kind::Record: {
            auto& p = *static_cast<std::unique_ptr<TRemotable>*>(storage);
            p.reset();
            if (!nil)
                p = record(node, type.record, depth);
            break;
        }
        case Kind::Decimal: {
            auto& p = *static_cast<std::unique_ptr<TXSDecimal>*>(storage);
            p.reset();
            if (!nil)
                p = std::make_unique<TXSDecimal>(node.text);
            break;
        }
        case Kind::DateTime: {
            auto& p = *static_cast<std::unique_ptr<TXSDateTime>*>(storage);
            p.reset();
            if (!nil)
                p = std::make_unique<TXSDateTime>(node.text);
            break;
        }
        case Kind::Variant: {
            auto& v = *static_cast<QVariant*>(storage);
            if (nil) {
                v = QVariant();
                break;
            }
            const QString* t = node.attr(QLatin1String(xsiNs()), QStringLiteral("type"));
            QString xsd;
            if (t) {
                const auto [ns, local] = node.resolveQName(*t);
                if (ns == QLatin1String(soapEncNs()) || !node.children.empty())
                    throw SoapError(QStringLiteral("A Variant holding an array or a record cannot be read"));
                if (ns == QLatin1String(xsdNs()))
                    xsd = local;
            } else if (!node.children.empty()) {
                throw SoapError(QStringLiteral("A Variant holding an array or a record cannot be read"));
            }
            v = variantFromText(xsd, node.text);
            break;
        }
        case Kind::Enum:
            if (!nil)
                *static_cast<quint8*>(storage) = enumFromText(*type.enumeration, node.text);
            break;
        case Kind::RecordArray:
        case Kind::ValueArray:
            if (!nil)
                array(node, type, storage, depth);
            break;
        default:
            if (!nil)
                scalarFromText(type.kind, node.text, storage);
            break;
        }
    }

    const XmlNode& deref(const XmlNode& n) const
    {
        const XmlNode* cur = &n;
        for (int hops = 0; hops <= m_maxDepth; ++hops) {
            const QString* href = cur->attr(QString(), QStringLiteral("href"));
            if (!href)
                return *cur;
            if (!href->startsWith(QLatin1Char('#')))
                throw SoapError(QStringLiteral("Only references within the answer are supported"));
            const XmlNode* target = m_ids.value(href->mid(1));
            if (!target)
                throw SoapError(QStringLiteral("The answer refers to a missing element \"%1\"").arg(href->left(64)));
            cur = target;
        }
        throw SoapError(QStringLiteral("The answer's references form a cycle"));
    }

private:
    void index(const XmlNode& n)
    {
        if (const QString* id = n.attr(QString(), QStringLiteral("id")))
            m_ids.insert(*id, &n);
        for (const auto& c : n.children)
            index(*c);
    }

    const RecordInfo* classFor(const XmlNode& node, const RecordInfo* expected) const
    {
        const QString* t = node.attr(QLatin1String(xsiNs()), QStringLiteral("type"));
        if (!t)
            return expected;
        const auto [ns, local] = node.resolveQName(*t);
        const auto* e = m_types.findXml(ns, local);
        if (e && e->record && e->record->derivesFrom(expected))
            return e->record;
        return expected;
    }

    static const MemberInfo* findMember(const RecordInfo& info, const QString& name, bool unbdOnly = false)
    {
        for (const RecordInfo* c = &info; c; c = c->base)
            for (const MemberInfo& m : c->members)
                if (name == QLatin1String(m.name) && (!unbdOnly || (m.flags & Unbd)))
                    return &m;
        return nullptr;
    }

    std::unique_ptr<TRemotable> record(const XmlNode& node, const RecordInfo* expected, int depth)
    {
        const RecordInfo* cls = classFor(node, expected);
        std::unique_ptr<TRemotable> r(cls->create());
        for (const auto& c : node.children) {
            const MemberInfo* m = findMember(*cls, c->name);
            if (!m)
                continue; // unknown elements are ignored
            void* f = m->field(*r);
            const bool repeated = m_document && (m->flags & Unbd)
                                  && (m->type.kind == Kind::RecordArray || m->type.kind == Kind::ValueArray);
            if (repeated)
                appendItem(*c, m->type, f, depth + 1);
            else
                value(*c, m->type, f, depth + 1);
            if (m->specified)
                *m->specified(*r) = true;
        }
        return r;
    }

    static TypeRef itemTypeOf(const TypeRef& type)
    {
        TypeRef t;
        t.kind = type.array->itemKind;
        t.record = type.array->itemRecord;
        t.enumeration = type.array->itemEnum;
        return t;
    }

    void appendItem(const XmlNode& node, const TypeRef& type, void* storage, int depth)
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
            throw SoapError(QStringLiteral("Arrays of this kind are not supported: %1").arg(QLatin1String(type.array->name)));
        }
    }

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

    void array(const XmlNode& node, const TypeRef& type, void* storage, int depth)
    {
        clear(type, storage);
        // A wrapper holds items only; an item under another name than the registered one is still an
        // item (dropping it would lose data), and SOAP-encoded arrays name their items freely.
        for (const auto& c : node.children)
            appendItem(*c, type, storage, depth + 1);
    }

    const TRemotableTypeRegistry& m_types;
    bool m_document;
    int m_maxDepth;
    qsizetype m_maxValues;
    qsizetype m_values = 0;
    QHash<QString, const XmlNode*> m_ids;
};

} // namespace

void EnvelopeReader::throwIfFault(const QByteArray& answer, const ReadLimits& limits)
{
    std::unique_ptr<XmlNode> root;
    try {
        root = parseXml(answer, limits);
    } catch (const SoapError&) {
        return;
    }
    if (root->name != QLatin1String("Envelope"))
        return;
    if (const XmlNode* body = root->child(QStringLiteral("Body")))
        checkFault(*body);
}

void EnvelopeReader::response(const QByteArray& answer, const TInvokableClassRegistry::Entry& iface,
                              const OperationDecl& op, void* const* outArgs, void* result) const
{
    const auto root = parseXml(answer, m_limits);
    const XmlNode* body = findBody(*root);
    checkFault(*body);
    Reader reader(m_types, *body, iface.document, m_limits);
    const QString opName = QString::fromUtf8(op.name);
    const XmlNode* response = nullptr;
    for (const auto& c : body->children)
        if (!c->attr(QString(), QStringLiteral("id"))) {
            response = c.get();
            break;
        }
    if (!response) {
        if (op.hasResult || std::any_of(op.params.begin(), op.params.end(),
                                        [](const ParamDecl& p) { return p.direction != ParamDirection::In; }))
            throw SoapError(QStringLiteral("The answer to %1 has no response element").arg(opName));
        return;
    }
    const XmlNode& resp = reader.deref(*response);

    auto isOutName = [&](const QString& name) {
        for (const auto& p : op.params)
            if (p.direction != ParamDirection::In && name == QLatin1String(p.name))
                return true;
        return false;
    };
    for (std::size_t i = 0; i < op.params.size(); ++i) {
        const ParamDecl& p = op.params[i];
        if (p.direction == ParamDirection::In || !outArgs[i])
            continue;
        const QString pname = QString::fromUtf8(p.name);
        const auto* info = iface.param(opName, pname);
        if (const XmlNode* n = resp.child(info ? info->elementName() : pname))
            reader.value(*n, p.type, outArgs[i], 1);
    }
    if (!op.hasResult || !result)
        return;
    const QString returnName = iface.returnName(opName);
    const XmlNode* node = resp.child(returnName);
    if (!node && !iface.document) {
        // rpc/encoded: the first accessor that is not an out parameter is the return value.
        for (const auto& c : resp.children)
            if (!isOutName(c->name)) {
                node = c.get();
                break;
            }
    }
    if (!node)
        return; // an absent result leaves the result empty
    reader.value(*node, op.result, result, 1);
}

} // namespace platform::soap
