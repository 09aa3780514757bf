#pragma once
// The record model: the remotable base class, the static description of a record's members that
// the envelopes read, and the owning array of records.
#include "platform/soap/Kinds.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform::soap {

class TRemotable;

struct MemberInfo {
    const char* name; // element name, exact case
    TypeRef type;
    unsigned flags;                  // MemberFlag bits
    void* (*field)(TRemotable&);     // the value's storage (see Kind)
    bool* (*specified)(TRemotable&); // the presence flag of an optional member; null: always written

    bool hasPresenceFlag() const { return specified != nullptr; }
    bool stored(const TRemotable& r) const { return !specified || *specified(const_cast<TRemotable&>(r)); }
    const void* value(const TRemotable& r) const { return field(const_cast<TRemotable&>(r)); }
};

struct RecordInfo {
    const char* name;                // class name
    const RecordInfo* base;          // base record; null for a record on TRemotable
    bool element;                    // element record: derives from base and adds nothing
    std::vector<MemberInfo> members; // own members in declaration order
    TRemotable* (*create)();

    bool derivesFrom(const RecordInfo* other) const;
    // The record an element record stands for (itself for a record).
    const RecordInfo* recordType() const;
};

class TRemotable {
public:
    virtual ~TRemotable() = default;
    virtual const RecordInfo& recordInfo() const = 0;

    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

protected:
    TRemotable() = default;
};

// Frees what the members declared by `own` hold, in the order callers rely on: first the items of
// each array of records (declaration order, each slot cleared before its object is freed), then each
// object member (declaration order). Generated destructors call it; the base class does its own.
void releaseOwned(TRemotable& record, const RecordInfo& own);

// A dynamic array of records that owns its items; a slot may be empty.
class RecordArrayBase {
public:
    RecordArrayBase() = default;
    RecordArrayBase(RecordArrayBase&&) noexcept = default;
    RecordArrayBase& operator=(RecordArrayBase&& o) noexcept;
    ~RecordArrayBase() { releaseItems(); }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    TRemotable* itemAt(std::size_t i) const { return m_items.at(i).get(); }
    void appendItem(std::unique_ptr<TRemotable> item) { m_items.push_back(std::move(item)); }
    void resize(std::size_t n) { m_items.resize(n); }
    // Frees the items first to last, each slot cleared before its object goes, then empties the array.
    void releaseItems();

protected:
    std::vector<std::unique_ptr<TRemotable>> m_items;
};

template <class T>
class RecordArray : public RecordArrayBase {
public:
    T* operator[](std::size_t i) const { return static_cast<T*>(m_items.at(i).get()); }
    T* at(std::size_t i) const { return (*this)[i]; }
    void append(std::unique_ptr<T> item) { m_items.push_back(std::move(item)); }
    T* append()
    {
        auto* p = new T;
        m_items.emplace_back(p);
        return p;
    }
    // Puts an object into a slot and hands back the one it held.
    std::unique_ptr<T> set(std::size_t i, std::unique_ptr<T> item)
    {
        std::unique_ptr<T> old(static_cast<T*>(m_items.at(i).release()));
        m_items.at(i) = std::move(item);
        return old;
    }
    std::unique_ptr<T> take(std::size_t i) { return std::unique_ptr<T>(static_cast<T*>(m_items.at(i).release())); }
};

// A dynamic array of enumeration values, one byte each.
class EnumArrayBase {
public:
    std::vector<quint8> ordinals;
};

template <class E>
class EnumArray : public EnumArrayBase {
    static_assert(sizeof(E) == 1, "enumerations of contracts are one byte");

public:
    std::size_t size() const { return ordinals.size(); }
    E operator[](std::size_t i) const { return static_cast<E>(ordinals.at(i)); }
    void append(E v) { ordinals.push_back(static_cast<quint8>(v)); }
};

} // namespace platform::soap
