// soapgen: reads a contract description and writes its C++ header and sources.
// Usage: soapgen <description> <header out> <source out> [<depfile out>] [--unit=<U> --contract=<C++ ns>]
// --unit and --contract generate the description as another copy: its own unit and C++ namespace, in
// place of those its unit and contract lines give (a service that two units declare alike).
// Each description the contract pulls gets a source of its own next to <source out>, named
// <source stem>_<pulled description's stem>.cpp; the depfile lists every description read.
#include "Description.h"
#include "Emit.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

// Leaves an unchanged file alone, so the build does not recompile what did not change.
bool writeIfChanged(const std::string& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            if (ss.str() == text)
                return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

std::string escapeForMake(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const char* const usage = "usage: soapgen <description> <header out> <source out> [<depfile out>] "
                              "[--unit=<unit> --contract=<C++ namespace>]\n";
    std::vector<std::string> args;
    std::string unit, contract;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            return 0;
        }
        if (a.rfind("--unit=", 0) == 0)
            unit = a.substr(7);
        else if (a.rfind("--contract=", 0) == 0)
            contract = a.substr(11);
        else
            args.push_back(a);
    }
    if ((args.size() != 3 && args.size() != 4) || unit.empty() != contract.empty()) {
        std::cerr << usage;
        return 2;
    }
    try {
        soapgen::Description d = soapgen::parseDescription(args[0]);
        if (!unit.empty()) {
            d.unit = unit;
            d.cppNamespace = contract;
        }
        const std::string header = args[1];
        const std::string source = args[2];
        const auto slash = header.find_last_of('/');
        const std::string headerName = header.substr(slash == std::string::npos ? 0 : slash + 1);
        const soapgen::Output out = soapgen::emitContract(d, headerName);
        bool ok = writeIfChanged(header, out.header) && writeIfChanged(source, out.source);
        const std::string partPrefix = source.substr(0, source.rfind(".cpp")) + "_";
        for (const auto& [stem, text] : out.parts)
            ok = ok && writeIfChanged(partPrefix + stem + ".cpp", text);
        if (args.size() == 4) {
            std::string dep = escapeForMake(header) + ":";
            for (const auto& s : d.sources)
                dep += " " + escapeForMake(s);
            ok = ok && writeIfChanged(args[3], dep + "\n");
        }
        if (!ok) {
            std::cerr << "soapgen: cannot write the output\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
