/*
 * Reads the line-based text description of a SOAP contract into one Description, the in-memory
 * model of its records, enumerations, arrays and interfaces. Each line is split into tokens and
 * handed to a dispatcher that goes by the first word; a line whose first word is no keyword
 * belongs to the record or enumeration opened last. A pulled file gets a parser of its own that
 * writes into the same Description, while an enumeration library is parsed into a separate one and
 * its matching enumerations copied over. Order matters: a namespace alias must stand before its
 * first use, and members must directly follow their record. The first error ends the reading with
 * an exception.
 */
#include "Description.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

namespace soapgen {

// The stem ends at the first dot, not the last: "specs/Orders.v2.txt" gives "Orders". Pulled
// descriptions are told apart by this stem, and it is the unit name when no unit line gives one.
std::string fileStem(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return stem.substr(0, stem.find('.'));
}

namespace {

// Keeps the trailing slash so that a relative path can simply be appended; a path without a slash
// gives an empty folder, which leaves the appended path as it is.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A path in a description is relative to the folder of the description that names it.
std::string relativeTo(const std::string& from, const std::string& path)
{
    // The two parts are joined as text and not normalised: "specs/Orders.txt" naming
    // "../lib/Common.txt" gives "specs/../lib/Common.txt". Two spellings of one file therefore
    // compare as different paths.
    return !path.empty() && path[0] == '/' ? path : folderOf(from) + path;
}

// The values are C++ source text, not namespace URIs. They are entered before the first line is
// read, so a description can use them undeclared, and an nsalias line that gives one of these
// names another value is refused.
void predefineAliases(Description& d)
{
    d.aliases["DefaultServiceNamespace"] = "QString::fromLatin1(platform::soap::ns::DefaultServiceNamespace)";
    d.aliases["DataContractNamespaceBase"] = "QString::fromLatin1(platform::soap::ns::DataContractNamespaceBase)";
    d.aliases["SerializationArraysNamespace"] = "QString::fromLatin1(platform::soap::ns::SerializationArraysNamespace)";
    d.aliases["MessageNamespace"] = "QString::fromLatin1(platform::soap::ns::MessageNamespace)";
}

// Declared ahead because the parser reads libraries through it, while its definition needs the
// complete Parser.
Description parseLibrary(const std::string& path);

// Reads one file into `d`. The contract's own file (kind Contract) may pull others (kind Pulled),
// which add to the same contract; an enumeration library (kind Library) only lists enumerations.
struct Parser {
    enum class Kind { Contract, Pulled, Library };

    Parser(Description& d, std::string path, int fileIndex, Kind kind, bool sorted)
        : d(d), path(std::move(path)), fileIndex(fileIndex), kind(kind), sorted(sorted)
    {}

    // Shared with the parsers of pulled files, so whatever one of them adds, aliases included, is
    // there for the lines after the pull.
    Description& d;
    std::string path;
    // Index into d.files, copied into everything declared so that it can be traced to its file;
    // the file parsing starts from has index 0.
    int fileIndex;
    Kind kind;
    bool sorted;                   // records must list their members in code-point order
    bool lastWasMembersAs = false; // the last keyword line was "members as"
    // Counts every line read, blank and comment lines too, so that messages and stored line
    // numbers match the file as an editor shows it.
    int line = 0;
    // What the next line may belong to. Members need Record, values need Enum, an op needs
    // Interface or Operation, and a parameter needs Operation. Keywords that open nothing set it
    // back to None, so a stray member line after them is an error instead of landing in an earlier
    // record.
    enum class Ctx { None, Record, Enum, Interface, Operation } ctx = Ctx::None;

    void run()
    {
        std::ifstream in(path);
        if (!in)
            throw std::runtime_error(path + ": cannot be read");
        // Entered only once the file has opened. Unlike d.files, this list also takes the
        // libraries and the descriptions that only lend members.
        d.sources.push_back(path);
        std::string text;
        while (std::getline(in, text)) {
            ++line;
            // A # starts a comment only as the first visible character of a line; further on it is
            // part of a token, as a URI with a fragment needs. Carriage returns count as blanks,
            // so files with Windows line ends read the same.
            const auto first = text.find_first_not_of(" \t\r");
            if (first == std::string::npos || text[first] == '#')
                continue;
            const auto tokens = tokenize(text);
            if (!tokens.empty())
                header(tokens);
        }
    }

    // Being noreturn, it can end functions that must return a value, such as flagWord, without a
    // dummy return after it.
    [[noreturn]] void fail(const std::string& msg) const
    {
        throw std::runtime_error(path + ":" + std::to_string(line) + ": " + msg);
    }

    // Whitespace-separated tokens; "..." is one token (with \" and \\ escapes), also after key=.
    std::vector<std::string> tokenize(const std::string& s) const
    {
        std::vector<std::string> out;
        std::size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r'))
                ++i;
            if (i >= s.size())
                break;
            std::string tok;
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') {
                // A quote may open in the middle of a token, and the text around it stays joined:
                // xml="a b" becomes the single token xml=a b. The quotes are gone afterwards, so
                // later code cannot tell quoted text from plain.
                if (s[i] == '"') {
                    ++i;
                    while (i < s.size() && s[i] != '"') {
                        if (s[i] == '\\' && i + 1 < s.size())
                            ++i;
                        tok += s[i++];
                    }
                    if (i >= s.size())
                        fail("unterminated quoted text");
                    ++i;
                    tok += '\x01'; // marks "was quoted" so an empty quoted text stays a token
                } else {
                    tok += s[i++];
                }
            }
            out.push_back(tok);
        }
        for (auto& t : out) {
            std::string clean;
            for (char c : t)
                if (c != '\x01')
                    clean += c;
            t = clean;
        }
        return out;
    }

    static bool keyValue(const std::string& tok, const std::string& key, std::string& value)
    {
        // The comparison includes the equals sign, so the key ns matches ns=x but not nsalias=x.
        // "ns=" with nothing behind it matches too and gives an empty value; callers that need one
        // must check for it.
        if (tok.size() > key.size() && tok.compare(0, key.size() + 1, key + "=") == 0) {
            value = tok.substr(key.size() + 1);
            return true;
        }
        return false;
    }

    // Turns text into a quoted C++ literal. Quotes and backslashes are escaped again because
    // tokenize has already removed the escapes written in the description.
    static std::string cppString(const std::string& s)
    {
        std::string out = "\"";
        for (char c : s) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "\"";
    }

    // A namespace: a URI, or @Alias, or @Alias+suffix. Gives a C++ expression of type QString.
    std::string nsExpr(const std::string& tok) const
    {
        if (tok.empty() || tok[0] != '@')
            return "QStringLiteral(" + cppString(tok) + ")";
        // Splits at the first plus, so the suffix may hold further ones. For @Base+/v1 the plus is
        // at 5, the alias is the 4 characters from 1, "Base", and the suffix is "/v1".
        const auto plus = tok.find('+');
        const std::string alias = tok.substr(1, plus == std::string::npos ? std::string::npos : plus - 1);
        const auto it = d.aliases.find(alias);
        if (it == d.aliases.end())
            fail("unknown namespace alias @" + alias);
        if (plus == std::string::npos)
            return it->second;
        // The outer parentheses keep the sum one operand wherever the expression is put.
        return "(" + it->second + " + QStringLiteral(" + cppString(tok.substr(plus + 1)) + "))";
    }

    // Each word has a bit of its own, so flags combine with OR, and the numbers become part of the
    // stored model. The member check on opt tests bit 1 directly and must change along with this
    // table.
    unsigned flagWord(const std::string& w) const
    {
        if (w == "opt")
            return 1;
        if (w == "unbd")
            return 2;
        if (w == "nil")
            return 4;
        if (w == "unql")
            return 8;
        if (w == "attr")
            return 16;
        if (w == "text")
            return 32;
        fail("unknown flag \"" + w + "\"");
    }

    unsigned flagList(const std::string& list) const
    {
        // "opt,nil" gives 1 | 4 = 5. Empty pieces are skipped, so an empty list gives 0 and a
        // stray comma does no harm; an unknown word is an error.
        unsigned f = 0;
        std::stringstream ss(list);
        std::string w;
        while (std::getline(ss, w, ','))
            if (!w.empty())
                f |= flagWord(w);
        return f;
    }

    void header(const std::vector<std::string>& t)
    {
        const std::string& kw = t[0];
        // The mark is saved and cleared before anything else, so it holds for the very next line
        // only. Blank and comment lines never get here and may stand between two "members as"
        // lines.
        const bool afterMembersAs = lastWasMembersAs;
        lastWasMembersAs = false;
        // In a library, only nsalias and enum act as keywords. Under an enum any other first word
        // is a value, even one such as "in" or "out" that would be a keyword in a contract.
        if (kind == Kind::Library && kw != "nsalias" && kw != "enum") {
            if (ctx != Ctx::Enum)
                fail("an enumeration library holds only nsalias and enum lines, not \"" + kw + "\"");
            body(t);
            return;
        }
        if (kw == "contract" || kw == "unit") {
            if (kind != Kind::Contract)
                fail(kw + " belongs in the contract's own description, not in a pulled one");
            if (t.size() != 2)
                fail(kw == "contract" ? "contract <C++ namespace>" : "unit <name>");
            (kw == "contract" ? d.cppNamespace : d.unit) = t[1];
            // A repeated contract or unit line replaces the earlier value.
            ctx = Ctx::None;
        } else if (kw == "pull") {
            if (kind != Kind::Contract)
                fail("only the contract's own description pulls others");
            if (t.size() != 2)
                fail("pull <description>");
            // The pulled file is read completely at this point, so its declarations stand in d
            // before those of the lines that follow here.
            pull(relativeTo(path, t[1]));
            ctx = Ctx::None;
        } else if (kw == "enums") {
            std::string label;
            if (t.size() != 3 || !keyValue(t[2], "for", label) || label.empty())
                fail("enums <library> for=<contract>");
            declareEnums(relativeTo(path, t[1]), label);
            ctx = Ctx::None;
        } else if (kw == "members" && t.size() > 1 && t[1] == "as") {
            membersAs(t, afterMembersAs);
            lastWasMembersAs = true;
            ctx = Ctx::None;
        } else if (kw == "members") {
            if (t.size() != 2 || (t[1] != "sorted" && t[1] != "table"))
                fail("members sorted|table");
            // Holds for the records declared after it, in this file and in files pulled later;
            // each record copies the setting when it is created, so earlier ones keep theirs.
            sorted = t[1] == "sorted";
            ctx = Ctx::None;
        } else if (kw == "nsalias") {
            if (t.size() != 3)
                fail("nsalias <alias> <namespace>");
            // expr:<C++ expression giving a QString>, for a namespace known only at run time.
            const std::string value = t[2].rfind("expr:", 0) == 0 ? "(" + t[2].substr(5) + ")" : nsExpr(t[2]);
            // Repeating an alias with the same value is allowed, so several pulled files can each
            // declare the ones they use. The expressions are compared as text, so the same
            // namespace spelled in another way counts as a conflict.
            const auto known = d.aliases.find(t[1]);
            if (known != d.aliases.end() && known->second != value)
                fail("the alias @" + t[1] + " already names another namespace");
            d.aliases[t[1]] = value;
            ctx = Ctx::None;
        } else if (kw == "include") {
            if (t.size() != 2)
                fail("include <header>");
            d.includes.push_back(t[1]);
            ctx = Ctx::None;
        } else if (kw == "record" || kw == "element") {
            Record r;
            r.line = line;
            r.file = fileIndex;
            r.sorted = sorted;
            r.element = kw == "element";
            if (t.size() < 2)
                fail(kw + " <Class> ...");
            r.name = t[1];
            std::size_t i = 2;
            // The colon must be a token of its own, with blanks on both sides. The options start
            // behind the base class, or at the third token when there is none.
            if (i < t.size() && t[i] == ":") {
                if (i + 1 >= t.size())
                    fail("base class missing after ':'");
                r.base = t[i + 1];
                i += 2;
            }
            for (; i < t.size(); ++i) {
                std::string v;
                if (keyValue(t[i], "ns", v))
                    r.ns = nsExpr(v);
                else if (keyValue(t[i], "xml", v))
                    r.xml = v;
                else if (keyValue(t[i], "twin", v) && !r.element)
                    r.twin = v;
                else if (t[i] == "members=table" && !r.element)
                    r.sorted = false; // the wire order is not the sorted one: the listed order binds
                else if (t[i] == "pending" && !r.element)
                    r.pending = true;
                else
                    fail("unexpected \"" + t[i] + "\"");
            }
            if (r.element && r.base.empty())
                fail("an element record names its record: element <Class> : <Record>");
            if (r.pending && !r.base.empty())
                fail("a pending record has no base");
            if (!r.element && r.ns.empty())
                fail("record without ns=");
            // The step is added before the record, so the current size is the index the record is
            // about to get: with three records present it stores 3. Steps keep the order of
            // declaration across records, enumerations, arrays and interfaces, which the separate
            // vectors alone would lose.
            d.steps.push_back({Step::RecordStep, d.records.size()});
            d.records.push_back(r);
            // An element only names the record it stands for, so no member lines may follow it.
            ctx = r.element ? Ctx::None : Ctx::Record;
        } else if (kw == "enum") {
            Enum e;
            e.line = line;
            e.file = fileIndex;
            if (t.size() < 2)
                fail("enum <Name> ns=<namespace> [xml=<name>]");
            e.name = t[1];
            for (std::size_t i = 2; i < t.size(); ++i) {
                std::string v;
                if (keyValue(t[i], "ns", v))
                    e.ns = nsExpr(v);
                else if (keyValue(t[i], "xml", v))
                    e.xml = v;
                else if (kind == Kind::Library && keyValue(t[i], "contracts", v))
                    e.contracts = split(v);
                else
                    fail("unexpected \"" + t[i] + "\"");
            }
            // Tests the generated expression, not the namespace itself. An ns= with an empty value
            // still gives a QStringLiteral and passes; only a missing ns= fails.
            if (e.ns.empty())
                fail("enum without ns=");
            if (kind == Kind::Library && e.contracts.empty())
                fail("an enumeration of a library names the contracts that declare it: contracts=<a,b,...>");
            d.steps.push_back({Step::EnumStep, d.enums.size()});
            d.enums.push_back(e);
            ctx = Ctx::Enum;
        } else if (kw == "array" || kw == "bytes" || kw == "alias") {
            Array a;
            a.line = line;
            a.file = fileIndex;
            a.bytes = kw == "bytes";
            a.alias = kw == "alias";
            // Both the smallest number of tokens and the index where the options begin: bytes has
            // just a name, while array and alias have an item type as well.
            const std::size_t need = a.bytes ? 2 : 3;
            if (t.size() < need)
                fail(a.bytes   ? "bytes <Name> ns=<namespace>"
                     : a.alias ? "alias <Name> string|WideString ns=<namespace> [xml=<name>]"
                               : "array <Name> <ItemType> ns=<namespace> [xml=<name>]");
            if (a.alias && t[2] != "string" && t[2] != "WideString")
                fail("an alias is a text type: alias <Name> string|WideString ns=<namespace>");
            a.name = t[1];
            if (!a.bytes)
                a.item = t[2];
            for (std::size_t i = need; i < t.size(); ++i) {
                std::string v;
                if (keyValue(t[i], "ns", v))
                    a.ns = nsExpr(v);
                else if (keyValue(t[i], "xml", v))
                    a.xml = v;
                else if (keyValue(t[i], "twin", v) && !a.bytes)
                    a.twin = v;
                else
                    fail("unexpected \"" + t[i] + "\"");
            }
            if (a.ns.empty())
                fail(kw + " without ns=");
            d.steps.push_back({Step::ArrayStep, d.arrays.size()});
            d.arrays.push_back(a);
            ctx = Ctx::None;
        } else if (kw == "interface") {
            Interface f;
            f.line = line;
            f.file = fileIndex;
            if (t.size() < 3)
                fail("interface <Name> <GUID> ns=<namespace> ...");
            f.name = t[1];
            f.guid = t[2];
            // Tracks that action= was written, whatever its value, so that an empty action has to
            // be a deliberate choice and not an omission.
            bool action = false;
            for (std::size_t i = 3; i < t.size(); ++i) {
                std::string v;
                if (keyValue(t[i], "ns", v))
                    f.ns = nsExpr(v);
                else if (keyValue(t[i], "encoding", v))
                    f.encoding = v;
                else if (keyValue(t[i], "action", v)) {
                    // A template as it stands, or @Alias+suffix for one built on a namespace.
                    f.action = v.empty()     ? "QString()"
                               : v[0] == '@' ? nsExpr(v)
                                             : "QStringLiteral(" + cppString(v) + ")";
                    action = true;
                } else if (t[i] == "document")
                    f.document = true;
                else if (t[i] == "https")
                    f.https = true;
                else
                    fail("unexpected \"" + t[i] + "\"");
            }
            if (f.ns.empty())
                fail("interface without ns=");
            if (!action)
                fail("interface without action= (write action=\"\" for an empty one)");
            d.steps.push_back({Step::InterfaceStep, d.interfaces.size()});
            d.interfaces.push_back(f);
            ctx = Ctx::Interface;
        } else if (kw == "op") {
            // Operation is accepted too, because the op before this one has left the context
            // there. Either context means that the interface declared last is the one this op
            // belongs to.
            if (ctx != Ctx::Interface && ctx != Ctx::Operation)
                fail("op outside an interface");
            Operation o;
            o.line = line;
            o.file = fileIndex;
            if (t.size() < 2)
                fail("op <Name> [result=<Type>] ...");
            o.name = t[1];
            for (std::size_t i = 2; i < t.size(); ++i) {
                std::string v;
                if (keyValue(t[i], "result", v))
                    o.result = v;
                else if (keyValue(t[i], "external", v)) {
                    o.external = v;
                    // methodInfo and resultInfo record that a key was given, apart from its value:
                    // an rflags= that comes to 0 still sets methodInfo.
                    o.methodInfo = true;
                } else if (keyValue(t[i], "return", v)) {
                    o.returnName = v;
                    o.methodInfo = true;
                } else if (keyValue(t[i], "rflags", v)) {
                    o.returnFlags = flagList(v);
                    o.methodInfo = true;
                } else if (keyValue(t[i], "rns", v)) {
                    o.resultNs = nsExpr(v);
                    o.resultInfo = true;
                } else if (keyValue(t[i], "ritems", v)) {
                    o.resultItems = v;
                    o.resultInfo = true;
                } else if (keyValue(t[i], "rpflags", v)) {
                    o.resultFlags = flagList(v);
                    o.resultInfo = true;
                } else
                    fail("unexpected \"" + t[i] + "\"");
            }
            d.interfaces.back().operations.push_back(o);
            ctx = Ctx::Operation;
        } else if (kw == "in" || kw == "inout" || kw == "out") {
            if (ctx != Ctx::Operation)
                fail("parameter outside an op");
            Param p;
            p.line = line;
            p.file = fileIndex;
            p.direction = kw;
            if (t.size() < 3)
                fail(kw + " <name> <Type> [ns=..] [items=..] [flags=..] [external=..]");
            p.name = t[1];
            p.type = t[2];
            for (std::size_t i = 3; i < t.size(); ++i) {
                std::string v;
                if (keyValue(t[i], "ns", v)) {
                    p.ns = nsExpr(v);
                    p.info = true;
                } else if (keyValue(t[i], "items", v)) {
                    p.items = v;
                    p.info = true;
                } else if (keyValue(t[i], "flags", v)) {
                    p.flags = flagList(v);
                    p.info = true;
                } else if (keyValue(t[i], "external", v)) {
                    p.external = v;
                    p.info = true;
                } else
                    fail("unexpected \"" + t[i] + "\"");
            }
            // The context stays Operation, so any number of parameters can follow, and they are
            // kept in the order listed.
            d.interfaces.back().operations.back().params.push_back(p);
        } else {
            body(t);
        }
    }

    // Serves both for lines of the current file and for lines borrowed from another description.
    // Line and file are always those of the current parser, so a borrowed member points to the
    // line that refers to it.
    Member member(const std::vector<std::string>& t) const
    {
        Member m;
        m.line = line;
        m.file = fileIndex;
        if (t.size() < 2)
            fail("member: <name> <Type> [flags] [items=<name>]");
        m.name = t[0];
        m.type = t[1];
        for (std::size_t i = 2; i < t.size(); ++i) {
            std::string v;
            if (keyValue(t[i], "items", v))
                m.items = v;
            else if (t[i] == "field")
                m.field = true;
            else
                m.flags |= flagWord(t[i]);
        }
        // Checked after the loop so that the order of the two words makes no difference. Unlike
        // the other words, "field" is kept apart from the flag bits.
        if (m.field && (m.flags & 1))
            fail("a field member cannot be opt");
        return m;
    }

    void body(const std::vector<std::string>& t)
    {
        if (ctx == Ctx::Record) {
            if (d.records.back().pending)
                fail("a pending record lists no members yet");
            d.records.back().members.push_back(member(t));
        } else if (ctx == Ctx::Enum) {
            if (t.size() > 2)
                fail("enumeration value: <Identifier> [\"xml text\"]");
            // A value without a second token uses its identifier as the XML text.
            d.enums.back().values.push_back({t[0], t.size() == 2 ? t[1] : t[0]});
        } else {
            fail("unexpected line \"" + t[0] + "\"");
        }
    }

    // The first word of every line that is not a member or an enumeration value.
    static bool isKeyword(const std::string& w)
    {
        // Must list every first word that header handles. In a word missing here, membersOf would
        // see a member line and read on past the end of the record.
        static const std::set<std::string> k = {"contract", "unit",      "pull",    "enums", "members", "nsalias",
                                                "include",  "record",    "element", "enum",  "array",   "bytes",
                                                "alias",    "interface", "op",      "in",    "inout",   "out"};
        return k.count(w) > 0;
    }

    // "members as <Record> of <description> [items=<member>:<item>,...] [except=<member>,...]": the record
    // takes the member lines of a record of another description, whose member types then name this
    // contract's types. The item names given here must be those of the referred members. Further such
    // lines right below add the lists of other records in turn (a flat record made of two); under
    // "members sorted" the joined list takes code-point order, the wire order.
    void membersAs(const std::vector<std::string>& t, bool afterMembersAs)
    {
        // Either the record was opened just now and is still empty, or the line before was of this
        // kind. In both cases the last record is the one to fill; own member lines and borrowed
        // ones cannot be mixed, since the context is None after this line.
        const bool first = ctx == Ctx::Record && d.records.back().members.empty();
        if ((!first && !afterMembersAs) || t.size() < 5 || t.size() > 7 || t[3] != "of")
            fail("members as <Record> of <description> [items=<member>:<item>,...] [except=<member>,...] stands "
                 "alone under a record line or below another such line");
        Record& r = d.records.back();
        if (r.pending)
            fail("a pending record lists no members yet");
        const std::string referred = relativeTo(path, t[4]);
        std::vector<Member> taken = membersOf(referred, t[2]);
        // Several records may borrow from the same description, which is still listed as a source
        // only once.
        if (std::find(d.sources.begin(), d.sources.end(), referred) == d.sources.end())
            d.sources.push_back(referred);
        std::string items, except;
        for (std::size_t i = 5; i < t.size(); ++i)
            if (!keyValue(t[i], "items", items) && !keyValue(t[i], "except", except))
                fail("unexpected \"" + t[i] + "\"");
        const auto named = [&](const std::string& name) {
            const auto m = std::find_if(taken.begin(), taken.end(), [&](const Member& x) { return x.name == name; });
            if (m == taken.end())
                fail(t[2] + " of " + t[4] + " has no member " + name);
            return m;
        };
        // These names are only compared, never applied: items=Lines:Line fails unless the referred
        // member Lines itself has items=Line. A change in the other description thus shows up here
        // as an error.
        for (const std::string& pair : split(items)) {
            const auto colon = pair.find(':');
            if (colon == std::string::npos)
                fail("items=<member>:<item>,... expected, not \"" + pair + "\"");
            const std::string name = pair.substr(0, colon), item = pair.substr(colon + 1);
            const auto m = named(name);
            if (m->items != item)
                fail(t[2] + " of " + t[4] + " names the items of " + name + " \"" + m->items + "\", not \"" + item
                     + "\"");
        }
        // Runs after the items check, so items= may also name a member that is left out here. A
        // name that does not exist is an error, not ignored.
        for (const std::string& name : split(except))
            taken.erase(named(name));
        // Compares with the lists taken by the lines above, before anything is added; a member
        // that two records share must be left out of one of them with except=.
        for (const Member& m : taken)
            if (std::any_of(r.members.begin(), r.members.end(), [&](const Member& x) { return x.name == m.name; }))
                fail(r.name + " takes a member " + m.name + " twice");
        r.members.insert(r.members.end(), taken.begin(), taken.end());
        // A single list keeps the order it has in its own description. Joined lists are merged by
        // name: A, C followed by B becomes A, B, C. The comparison goes by bytes, so capitals come
        // before small letters ("Z" before "a"), and for UTF-8 names this equals code-point order.
        if (!first && r.sorted)
            std::stable_sort(r.members.begin(), r.members.end(),
                             [](const Member& a, const Member& b) { return a.name < b.name; });
    }

    // The member lines of one record of a description, read without the rest of that description (whose
    // namespace aliases belong to its own contract). They count as lines of the description that refers.
    std::vector<Member> membersOf(const std::string& file, const std::string& recordName) const
    {
        std::ifstream in(file);
        if (!in)
            fail(file + " cannot be read");
        std::vector<Member> out;
        bool inside = false, found = false;
        std::string text;
        while (std::getline(in, text)) {
            const auto first = text.find_first_not_of(" \t\r");
            if (first == std::string::npos || text[first] == '#')
                continue;
            const auto tokens = tokenize(text);
            if (tokens.empty())
                continue;
            if (isKeyword(tokens[0])) {
                // The next keyword ends the record, and leaving the loop here keeps found true.
                // Until the record turns up, each keyword line sets both flags anew.
                if (inside)
                    break;
                inside = found = tokens[0] == "record" && tokens.size() > 1 && tokens[1] == recordName;
                continue;
            }
            if (inside)
                out.push_back(member(tokens));
        }
        if (!found)
            fail(file + " declares no record " + recordName);
        // Also the outcome for a record that is pending or takes its own members through "members
        // as": that line is a keyword and ends the record at once, so borrowing does not chain.
        if (out.empty())
            fail(recordName + " of " + file + " lists no members");
        return out;
    }

    static std::vector<std::string> split(const std::string& list)
    {
        std::vector<std::string> out;
        std::stringstream ss(list);
        std::string w;
        while (std::getline(ss, w, ','))
            if (!w.empty())
                out.push_back(w);
        return out;
    }

    void pull(const std::string& pulled)
    {
        // The list holds the contract's own file as well, so a description cannot pull itself.
        // Since only stems are compared, a/Types.txt and b/Types.txt cannot both be pulled.
        for (const auto& f : d.files)
            if (fileStem(f) == fileStem(pulled))
                fail("a description named " + fileStem(pulled) + " is pulled already");
        d.files.push_back(pulled);
        // The setting for sorted members is passed by value: the pulled file starts with the
        // current one, and a members line inside it changes nothing for the file that pulls.
        Parser p(d, pulled, int(d.files.size()) - 1, Kind::Pulled, sorted);
        p.run();
    }

    // Declares, as this contract's own, the enumerations of a library that name `label` among their contracts.
    void declareEnums(const std::string& library, const std::string& label)
    {
        // The library is parsed into its own Description, so its aliases do not leak into this
        // contract. Its enumerations need none of them later, as their namespaces are already
        // complete expressions.
        const Description lib = parseLibrary(library);
        d.sources.push_back(library);
        int taken = 0;
        for (Enum e : lib.enums) {
            if (std::find(e.contracts.begin(), e.contracts.end(), label) == e.contracts.end())
                continue;
            // The copy is marked with the enums line of this description, not with its place in
            // the library, because file indexes of the library mean nothing in this contract's
            // list.
            e.file = fileIndex;
            e.line = line;
            d.steps.push_back({Step::EnumStep, d.enums.size()});
            d.enums.push_back(std::move(e));
            ++taken;
        }
        // A label that matches nothing is most likely misspelled; without this check the line
        // would silently declare no enumeration.
        if (!taken)
            fail("no enumeration of " + library + " names the contract " + label);
    }
};

// Sets up what a parser relies on: the file itself at index 0 and the predefined aliases. Records
// start out unsorted until a "members sorted" line.
Description parseFile(const std::string& path, Parser::Kind kind)
{
    Description d;
    d.file = path;
    d.files.push_back(path);
    predefineAliases(d);
    Parser p(d, path, 0, kind, false);
    p.run();
    return d;
}

Description parseLibrary(const std::string& path) { return parseFile(path, Parser::Kind::Library); }

} // namespace

Description parseDescription(const std::string& path)
{
    Description d = parseFile(path, Parser::Kind::Contract);
    // These checks wait for the end of the file because the contract and unit lines may stand
    // anywhere in it. The namespace is required, while the unit falls back to the file's stem:
    // specs/Orders.txt gives "Orders".
    if (d.cppNamespace.empty())
        throw std::runtime_error(path + ": no contract line");
    if (d.unit.empty())
        d.unit = fileStem(path);
    return d;
}

} // namespace soapgen
