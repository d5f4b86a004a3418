/*
 * Plays clips through SDL_mixer on a fixed set of channels. Play looks up or builds a stereo copy
 * of the clip at the wanted pitch, starts it on a free channel or on the oldest one, and returns
 * an id made of a serial number and the channel. Later calls decode that id and do nothing if the
 * channel has since been given to another voice. The cached copies own the memory SDL_mixer reads,
 * so they must outlive playback.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kMixChannels = 32;
constexpr int kPitchSteps = 100;  // pitch is quantised to 0.01 so converted copies can be reused
constexpr VoiceId kChannelBits = 8;
// The low 8 bits of a voice id hold the channel and the upper 24 the serial, so kMixChannels must
// not exceed 256.
constexpr VoiceId kSerialMask = (1u << (32 - kChannelBits)) - 1;

// A clip converted to the device format at one pitch. SDL_mixer does not resample per channel, so a
// pitched sound is a resampled copy, made once and kept.
struct Converted {
  std::vector<int16_t> frames;  // interleaved stereo
  // Points into `frames` without owning it, so the chunk must be freed before the vector goes.
  Mix_Chunk* chunk = nullptr;
};

std::vector<int16_t> Resample(const AudioClip& clip, float pitch) {
  const auto& in = clip.samples();
  // Source samples to advance per output frame: a 22050 Hz clip at pitch 1 gives 0.5, and a 44100
  // Hz clip at pitch 2 gives 2.
  double step = static_cast<double>(pitch) * clip.frequency() / kDeviceRate;
  // Counts the output positions that fall on or before the last input sample: 100 samples at step
  // 0.5 give 199 frames. The clip must not be empty, as size() - 1 would wrap; Audio::Play turns
  // empty clips away.
  size_t count = static_cast<size_t>(std::floor((in.size() - 1) / step)) + 1;
  std::vector<int16_t> out(count * kDeviceChannels);
  for (size_t i = 0; i < count; ++i) {
    double at = i * step;
    size_t a = static_cast<size_t>(at);
    // The last sample has no right neighbour, so it is blended with itself.
    size_t b = std::min(a + 1, in.size() - 1);
    double t = at - a;
    auto value = static_cast<int16_t>(std::lround(in[a] + (in[b] - in[a]) * t));
    for (int c = 0; c < kDeviceChannels; ++c) out[i * kDeviceChannels + c] = value;
  }
  return out;
}

class SdlAudioBackend : public AudioBackend {
 public:
  ~SdlAudioBackend() override {
    // Open undoes its own SDL start-up on failure, so there is nothing to close here.
    if (!_open) return;
    // Channels stop first, then the chunks go while the mixer is still open; the sample vectors
    // are released last, with the cache member.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : _cache) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = std::string("no audio: ") + SDL_GetError();
      return false;
    }
    // No allowed changes: SDL converts for the hardware, so the chunks can stay in one known format.
    if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 1024, nullptr, 0) != 0) {
      if (error) *error = std::string("no audio device: ") + Mix_GetError();
      // Balances the SDL_InitSubSystem call above, because the destructor skips a back end that
      // never opened.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kMixChannels);
    _cache.reserve(256);
    _open = true;
    return true;
  }

  VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
      // Every channel is busy: the oldest sound gives way.
      int oldest = Mix_GroupOldest(-1);
      if (oldest < 0) return 0;
      // The evicted voice needs no notice: its id stops matching once _channelVoice is overwritten
      // below.
      Mix_HaltChannel(oldest);
      channel = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
      if (channel < 0) return 0;
    }
    Mix_Volume(channel, ToMixVolume(volume));
    // Mix_Pause(-1) reached only the channels active at that moment, so a sound started during the
    // pause is held individually.
    if (_paused) Mix_Pause(channel);
    _serial = (_serial + 1) & kSerialMask;
    if (_serial == 0) _serial = 1;  // a voice id is never 0
    // Serial 1 on channel 3 gives 259, and serial 2 on the same channel gives 515, so an old id
    // cannot control the newer sound.
    VoiceId voice = (_serial << kChannelBits) | static_cast<VoiceId>(channel);
    _channelVoice[channel] = voice;
    return voice;
  }

  void Stop(VoiceId voice) override {
    if (int channel = ChannelOf(voice); channel >= 0) {
      Mix_HaltChannel(channel);
      _channelVoice[channel] = 0;
    }
  }

  void SetVolume(VoiceId voice, float volume) override {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
  }

  bool IsPlaying(VoiceId voice) const override {
    int channel = ChannelOf(voice);
    // SDL_mixer reports a paused channel as playing, which matches the interface's promise.
    return channel >= 0 && Mix_Playing(channel) != 0;
  }

  void SetPaused(bool paused) override {
    _paused = paused;
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

  void ForgetClip(uint64_t clipId) override {
    for (auto it = _cache.begin(); it != _cache.end();) {
      // The low 16 bits of the key are the pitch step, so this matches the clip's copies at every
      // pitch.
      if (it->first >> 16 == clipId) {
        Mix_FreeChunk(it->second.chunk);  // halts any channel still playing it
        it = _cache.erase(it);
      } else {
        ++it;
      }
    }
  }

  const char* name() const override { return "sdl_mixer"; }

 private:
  // Maps 0..1 onto SDL_mixer's 0..128, so 0.5 becomes 64.
  static int ToMixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

  int ChannelOf(VoiceId voice) const {
    auto channel = static_cast<int>(voice & ((1u << kChannelBits) - 1));
    // The range test must come before the array lookup, since 8 bits can name channels up to 255
    // and only 32 exist.
    if (voice == 0 || channel >= kMixChannels || _channelVoice[channel] != voice) return -1;
    return channel;
  }

  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
    int step = static_cast<int>(std::lround(pitch * kPitchSteps));
    // Pitch 1.25 is step 125. Audio clamps pitch to 4, so the step is at most 400 and stays clear
    // of the clip id above it.
    uint64_t key = (clip.id() << 16) | static_cast<uint64_t>(step);
    auto found = _cache.find(key);
    if (found != _cache.end()) return found->second.chunk;
    Converted converted;
    // Resampling uses the rounded pitch rather than the one asked for, so a cached copy does not
    // depend on which request came first.
    converted.frames = Resample(clip, static_cast<float>(step) / kPitchSteps);
    converted.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.frames.data()),
                                        static_cast<Uint32>(converted.frames.size() * sizeof(int16_t)));
    if (!converted.chunk) return nullptr;
    // The vector's buffer does not move when the record is moved into the map.
    return _cache.emplace(key, std::move(converted)).first->second.chunk;
  }

  std::unordered_map<uint64_t, Converted> _cache;
  std::array<VoiceId, kMixChannels> _channelVoice{};
  VoiceId _serial = 0;
  bool _paused = false;
  bool _open = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend(std::string* error) {
  auto backend = std::make_unique<SdlAudioBackend>();
  // The half-built back end is destroyed here, with `error` already filled in by Open.
  if (!backend->Open(error)) return nullptr;
  return backend;
}

}  // namespace engine
