/*
 * Keeps one table of 32 layer names, filled with the built-in ones on first use, and searches it
 * to turn names into layer numbers and mask bits.
 */
#include "platform/physics/layer_mask.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names;
  return names;
}

void SetBuiltInNames() {
  auto& n = Names();
  n.fill("");
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}

std::array<std::string, 32>& NamesReady() {
  // A static initialiser runs once, so later calls leave names set by the game alone.
  static bool ready = (SetBuiltInNames(), true);
  (void)ready;
  return Names();
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3.
  if (name.empty()) return -1;
  auto& names = NamesReady();
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? NamesReady()[layer] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) NamesReady()[layer] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}

void LayerMask::ResetNames() {
  NamesReady();
  SetBuiltInNames();
}

}  // namespace engine
