#pragma once
// A lane's obstacles, in order along the pole: relays their no-fever hits to the lane and names the next
// obstacle still waiting for a knife.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class Obstacle;

class Obstacles : public engine::Component {
 public:
  // A knife hit one of the obstacles outside fever (or on a bonus lane).
  engine::Event<> NoFeverKnifeHitEvent;

  // Set by the lane template before the set awakes, lowest first.
  void SetObstacles(const std::vector<Obstacle*>& obstacles);
  // The first obstacle that is neither passed nor hit, or none.
  Obstacle* NextObstacle() const;
  bool Hit() const { return _hit; }

  void Awake() override;

 private:
  std::vector<engine::Ref<Obstacle>> _obstacles;
  bool _hit = false;
};

}  // namespace spire
