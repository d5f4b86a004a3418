#pragma once
// A component that plays clips: one main sound (Play/Stop, optionally looping) plus any number of
// overlapping one-shots. Volume and mute reach sounds already playing; pitch applies from the next play.
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource();

  const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
  float volume() const { return _volume; }
  void SetVolume(float volume);
  float pitch() const { return _pitch; }
  void SetPitch(float pitch) { _pitch = pitch; }
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool mute() const { return _mute; }
  void SetMute(bool mute);

  // Starts the clip from the beginning, replacing the main sound; nothing without a clip or while disabled.
  void Play();
  // Stops the main sound and the one-shots.
  void Stop();
  // Plays `clip` once over whatever is playing, at volume × `volumeScale`.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
  // True while the main sound or a one-shot is playing (a global pause does not end it).
  bool isPlaying() const;

  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  VoiceSettings Settings(float volumeScale, bool loop) const;
  void ApplyVolume();

  std::shared_ptr<const AudioClip> _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  VoiceId _voice = 0;
  std::vector<OneShot> _oneShots;
};

}  // namespace engine
