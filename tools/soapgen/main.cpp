// soapgen: reads a contract description and writes its C++ header and source.
// Usage: soapgen <description> <header out> <source out>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: soapgen <description> <header out> <source out>\n";
        return 2;
    }
    try {
        const soapgen::Description d = soapgen::parseDescription(argv[1]);
        std::string header = argv[2];
        const auto slash = header.find_last_of('/');
        const std::string headerName = header.substr(slash == std::string::npos ? 0 : slash + 1);
        const soapgen::Output out = soapgen::emitContract(d, headerName);
        if (!writeIfChanged(argv[2], out.header) || !writeIfChanged(argv[3], out.source)) {
            std::cerr << "soapgen: cannot write the output\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
