#pragma once
// Shared helpers of the contract tests: a one-operation echo over the real envelope writer and reader
// (a value is written as the parameter of a request and read back from that same envelope), records
// that note when they are freed, and sums over a contract's declared types.
#include "platform/soap/ContractCounts.h"
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XmlTree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace contracttest {

// Registries of their own with a contract registered (the cargo contract unless told), and an echo
// operation per value type.
class Kit {
public:
    using Registration = void (*)(platform::soap::TInvokableClassRegistry&, platform::soap::TRemotableTypeRegistry&);
    Kit();
    explicit Kit(Registration registerContract);

    // The request envelope that carries `value` (see EnvelopeWriter::request for how a value is passed).
    QByteArray write(const platform::soap::TypeRef& type, const void* value);
    // Reads the value back from an envelope written by write().
    void read(const QByteArray& envelope, const platform::soap::TypeRef& type, void* storage,
              const platform::soap::ReadLimits& limits = {});

    template <class T>
    QByteArray write(const T& record)
    {
        return write(recordType<T>(), static_cast<const platform::soap::TRemotable*>(&record));
    }
    // The record read back; fails the read when it comes back as another class.
    template <class T>
    std::unique_ptr<T> read(const QByteArray& envelope, const platform::soap::ReadLimits& limits = {})
    {
        std::unique_ptr<platform::soap::TRemotable> r;
        read(envelope, recordType<T>(), &r, limits);
        if (r && &r->recordInfo() != &T::s_info)
            throw std::runtime_error(std::string("read back as ") + r->recordInfo().name);
        return std::unique_ptr<T>(static_cast<T*>(r.release()));
    }
    template <class T>
    std::unique_ptr<T> roundTrip(const T& record)
    {
        return read<T>(write(record));
    }

    template <class T>
    static platform::soap::TypeRef recordType()
    {
        platform::soap::TypeRef t;
        t.kind = platform::soap::Kind::Record;
        t.record = &T::s_info;
        return t;
    }

    const platform::soap::TRemotableTypeRegistry& types() const { return m_types; }

private:
    const platform::soap::TInvokableClassRegistry::Entry& echoFor(const platform::soap::TypeRef& type);

    platform::soap::TInvokableClassRegistry m_interfaces;
    platform::soap::TRemotableTypeRegistry m_types;
    std::deque<platform::soap::InterfaceDecl> m_decls;
};

// The element that carries the echoed value, in a parsed envelope.
const platform::soap::XmlNode& valueNode(const platform::soap::XmlNode& envelope);
// The local names of a node's children, in order.
std::vector<QString> childNames(const platform::soap::XmlNode& node);

// Notes the order in which tracked records are freed.
using FreeLog = std::vector<std::string>;

// A record of type T that writes its name into a log when it is freed (before what it owns goes).
template <class T>
class Tracked : public T {
public:
    Tracked(std::string name, FreeLog& log) : m_name(std::move(name)), m_log(log) {}
    ~Tracked() override { m_log.push_back(m_name); }

private:
    std::string m_name;
    FreeLog& m_log;
};

template <class T>
std::unique_ptr<T> tracked(const std::string& name, FreeLog& log)
{
    return std::make_unique<Tracked<T>>(name, log);
}

// A record's own member by name; throws when it has none of that name.
const platform::soap::MemberInfo& memberInfo(const platform::soap::RecordInfo& info, const char* name);

// The members a written record holds, one a line in wire order; an array member followed by
// " items=<item element>" (each array needs an item).
QStringList memberListing(const platform::soap::XmlNode& written, const platform::soap::RecordInfo& info);

// Marks every member of a record present, as if each setter had been called with an empty value.
void markEveryMemberPresent(platform::soap::TRemotable& record);

// Puts a new object into every owned member of a record (records, decimals, date-times) and one item
// into each of its arrays of records; gives the number of objects and of arrays so filled.
struct Filled {
    int objects = 0;
    int arrays = 0;
    int textAliases = 0;
};
Filled fillOwnedMembers(platform::soap::TRemotable& record);

// What a record freed when destroyed, as probeOwned() noted it.
struct FreeTrace {
    std::vector<std::string> freed;   // "Member" for an object member, "Member[i]" for an array item
    std::vector<int> valuesStillHeld; // decimal and date-time members the record still held at that moment
};

// Readies a record for a freeing test: a probe in every record member and `items` probes in each array
// of records, a value in every decimal and date-time member. A probe is a record of its own that notes
// itself in the trace when freed; the record under test frees it through the base class as it would
// free the member's own type. Decimals and date-times cannot note themselves, so each probe also notes
// how many of them the record still held: that places them in the order.
// `observed` (the record itself when null) is the record whose decimals and date-times the probes count.
void probeOwned(platform::soap::TRemotable& record, FreeTrace& trace, int items = 1,
                const platform::soap::TRemotable* observed = nullptr);

// Appends one such probe to an array of records.
void appendProbe(platform::soap::RecordArrayBase& array, const std::string& label,
                 const platform::soap::TRemotable& observed, FreeTrace& trace);

// Sums over declared types.
struct Totals {
    int records = 0;
    int elementRecords = 0;
    int pendingRecords = 0;
    int members = 0;
    int ownedMembers = 0;
    int fieldMembers = 0;
    int itemNames = 0;
    int enumerations = 0;
    int enumValues = 0;
    int arrays = 0;
    int textAliases = 0;
};
Totals sum(const std::vector<platform::soap::DeclaredType>& types,
           const std::function<bool(const platform::soap::DeclaredType&)>& which);
const platform::soap::DeclaredType* find(const std::vector<platform::soap::DeclaredType>& types, const char* name);

// The pairs of namespace and XML name under which a contract's types travel, each with its types.
using XmlNameHolders = std::map<std::pair<QString, QString>, std::vector<const platform::soap::DeclaredType*>>;
XmlNameHolders byXmlName(const std::vector<platform::soap::DeclaredType>& types);
// The pairs that more than one type holds, other than a record with its own element record, each as
// "XmlName in namespace: Type, Type".
std::vector<std::string> sharedXmlNames(const XmlNameHolders& holders);

// A type that travels as `xml` in the data-contract namespace `ns`.
struct XmlNameCase {
    const char* ns;
    const char* xml;
    const void* type;
};
// Each case whose XML name the registry does not have, or gives to another type, as "Xml in ns: ...".
std::vector<std::string> misregisteredXmlNames(const platform::soap::TRemotableTypeRegistry& types,
                                               const std::vector<XmlNameCase>& cases);

// Each member listed out of code-point order, as "Record: Member after Previous".
std::vector<std::string> membersOutOfOrder(const std::vector<platform::soap::DeclaredType>& types);
// Each record, enumeration or array member whose type the contract does not declare, as "Record.Member";
// `checked` counts the members of such types.
std::vector<std::string> foreignMemberTypes(const std::vector<platform::soap::DeclaredType>& types, int& checked);

// A namespace of the data-contract namespace base.
QString dataContract(const char* clrNamespace);

} // namespace contracttest
