#pragma once
// The pointing hand of onboarding: placed over a world point (seen through the main camera) on the
// enclosing canvas, it taps in a loop while shown.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace spire {

class OnboardingHand : public engine::Component {
 public:
  void Show(engine::Vector3 worldPoint);
  void Hide();
  bool IsShown() const;
};

}  // namespace spire
