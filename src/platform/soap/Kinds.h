#pragma once
// The vocabulary shared by records, registries and envelopes: member kinds, member flags and the
// static descriptions of enumerations and arrays that generated contracts provide.
#include <QtGlobal>
#include <vector>

namespace platform::soap {

// How a value is held and which XML Schema type it travels as.
enum class Kind : quint8 {
    String,      // QString, xs:string
    WideString,  // QString, xs:string
    Integer,     // qint32, xs:int
    SmallInt,    // qint16, xs:short
    Byte,        // quint8, xs:unsignedByte
    Int64,       // qint64, xs:long
    Double,      // double, xs:double
    Boolean,     // bool, xs:boolean
    Decimal,     // std::unique_ptr<TXSDecimal>, xs:decimal
    DateTime,    // std::unique_ptr<TXSDateTime>, xs:dateTime
    Variant,     // QVariant, xs:anyType (scalars only)
    Bytes,       // QByteArray, xs:base64Binary
    Enum,        // one byte holding the ordinal, written as the value's text
    Record,      // std::unique_ptr<TRemotable>, owned
    RecordArray, // RecordArray<T>, owns its items
    ValueArray,  // std::vector<QString|qint32|qint64|double|bool|QVariant> or EnumArray<E>
    XmlDocument, // QString: the XML text of the member's whole element (a data set's schema, say);
                 // empty: an empty element
};

// Member flags, as a bit set declared with each member.
enum MemberFlag : unsigned {
    NoFlags = 0,
    Opt = 1,   // may be absent: written only while its presence flag is set
    Unbd = 2,  // array items repeat as member elements, without a wrapper
    Nil = 4,   // nillable
    Unql = 8,  // unqualified: no namespace
    Attr = 16, // not used by any contract; the bit exists
    Text = 32, // not used by any contract; the bit exists
};

struct EnumInfo {
    const char* name;               // the type's own name
    std::vector<const char*> texts; // UTF-8 XML text of each ordinal
};

struct RecordInfo;

// A type of its own whose value is a simple value (text): it travels as that value.
struct AliasInfo {
    const char* name;
    Kind kind;
};

struct ArrayInfo {
    const char* name;             // the type's own name
    Kind itemKind;                // Record for arrays of records, else the value kind
    const RecordInfo* itemRecord; // item class of an array of records
    const EnumInfo* itemEnum;     // item enumeration of an array of enumeration values
};

// What a member, parameter or result holds.
struct TypeRef {
    Kind kind = Kind::String;
    const RecordInfo* record = nullptr;    // Record
    const EnumInfo* enumeration = nullptr; // Enum
    const ArrayInfo* array = nullptr;      // RecordArray, ValueArray
};

// XML Schema name of a simple kind ("string", "int", ...); empty for the others.
const char* xsdTypeName(Kind kind);

} // namespace platform::soap
