#pragma once
// The player's lane control: the throw input is the primary pointer held outside the interface, once the
// hold ring (first hold-tutorial level) lets knives go.
#include "platform/scene/object.h"
#include "race/control/control.h"

namespace spire {

class HoldProgressBarHandler;

class RealControl : public Control {
 public:
  bool CheckInput() override;

  // The player's control of the level now loaded, or none.
  static RealControl* OfCurrentLevel();

  void Awake() override;

 private:
  engine::Ref<HoldProgressBarHandler> _holdProgressBarHandler;
};

}  // namespace spire
