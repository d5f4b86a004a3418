#pragma once
// The race's tap-to-start hint: plays its "Hold" animation whenever it shows, steps aside while the
// matchmaking panel plays and comes back when that panel hides, unless the race has started by then.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Animator;
}  // namespace engine

namespace spire {

class MatchmakingPanelController;

class TapToStartTutorialController : public engine::Component {
 public:
  static constexpr const char* HoldTrigger = "Hold";

  struct Parts {
    MatchmakingPanelController* matchingPanel = nullptr;
    engine::Animator* animator = nullptr;
  };
  void Configure(const Parts& parts);

  // Called by the race interface to show and hide the hint; showing lets the port hear of the next
  // matchmaking again.
  void SetEnabled(bool value);

  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<MatchmakingPanelController> _matchingPanel;
  engine::Ref<engine::Animator> _animator;
  bool _waitsForPanel = false;
  // Whether the port layer has been told, since the hint was last enabled, that the main game panel is off.
  static inline bool _state = false;
};

}  // namespace spire
