/*
 * Filters calls by delay, picks a clip and a source, then plays once. The delay counts from the
 * last call that really played, so refused calls do not extend it.
 */
#include "race/feedback/sounds_group.h"

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/scene/time.h"

namespace spire {

SoundsGroup::SoundsGroup(std::vector<std::shared_ptr<const engine::AudioClip>> sounds, float volumeScale,
                         float minDelayBetweenCalls)
    : _sounds(std::move(sounds)), _volumeScale(volumeScale), _minDelayBetweenCalls(minDelayBetweenCalls) {
  // Null clips go here, so a group left with none is caught by the empty check in Play.
  std::erase(_sounds, nullptr);
}

void SoundsGroup::SetDedicatedAudioSource(engine::AudioSource* source) {
  _dedicatedAudioSource = source;
  // Kept apart from the reference: if that later yields null, the group stays silent instead of
  // using the caller's source.
  _hasDedicatedAudioSource = source != nullptr;
}

void SoundsGroup::Play(engine::AudioSource* source) {
  if (_sounds.empty()) return;
  const float now = engine::Time::time;
  if (_minDelayBetweenCalls != NoDelayLimit && now - _lastCallTime <= _minDelayBetweenCalls) return;
  if (_hasDedicatedAudioSource) source = _dedicatedAudioSource.Get();
  if (!source) return;
  // A single clip draws nothing from the game's random generator, so sounds leave play unchanged.
  size_t pick = _sounds.size() == 1 ? 0 : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_sounds.size())));
  source->PlayOneShot(_sounds[pick], _volumeScale);
  _lastCallTime = now;
}

}  // namespace spire
