/*
 * Stores the pause flag, which Audio::SetBackend reapplies, and forwards each change.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio.h"

namespace engine {

void AudioListener::SetPause(bool paused) {
  _pause = paused;
  Audio::SetPaused(paused);
}

}  // namespace engine
