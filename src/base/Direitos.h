#pragma once
// The screen's rights as the server answers them for the session (true = denied).
namespace platform::data {
class Session;
}

namespace base {

struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

Direitos LeDireitos(platform::data::Session& session);

} // namespace base
