/*
 * Picks a colour from the player's or the bots' palette by score and puts it on the handle's
 * second material and on the trail.
 */
#include "race/knives/knife_color_changer.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/trail_renderer.h"

namespace spire {

void KnifeColorChanger::Configure(const Parts& parts) {
  _trail = parts.trail;
  _renderer = parts.handle;
  _colors = parts.colors;
  _botColors = parts.botColors;
}

void KnifeColorChanger::ChangeColor(int score, bool isYours) {
  const std::vector<engine::Color>& palette = isYours ? _colors : _botColors;
  if (palette.empty()) return;
  int count = static_cast<int>(palette.size());
  // Wraps at both ends: with 4 colours a score of 5 gives index 1 and -1 gives 3.
  _lastColor = palette[((score % count) + count) % count];
  if (engine::MeshRenderer* handle = _renderer.Get()) {
    const std::vector<engine::MaterialPtr>& materials = handle->materials();
    if (materials.size() > 1) materials[1]->SetColor(_lastColor);
  }
  engine::TrailRenderer* trail = _trail.Get();
  // A trail that is not emitting keeps its colours.
  if (trail && trail->Emitting) {
    engine::Color color = _lastColor;
    color.a = TrailAlpha;
    trail->SetColors(color, color);
  }
}

}  // namespace spire
