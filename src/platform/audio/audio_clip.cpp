#include "platform/audio/audio_clip.h"

#include "platform/audio/audio.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, int frequency, size_t sampleCount, Render render)
    : _name(std::move(name)),
      _frequency(frequency > 0 ? frequency : 44100),
      _sampleCount(sampleCount),
      _render(std::move(render)),
      _id(g_nextClipId++) {}

AudioClip::AudioClip(std::string name, int frequency, std::vector<int16_t> samples)
    : AudioClip(std::move(name), frequency, samples.size(), nullptr) {
  _samples = std::move(samples);
  std::call_once(_renderOnce, [] {});
  _rendered = true;
}

const std::vector<int16_t>& AudioClip::samples() const {
  std::call_once(_renderOnce, [this] {
    _samples = _render();
    // The length was promised before rendering; the samples keep to it.
    _samples.resize(_sampleCount);
    _rendered.store(true, std::memory_order_release);
  });
  return _samples;
}

// The back end may hold a converted copy that a channel is still playing; it must let go first.
AudioClip::~AudioClip() { Audio::ForgetClip(_id); }

}  // namespace engine
