#pragma once
// `spiredash sim`: the real boot and scenes, headless, at a fixed frame time.
#include "app/command_line.h"

namespace spire {

// Frames a run of these options steps at most.
long long SimFrameBudget(const CommandLine& cl);
int RunSim(const CommandLine& cl);

}  // namespace spire
