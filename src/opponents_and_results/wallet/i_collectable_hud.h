#pragma once
// A coin that flies to its HUD counter and reports when it has arrived.
#include "platform/scene/event.h"

namespace spire {

class ICollectableHUD {
 public:
  virtual ~ICollectableHUD() = default;

  engine::Event<> CollectionFinishedEvent;  // the coin reached the counter

  virtual float Value() const = 0;  // coins it is worth
  virtual void Collect() = 0;       // starts the flight; ignored once collected
  // Arrives at once, wherever the coin is, and removes it; a collected coin that goes away before
  // arriving arrives all the same.
  virtual void Land() = 0;
};

}  // namespace spire
