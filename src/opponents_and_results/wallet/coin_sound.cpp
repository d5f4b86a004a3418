/*
 * Plays the coin sound through the sounds manager, or nothing without one.
 */
#include "opponents_and_results/wallet/coin_sound.h"

#include "race/feedback/sounds_manager.h"

namespace spire {

void PlayCoinSound() {
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayCoin();
}

}  // namespace spire
