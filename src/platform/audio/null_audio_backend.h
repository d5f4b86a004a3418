#pragma once
// The headless back end: no device; it keeps each sound's time left on the real clock
// (Time::unscaledTime) so isPlaying behaves as it would with a device.
#include <vector>

#include "platform/audio/audio.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  NullAudioBackend();
  VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId, float) override {}
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(bool paused) override;
  void ForgetClip(uint64_t clipId) override;
  const char* name() const override { return "null"; }

 private:
  struct Voice {
    VoiceId id;
    uint64_t clipId;
    float endsAt;  // real clock; ignored for loops
    bool loop;
  };
  float Now() const;
  bool Finished(const Voice& voice) const;

  std::vector<Voice> _voices;
  VoiceId _nextId = 1;
  bool _paused = false;
  float _pausedAt = 0.0f;
};

}  // namespace engine
