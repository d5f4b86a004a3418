#pragma once
// A small trigger volume on one face of a rock part: it counts once when it touches the hidden statue,
// and a part whose six faces all touch it lies inside the statue.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class SculpturePart;

class SculpturePartBorderTrigger : public engine::Component {
 public:
  engine::Ref<SculpturePart> sculpturePart;
  bool used = false;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace spire
