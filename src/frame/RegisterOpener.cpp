/*
 * Creates the register through the installed factory, or shows a message and returns null when
 * there is none. The factory sits in a function-local static, so it is ready whenever
 * setRegisterFactory is first called.
 */
#include "frame/RegisterOpener.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace frame {

namespace {

RegisterFactory& installed()
{
    static RegisterFactory factory;
    return factory;
}

platform::ui::Form* placeholder()
{
    platform::ui::messageBox(
        QStringLiteral("O cadastro de romaneios ainda não está disponível nesta versão do módulo."),
        platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
    return nullptr;
}

} // namespace

void setRegisterFactory(RegisterFactory factory)
{
    installed() = std::move(factory);
}

platform::ui::Form* createRegister()
{
    return installed() ? installed()() : placeholder();
}

} // namespace frame
