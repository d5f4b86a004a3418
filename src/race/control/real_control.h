#pragma once
// The player's lane control: the throw input is the primary pointer held outside the interface.
#include "race/control/control.h"

namespace spire {

class RealControl : public Control {
 public:
  bool CheckInput() override;
};

}  // namespace spire
