#pragma once
// The theme marker of the tournament panel: shows the forest, city or beach mark, exactly one at a time.
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"

namespace spire {

class ZoneMarkController : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* forestZone = nullptr;
    engine::GameObject* cityZone = nullptr;
    engine::GameObject* beachZone = nullptr;
  };
  void Configure(const Parts& parts);

  void ShowForest() { ShowOnly(_forestZone); }
  void ShowCity() { ShowOnly(_cityZone); }
  void ShowAbstract() { ShowOnly(_beachZone); }

 private:
  void ShowOnly(const engine::Ref<engine::GameObject>& shown);

  engine::Ref<engine::GameObject> _forestZone;
  engine::Ref<engine::GameObject> _cityZone;
  engine::Ref<engine::GameObject> _beachZone;
};

}  // namespace spire
