#pragma once
// Our own parameter parser, with the rules of the original database layer: ":NAME" (case-insensitive),
// ":1" is a name too, ":"quoted name"", "::" is an escaped colon (reaches the server as ":"); colons in
// string literals, quoted identifiers and comments are left alone.
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::data {

struct ParsedSql {
    QStringList names;            // distinct names, first spelling, in order of first occurrence
    std::vector<int> occurrences; // index into names of each occurrence, in text order
    QString text;                 // the statement with each occurrence marked for the driver
};

enum class PlaceholderStyle {
    Numbered,   // "?NNN" (1-based index into names): a repeated name binds once (SQLite)
    Positional, // "?" per occurrence (drivers with positional binding)
};

ParsedSql parseSqlParams(const QString& sql, PlaceholderStyle style = PlaceholderStyle::Numbered);

// True when the text holds nothing but blanks and comments (an update statement that does nothing).
bool isBlankSql(const QString& sql);

} // namespace platform::data
