#pragma once
// One multiplier cell of the reward gauge: lit while the arrow is over it, pulsing once chosen.
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace spire {

class GaugePart : public engine::Component {
 public:
  struct Parts {
    engine::Image* bg = nullptr;
    engine::Text* text = nullptr;
    engine::Color inactiveColor{0.85f, 0.85f, 0.85f, 0.6f};  // multiplies every channel when not lit
  };
  // Captures the look as built.
  void Configure(const Parts& parts);

  // The lit look (captured colours, text at 1.2) or the inactive one.
  void SetActive(bool active);
  // Lit and pulsing to 0.9 of its colour and back, 0.25 s each way, until Reset.
  void Select();
  // Stops the pulse; inactive look.
  void Reset();
  // Whether a point (canvas units) lies inside the cell.
  bool ContainsPosition(engine::Vector2 canvasPoint) const;
  void SetMultiplier(int multiplier);
  // "x" followed by the multiplier.
  void UpdateText();
  int Multiplier() const { return _multiplier; }
  bool IsSelected() const { return _isSelected; }

  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> _bg;
  engine::Ref<engine::Text> _text;
  engine::Color _inactiveColor;
  engine::Color _bgInitialColor, _textInitialColor;
  int _multiplier = 1;
  engine::Tween _selectTween;
  bool _isSelected = false;
};

}  // namespace spire
