#include "race/hazards/obstacles.h"

#include "race/hazards/obstacle.h"

namespace spire {

void Obstacles::SetObstacles(const std::vector<Obstacle*>& obstacles) {
  _obstacles.assign(obstacles.begin(), obstacles.end());
}

void Obstacles::Awake() {
  for (engine::Ref<Obstacle>& ref : _obstacles)
    if (Obstacle* obstacle = ref.Get())
      obstacle->NoFeverKnifeHitEvent.Subscribe(this, [this] {
        _hit = true;
        NoFeverKnifeHitEvent.Invoke();
      });
}

Obstacle* Obstacles::NextObstacle() const {
  for (const engine::Ref<Obstacle>& ref : _obstacles) {
    Obstacle* obstacle = ref.Get();
    if (obstacle && !obstacle->IsUsed()) return obstacle;
  }
  return nullptr;
}

}  // namespace spire
