#pragma once
// Where the knife's path crosses the ring (cohort EndGameCollectibles; it removes itself otherwise): every
// end-game throw collects the collectible inside it, and a "+3" rises, or grows by 3 when the last one rose
// just now.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Collider;
}

namespace spire {

class EndGameCollectible;

class EndGameCollectibleCollector : public engine::Component {
 public:
  void Collect();
  EndGameCollectible* Current() const { return _currentCollectible.Get(); }

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  engine::Ref<EndGameCollectible> _currentCollectible;
};

}  // namespace spire
