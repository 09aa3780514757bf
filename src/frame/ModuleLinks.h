#pragma once
// Where the frame must open a screen of a folder above it. The frame sits below every screen, so it
// cannot call them: it calls these interfaces, which the module's start-up sets (src/module/StartUp.cpp,
// the one list of such links) and which a test may replace with a screen of its own.
namespace platform::ui {
class Form;
}

namespace frame {

// The manifest register (F_Romaneio) that executa_romaneio opens: created into its global, not yet shown.
class RegisterScreen {
public:
    virtual ~RegisterScreen() = default;
    virtual platform::ui::Form* create() = 0;
};

// The accounting-inconsistency list that the error window opens after a failed accounting posting: it
// reads what the server recorded and is shown modally only when there is something; created and released
// for each use.
class InconsistencyScreen {
public:
    virtual ~InconsistencyScreen() = default;
    virtual void showIfAny() = 0;
};

struct ModuleLinks {
    RegisterScreen* registerScreen = nullptr;
    InconsistencyScreen* inconsistencyScreen = nullptr;
};

// The links in force. The start-up sets them; a test replaces one and resets them all with links() = {}.
ModuleLinks& links();

} // namespace frame
