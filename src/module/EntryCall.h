#pragma once
#include <functional>

namespace module {

// Runs an entry point's body, the module started first (after LibExit: refused); false after an error
// (kept for lastError()) or a silent abort.
bool runEntryPoint(const std::function<void()>& body);
// The text of the last entry point's error, "" when it ended well (UTF-8, valid until the next call).
const char* lastError();

} // namespace module
