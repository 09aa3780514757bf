/*
 * Walks the static record descriptions: up the base chain to answer type questions, and across a
 * record's own members to free what they hold. Releasing clears the owning slot before the object
 * is destroyed, so code reached from its destructor finds null there.
 */
#include "platform/soap/Remotable.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

namespace platform::soap {

// Compares addresses and starts with the record itself, so a record derives from itself; a null
// argument gives false.
bool RecordInfo::derivesFrom(const RecordInfo* other) const
{
    for (const RecordInfo* r = this; r; r = r->base)
        if (r == other)
            return true;
    return false;
}

// Climbs past several element records in a row; one without a base is returned as it is.
const RecordInfo* RecordInfo::recordType() const
{
    const RecordInfo* r = this;
    while (r->element && r->base)
        r = r->base;
    return r;
}

RecordArrayBase& RecordArrayBase::operator=(RecordArrayBase&& o) noexcept
{
    // Without this test, self-assignment would free the very items it is about to keep.
    if (this != &o) {
        releaseItems();
        m_items = std::move(o.m_items);
        o.m_items.clear();
    }
    return *this;
}

void RecordArrayBase::releaseItems()
{
    for (auto& slot : m_items) {
        std::unique_ptr<TRemotable> item(slot.release());
        item.reset();
    }
    m_items.clear();
}

// The casts from void* rely on each member's kind naming its real storage type. Kinds not handled
// here, such as strings and value arrays, are left to the members' own destructors.
void releaseOwned(TRemotable& record, const RecordInfo& own)
{
    for (const MemberInfo& m : own.members)
        if (m.type.kind == Kind::RecordArray)
            static_cast<RecordArrayBase*>(m.field(record))->releaseItems();
    for (const MemberInfo& m : own.members) {
        void* f = m.field(record);
        switch (m.type.kind) {
        case Kind::Record: {
            auto& p = *static_cast<std::unique_ptr<TRemotable>*>(f);
            std::unique_ptr<TRemotable> held(p.release());
            break;
        }
        case Kind::Decimal: {
            auto& p = *static_cast<std::unique_ptr<TXSDecimal>*>(f);
            std::unique_ptr<TXSDecimal> held(p.release());
            break;
        }
        case Kind::DateTime: {
            auto& p = *static_cast<std::unique_ptr<TXSDateTime>*>(f);
            std::unique_ptr<TXSDateTime> held(p.release());
            break;
        }
        default: break;
        }
    }
}

const char* xsdTypeName(Kind kind)
{
    switch (kind) {
    case Kind::String:
    case Kind::WideString: return "string";
    case Kind::Integer: return "int";
    case Kind::SmallInt: return "short";
    case Kind::Byte: return "unsignedByte";
    case Kind::Int64: return "long";
    case Kind::Double: return "double";
    case Kind::Boolean: return "boolean";
    case Kind::Decimal: return "decimal";
    case Kind::DateTime: return "dateTime";
    case Kind::Variant: return "anyType";
    case Kind::Bytes: return "base64Binary";
    default: return "";
    }
}

} // namespace platform::soap
