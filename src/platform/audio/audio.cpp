/*
 * Routes audio calls to one process-wide back end, which is a null one until SetBackend replaces
 * it. Play skips empty clips, traces unmuted sounds and cleans volume and pitch before the back
 * end sees them. The voice id it returns is what Stop, SetVolume and IsPlaying take later, with 0
 * ignored.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/core/trace.h"

namespace engine {

namespace {
// Never destroyed: clips held in statics still call ForgetClip while the process exits.
std::unique_ptr<AudioBackend>& Backend() {
  static auto* backend = new std::unique_ptr<AudioBackend>(std::make_unique<NullAudioBackend>());
  return *backend;
}

// Out-of-range values from tuning data are clamped rather than passed to the device.
float SanePitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 4.0f) : 1.0f; }
// A NaN or infinite volume becomes silence, whereas a bad pitch becomes normal speed.
float SaneVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }
}  // namespace

bool Audio::OpenDevice(std::string* error) {
  auto device = CreateSdlAudioBackend(error);
  // Returning before SetBackend leaves the current back end running when the device fails.
  if (!device) return false;
  SetBackend(std::move(device));
  return true;
}

void Audio::UseNullBackend() { SetBackend(std::make_unique<NullAudioBackend>()); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  Backend() = std::move(backend);
  // A new back end knows nothing of an earlier pause, so the listener's flag is applied again
  // here.
  Backend()->SetPaused(AudioListener::pause());
}

const char* Audio::backendName() { return Backend()->name(); }

VoiceId Audio::Play(const AudioClip& clip, const VoiceSettings& settings) {
  if (clip.sampleCount() == 0) return 0;
  if (!settings.mute && Trace::IsOpen()) Trace::Emit("sound", {{"name", clip.name()}});
  // A muted sound still gets a real voice at volume 0, so a later SetVolume can make it audible
  // midway.
  float volume = settings.mute ? 0.0f : SaneVolume(settings.volume);
  return Backend()->Play(clip, volume, SanePitch(settings.pitch), settings.loop);
}

void Audio::Stop(VoiceId voice) {
  if (voice) Backend()->Stop(voice);
}

void Audio::SetVolume(VoiceId voice, float volume) {
  if (voice) Backend()->SetVolume(voice, SaneVolume(volume));
}

bool Audio::IsPlaying(VoiceId voice) { return voice && Backend()->IsPlaying(voice); }

void Audio::SetPaused(bool paused) { Backend()->SetPaused(paused); }

void Audio::ForgetClip(uint64_t clipId) { Backend()->ForgetClip(clipId); }

}  // namespace engine
