#pragma once
// The reward gauge's bar: an arrow sweeps back and forth over the multiplier cells on real time; Select
// stops it on the cell under it.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace engine {
class RectTransform;
}

namespace spire {

class GaugePart;

class Gauge : public engine::Component {
 public:
  struct Parts {
    engine::RectTransform* arrowMovingRange = nullptr;  // the arrow sweeps its width
    engine::RectTransform* arrowHolder = nullptr;       // the arrow, a child of the range
    float duration = 1.0f;                              // one sweep, seconds
    engine::Ease arrowEase = engine::Ease::InOutSine;
    std::vector<GaugePart*> gaugeParts;                 // in order
    std::vector<int> multipliers;                       // one per part, same order
  };
  // Gives each part its multiplier.
  void Configure(const Parts& parts);

  engine::Event<int> ItemHighlightedEvent;
  engine::Event<int> ItemSelectedEvent;

  // Ignored while moving; otherwise every cell is reset and the arrow sweeps from the range's left edge.
  void StartMoving();
  // Stops the arrow and chooses the cell under it; nothing is chosen without one.
  void Select();
  bool IsMoving() const { return _isMoving; }
  // The cell the arrow last lit, or null.
  GaugePart* CurrentPart() const { return _currentPart.Get(); }

  void Update() override;
  // A hidden gauge stops, so that it starts afresh when shown again.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::RectTransform> _arrowMovingRange, _arrowHolder;
  float _duration = 1.0f;
  engine::Ease _arrowEase = engine::Ease::InOutSine;
  std::vector<engine::Ref<GaugePart>> _gaugeParts;
  engine::Ref<GaugePart> _currentPart;
  engine::Tween _arrowAnimation;
  bool _isMoving = false;
};

}  // namespace spire
