#pragma once
// The module's start-up and exit. The start-up creates the global instances in order and then sets, in
// one list, every link from a lower folder to a higher one and every registration (StartUp.cpp).
namespace module {

// Starts the module once (a module already running is left as it is). Needs the host's QApplication.
void startUp();
// For the entry points: starts the module on first use; after LibExit it refuses.
void requireRunning();
// LibExit: frees the global instances in creation order and clears the links.
void libExit();

} // namespace module
