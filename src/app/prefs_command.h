#pragma once
// `spiredash prefs list | get KEY | set KEY TYPE VALUE | delete KEY`: the game's own preference store.
#include <string>

#include "app/command_line.h"

namespace spire {

// Exit status: 0 done, 1 key absent or store unusable, 2 a VALUE that does not fit its type.
int RunPrefsCommand(const CommandLine& cl);
// A stored value as `prefs get` prints it (floats in their shortest exact form).
std::string FormatPrefValue(const std::string& key);

}  // namespace spire
