#pragma once
// The module's global instances, created by the start-up sequence in this order and freed by LibExit in
// the same order, each global cleared before its object goes.
#include <functional>

class QWidget;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_Erro;
class TDataModule_Library;

namespace platform::data {
class Session;
}

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;

// The module's database, "Data_Base" (DataModule_Library's Database1). Throws when the module is not running.
platform::data::Session& Data_Base();

namespace frame {

enum class ModuleState { Loaded, Running, Exited };

ModuleState moduleState();

// Creates the six globals and sets the short date format. Needs a QApplication.
void startUp();
// For the entry points: starts the module on first use; after LibExit it refuses.
void requireRunning();
// Frees the six globals in creation order and uninstalls the error handler.
void libExit();

// The search dialogs' part of start-up and exit, which their unit installs: create fills the four search
// globals in order; release frees them in the same order, clearing each global before its object goes.
void setSearchDialogHooks(std::function<void()> create, std::function<void()> release);
void createSearchDialogs();
void freeSearchDialogs();

} // namespace frame
