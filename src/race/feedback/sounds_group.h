#pragma once
// A named set of clips played as one sound: one clip at random per call, at the group's volume, on the
// group's own source when it has one, and not again within its minimum delay.
#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/object.h"

namespace engine {
class AudioSource;
}

namespace spire {

class SoundsGroup {
 public:
  static constexpr float NoDelayLimit = -1.0f;

  SoundsGroup() = default;
  SoundsGroup(std::vector<std::shared_ptr<const engine::AudioClip>> sounds, float volumeScale = 1.0f,
              float minDelayBetweenCalls = NoDelayLimit);

  // Plays on `source`, or on the dedicated source when the group has one.
  void Play(engine::AudioSource* source);
  void SetDedicatedAudioSource(engine::AudioSource* source);

 private:
  std::vector<std::shared_ptr<const engine::AudioClip>> _sounds;
  float _volumeScale = 1.0f;
  float _minDelayBetweenCalls = NoDelayLimit;
  bool _hasDedicatedAudioSource = false;
  engine::Ref<engine::AudioSource> _dedicatedAudioSource;
  float _lastCallTime = -std::numeric_limits<float>::infinity();
};

}  // namespace spire
