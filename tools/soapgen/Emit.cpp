#include "Emit.h"

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace soapgen {

namespace {

const char* const S = "platform::soap::";

struct Builtin {
    const char* kind;
    const char* storage;
    const char* inParam;
    bool simple; // may be an out or in-out parameter, array item
};

const std::map<std::string, Builtin>& builtins()
{
    static const std::map<std::string, Builtin> b = {
        {"string", {"String", "QString", "const QString&", true}},
        {"WideString", {"WideString", "QString", "const QString&", true}},
        {"Integer", {"Integer", "qint32", "qint32", true}},
        {"SmallInt", {"SmallInt", "qint16", "qint16", true}},
        {"Byte", {"Byte", "quint8", "quint8", true}},
        {"Int64", {"Int64", "qint64", "qint64", true}},
        {"Double", {"Double", "double", "double", true}},
        {"Boolean", {"Boolean", "bool", "bool", true}},
        {"Variant", {"Variant", "QVariant", "const QVariant&", true}},
        {"decimal",
         {"Decimal", "std::unique_ptr<platform::soap::TXSDecimal>", "const platform::soap::TXSDecimal*", false}},
        {"dateTime",
         {"DateTime", "std::unique_ptr<platform::soap::TXSDateTime>", "const platform::soap::TXSDateTime*", false}},
        {"XmlDocument", {"XmlDocument", "QString", "const QString&", false}},
    };
    return b;
}

const std::set<std::string>& reserved()
{
    static const std::set<std::string> r = {
        "alignas",
        "alignof",
        "and",
        "and_eq",
        "asm",
        "auto",
        "bitand",
        "bitor",
        "bool",
        "break",
        "case",
        "catch",
        "char",
        "char8_t",
        "char16_t",
        "char32_t",
        "class",
        "compl",
        "concept",
        "const",
        "consteval",
        "constexpr",
        "constinit",
        "const_cast",
        "continue",
        "co_await",
        "co_return",
        "co_yield",
        "decltype",
        "default",
        "delete",
        "do",
        "double",
        "dynamic_cast",
        "else",
        "enum",
        "explicit",
        "export",
        "extern",
        "false",
        "float",
        "for",
        "friend",
        "goto",
        "if",
        "inline",
        "int",
        "long",
        "mutable",
        "namespace",
        "new",
        "noexcept",
        "not",
        "not_eq",
        "nullptr",
        "operator",
        "or",
        "or_eq",
        "private",
        "protected",
        "public",
        "register",
        "reinterpret_cast",
        "requires",
        "return",
        "short",
        "signed",
        "sizeof",
        "static",
        "static_assert",
        "static_cast",
        "struct",
        "switch",
        "template",
        "this",
        "thread_local",
        "throw",
        "true",
        "try",
        "typedef",
        "typeid",
        "typename",
        "union",
        "unsigned",
        "using",
        "virtual",
        "void",
        "volatile",
        "wchar_t",
        "while",
        "xor",
        "xor_eq",
        // names the generated classes use themselves
        "s_info",
        "s_decl",
        "staticInfo",
        "recordInfo",
        "create",
        "settings",
        "decl",
        "m_settings",
        "signals",
        "slots",
        "emit",
        "foreach",
        "forever",
        "errno",
        "assert",
        "NULL",
        "EOF",
    };
    return r;
}

std::string ident(const std::string& name)
{
    std::string out;
    for (unsigned char c : name)
        out += (std::isalnum(c) || c == '_' || c >= 0x80) ? char(c) : '_';
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0])))
        out = "_" + out;
    if (reserved().count(out))
        out += "_";
    return out;
}

std::string str(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string qstr(const std::string& s)
{
    return s.empty() ? std::string("QString()") : "QStringLiteral(" + str(s) + ")";
}

std::string flagsExpr(unsigned f) { return std::to_string(f) + "u"; }

class Emitter {
public:
    // The distinct namespace expressions of the contract, by index in first-use order.
    struct NamespaceTable {
        std::map<std::string, int> index;
        std::vector<std::string> exprs;
        int operator()(const std::string& expr)
        {
            const auto it = index.find(expr);
            if (it != index.end())
                return it->second;
            exprs.push_back(expr);
            return index[expr] = int(exprs.size()) - 1;
        }
        std::string list() const
        {
            std::string out;
            for (const auto& e : exprs)
                out += "        " + e + ",\n";
            return out;
        }
    };

    // Where a line of a description is: the file (index into d.files) and the line.
    struct Where {
        int file;
        int line;
    };

    explicit Emitter(const Description& d) : d(d)
    {
        for (std::size_t i = 0; i < d.records.size(); ++i)
            addName(d.records[i].name, at(d.records[i]), records, i);
        for (std::size_t i = 0; i < d.enums.size(); ++i)
            addName(d.enums[i].name, at(d.enums[i]), enums, i);
        for (std::size_t i = 0; i < d.arrays.size(); ++i)
            addName(d.arrays[i].name, at(d.arrays[i]), arrays, i);
        for (const auto& r : d.records)
            if (!r.base.empty() && !records.count(r.base))
                fail(at(r), "unknown base record " + r.base);
        for (const auto& a : d.arrays)
            if (!a.bytes && !builtins().count(a.item) && !records.count(a.item) && !enums.count(a.item))
                fail(at(a), "unknown item type " + a.item);
        for (const auto& r : d.records) {
            if (r.element && records.count(r.base) && record(r.base).pending)
                fail(at(r), "the element record of a pending record comes with its members");
            if (r.sorted && !r.element)
                checkOrder(r);
        }
        checkXmlNames();
    }

    Output run(const std::string& headerName)
    {
        Output out;
        out.header = header();
        sources(out, headerName);
        return out;
    }

private:
    const Description& d;
    std::map<std::string, std::size_t> records, enums, arrays;
    std::set<std::string> names;

    template <class M>
    void addName(const std::string& name, Where line, M& map, std::size_t i)
    {
        if (!names.insert(name).second || builtins().count(name))
            fail(line, "the name " + name + " is declared twice");
        map[name] = i;
    }

    template <class T>
    static Where at(const T& item)
    {
        return {item.file, item.line};
    }

    [[noreturn]] void fail(Where w, const std::string& msg) const
    {
        throw std::runtime_error(d.files.at(std::size_t(w.file)) + ":" + std::to_string(w.line) + ": " + msg);
    }

    // Members in code-point order, capitals before small letters (UTF-8 bytes compare the same way).
    void checkOrder(const Record& r) const
    {
        for (std::size_t i = 1; i < r.members.size(); ++i)
            if (!(r.members[i - 1].name < r.members[i].name))
                fail(at(r.members[i]),
                     r.name + ": member " + r.members[i].name + " is listed after " + r.members[i - 1].name
                         + ", against code-point order (capitals first); mark the record members=table "
                           "where the wire order is another");
    }

    // A reader finds a type by its namespace and XML name, so no two types may travel under the same
    // pair; the one exception is a record and its own element record, which stands for it.
    void checkXmlNames() const
    {
        struct Holder {
            std::string name;
            std::string record; // the record an element record stands for; else the name itself
            Where at;
        };
        std::map<std::pair<std::string, std::string>, Holder> seen;
        const auto claim = [&](const std::string& ns, const std::string& xml, const Holder& h) {
            const auto [it, fresh] = seen.emplace(std::make_pair(ns, xml), h);
            if (!fresh && it->second.record != h.record)
                fail(h.at, h.name + " travels as " + xml + " in the namespace of " + it->second.name + " ("
                               + d.files.at(std::size_t(it->second.at.file)) + ":" + std::to_string(it->second.at.line)
                               + "); only a record and its own element record may share a namespace and an XML name");
        };
        // A twin stands for the type it repeats: the service's own description declares that type twice,
        // and a reader finds the one declared first.
        for (const auto& r : d.records) {
            if (!r.twin.empty() && (!records.count(r.twin) || records.at(r.twin) >= std::size_t(&r - d.records.data())))
                fail(at(r), "twin=" + r.twin + " names no record declared before " + r.name);
            const std::string stands = r.element ? r.base : (r.twin.empty() ? r.name : r.twin);
            claim(nsOfRecord(r), r.xml.empty() ? r.name : r.xml, {r.name, stands, at(r)});
        }
        for (const auto& e : d.enums)
            claim(e.ns, e.xml.empty() ? e.name : e.xml, {e.name, e.name, at(e)});
        for (const auto& a : d.arrays) {
            if (!a.twin.empty() && (!arrays.count(a.twin) || arrays.at(a.twin) >= std::size_t(&a - d.arrays.data())))
                fail(at(a), "twin=" + a.twin + " names no array declared before " + a.name);
            claim(a.ns, a.xml.empty() ? a.name : a.xml, {a.name, a.twin.empty() ? a.name : a.twin, at(a)});
        }
    }

    const Record& record(const std::string& n) const { return d.records[records.at(n)]; }
    const Array& array(const std::string& n) const { return d.arrays[arrays.at(n)]; }

    std::string nsOfRecord(const Record& r) const
    {
        const Record* cur = &r;
        while (cur->ns.empty() && !cur->base.empty())
            cur = &record(cur->base);
        return cur->ns;
    }

    enum class TK { Builtin, Record, Enum, RecordArray, ValueArray, Bytes, Alias };
    TK kindOf(const std::string& type, Where line) const
    {
        if (builtins().count(type))
            return TK::Builtin;
        if (records.count(type))
            return TK::Record;
        if (enums.count(type))
            return TK::Enum;
        if (arrays.count(type)) {
            const Array& a = array(type);
            if (a.bytes)
                return TK::Bytes;
            if (a.alias)
                return TK::Alias;
            return records.count(a.item) ? TK::RecordArray : TK::ValueArray;
        }
        fail(line, "unknown type " + type);
    }

    std::string typeRef(const std::string& type, Where line) const
    {
        const std::string k = std::string(S) + "Kind::";
        switch (kindOf(type, line)) {
        case TK::Builtin:
            return std::string(S) + "TypeRef{" + k + builtins().at(type).kind + ", nullptr, nullptr, nullptr}";
        case TK::Record: return std::string(S) + "TypeRef{" + k + "Record, &" + type + "::s_info, nullptr, nullptr}";
        case TK::Enum: return std::string(S) + "TypeRef{" + k + "Enum, nullptr, &" + type + "_info, nullptr}";
        case TK::RecordArray:
            return std::string(S) + "TypeRef{" + k + "RecordArray, nullptr, nullptr, &" + type + "_info}";
        case TK::ValueArray:
            return std::string(S) + "TypeRef{" + k + "ValueArray, nullptr, nullptr, &" + type + "_info}";
        case TK::Bytes: return std::string(S) + "TypeRef{" + k + "Bytes, nullptr, nullptr, &" + type + "_info}";
        case TK::Alias:
            return std::string(S) + "TypeRef{" + k + builtins().at(array(type).item).kind
                   + ", nullptr, nullptr, nullptr}";
        }
        return {};
    }

    std::string storage(const std::string& type, Where line) const
    {
        switch (kindOf(type, line)) {
        case TK::Builtin: return builtins().at(type).storage;
        case TK::Record: return "std::unique_ptr<platform::soap::TRemotable>";
        default: return q(type);
        }
    }

    // Qualified, so that a member named after its type does not hide the type.
    std::string q(const std::string& type) const { return "::" + d.cppNamespace + "::" + type; }

    bool owns(const Member& m) const
    {
        if (builtins().count(m.type))
            return m.type == "decimal" || m.type == "dateTime";
        return kindOf(m.type, at(m)) == TK::Record || kindOf(m.type, at(m)) == TK::RecordArray;
    }

    // Bases before derived classes, otherwise file order.
    std::vector<const Record*> classOrder() const
    {
        std::vector<const Record*> out;
        std::set<std::string> done;
        while (out.size() < d.records.size()) {
            bool progress = false;
            for (const auto& r : d.records) {
                if (done.count(r.name) || (!r.base.empty() && !done.count(r.base)))
                    continue;
                out.push_back(&r);
                done.insert(r.name);
                progress = true;
            }
            if (!progress)
                fail(at(d.records.front()), "records derive from each other in a cycle");
        }
        return out;
    }

    std::string itemArrayStorage(const Array& a) const
    {
        if (records.count(a.item))
            return "platform::soap::RecordArray<" + a.item + ">";
        if (enums.count(a.item))
            return "platform::soap::EnumArray<" + a.item + ">";
        const Builtin& b = builtins().at(a.item);
        const std::string kind = b.kind;
        if (kind != "String" && kind != "WideString" && kind != "Integer" && kind != "Int64" && kind != "Double"
            && kind != "Variant")
            fail(at(a), "arrays of " + a.item + " are not supported");
        return std::string("std::vector<") + b.storage + ">";
    }

    // ---- header ------------------------------------------------------------------------------------

    std::string header() const
    {
        std::ostringstream h;
        h << "// Generated by soapgen from " << d.file << ". Do not edit.\n"
          << "#pragma once\n"
          << "#include \"platform/soap/ContractCounts.h\"\n"
          << "#include \"platform/soap/Invoke.h\"\n"
          << "#include \"platform/soap/InvokableRegistry.h\"\n"
          << "#include \"platform/soap/Remotable.h\"\n"
          << "#include \"platform/soap/TypeRegistry.h\"\n"
          << "#include \"platform/soap/XSDateTime.h\"\n"
          << "#include \"platform/soap/XSDecimal.h\"\n\n"
          << "#include <QByteArray>\n#include <QString>\n#include <QVariant>\n#include <memory>\n#include <vector>\n\n"
          << "namespace " << d.cppNamespace << " {\n\n";
        for (const auto& r : d.records)
            h << "class " << r.name << ";\n";
        h << "\n";
        for (const auto& e : d.enums) {
            if (e.values.empty())
                fail(at(e), "enumeration without values");
            if (e.values.size() > 256)
                fail(at(e), "an enumeration has at most 256 values");
            h << "enum class " << e.name << " : quint8 {";
            for (std::size_t i = 0; i < e.values.size(); ++i)
                h << (i ? ", " : " ") << ident(e.values[i].ident);
            h << " };\nextern const platform::soap::EnumInfo " << e.name << "_info;\n";
        }
        for (const auto& a : d.arrays) {
            if (a.alias) {
                h << "// A text type of its own.\nstruct " << a.name << " {\n    QString text;\n};\n"
                  << "extern const platform::soap::AliasInfo " << a.name << "_info;\n";
                continue;
            }
            if (a.bytes)
                h << "using " << a.name << " = QByteArray;\n";
            else
                h << "using " << a.name << " = " << itemArrayStorage(a) << ";\n";
            h << "extern const platform::soap::ArrayInfo " << a.name << "_info;\n";
        }
        h << "\n";
        for (const Record* r : classOrder())
            classDecl(h, *r);
        for (const auto& r : d.records)
            recordAccessors(h, r);
        for (const auto& f : d.interfaces)
            proxyDecl(h, f);
        h << "// Registers the contract once per process in the process's registries; later calls do nothing.\n"
          << "void registerContract();\n"
          << "// Registers the contract in the given registries.\n"
          << "void registerContract(platform::soap::TInvokableClassRegistry& interfaces, "
             "platform::soap::TRemotableTypeRegistry& types);\n"
          << "platform::soap::ContractCounts contractCounts();\n"
          << "// Every type the contract declares, with the description file it comes from.\n"
          << "std::vector<platform::soap::DeclaredType> contractTypes();\n\n"
          << "} // namespace " << d.cppNamespace << "\n";
        return h.str();
    }

    void classDecl(std::ostringstream& h, const Record& r) const
    {
        const std::string base = r.base.empty() ? "platform::soap::TRemotable" : r.base;
        h << "class " << r.name << " : public " << base << " {\npublic:\n"
          << "    static const platform::soap::RecordInfo s_info;\n"
          << "    static const platform::soap::RecordInfo& staticInfo() { return s_info; }\n"
          << "    const platform::soap::RecordInfo& recordInfo() const override { return s_info; }\n";
        bool anyOwned = false;
        for (const auto& m : r.members)
            anyOwned = anyOwned || owns(m);
        if (anyOwned)
            h << "    ~" << r.name << "() override { platform::soap::releaseOwned(*this, s_info); }\n";
        std::set<std::string> seen;
        std::ostringstream fields;
        for (const auto& m : r.members) {
            if (!seen.insert(m.name).second)
                fail(at(m), "member " + m.name + " declared twice");
            std::string g = ident(m.name);
            if (g == r.name)
                g += "_";
            const std::string st = storage(m.type, at(m));
            const TK k = kindOf(m.type, at(m));
            if (k == TK::Alias)
                fail(at(m), "a text alias type is no member type");
            const bool opt = m.flags & 1;
            if (m.field) {
                h << "    " << st << " " << g << "{};\n";
                continue;
            }
            const std::string flagSet = opt ? " F" + m.name + "_Specified = true;" : "";
            if (k == TK::Record) {
                h << "    " << q(m.type) << "* " << g << "() const;\n"
                  << "    // Takes the object; hands back the one the member held.\n"
                  << "    std::unique_ptr<" << q(m.type) << "> Set" << m.name << "(std::unique_ptr<" << q(m.type)
                  << "> v);\n";
            } else if (m.type == "decimal" || m.type == "dateTime") {
                const std::string t =
                    m.type == "decimal" ? "platform::soap::TXSDecimal" : "platform::soap::TXSDateTime";
                h << "    " << t << "* " << g << "() const { return F" << m.name << ".get(); }\n"
                  << "    std::unique_ptr<" << t << "> Set" << m.name << "(std::unique_ptr<" << t
                  << "> v) { auto old = std::move(F" << m.name << "); F" << m.name << " = std::move(v);" << flagSet
                  << " return old; }\n";
            } else if (k == TK::RecordArray || k == TK::ValueArray) {
                h << "    const " << st << "& " << g << "() const { return F" << m.name << "; }\n"
                  << "    " << st << "& " << g << "() { return F" << m.name << "; }\n"
                  << "    // Takes the array with its items; hands back the one the member held.\n"
                  << "    " << st << " Set" << m.name << "(" << st << " v) { " << st << " old = std::move(F" << m.name
                  << "); F" << m.name << " = std::move(v);" << flagSet << " return old; }\n";
            } else if (k == TK::Enum || (k == TK::Builtin && std::string(builtins().at(m.type).inParam) == st)) {
                h << "    " << st << " " << g << "() const { return F" << m.name << "; }\n"
                  << "    void Set" << m.name << "(" << st << " v) { F" << m.name << " = v;" << flagSet << " }\n";
            } else {
                h << "    const " << st << "& " << g << "() const { return F" << m.name << "; }\n"
                  << "    void Set" << m.name << "(const " << st << "& v) { F" << m.name << " = v;" << flagSet
                  << " }\n";
            }
            if (opt)
                h << "    bool " << m.name << "_Specified() const { return F" << m.name << "_Specified; }\n";
            fields << "    " << st << " F" << m.name << "{};\n";
            if (opt)
                fields << "    bool F" << m.name << "_Specified = false;\n";
        }
        if (!fields.str().empty())
            h << "\nprivate:\n" << fields.str();
        h << "};\n\n";
    }

    void recordAccessors(std::ostringstream& h, const Record& r) const
    {
        for (const auto& m : r.members) {
            if (m.field || kindOf(m.type, at(m)) != TK::Record)
                continue;
            std::string g = ident(m.name);
            if (g == r.name)
                g += "_";
            const std::string flagSet = (m.flags & 1) ? " F" + m.name + "_Specified = true;" : "";
            const std::string t = q(m.type); // a member may be named after its type
            h << "inline " << t << "* " << r.name << "::" << g << "() const { return static_cast<" << t << "*>(F"
              << m.name << ".get()); }\n"
              << "inline std::unique_ptr<" << t << "> " << r.name << "::Set" << m.name << "(std::unique_ptr<" << t
              << "> v)\n{\n    std::unique_ptr<" << t << "> old(static_cast<" << t << "*>(F" << m.name
              << ".release()));\n    F" << m.name << " = std::move(v);" << flagSet << "\n    return old;\n}\n";
        }
    }

    struct Sig {
        std::string decl; // "ret name(params)"
        std::string body;
    };

    std::string resultType(const Operation& o) const
    {
        if (o.result.empty())
            return "void";
        switch (kindOf(o.result, at(o))) {
        case TK::Builtin: return builtins().at(o.result).storage;
        case TK::Record: return "std::unique_ptr<" + q(o.result) + ">";
        default: return q(o.result);
        }
    }

    std::string paramList(const Operation& o) const
    {
        std::string out;
        for (const auto& p : o.params) {
            if (!out.empty())
                out += ", ";
            const TK k = kindOf(p.type, at(p));
            const std::string n = ident(p.name);
            if (p.direction != "in") {
                if (!(k == TK::Enum || (k == TK::Builtin && builtins().at(p.type).simple)))
                    fail(at(p), "out and in-out parameters of type " + p.type + " are not supported");
                out += storage(p.type, at(p)) + "& " + n;
                continue;
            }
            switch (k) {
            case TK::Builtin: out += std::string(builtins().at(p.type).inParam) + " " + n; break;
            case TK::Record: out += "const " + q(p.type) + "* " + n; break;
            case TK::Enum: out += q(p.type) + " " + n; break;
            default: out += "const " + q(p.type) + "& " + n; break;
            }
        }
        return out;
    }

    void proxyDecl(std::ostringstream& h, const Interface& f) const
    {
        h << "// Calls of " << f.name
          << "; each call blocks until the answer and throws platform::soap::SoapError on failure.\n"
          << "class " << f.name << " {\npublic:\n"
          << "    static const platform::soap::InterfaceDecl s_decl;\n"
          << "    explicit " << f.name
          << "(platform::soap::CallSettings settings) : m_settings(std::move(settings)) {}\n"
          << "    platform::soap::CallSettings& settings() { return m_settings; }\n\n";
        for (const auto& o : f.operations)
            h << "    " << resultType(o) << " " << ident(o.name) << "(" << paramList(o) << ");\n";
        h << "\nprivate:\n    platform::soap::CallSettings m_settings;\n};\n\n";
    }

    // ---- source ------------------------------------------------------------------------------------

    std::string preamble(const std::string& headerName, const std::string& from) const
    {
        std::ostringstream c;
        c << "// Generated by soapgen from " << from << ". Do not edit.\n"
          << "#include \"" << headerName << "\"\n"
          << "#include \"platform/soap/Namespaces.h\"\n";
        for (const auto& inc : d.includes)
            c << "#include \"" << inc << "\"\n";
        c << "\n#include <QStringList>\n#include <array>\n\n"
          << "namespace " << d.cppNamespace << " {\n\n";
        return c.str();
    }

    // What the description file `file` declares: enumerations, arrays, records and proxies.
    void typesOf(std::ostringstream& c, int file) const
    {
        for (const auto& e : d.enums) {
            if (e.file != file)
                continue;
            c << "const platform::soap::EnumInfo " << e.name << "_info{" << str(e.name) << ", {";
            for (std::size_t i = 0; i < e.values.size(); ++i)
                c << (i ? ", " : "") << str(e.values[i].text);
            c << "}};\n";
        }
        for (const auto& a : d.arrays) {
            if (a.file != file)
                continue;
            if (a.alias) {
                c << "const platform::soap::AliasInfo " << a.name << "_info{" << str(a.name)
                  << ", platform::soap::Kind::" << builtins().at(a.item).kind << "};\n";
                continue;
            }
            c << "const platform::soap::ArrayInfo " << a.name << "_info{" << str(a.name) << ", ";
            if (a.bytes)
                c << "platform::soap::Kind::Byte, nullptr, nullptr};\n";
            else if (records.count(a.item))
                c << "platform::soap::Kind::Record, &" << a.item << "::s_info, nullptr};\n";
            else if (enums.count(a.item))
                c << "platform::soap::Kind::Enum, nullptr, &" << a.item << "_info};\n";
            else
                c << "platform::soap::Kind::" << builtins().at(a.item).kind << ", nullptr, nullptr};\n";
        }
        c << "\n";
        for (const auto& r : d.records)
            if (r.file == file)
                recordInfo(c, r);
        for (const auto& f : d.interfaces)
            if (f.file == file)
                proxyDef(c, f);
    }

    // The contract's own file gives the registration and the totals; each pulled file gets a source
    // of its own, so that the build compiles them side by side.
    void sources(Output& out, const std::string& headerName) const
    {
        std::ostringstream c;
        c << preamble(headerName, d.file);
        typesOf(c, 0);
        NamespaceTable ns;
        registration(c, ns);
        counts(c);
        declaredTypes(c, ns);
        c << "} // namespace " << d.cppNamespace << "\n";
        out.source = c.str();
        for (std::size_t f = 1; f < d.files.size(); ++f) {
            std::ostringstream p;
            p << preamble(headerName, d.files[f]);
            typesOf(p, int(f));
            p << "} // namespace " << d.cppNamespace << "\n";
            out.parts.push_back({fileStem(d.files[f]), p.str()});
        }
    }

    void recordInfo(std::ostringstream& c, const Record& r) const
    {
        c << "const platform::soap::RecordInfo " << r.name << "::s_info{" << str(r.name) << ", "
          << (r.base.empty() ? "nullptr" : "&" + r.base + "::s_info") << ", " << (r.element ? "true" : "false")
          << ", {\n";
        for (const auto& m : r.members) {
            std::string g = ident(m.name);
            if (g == r.name)
                g += "_";
            const std::string fieldName = m.field ? g : "F" + m.name;
            c << "    {" << str(m.name) << ", " << typeRef(m.type, at(m)) << ", " << flagsExpr(m.flags)
              << ",\n     [](platform::soap::TRemotable& r) -> void* { return &static_cast<" << r.name << "&>(r)."
              << fieldName << "; },\n     ";
            if (m.flags & 1)
                c << "[](platform::soap::TRemotable& r) -> bool* { return &static_cast<" << r.name << "&>(r).F"
                  << m.name << "_Specified; }";
            else
                c << "nullptr";
            c << "},\n";
        }
        c << "}, []() -> platform::soap::TRemotable* { return new " << r.name << "; }};\n\n";
    }

    void proxyDef(std::ostringstream& c, const Interface& f) const
    {
        c << "const platform::soap::InterfaceDecl " << f.name << "::s_decl{" << str(f.name) << ", " << str(f.guid)
          << ", " << str(d.unit) << ", {\n";
        for (const auto& o : f.operations) {
            c << "    {" << str(o.name) << ", {";
            for (const auto& p : o.params) {
                const std::string dir = p.direction == "in" ? "In" : p.direction == "inout" ? "InOut" : "Out";
                c << "\n        {" << str(p.name) << ", " << typeRef(p.type, at(p))
                  << ", platform::soap::ParamDirection::" << dir << "},";
            }
            c << "}, " << (o.result.empty() ? "false" : "true") << ", "
              << (o.result.empty() ? std::string("platform::soap::TypeRef{}") : typeRef(o.result, at(o))) << "},\n";
        }
        c << "}};\n\n";
        for (const auto& o : f.operations) {
            const std::string rt = resultType(o);
            c << rt << " " << f.name << "::" << ident(o.name) << "(" << paramList(o) << ")\n{\n";
            const std::size_t n = o.params.size();
            if (f.https)
                c << "    platform::soap::requireHttps(m_settings, " << str(f.name) << ");\n";
            c << "    std::array<const void*, " << n << "> args{";
            for (std::size_t i = 0; i < n; ++i) {
                const Param& p = o.params[i];
                const std::string id = ident(p.name);
                const TK k = kindOf(p.type, at(p));
                c << (i ? ", " : "");
                if (p.direction == "out")
                    c << "nullptr";
                else if (k == TK::Record)
                    c << "static_cast<const platform::soap::TRemotable*>(" << id << ")";
                else if (p.type == "decimal" || p.type == "dateTime")
                    c << "static_cast<const void*>(" << id << ")";
                else if (k == TK::RecordArray)
                    c << "static_cast<const platform::soap::RecordArrayBase*>(&" << id << ")";
                else if (k == TK::ValueArray && enums.count(array(p.type).item))
                    c << "static_cast<const platform::soap::EnumArrayBase*>(&" << id << ")";
                else if (k == TK::Alias)
                    c << "&" << id << ".text";
                else
                    c << "&" << id;
            }
            c << "};\n    std::array<void*, " << n << "> outs{";
            for (std::size_t i = 0; i < n; ++i)
                c << (i ? ", " : "") << (o.params[i].direction == "in" ? "nullptr" : "&" + ident(o.params[i].name));
            c << "};\n";
            std::string resultArg = "nullptr";
            std::string ret;
            if (!o.result.empty()) {
                const TK k = kindOf(o.result, at(o));
                resultArg = "&result";
                if (k == TK::Record) {
                    c << "    std::unique_ptr<platform::soap::TRemotable> result;\n";
                    ret = "    return std::unique_ptr<" + q(o.result) + ">(static_cast<" + q(o.result)
                          + "*>(result.release()));\n";
                } else {
                    c << "    " << rt << " result{};\n";
                    ret = "    return result;\n";
                    if (k == TK::Alias)
                        resultArg = "&result.text";
                }
            }
            c << "    platform::soap::invoke(s_decl, " << str(o.name) << ", m_settings, args.data(), outs.data(), "
              << resultArg << ");\n"
              << ret << "}\n\n";
        }
    }

    // The types register from tables, so that a large contract compiles quickly: one row per step,
    // in the description's order. An interface registers its binding in code and its methods and
    // parameters from a table of its own.
    void registration(std::ostringstream& out, NamespaceTable& ns) const
    {
        std::ostringstream tables, c;
        std::ostringstream rows;
        int tableCount = 0;
        const auto flushRows = [&]() {
            if (rows.str().empty())
                return;
            const std::string t = "kTypeSteps" + std::to_string(tableCount++);
            tables << "const TypeStep " << t << "[] = {\n" << rows.str() << "};\n";
            c << "    registerTypes(types, namespaces, " << t << ");\n";
            rows.str({});
        };
        const auto nsIndex = [&](const std::string& expr) { return expr.empty() ? -1 : ns(expr); };
        for (const Step& s : d.steps) {
            switch (s.kind) {
            case Step::InterfaceStep: {
                flushRows();
                const Interface& f = d.interfaces[s.index];
                c << "    interfaces.RegisterInterface(" << f.name << "::s_decl, " << f.ns << ", " << qstr(f.encoding)
                  << ");\n"
                  << "    interfaces.RegisterDefaultSOAPAction(" << f.name << "::s_decl, " << f.action << ");\n";
                if (f.document)
                    c << "    interfaces.RegisterInvokeOptions(" << f.name
                      << "::s_decl, platform::soap::ioDocument);\n";
                std::ostringstream calls;
                for (const auto& o : f.operations) {
                    const std::string returnName =
                        o.returnName.empty() ? o.name + (f.document ? "Result" : "") : o.returnName;
                    if (o.methodInfo)
                        calls << "    {CallStep::Method, " << str(o.name) << ", " << str(o.returnName) << ", "
                              << str(o.external) << ", -1, \"\", " << flagsExpr(o.returnFlags) << "},\n";
                    for (const auto& p : o.params)
                        if (p.info)
                            calls << "    {CallStep::Param, " << str(o.name) << ", " << str(p.name) << ", "
                                  << str(p.external) << ", " << nsIndex(p.ns) << ", " << str(p.items) << ", "
                                  << flagsExpr(p.flags) << "},\n";
                    if (o.resultInfo) {
                        if (o.returnName.empty() && !f.document)
                            fail(at(o), "result information needs return=<name> in rpc style");
                        calls << "    {CallStep::Param, " << str(o.name) << ", " << str(returnName) << ", \"\", "
                              << nsIndex(o.resultNs) << ", " << str(o.resultItems) << ", " << flagsExpr(o.resultFlags)
                              << "},\n";
                    }
                }
                if (!calls.str().empty()) {
                    const std::string t = "k" + f.name + "Calls";
                    tables << "const CallStep " << t << "[] = {\n" << calls.str() << "};\n";
                    c << "    registerCalls(interfaces, " << f.name << "::s_decl, namespaces, " << t << ");\n";
                }
                break;
            }
            case Step::RecordStep: {
                const Record& r = d.records[s.index];
                rows << "    {TypeStep::Class, &" << r.name << "::s_info, " << ns(nsOfRecord(r)) << ", " << str(r.name)
                     << ", " << str(r.xml) << "},\n";
                for (const auto& m : r.members) {
                    if (m.items.empty())
                        continue;
                    const TK k = kindOf(m.type, at(m));
                    if (k != TK::RecordArray && k != TK::ValueArray)
                        fail(at(m), "items= is only for array members");
                    rows << "    {TypeStep::ItemName, &" << r.name << "::s_info, 0, " << str(m.name) << ", "
                         << str("[ArrayItemName=\"" + m.items + "\"]") << "},\n";
                }
                break;
            }
            case Step::EnumStep: {
                const Enum& e = d.enums[s.index];
                rows << "    {TypeStep::Enumeration, &" << e.name << "_info, " << ns(e.ns) << ", " << str(e.name)
                     << ", " << str(e.xml) << "},\n";
                break;
            }
            case Step::ArrayStep: {
                const Array& a = d.arrays[s.index];
                rows << "    {TypeStep::" << (a.alias ? "Alias" : "Array") << ", &" << a.name << "_info, " << ns(a.ns)
                     << ", " << str(a.name) << ", " << str(a.xml) << "},\n";
                break;
            }
            }
        }
        flushRows();
        out << "namespace {\n\n"
            << "std::vector<QString> contractNamespaces();\n\n"
            << "struct TypeStep {\n"
            << "    enum Kind : quint8 { Class, Enumeration, Array, Alias, ItemName } kind;\n"
            << "    const void* info;   // RecordInfo*, EnumInfo*, ArrayInfo* or AliasInfo*\n"
            << "    int ns;             // index into the contract's namespaces\n"
            << "    const char* name;   // registered name; the member for ItemName\n"
            << "    const char* external; // external name; the option text for ItemName\n"
            << "};\n\n"
            << "struct CallStep {\n"
            << "    enum Kind : quint8 { Method, Param } kind;\n"
            << "    const char* op;\n"
            << "    const char* name;     // Method: the ReturnName (\"\" none); Param: the parameter or result element\n"
            << "    const char* external; // external name (\"\" none)\n"
            << "    int ns;               // Param: index into the contract's namespaces, -1 none\n"
            << "    const char* items;    // Param: ArrayItemName (\"\" none)\n"
            << "    unsigned flags;\n"
            << "};\n\n"
            << tables.str() << "\n"
            << "template <std::size_t N>\n"
            << "void registerTypes(platform::soap::TRemotableTypeRegistry& types, const QString* ns, const TypeStep (&steps)[N])\n"
            << "{\n"
            << "    for (const TypeStep& s : steps) {\n"
            << "        const QString name = QString::fromUtf8(s.name);\n"
            << "        const QString external = QString::fromUtf8(s.external);\n"
            << "        switch (s.kind) {\n"
            << "        case TypeStep::Class:\n"
            << "            types.RegisterXSClass(*static_cast<const platform::soap::RecordInfo*>(s.info), ns[s.ns], name, external,\n"
            << "                                  false, platform::soap::ocDefault);\n"
            << "            break;\n"
            << "        case TypeStep::Enumeration:\n"
            << "            types.RegisterXSInfo(*static_cast<const platform::soap::EnumInfo*>(s.info), ns[s.ns], name, external);\n"
            << "            break;\n"
            << "        case TypeStep::Array:\n"
            << "            types.RegisterXSInfo(*static_cast<const platform::soap::ArrayInfo*>(s.info), ns[s.ns], name, external);\n"
            << "            break;\n"
            << "        case TypeStep::Alias:\n"
            << "            types.RegisterXSInfo(*static_cast<const platform::soap::AliasInfo*>(s.info), ns[s.ns], name, external);\n"
            << "            break;\n"
            << "        case TypeStep::ItemName:\n"
            << "            types.RegisterExternalPropName(*static_cast<const platform::soap::RecordInfo*>(s.info), name, external);\n"
            << "            break;\n"
            << "        }\n"
            << "    }\n"
            << "}\n\n"
            << "// The option text of a parameter: its Namespace and ArrayItemName settings, when it has them.\n"
            << "[[maybe_unused]] QString paramOptions(const QString* ns, int nsIndex, const char* items)\n"
            << "{\n"
            << "    QStringList settings;\n"
            << "    if (nsIndex >= 0)\n"
            << "        settings << QStringLiteral(\"Namespace=\\\"%1\\\"\").arg(ns[nsIndex]);\n"
            << "    if (*items)\n"
            << "        settings << QStringLiteral(\"ArrayItemName=\\\"%1\\\"\").arg(QString::fromUtf8(items));\n"
            << "    return settings.isEmpty() ? QString() : QLatin1Char('[') + settings.join(QStringLiteral(\", \")) + QLatin1Char(']');\n"
            << "}\n\n"
            << "template <std::size_t N>\n"
            << "void registerCalls(platform::soap::TInvokableClassRegistry& interfaces, const platform::soap::InterfaceDecl& decl,\n"
            << "                   const QString* ns, const CallStep (&steps)[N])\n"
            << "{\n"
            << "    for (const CallStep& s : steps) {\n"
            << "        const QString op = QString::fromUtf8(s.op);\n"
            << "        const QString external = QString::fromUtf8(s.external);\n"
            << "        if (s.kind == CallStep::Method)\n"
            << "            interfaces.RegisterMethodInfo(decl, op, external,\n"
            << "                                          *s.name ? QStringLiteral(\"[ReturnName=\\\"%1\\\"]\").arg(QString::fromUtf8(s.name))\n"
            << "                                                  : QString(),\n"
            << "                                          s.flags);\n"
            << "        else\n"
            << "            interfaces.RegisterParamInfo(decl, op, QString::fromUtf8(s.name), external,\n"
            << "                                         paramOptions(ns, s.ns, s.items), s.flags);\n"
            << "    }\n"
            << "}\n\n"
            << "} // namespace\n\n";
        out << "void registerContract(platform::soap::TInvokableClassRegistry& interfaces, "
               "platform::soap::TRemotableTypeRegistry& types)\n{\n"
            << "    [[maybe_unused]] const std::vector<QString> ns = contractNamespaces();\n"
            << "    [[maybe_unused]] const QString* namespaces = ns.data();\n"
            << c.str();
        out << "}\n\nvoid registerContract()\n{\n    static bool done = false;\n    if (done)\n        return;\n"
            << "    done = true;\n    registerContract(platform::soap::InvRegistry(), platform::soap::RemClassRegistry());\n}\n\n";
    }

    void counts(std::ostringstream& c) const
    {
        ContractTotals t;
        for (const auto& r : d.records) {
            (r.element ? t.elementRecords : r.pending ? t.pendingRecords : t.records)++;
            t.registrationCalls++;
            for (const auto& m : r.members) {
                t.registrationCalls += !m.items.empty();
                (m.field ? t.fieldMembers : t.setterMembers)++;
                const TK k = kindOf(m.type, at(m));
                if (k == TK::RecordArray || k == TK::ValueArray)
                    t.arrayMembers++;
                if (owns(m))
                    t.ownedMembers++;
                if (!m.items.empty())
                    t.itemNames++;
            }
        }
        for (const auto& a : d.arrays) {
            (a.alias ? t.textAliases : a.bytes ? t.byteStreams : t.arrays)++;
            t.registrationCalls++;
        }
        for (const auto& e : d.enums) {
            t.enumerations++;
            t.enumValues += int(e.values.size());
            t.registrationCalls++;
        }
        for (const auto& f : d.interfaces) {
            t.interfaces++;
            t.operations += int(f.operations.size());
            t.registrationCalls += 2 + f.document; // the interface, its action, its invoke option
            for (const auto& o : f.operations) {
                t.registrationCalls += o.methodInfo + o.resultInfo;
                for (const auto& p : o.params)
                    t.registrationCalls += p.info;
            }
        }
        c << "platform::soap::ContractCounts contractCounts()\n{\n    platform::soap::ContractCounts c;\n"
          << "    c.interfaces = " << t.interfaces << ";\n    c.operations = " << t.operations << ";\n"
          << "    c.records = " << t.records << ";\n    c.elementRecords = " << t.elementRecords << ";\n"
          << "    c.pendingRecords = " << t.pendingRecords << ";\n"
          << "    c.setterMembers = " << t.setterMembers << ";\n    c.fieldMembers = " << t.fieldMembers << ";\n"
          << "    c.ownedMembers = " << t.ownedMembers << ";\n"
          << "    c.arrayMembers = " << t.arrayMembers << ";\n    c.itemNames = " << t.itemNames << ";\n"
          << "    c.arrays = " << t.arrays << ";\n"
          << "    c.enumerations = " << t.enumerations << ";\n    c.enumValues = " << t.enumValues << ";\n"
          << "    c.byteStreams = " << t.byteStreams << ";\n    c.textAliases = " << t.textAliases << ";\n"
          << "    c.registrationCalls = " << t.registrationCalls << ";\n"
          << "    return c;\n}\n\n";
    }

    struct ContractTotals {
        int interfaces = 0, operations = 0, records = 0, elementRecords = 0, pendingRecords = 0, setterMembers = 0,
            fieldMembers = 0, ownedMembers = 0, arrayMembers = 0, itemNames = 0, arrays = 0, enumerations = 0,
            enumValues = 0, byteStreams = 0, textAliases = 0, registrationCalls = 0;
    };

    void declaredTypes(std::ostringstream& c, NamespaceTable& ns) const
    {
        std::ostringstream rows;
        const auto row = [&](const char* kind, const std::string& name, int file, const std::string& nsExpr,
                             const std::string& xml, int members, int owned, int fields, int items,
                             const std::string& info) {
            rows << "    {T::" << kind << ", " << str(name) << ", " << str(fileStem(d.files[std::size_t(file)])) << ", "
                 << ns(nsExpr) << ", " << str(xml.empty() ? name : xml) << ", " << members << ", " << owned << ", "
                 << fields << ", " << items << ", " << info << "},\n";
        };
        for (const auto& r : d.records) {
            int owned = 0, fields = 0, items = 0;
            for (const auto& m : r.members) {
                owned += owns(m);
                fields += m.field;
                items += !m.items.empty();
            }
            row(r.element   ? "ElementRecord"
                : r.pending ? "PendingRecord"
                            : "Record",
                r.name, r.file, nsOfRecord(r), r.xml, int(r.members.size()), owned, fields, items,
                "&" + r.name + "::s_info");
        }
        for (const auto& e : d.enums)
            row("Enumeration", e.name, e.file, e.ns, e.xml, int(e.values.size()), 0, 0, 0, "&" + e.name + "_info");
        for (const auto& a : d.arrays)
            row(a.alias ? "TextAlias" : "Array", a.name, a.file, a.ns, a.xml, 0, 0, 0, 0, "&" + a.name + "_info");
        // A contract of interfaces alone declares no type: no table (C++ has no empty arrays).
        const bool semTipos = rows.str().empty();
        c << "namespace {\n\n";
        if (!semTipos)
            c << "using T = platform::soap::DeclaredType;\n\n"
              << "struct TypeRow {\n    T::Kind kind;\n    const char* name;\n    const char* file;\n    int ns;\n"
              << "    const char* xml;\n    int members, owned, fields, items;\n    const void* info;\n};\n\n"
              << "const TypeRow kTypes[] = {\n"
              << rows.str() << "};\n\n";
        c << "// The contract's namespaces, evaluated when it registers.\n"
          << "std::vector<QString> contractNamespaces()\n{\n    return {\n"
          << ns.list() << "    };\n}\n\n"
          << "} // namespace\n\n";
        if (semTipos) {
            c << "std::vector<platform::soap::DeclaredType> contractTypes()\n{\n    return {};\n}\n\n";
            return;
        }
        c << "std::vector<platform::soap::DeclaredType> contractTypes()\n{\n"
          << "    const std::vector<QString> ns = contractNamespaces();\n"
          << "    std::vector<T> out;\n    out.reserve(std::size(kTypes));\n"
          << "    for (const TypeRow& t : kTypes)\n"
          << "        out.push_back({t.kind, t.name, t.file, ns[std::size_t(t.ns)], QString::fromUtf8(t.xml), t.members, t.owned,\n"
          << "                       t.fields, t.items, t.info});\n"
          << "    return out;\n}\n\n";
    }
};

} // namespace

Output emitContract(const Description& d, const std::string& headerName) { return Emitter(d).run(headerName); }

} // namespace soapgen
