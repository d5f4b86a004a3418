#pragma once
// Marks the collection screen; opening it clears the unseen-knife flag (and so the menu's marker).
#include "platform/scene/component.h"

namespace spire {

class KnivesCollectionContainer : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace spire
