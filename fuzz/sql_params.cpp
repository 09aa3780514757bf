// The parameter parser of statements (":NAME", ":1", "::", quotes and comments).
#include "FuzzInput.h"

#include "platform/data/SqlParams.h"

using namespace platform::data;

// Parses one text in both placeholder styles and traps when an occurrence points outside the list
// of names or when the styles disagree on the names.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString sql = fuzz::Input(data, size).rest();
    const ParsedSql numbered = parseSqlParams(sql, PlaceholderStyle::Numbered);
    const ParsedSql positional = parseSqlParams(sql, PlaceholderStyle::Positional);
    for (const int i : numbered.occurrences)
        if (i < 0 || i >= numbered.names.size())
            __builtin_trap();
    // The style may change how placeholders are written, not which names are found.
    if (numbered.names != positional.names)
        __builtin_trap();
    isBlankSql(sql);
    return 0;
}
