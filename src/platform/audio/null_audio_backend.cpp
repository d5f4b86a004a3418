/*
 * Simulates playback with a list of voices and their end times, without reading any samples. Play
 * computes the end time, IsPlaying compares it with Now, and pausing freezes Now until the end
 * times are shifted on resume.
 */
#include "platform/audio/null_audio_backend.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/scene/time.h"

namespace engine {

NullAudioBackend::NullAudioBackend() { _voices.reserve(64); }

float NullAudioBackend::Now() const { return _paused ? _pausedAt : Time::unscaledTime; }

bool NullAudioBackend::Finished(const Voice& voice) const { return !voice.loop && Now() >= voice.endsAt; }

VoiceId NullAudioBackend::Play(const AudioClip& clip, float, float pitch, bool loop) {
  // Finished voices are removed here, since IsPlaying is const and only tests them.
  std::erase_if(_voices, [this](const Voice& v) { return Finished(v); });
  VoiceId id = _nextId++;
  // A 2 second clip at pitch 2 ends after 1 second. The pitch must not be 0; Audio::Play clamps it
  // to at least 0.1.
  _voices.push_back({id, clip.id(), Now() + clip.length() / pitch, loop});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
  return it != _voices.end() && !Finished(*it);
}

void NullAudioBackend::SetPaused(bool paused) {
  // A repeated pause must not overwrite _pausedAt, or the time already held would be lost.
  if (paused == _paused) return;
  if (paused) {
    _pausedAt = Time::unscaledTime;
  } else {
    // Time spent paused does not count against the sounds.
    float held = Time::unscaledTime - _pausedAt;
    // A sound due at 10, paused at 8 and resumed at 20, moves to 22 and keeps its 2 seconds. One
    // started during the pause was timed from 8, so the same shift suits it.
    for (Voice& v : _voices) v.endsAt += held;
  }
  _paused = paused;
}

void NullAudioBackend::ForgetClip(uint64_t clipId) {
  std::erase_if(_voices, [clipId](const Voice& v) { return v.clipId == clipId; });
}

}  // namespace engine
