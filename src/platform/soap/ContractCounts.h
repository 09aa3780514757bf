#pragma once
// What a generated contract declares, so tests can hold a description against the totals it must reach.
#include <QString>
#include <vector>

namespace platform::soap {

struct ContractCounts {
    int interfaces = 0;
    int operations = 0;
    int records = 0; // records (element and pending records not included)
    int elementRecords = 0;
    int pendingRecords = 0; // records named by others whose members a later description adds
    int setterMembers = 0;  // members with a setter
    int fieldMembers = 0;   // members without a setter, always written
    int ownedMembers = 0;   // record, array-of-records, decimal and date-time members
    int arrayMembers = 0;   // members of array type
    int itemNames = 0;      // array members that name their items
    int arrays = 0;         // byte streams and text aliases not included
    int enumerations = 0;
    int enumValues = 0;
    int byteStreams = 0;
    int textAliases = 0; // text types of their own
    // Calls of the registries: interface, action and invoke option, method and parameter information,
    // classes, arrays, byte streams, enumerations, text aliases and item names.
    int registrationCalls = 0;
};

// One type a contract declares, with the description file it comes from.
struct DeclaredType {
    enum Kind { Record, ElementRecord, PendingRecord, Enumeration, Array, TextAlias };
    Kind kind;
    const char* name;
    const char* file; // the declaring description's file name, without folder and extension
    QString ns;
    QString xmlName; // the name it travels under
    int members = 0; // records: members; enumerations: values; arrays: 0
    int ownedMembers = 0;
    int fieldMembers = 0;
    int itemNames = 0;
    const void* info = nullptr; // RecordInfo*, EnumInfo*, ArrayInfo* or AliasInfo*
};

} // namespace platform::soap
