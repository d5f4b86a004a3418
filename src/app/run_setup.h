#pragma once
// What every game run (play or sim) does before its first frame and after its last.
#include <string>

#include "app/command_line.h"

namespace spire {

// Data folder, settings with the command-line overrides, the seed, the preference store and the scenes.
// False with a one-line reason when the run cannot start (no data folder).
bool PrepareRun(const CommandLine& cl, uint64_t defaultSeed, std::string* error);
// Loads the scene a run starts with. False with a reason when it is not registered.
bool LoadFirstScene(int buildIndex, std::string* error);
// Quit notifications, tearing the scenes down and saving the preference store, as the engine does on quit.
void FinishRun();

}  // namespace spire
