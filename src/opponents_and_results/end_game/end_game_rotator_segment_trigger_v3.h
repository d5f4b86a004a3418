#pragma once
// The volume of a disc segment: hands a thrown knife that enters it to the disc, unless the knife
// already sticks in some segment and is only passing by as the disc turns.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class EndgameRotatorV3;

class EndGameRotatorSegmentTriggerV3 : public engine::Component {
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Ref<EndgameRotatorV3> _rotator;
};

}  // namespace spire
