#pragma once
// Names of the 32 layers and masks built from them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  // Layer number for a name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Names a layer (game set-up); layers 0..5 start with the engine's built-in names.
  static void SetLayerName(int layer, std::string name);
  // Mask with the bits of the named layers; unknown names are skipped.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Back to the built-in names only.
  static void ResetNames();
};

}  // namespace engine
