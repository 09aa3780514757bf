#pragma once
// Writes the C++ of one contract: a header (types, proxy, registration) and its sources, one per
// description file.
#include "Description.h"

#include <string>
#include <utility>
#include <vector>

namespace soapgen {

struct Output {
    std::string header;
    std::string source; // the contract's own file, the registration and the totals
    // One source per pulled description: (file name without folder and extension, text).
    std::vector<std::pair<std::string, std::string>> parts;
};

// `headerName` is how the source includes the header. Throws std::runtime_error on an inconsistent description.
Output emitContract(const Description& d, const std::string& headerName);

} // namespace soapgen
