#pragma once
// The silent abort: thrown by a handler to stop the action in progress without any message.
// The handler guard ends the handler quietly on it; nothing else is ever treated as silent.
#include <exception>

namespace platform {

class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace platform
