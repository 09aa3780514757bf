#pragma once
// A UTF-8 literal as a QString: screens keep their statements, field names and texts as char literals.
#include <QString>

namespace platform {

inline QString lit(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace platform
