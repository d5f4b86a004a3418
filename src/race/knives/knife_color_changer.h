#pragma once
// Tints a knife's handle and trail by the lane's score (player and bot palettes).
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class MeshRenderer;
class TrailRenderer;
}  // namespace engine

namespace spire {

class KnifeColorChanger : public engine::Component {
 public:
  static constexpr float TrailAlpha = 0.7f;

  struct Parts {
    engine::TrailRenderer* trail = nullptr;
    engine::MeshRenderer* handle = nullptr;  // the handle mesh, whose second material takes the colour
    std::vector<engine::Color> colors;
    std::vector<engine::Color> botColors;
  };
  void Configure(const Parts& parts);

  void ChangeColor(int score, bool isYours);
  engine::Color LastColor() const { return _lastColor; }

 private:
  engine::Ref<engine::TrailRenderer> _trail;
  engine::Ref<engine::MeshRenderer> _renderer;
  std::vector<engine::Color> _colors;
  std::vector<engine::Color> _botColors;
  engine::Color _lastColor = engine::Color::white();
};

}  // namespace spire
