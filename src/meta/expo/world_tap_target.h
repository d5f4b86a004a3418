#pragma once
// Marks a collider's object as tappable in the 3D hall; the picker calls `onTap` for the nearest one hit.
#include <functional>

#include "platform/scene/component.h"

namespace spire {

class WorldTapTarget : public engine::Component {
 public:
  std::function<void()> onTap;
};

}  // namespace spire
