#include "opponents_and_results/wallet/coin_sound.h"

#include "platform/audio/audio.h"
#include "platform/audio/sound_library.h"

namespace spire {

void PlayCoinSound() {
  if (auto clip = engine::SoundLibrary::Get("coin")) engine::Audio::Play(*clip, {});
}

}  // namespace spire
