#pragma once
// Oracle's LIKE: case-sensitive, '%' any run, '_' one character, an optional escape character.
#include <QString>

namespace suitedb::server {

// Time grows with the pattern's length times the value's, never more; no recursion.
// Throws OraError(1424) for an escape character at the pattern's end.
bool likeMatches(const QString& value, const QString& pattern, QChar escape, bool hasEscape);

} // namespace suitedb::server
