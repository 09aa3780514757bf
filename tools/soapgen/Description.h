#pragma once
// The parsed contract description: what a description file and the files it pulls declare, in file order.
#include <map>
#include <string>
#include <vector>

namespace soapgen {

struct Member {
    std::string name;
    std::string type;   // built-in kind name or a declared type
    unsigned flags = 0; // 1 opt, 2 unbd, 4 nil, 8 unql, 16 attr, 32 text
    bool field = false; // no setter, always written
    std::string items;  // item element name of an array member
    int file = 0;
    int line = 0;
};

struct Record {
    std::string name;
    std::string base; // empty: on TRemotable
    bool element = false;
    bool pending = false; // declared so that others can name it; its members come later
    bool sorted = false;  // its members must be listed in code-point order
    std::string ns;       // C++ expression
    std::string xml;      // external name; empty: none
    std::string twin;     // a record declared earlier under the same namespace and XML name; empty: none
    std::vector<Member> members;
    int file = 0; // index into Description::files
    int line = 0;
};

struct EnumValue {
    std::string ident;
    std::string text; // UTF-8
};

struct Enum {
    std::string name;
    std::string ns;
    std::string xml;
    std::vector<EnumValue> values;
    std::vector<std::string> contracts; // in an enumeration library: the contracts that declare it
    int file = 0;
    int line = 0;
};

struct Array {
    std::string name;
    std::string item; // item type
    std::string ns;
    std::string xml;
    std::string twin;   // an array declared earlier under the same namespace and XML name; empty: none
    bool bytes = false; // a byte stream written as base64
    bool alias = false; // a text type of its own (item: string or WideString), not an array
    int file = 0;
    int line = 0;
};

struct Param {
    std::string direction; // in, inout, out
    std::string name;
    std::string type;
    std::string ns;    // "Namespace" option (C++ expression), empty: none
    std::string items; // "ArrayItemName" option
    std::string external;
    unsigned flags = 0;
    bool info = false; // registers parameter information
    int file = 0;
    int line = 0;
};

struct Operation {
    std::string name;
    std::string result; // empty: no result
    std::string external;
    std::string returnName; // "ReturnName" option; empty: no method information unless rflags/external
    unsigned returnFlags = 0;
    bool methodInfo = false;
    bool resultInfo = false; // registers parameter information for the result element
    std::string resultNs;
    std::string resultItems;
    unsigned resultFlags = 0;
    std::vector<Param> params;
    int file = 0;
    int line = 0;
};

struct Interface {
    std::string name;
    std::string guid;
    std::string ns;
    std::string encoding;
    std::string action; // C++ expression
    bool document = false;
    bool https = false; // its calls send secrets: an endpoint that is not https is refused
    std::vector<Operation> operations;
    int file = 0;
    int line = 0;
};

// One registration step, in file order.
struct Step {
    enum Kind { RecordStep, EnumStep, ArrayStep, InterfaceStep } kind;
    std::size_t index;
};

struct Description {
    std::string file;                 // the contract's own description
    std::vector<std::string> files;   // [0] that file, then the pulled files in order
    std::vector<std::string> sources; // every file read, enumeration libraries included
    std::string cppNamespace;
    std::string unit;
    std::map<std::string, std::string> aliases; // alias -> C++ expression
    std::vector<std::string> includes;          // extra headers of the generated source
    std::vector<Record> records;
    std::vector<Enum> enums;
    std::vector<Array> arrays;
    std::vector<Interface> interfaces;
    std::vector<Step> steps;
};

// Throws std::runtime_error("file:line: message") on any mistake.
Description parseDescription(const std::string& path);

// The name a file goes by in generated names and totals: its file name without folder and extension.
std::string fileStem(const std::string& path);

} // namespace soapgen
