#pragma once
// Writes the C++ of one contract: a header (types, proxy, registration) and its source.
#include "Description.h"

#include <string>

namespace soapgen {

struct Output {
    std::string header;
    std::string source;
};

// `headerName` is how the source includes the header. Throws std::runtime_error on an inconsistent description.
Output emitContract(const Description& d, const std::string& headerName);

} // namespace soapgen
