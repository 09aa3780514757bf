// soapgen: reads a contract description and writes its C++ header and sources.
// Usage: soapgen <description> <header out> <source out> [<depfile out>]
// Each description the contract pulls gets a source of its own next to <source out>, named
// <source stem>_<pulled description's stem>.cpp; the depfile lists every description read.
#include "Description.h"
#include "Emit.h"

#include <fstream>
#include <iostream>
#include <sstream>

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
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: soapgen <description> <header out> <source out> [<depfile out>]\n";
        return 2;
    }
    try {
        const soapgen::Description d = soapgen::parseDescription(argv[1]);
        const std::string header = argv[2];
        const std::string source = argv[3];
        const auto slash = header.find_last_of('/');
        const std::string headerName = header.substr(slash == std::string::npos ? 0 : slash + 1);
        const soapgen::Output out = soapgen::emitContract(d, headerName);
        bool ok = writeIfChanged(header, out.header) && writeIfChanged(source, out.source);
        const std::string partPrefix = source.substr(0, source.rfind(".cpp")) + "_";
        for (const auto& [stem, text] : out.parts)
            ok = ok && writeIfChanged(partPrefix + stem + ".cpp", text);
        if (argc == 5) {
            std::string dep = escapeForMake(header) + ":";
            for (const auto& s : d.sources)
                dep += " " + escapeForMake(s);
            ok = ok && writeIfChanged(argv[4], dep + "\n");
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
