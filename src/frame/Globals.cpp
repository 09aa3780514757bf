/*
 * Keeps the module's life cycle in one state variable beside the two global instances. startUp
 * sets it to Running once both objects exist, and libExit sets it to Exited after freeing them.
 * requireRunning tests the state, while Data_Base tests the pointer it is about to use and
 * consults the state only to choose the error text.
 */
#include "frame/Globals.h"

#include "frame/TDataModule_Library.h"
#include "frame/TF_Erro.h"
#include "platform/ClearThenFree.h"
#include "platform/data/FormatFloat.h"
#include "platform/ui/HandlerGuard.h"

#include <QApplication>

#include <stdexcept>

using platform::clearThenFree;

TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;

namespace {

frame::ModuleState g_state = frame::ModuleState::Loaded;

[[noreturn]] void refuseAfterExit()
{
    throw std::runtime_error("O módulo já foi finalizado (LibExit): nenhuma rotina dele pode ser chamada.");
}

} // namespace

platform::data::Session& Data_Base()
{
    if (!DataModule_Library) {
        if (g_state == frame::ModuleState::Exited)
            refuseAfterExit();
        throw std::runtime_error("O módulo não foi iniciado: Data_Base não existe.");
    }
    return DataModule_Library->Database1;
}

namespace frame {

ModuleState moduleState() { return g_state; }

void requireApplication()
{
    // The cast gives null both when there is no application object and when it is a plain
    // QCoreApplication, so either case is refused.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("O módulo precisa da aplicação (QApplication) do hospedeiro para iniciar.");
}

void startUp()
{
    if (g_state == ModuleState::Running)
        return;
    requireApplication();
    F_Erro = new TF_Erro();
    DataModule_Library = new TDataModule_Library();
    platform::data::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    // Set last, so an exception from either constructor leaves the module refusing its entry
    // points.
    g_state = ModuleState::Running;
}

void requireRunning()
{
    switch (g_state) {
    case ModuleState::Running: return;
    case ModuleState::Loaded: throw std::runtime_error("O módulo não foi iniciado.");
    case ModuleState::Exited: refuseAfterExit();
    }
}

void libExit()
{
    if (g_state != ModuleState::Running)
        return;
    // The handler calls into F_Erro, which goes now (and with the library, the handler's code).
    platform::ui::setErrorHandler({});
    clearThenFree(F_Erro);
    clearThenFree(DataModule_Library);
    g_state = ModuleState::Exited;
}

} // namespace frame
