#include "meta/onboarding/onboarding_hand.h"

#include "platform/scene/game_object.h"

namespace spire {

void OnboardingHand::Show(engine::Vector3) { gameObject().SetActive(true); }
void OnboardingHand::Hide() { gameObject().SetActive(false); }
bool OnboardingHand::IsShown() const { return gameObject().activeSelf(); }

}  // namespace spire
