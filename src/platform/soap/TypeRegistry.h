#pragma once
// The remotable-type registry: which class, array or enumeration travels under which XML name and
// namespace, and the item names of array members. Filled once at load, read-only afterwards.
#include "platform/soap/Remotable.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform::soap {

enum MultiRefOption { ocDefault, ocMultiRef, ocNoMultiRef };

class TRemotableTypeRegistry {
public:
    struct Entry {
        const void* type = nullptr;         // RecordInfo*, ArrayInfo*, EnumInfo* or AliasInfo*
        const RecordInfo* record = nullptr; // set for classes
        QString name;                       // registered name
        QString ns;
        QString externalName;
        bool scalar = false;
        QString xmlName() const { return externalName.isEmpty() ? name : externalName; }
    };

    TRemotableTypeRegistry();
    TRemotableTypeRegistry(const TRemotableTypeRegistry&) = delete;
    TRemotableTypeRegistry& operator=(const TRemotableTypeRegistry&) = delete;

    void RegisterXSClass(const RecordInfo& cls, const QString& ns, const QString& name,
                         const QString& externalName = {}, bool scalar = false, MultiRefOption option = ocDefault);
    void RegisterXSInfo(const ArrayInfo& array, const QString& ns, const QString& name,
                        const QString& externalName = {});
    void RegisterXSInfo(const EnumInfo& enumeration, const QString& ns, const QString& name,
                        const QString& externalName = {});
    void RegisterXSInfo(const AliasInfo& alias, const QString& ns, const QString& name,
                        const QString& externalName = {});
    // Ignored for a type that is not registered yet.
    void RegisterExternalPropName(const RecordInfo& cls, const QString& member, const QString& optionText);

    // A type's own entry; null when not registered.
    const Entry* find(const void* type) const;
    // The first registration under (namespace, XML name); an element record answers for its record.
    const Entry* findXml(const QString& ns, const QString& xmlName) const;
    // The item name registered for an array member, looked up along the class's ancestors.
    QString itemName(const RecordInfo& cls, const char* member) const;

    // How many types and item names are registered.
    std::size_t typeCount() const { return m_entries.size(); }
    std::size_t itemNameCount() const { return m_propNames.size(); }
    // Differs between registries and changes with every registration, so that what a writer derived
    // from the registry can be kept while the stamp stays the same.
    quint64 stamp() const { return m_stamp; }

private:
    struct PropName {
        const RecordInfo* cls;
        QString member;
        QString itemName;
    };
    void add(const void* type, const RecordInfo* record, const QString& ns, const QString& name,
             const QString& externalName, bool scalar);
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<PropName> m_propNames;
    quint64 m_stamp;
};

// The process's registry, filled by the contracts' registration at load.
TRemotableTypeRegistry& RemClassRegistry();

} // namespace platform::soap
