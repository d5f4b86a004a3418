#pragma once
// The workshop's onboarding step: a popup tells the player to carve, then the hand points at the rock
// until the first tap on it.
#include "meta/onboarding/i_on_boarding_step.h"
#include "platform/scene/event.h"

namespace spire {

class Onboarding;

class OnboardingStep_IntroduceWorkshop_2 : public IOnBoardingStep {
 public:
  static constexpr float GoodJobDelay = 30.0f;  // real seconds after the first tap

  explicit OnboardingStep_IntroduceWorkshop_2(Onboarding& onboarding) : _onboarding(onboarding) {}
  void Execute() override;

 private:
  void PointAtRock();
  void OnFirstTap();

  Onboarding& _onboarding;
  engine::Subscription _popupClosed;
  engine::Subscription _tapped;
};

}  // namespace spire
