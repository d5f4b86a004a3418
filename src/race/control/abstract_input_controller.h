#pragma once
// Touch events of one input controller: press, hold and release positions.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace spire {

class AbstractInputController : public engine::Component {
 public:
  engine::Event<engine::Vector3> MouseTapEvent;      // a press started this frame
  engine::Event<engine::Vector3> MouseMoveEvent;     // the press is held
  engine::Event<engine::Vector3> MouseReleaseEvent;  // the press ended this frame

  bool IsInputEnabled() const { return enabled(); }
};

}  // namespace spire
