#include "platform/audio/audio_clip.h"

#include <atomic>

#include "platform/audio/audio.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, int frequency, std::vector<int16_t> samples)
    : _name(std::move(name)),
      _frequency(frequency > 0 ? frequency : 44100),
      _samples(std::move(samples)),
      _id(g_nextClipId++) {}

// The back end may hold a converted copy that a channel is still playing; it must let go first.
AudioClip::~AudioClip() { Audio::ForgetClip(_id); }

}  // namespace engine
