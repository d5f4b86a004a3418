#pragma once
// What every game run (play or sim) does before its first frame and after its last.
#include <string>

#include "app/command_line.h"

namespace spire {

// Data folder, settings with the command-line overrides, network, seed, preference store and scenes.
// False with a one-line reason when the run cannot start (no data folder).
bool PrepareRun(const CommandLine& cl, bool headless, uint64_t defaultSeed, std::string* error);
// Hooks input, rendering (the null renderer when headless; the window installs its own), the interface
// and HTTP polling.
void InstallFacilities(bool headless);
// The window build's sound device, game controllers and their rumble. Probing them can take a tenth of a second, so
// the window opens them once its first picture is up.
void OpenDevices();
// Loads the scene a run starts with. False with a reason when it is not registered.
bool LoadFirstScene(int buildIndex, std::string* error);
// Quit notifications, tearing the scenes down and saving the preference store, as the engine does on quit;
// then the facilities are shut down.
void FinishRun();

}  // namespace spire
