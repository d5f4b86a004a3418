/*
 * Turns a component's settings into voices: one main voice, where 0 means none, and a list of
 * one-shots that each keep their own scale. Changes of volume and mute are pushed to voices
 * already started, while clip, pitch and loop are read at the next play.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace engine {

AudioSource::AudioSource() { _oneShots.reserve(8); }

VoiceSettings AudioSource::Settings(float volumeScale, bool loop) const {
  return {_volume * volumeScale, _pitch, loop, _mute};
}

void AudioSource::SetVolume(float volume) {
  _volume = volume;
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  float base = _mute ? 0.0f : _volume;
  Audio::SetVolume(_voice, base);
  // The stored scale keeps one-shots in proportion: volume 0.5 with scale 0.4 gives 0.2.
  for (const OneShot& shot : _oneShots) Audio::SetVolume(shot.voice, base * shot.volumeScale);
}

void AudioSource::Play() {
  if (!_clip || !isActiveAndEnabled()) return;
  Audio::Stop(_voice);
  _voice = Audio::Play(*_clip, Settings(1.0f, _loop));
}

void AudioSource::Stop() {
  Audio::Stop(_voice);
  _voice = 0;
  for (const OneShot& shot : _oneShots) Audio::Stop(shot.voice);
  _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  // Finished one-shots are pruned here, so the list does not grow with every play.
  std::erase_if(_oneShots, [](const OneShot& shot) { return !Audio::IsPlaying(shot.voice); });
  if (VoiceId voice = Audio::Play(*clip, Settings(volumeScale, false))) _oneShots.push_back({voice, volumeScale});
}

bool AudioSource::isPlaying() const {
  return Audio::IsPlaying(_voice) ||
         std::any_of(_oneShots.begin(), _oneShots.end(), [](const OneShot& s) { return Audio::IsPlaying(s.voice); });
}

}  // namespace engine
