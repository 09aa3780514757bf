/*
 * Supports contract tests by sending single values through the SOAP writer and reader, and by
 * checking the type tables that describe the records. Kit registers a contract, then declares a
 * one-operation echo interface for each type it meets, so write and read can work on any described
 * value without a real service. The record helpers walk a record's RecordInfo and its bases to
 * fill members or to plant probes that log when they are freed. The remaining functions compare
 * lists of declared types and return readable lines, where an empty list means nothing was found.
 */
#include "ContractKit.h"

#include "Cargas.h"

#include "platform/soap/EnvelopeReader.h"
#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <cstring>
#include <set>
#include <stdexcept>

namespace contracttest {

using namespace platform::soap;

Kit::Kit() : Kit(contracts::cargo::registerContract) {}

// The registration fills both registries together: m_interfaces serves the echo lookups, and
// m_types is what the writer and reader use to resolve types.
Kit::Kit(Registration registerContract) { registerContract(m_interfaces, m_types); }

const TInvokableClassRegistry::Entry& Kit::echoFor(const TypeRef& type)
{
    // Reuses the echo interface made earlier for the same type. The echo interfaces share one name
    // and GUID, so the four parts of the type are what tells them apart here.
    for (const InterfaceDecl& d : m_decls) {
        const TypeRef& t = d.operations.front().result;
        if (t.kind == type.kind && t.record == type.record && t.enumeration == type.enumeration
            && t.array == type.array)
            return *m_interfaces.find(d);
    }
    m_decls.push_back(
        InterfaceDecl{"IEcho",
                      "{00000000-0000-0000-0000-000000000000}",
                      "ContractKit",
                      {OperationDecl{"Echo", {ParamDecl{"valor", type, ParamDirection::In}}, true, type}}});
    // Registers the element stored in m_decls and not a temporary, because later calls pass that
    // same element to find.
    const InterfaceDecl& d = m_decls.back();
    m_interfaces.RegisterInterface(d, QString::fromLatin1(ns::DefaultServiceNamespace), QStringLiteral("utf-8"));
    m_interfaces.RegisterInvokeOptions(d, ioDocument);
    // The result is read from the parameter's own element, so a request envelope reads as its answer.
    m_interfaces.RegisterMethodInfo(d, QStringLiteral("Echo"), QString(), QStringLiteral("[ReturnName=\"valor\"]"));
    return *m_interfaces.find(d);
}

// Returns a request envelope whose only argument is the value. value must point to storage of the
// kind that type describes, since the pointer carries no type of its own.
QByteArray Kit::write(const TypeRef& type, const void* value)
{
    const auto& e = echoFor(type);
    const void* args[] = {value};
    return EnvelopeWriter(m_types).request(e, e.decl->operations.front(), args);
}

void Kit::read(const QByteArray& envelope, const TypeRef& type, void* storage, const ReadLimits& limits)
{
    const auto& e = echoFor(type);
    // The echo's one parameter is an input, so its output slot stays null and the decoded value
    // goes to storage as the operation's result. This lets an envelope from write be read back
    // directly.
    void* outs[] = {nullptr};
    EnvelopeReader(m_types, limits).response(envelope, e, e.decl->operations.front(), outs, storage);
}

// Goes from the envelope to Body, to the first element in it, which is the operation, and on to
// valor. The result is a reference into the given tree, so the tree must outlive it. A missing
// step throws, which keeps a test from passing on an empty envelope.
const XmlNode& valueNode(const XmlNode& envelope)
{
    const XmlNode* body = envelope.child(QStringLiteral("Body"));
    if (!body || body->children.empty())
        throw std::runtime_error("no SOAP body");
    const XmlNode* v = body->children.front()->child(QStringLiteral("valor"));
    if (!v)
        throw std::runtime_error("no value element");
    return *v;
}

std::vector<QString> childNames(const XmlNode& node)
{
    std::vector<QString> out;
    for (const auto& c : node.children)
        out.push_back(c->name);
    return out;
}

// Looks at the members declared by this record and not at those of its base, so an inherited name
// throws. For an inherited member, pass the RecordInfo of the base that declares it.
const MemberInfo& memberInfo(const RecordInfo& info, const char* name)
{
    for (const MemberInfo& m : info.members)
        if (qstrcmp(m.name, name) == 0)
            return m;
    throw std::runtime_error(std::string(info.name) + " has no member " + name);
}

// Gives one line per written element, in document order, so both names and order can be compared.
// An array Notas whose items are written as Nota gives "Notas items=Nota".
QStringList memberListing(const XmlNode& written, const RecordInfo& info)
{
    QStringList out;
    for (const auto& member : written.children) {
        QString line = member->name;
        const Kind kind = memberInfo(info, member->name.toUtf8().constData()).type.kind;
        if (kind == Kind::RecordArray || kind == Kind::ValueArray) {
            // The item name is taken from the first written item, so an empty array cannot show it
            // and is an error of the test's data.
            if (member->children.empty())
                throw std::runtime_error("the array " + member->name.toStdString() + " has no item to show its name");
            line += QStringLiteral(" items=") + member->children.front()->name;
        }
        out.push_back(line);
    }
    return out;
}

void markEveryMemberPresent(TRemotable& record)
{
    for (const RecordInfo* c = &record.recordInfo(); c; c = c->base)
        for (const MemberInfo& m : c->members)
            if (m.specified)
                *m.specified(record) = true;
}

// Gives each owned member one object, base classes included, and returns how many were made.
// Nested records are created but not filled in turn. A second call replaces the single objects but
// appends to the arrays, which would then hold two items.
Filled fillOwnedMembers(TRemotable& record)
{
    Filled f;
    for (const RecordInfo* c = &record.recordInfo(); c; c = c->base)
        for (const MemberInfo& m : c->members) {
            void* field = m.field(record);
            // field is an untyped address, so the kind alone decides the cast. An entry whose kind
            // did not match the real member would corrupt memory here.
            switch (m.type.kind) {
            case Kind::Record:
                static_cast<std::unique_ptr<TRemotable>*>(field)->reset(m.type.record->create());
                ++f.objects;
                break;
            case Kind::Decimal:
                *static_cast<std::unique_ptr<TXSDecimal>*>(field) = std::make_unique<TXSDecimal>(QStringLiteral("1.5"));
                ++f.objects;
                break;
            case Kind::DateTime:
                *static_cast<std::unique_ptr<TXSDateTime>*>(field) =
                    std::make_unique<TXSDateTime>(QStringLiteral("2024-03-05T10:20:30-03:00"));
                ++f.objects;
                break;
            case Kind::RecordArray:
                static_cast<RecordArrayBase*>(field)->appendItem(
                    std::unique_ptr<TRemotable>(m.type.array->itemRecord->create()));
                ++f.arrays;
                break;
            default: break;
            }
        }
    return f;
}

namespace {

// Stands in for an owned object and reports its own destruction. Both the observed record and the
// trace are held by reference, so they must still be there when the probe is freed.
class FreeProbe : public TRemotable {
public:
    static const RecordInfo s_info;
    FreeProbe(std::string label, const TRemotable& owner, FreeTrace& trace)
        : m_label(std::move(label)), m_owner(owner), m_trace(trace)
    {}
    ~FreeProbe() override
    {
        // Counts the decimal and date members of the observed record that are still set at this
        // moment. With one of each, 2 means the probe went before both and 0 means both were
        // already released. During the owner's destruction the virtual recordInfo answers for the
        // class whose destructor is running.
        int held = 0;
        for (const RecordInfo* c = &m_owner.recordInfo(); c; c = c->base)
            for (const MemberInfo& m : c->members) {
                if (m.type.kind == Kind::Decimal)
                    held += bool(*static_cast<const std::unique_ptr<TXSDecimal>*>(m.value(m_owner)));
                else if (m.type.kind == Kind::DateTime)
                    held += bool(*static_cast<const std::unique_ptr<TXSDateTime>*>(m.value(m_owner)));
            }
        m_trace.freed.push_back(m_label);
        m_trace.valuesStillHeld.push_back(held);
    }
    const RecordInfo& recordInfo() const override { return s_info; }

private:
    std::string m_label;
    const TRemotable& m_owner;
    FreeTrace& m_trace;
};

const RecordInfo FreeProbe::s_info{"FreeProbe", nullptr, false, {}, nullptr};

} // namespace

// Fills the owned members so that freeing them leaves a log: records and array items become
// probes, decimals and dates become plain values for the probes to count. Without observed, the
// probes watch the record itself; with it, a nested record can report on an outer one.
void probeOwned(TRemotable& record, FreeTrace& trace, int items, const TRemotable* observed)
{
    const TRemotable& owner = observed ? *observed : record;
    for (const RecordInfo* c = &record.recordInfo(); c; c = c->base)
        for (const MemberInfo& m : c->members) {
            void* field = m.field(record);
            switch (m.type.kind) {
            case Kind::Record:
                // The probe is not of the member's declared type, so the member may be used only
                // through TRemotable afterwards. If it already held a probe, reset frees that one
                // and adds an entry to the trace.
                static_cast<std::unique_ptr<TRemotable>*>(field)->reset(new FreeProbe(m.name, owner, trace));
                break;
            case Kind::Decimal:
                *static_cast<std::unique_ptr<TXSDecimal>*>(field) = std::make_unique<TXSDecimal>(QStringLiteral("1"));
                break;
            case Kind::DateTime:
                *static_cast<std::unique_ptr<TXSDateTime>*>(field) =
                    std::make_unique<TXSDateTime>(QStringLiteral("2024-03-05T10:20:30Z"));
                break;
            case Kind::RecordArray:
                // Items are labelled by position, such as Notas[0] and Notas[1], so the trace also
                // shows the order in which an array frees them.
                for (int i = 0; i < items; ++i)
                    static_cast<RecordArrayBase*>(field)->appendItem(
                        std::make_unique<FreeProbe>(std::string(m.name) + "[" + std::to_string(i) + "]", owner, trace));
                break;
            default: break;
            }
        }
}

void appendProbe(RecordArrayBase& array, const std::string& label, const TRemotable& observed, FreeTrace& trace)
{
    array.appendItem(std::make_unique<FreeProbe>(label, observed, trace));
}

// Adds up the types that which accepts. Element records are counted but their members are not, so
// the member totals come from plain records alone.
Totals sum(const std::vector<DeclaredType>& types, const std::function<bool(const DeclaredType&)>& which)
{
    Totals t;
    for (const DeclaredType& d : types) {
        if (!which(d))
            continue;
        switch (d.kind) {
        case DeclaredType::Record:
            ++t.records;
            t.members += d.members;
            t.ownedMembers += d.ownedMembers;
            t.fieldMembers += d.fieldMembers;
            t.itemNames += d.itemNames;
            break;
        case DeclaredType::ElementRecord: ++t.elementRecords; break;
        case DeclaredType::PendingRecord: ++t.pendingRecords; break;
        case DeclaredType::Enumeration:
            ++t.enumerations;
            // For an enumeration, members holds the number of its values, so it goes to a total of
            // its own.
            t.enumValues += d.members;
            break;
        case DeclaredType::Array: ++t.arrays; break;
        case DeclaredType::TextAlias: ++t.textAliases; break;
        }
    }
    return t;
}

const DeclaredType* find(const std::vector<DeclaredType>& types, const char* name)
{
    for (const DeclaredType& d : types)
        if (qstrcmp(d.name, name) == 0)
            return &d;
    return nullptr;
}

// Groups by namespace and XML name together, since the same name may be used in two namespaces.
// The result points into types, which must outlive it and stay unchanged.
XmlNameHolders byXmlName(const std::vector<DeclaredType>& types)
{
    XmlNameHolders out;
    for (const DeclaredType& d : types)
        out[{d.ns, d.xmlName}].push_back(&d);
    return out;
}

std::vector<std::string> misregisteredXmlNames(const platform::soap::TRemotableTypeRegistry& types,
                                               const std::vector<XmlNameCase>& cases)
{
    std::vector<std::string> out;
    for (const XmlNameCase& c : cases) {
        // A name fails in two ways, by being absent or by leading to another type, and the line
        // says which.
        const auto* e = types.findXml(dataContract(c.ns), QString::fromLatin1(c.xml));
        if (!e || e->type != c.type)
            out.push_back(std::string(c.xml) + " in " + c.ns + (e ? ": another type" : ": not registered"));
    }
    return out;
}

std::vector<std::string> sharedXmlNames(const XmlNameHolders& holders)
{
    std::vector<std::string> out;
    for (const auto& [key, types] : holders) {
        if (types.size() == 1)
            continue;
        // One sharing is allowed: a record and the element record derived directly from it, in
        // either order. Two plain records, or three or more holders, are reported. The kinds are
        // tested before the cast because info is untyped.
        if (types.size() == 2) {
            const DeclaredType* rec = types[0]->kind == DeclaredType::Record ? types[0] : types[1];
            const DeclaredType* element = rec == types[0] ? types[1] : types[0];
            if (rec->kind == DeclaredType::Record && element->kind == DeclaredType::ElementRecord
                && static_cast<const RecordInfo*>(element->info)->base == rec->info)
                continue;
        }
        std::string line = key.second.toStdString() + " in " + key.first.toStdString() + ":";
        for (std::size_t i = 0; i < types.size(); ++i)
            line += (i ? ", " : " ") + std::string(types[i]->name);
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> membersOutOfOrder(const std::vector<DeclaredType>& types)
{
    std::vector<std::string> out;
    for (const DeclaredType& d : types) {
        if (d.kind != DeclaredType::Record)
            continue;
        const auto& members = static_cast<const RecordInfo*>(d.info)->members;
        // Compares neighbours byte by byte, so capitals sort before small letters. Equal names
        // also count as out of order, which catches a member listed twice.
        for (std::size_t i = 1; i < members.size(); ++i)
            if (std::strcmp(members[i - 1].name, members[i].name) >= 0)
                out.push_back(std::string(d.name) + ": " + members[i].name + " after " + members[i - 1].name);
    }
    return out;
}

std::vector<std::string> foreignMemberTypes(const std::vector<DeclaredType>& types, int& checked)
{
    // Types are matched by the address of their description, so a type from another contract is
    // foreign even if it has the same name.
    std::set<const void*> own;
    for (const DeclaredType& d : types)
        own.insert(d.info);
    std::vector<std::string> out;
    checked = 0;
    for (const DeclaredType& d : types) {
        if (d.kind != DeclaredType::Record)
            continue;
        for (const auto& m : static_cast<const RecordInfo*>(d.info)->members) {
            // For kinds other than record and enumeration the array pointer is taken. It is null
            // for plain values, which are skipped and not counted, so checked lets the caller see
            // that an empty result did not come from checking nothing.
            const void* type = m.type.kind == Kind::Record ? static_cast<const void*>(m.type.record)
                               : m.type.kind == Kind::Enum ? static_cast<const void*>(m.type.enumeration)
                                                           : static_cast<const void*>(m.type.array);
            if (!type)
                continue;
            ++checked;
            if (!own.count(type))
                out.push_back(std::string(d.name) + "." + m.name);
        }
    }
    return out;
}

QString dataContract(const char* clrNamespace)
{
    return QString::fromLatin1(ns::DataContractNamespaceBase) + QString::fromLatin1(clrNamespace);
}

} // namespace contracttest
