/*
 * Fires the tap trigger when an animator is assigned, otherwise does nothing.
 */
#include "meta/onboarding/tutorial_hand.h"

#include "platform/anim/animator.h"

namespace spire {

void TutorialHand::Tap() {
  if (engine::Animator* anim = animator.Get()) anim->SetTrigger(TapTrigger);
}

}  // namespace spire
