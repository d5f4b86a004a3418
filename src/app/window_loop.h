#pragma once
// `spiredash play`: the game in a resizable portrait window, paced at 60 frames a second.
#include "app/command_line.h"

namespace spire {

int RunPlay(const CommandLine& cl);

}  // namespace spire
