#pragma once
// Registers every scene's builder under its build index (0 boot, 1 race, ...).

namespace spire {

void RegisterScenes();

}  // namespace spire
