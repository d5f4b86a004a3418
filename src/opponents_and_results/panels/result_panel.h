#pragma once
// Base of the level-up and game-over panels: the tournament track hides their continue button while it
// plays and shows it again at its end.
#include "platform/scene/component.h"

namespace spire {

class ResultPanel : public engine::Component {
 public:
  virtual void ShowContinueButton() = 0;
  virtual void HideContinueButton() = 0;
};

}  // namespace spire
