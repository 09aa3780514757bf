#pragma once
// How executa_romaneio gets the manifest register (F_Romaneio): the register's unit installs its factory.
// A factory that gives no form (the placeholder) has said why itself, and nothing is opened.
#include <functional>

namespace platform::ui {
class Form;
}

namespace frame {

using RegisterFactory = std::function<platform::ui::Form*()>;

// An empty factory restores the placeholder.
void setRegisterFactory(RegisterFactory factory);
platform::ui::Form* createRegister();

} // namespace frame
