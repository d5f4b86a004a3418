#pragma once
// One HUD counter: an icon that coin flights aim at and a text that pulses when its amount changes.
#include <string>

#include "opponents_and_results/wallet/score_type.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace spire {

class ScoreUIController : public engine::Component {
 public:
  engine::Vector3 InitialScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 TargetScale{1.25f, 1.25f, 1.25f};

  // Set by the interface builder before the counter awakes.
  void Configure(ScoreType type, engine::Transform* imageTransform, engine::Text* scoreText);

  ScoreType Type() const { return _type; }
  engine::Transform* ImageTransform() const;
  const std::string& Text() const;
  void SetText(const std::string& text, bool animate);
  // Scales the text up and back; later pulses restart the same tween.
  void Animate();

 private:
  ScoreType _type = ScoreType::Coin;
  engine::Ref<engine::GameObject> _imageTransform;
  engine::Ref<engine::Text> _scoreText;
  engine::Tween _scaleTween;
};

}  // namespace spire
