#pragma once
// The inputs a fuzz target keeps in the repository: its seeds (fuzz/corpus/NAME) and every input it ever
// failed on (fuzz/regressions/NAME), for the tests that replay them in the ordinary build.
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace testsupport {

// Each file's path and bytes, seeds first.
std::vector<std::pair<QString, QByteArray>> fuzzInputs(const char* target);

} // namespace testsupport
