#pragma once
// A statement the SQLite adapter cannot translate. The message always carries the statement.
#include <stdexcept>
#include <string>

namespace platform::data {

class DialectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform::data
