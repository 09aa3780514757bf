#pragma once
// The frame's global instances (the error window and the data module), created by its part of the module's
// start-up in this order and freed by its part of LibExit in the same order, each global cleared before its
// object goes. The whole sequence is the module's (src/module/StartUp.cpp).
class TF_Erro;
class TDataModule_Library;

namespace platform::data {
class Session;
}

extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;

// The module's database, "Data_Base" (DataModule_Library's Database1). Throws when the module is not running.
platform::data::Session& Data_Base();

namespace frame {

enum class ModuleState { Loaded, Running, Exited };

ModuleState moduleState();

// Refuses to start without the host's QApplication (nothing of the module may be created then).
void requireApplication();
// Creates F_Erro and DataModule_Library, sets the short date format; the module is then running.
void startUp();
// For the entry points: refuses unless the module is running (before its start-up, or after LibExit).
void requireRunning();
// Uninstalls the error handler, frees F_Erro and DataModule_Library; the module has then exited.
void libExit();

} // namespace frame
