#pragma once
// What a generated contract declares, so tests can hold a description against the totals it must reach.
namespace platform::soap {

struct ContractCounts {
    int interfaces = 0;
    int operations = 0;
    int records = 0;         // records (element records not included)
    int elementRecords = 0;
    int setterMembers = 0;   // members with a setter
    int fieldMembers = 0;    // members without a setter, always written
    int arrayMembers = 0;    // members of array type (each with an item name)
    int arrays = 0;
    int enumerations = 0;
    int enumValues = 0;
};

} // namespace platform::soap
