#pragma once
// The exhibition's introduction: the hand points at the first buyable place (with 10 coins for a player
// who has almost none) until a place is bought, then an arrow points at a statue button; pressing it
// completes the step, and a popup congratulates the player before the menu opens again.
#include "meta/onboarding/i_on_boarding_step.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class ExpoStatueButton;
class Onboarding;

class OnboardingStep_IntroduceExpo_5 : public IOnBoardingStep {
 public:
  static constexpr int GiftCoinsLimit = 9;  // a rounded balance up to this gets the gift
  static constexpr float GiftCoins = 10.0f;
  static constexpr float PopupDelay = 2.0f;

  explicit OnboardingStep_IntroduceExpo_5(Onboarding& onboarding) : _onboarding(&onboarding) {}
  void Execute() override;

  ExpoStatueButton* StatueButton() const { return _statueButton.Get(); }

 private:
  void IntroducePlaces();
  void IntroduceStatueButton();
  void OnStatueButtonClicked();

  engine::Ref<Onboarding> _onboarding;
  engine::Ref<ExpoStatueButton> _statueButton;
  engine::Subscription _purchaseSubscription, _clickSubscription;
};

}  // namespace spire
