#pragma once
// The third-generation bonus stage: a turning disc of coin, multiplier and obstacle segments, thrown at
// with the lane's own control from a fixed stock of knives. Its NoKnivesEvent wins the level.
#include <functional>

#include "foundation/singleton.h"
#include "platform/math/vector.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class Transform;
}

namespace spire {

class EndGameKnivesCountV3;
class EndgameRotatorV3;
class EndGameZoneV3;
class Zone;

using EndGameZoneV3Template = std::function<EndGameZoneV3*(engine::Transform* parent, engine::Vector3 position)>;

class EndGameZoneV3 : public Singleton<EndGameZoneV3> {
 public:
  using RotatorTemplate = std::function<EndgameRotatorV3*(engine::Transform* parent)>;

  // Set by the stage template before the zone starts.
  struct Parts {
    RotatorTemplate rotatorContainerTemplate;
    engine::Transform* cameraPoint = nullptr;
    EndGameKnivesCountV3* knivesCount = nullptr;
  };
  void Configure(const Parts& parts);

  // Shows the disc at the stage and hands the throws back to the control of `yourZone`.
  void Generate(Zone* yourZone);

  EndGameKnivesCountV3* KnivesCount() const { return _knivesCount.Get(); }
  EndgameRotatorV3* Rotator() const { return _rotator.Get(); }
  bool WasGenerated() const { return _generated; }

  engine::Event<> NoKnivesEvent;

  void Start() override;

 private:
  RotatorTemplate _rotatorContainerTemplate;
  engine::Ref<engine::GameObject> _cameraPoint;
  engine::Ref<EndGameKnivesCountV3> _knivesCount;
  engine::Ref<EndgameRotatorV3> _rotator;
  engine::Subscription _noKnives;
  bool _generated = false;
};

}  // namespace spire
