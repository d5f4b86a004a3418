#pragma once
// The volume around an obstacle's path on the knife's way: tells when the first knife flies in and
// whether the obstacle is inside it right now.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class Zone;

class ObstacleContainer : public engine::Component {
 public:
  // The first knife entered the volume.
  engine::Event<> KnifeEnteredEvent;

  // An obstacle is inside the volume now.
  bool IsDangerous() const { return _isDangerous; }
  bool KnifeEntered() const { return _knifeEntered; }
  Zone* GetZone() const { return _zone.Get(); }

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  engine::Ref<Zone> _zone;
  bool _knifeEntered = false;
  bool _isDangerous = false;
};

}  // namespace spire
