#pragma once
// The audio facility: one back end (SDL2_mixer in the window build, null when headless) behind a small
// facade that AudioSource talks to. Every audible play is traced as `sound` {"name": clip name}.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// One playing sound; 0 means none.
using VoiceId = uint32_t;

// What a back end must do; volumes are 0..1, pitch scales speed and tone together.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip`; 0 when nothing could be started.
  virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // True from Play until the sound ends or is stopped; a paused sound still counts as playing.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The global pause: holds every sound, including ones started while paused.
  virtual void SetPaused(bool paused) = 0;
  // Drops anything cached for a clip that is going away (stopping what still plays it).
  virtual void ForgetClip(uint64_t clipId) = 0;
  virtual const char* name() const = 0;
};

// How one sound is started.
struct VoiceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;  // plays silently (so unmuting is heard at once) and is not traced
};

class Audio {
 public:
  // Opens the sound device through SDL2_mixer. On failure the null back end stays and `error` says why.
  static bool OpenDevice(std::string* error);
  // Back to the null back end (the default), closing the device.
  static void UseNullBackend();
  // Replaces the back end (tests inject their own).
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static const char* backendName();

  static VoiceId Play(const AudioClip& clip, const VoiceSettings& settings);
  static void Stop(VoiceId voice);
  static void SetVolume(VoiceId voice, float volume);
  static bool IsPlaying(VoiceId voice);
  static void SetPaused(bool paused);
  static void ForgetClip(uint64_t clipId);
};

}  // namespace engine
