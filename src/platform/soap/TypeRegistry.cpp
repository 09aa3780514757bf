/*
 * Maps the addresses of static type descriptions to XML names, and XML names back to entries. The
 * registration calls for types all end in add, while array item names are kept in a second list
 * and need their class registered first. Lookups scan in registration order. Each entry has its
 * own allocation and is never removed, so the pointers handed out outlive later registrations.
 * Nothing here locks, so registration must not overlap with lookups in other threads.
 */
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/OptionText.h"

#include <atomic>

namespace platform::soap {

namespace {

// One counter serves the whole process, so two registries do not share a stamp even while both are
// empty: the first built may get 1, the second 2, and the next addition to the first 3.
quint64 nextStamp()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

TRemotableTypeRegistry::TRemotableTypeRegistry() : m_stamp(nextStamp()) {}

void TRemotableTypeRegistry::add(const void* type, const RecordInfo* record, const QString& ns, const QString& name,
                                 const QString& externalName, bool scalar)
{
    // The first registration wins: a repeat with another name or namespace changes nothing, and
    // the stamp stays too.
    if (find(type))
        return; // the same declaration registered again
    m_stamp = nextStamp();
    auto e = std::make_unique<Entry>();
    e->type = type;
    e->record = record;
    e->ns = ns;
    e->name = name;
    e->externalName = externalName;
    e->scalar = scalar;
    m_entries.push_back(std::move(e));
}

void TRemotableTypeRegistry::RegisterXSClass(const RecordInfo& cls, const QString& ns, const QString& name,
                                             const QString& externalName, bool scalar, MultiRefOption)
{
    // The class is both the key and the record, which lets findXml see whether it is an element
    // record; the other overloads pass null for the record.
    add(&cls, &cls, ns, name, externalName, scalar);
}

void TRemotableTypeRegistry::RegisterXSInfo(const ArrayInfo& array, const QString& ns, const QString& name,
                                            const QString& externalName)
{
    add(&array, nullptr, ns, name, externalName, false);
}

void TRemotableTypeRegistry::RegisterXSInfo(const EnumInfo& enumeration, const QString& ns, const QString& name,
                                            const QString& externalName)
{
    add(&enumeration, nullptr, ns, name, externalName, false);
}

void TRemotableTypeRegistry::RegisterXSInfo(const AliasInfo& alias, const QString& ns, const QString& name,
                                            const QString& externalName)
{
    add(&alias, nullptr, ns, name, externalName, false);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const RecordInfo& cls, const QString& member,
                                                      const QString& optionText)
{
    if (!find(&cls))
        return;
    const QString item = parseOptionText(optionText).value(QStringLiteral("ArrayItemName"));
    m_stamp = nextStamp();
    // Unlike add, a repeat here overwrites the earlier item name. Option text without
    // ArrayItemName stores an empty one.
    for (auto& p : m_propNames)
        if (p.cls == &cls && p.member == member) {
            p.itemName = item;
            return;
        }
    m_propNames.push_back({&cls, member, item});
}

const TRemotableTypeRegistry::Entry* TRemotableTypeRegistry::find(const void* type) const
{
    for (const auto& e : m_entries)
        if (e->type == type)
            return e.get();
    return nullptr;
}

const TRemotableTypeRegistry::Entry* TRemotableTypeRegistry::findXml(const QString& ns, const QString& xmlName) const
{
    for (const auto& e : m_entries) {
        if (e->ns != ns || e->xmlName() != xmlName)
            continue;
        // An element record shares its record's name; the name stands for the record.
        if (e->record && e->record->element) {
            // Prefers the record's entry even if the element was registered first, but only when
            // both share namespace and name; otherwise the element's own entry is returned.
            if (const Entry* rec = find(e->record->recordType()))
                if (rec->ns == ns && rec->xmlName() == xmlName)
                    return rec;
        }
        return e.get();
    }
    return nullptr;
}

// The nearest class wins, so a derived class can override its base's item name. A stored empty
// name also ends the search and looks the same as none.
QString TRemotableTypeRegistry::itemName(const RecordInfo& cls, const char* member) const
{
    const QString name = QString::fromUtf8(member);
    for (const RecordInfo* r = &cls; r; r = r->base)
        for (const auto& p : m_propNames)
            if (p.cls == r && p.member == name)
                return p.itemName;
    return {};
}

// Built on first use, so registrations run from static initializers in other units find it ready.
TRemotableTypeRegistry& RemClassRegistry()
{
    static TRemotableTypeRegistry registry;
    return registry;
}

} // namespace platform::soap
