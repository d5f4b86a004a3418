#pragma once
// The onboarding steps in the order they introduce the meta screens; the stored last completed step is
// one of these numbers.
namespace spire {

enum class OnboardingStepType {
  _0_None = 0,
  _1_IntroduceWorkshopMenuButton = 1,
  _2_IntroduceWorkshop = 2,
  _3_IntroduceReadyWorkshopMenuButton = 3,
  _4_IntroduceExpoMenuButton = 4,
  _5_IntroduceExpo = 5,
  _6_IntroduceWorkshopMenuButton = 6,
};

}  // namespace spire
