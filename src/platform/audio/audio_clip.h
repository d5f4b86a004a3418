#pragma once
// A named, mono 16-bit PCM sound held in memory. Its samples may be rendered on first use, so a run that
// plays nothing aloud (headless) renders nothing.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  using Render = std::function<std::vector<int16_t>()>;
  // A clip of `sampleCount` samples that `render` makes when they are first asked for.
  AudioClip(std::string name, int frequency, size_t sampleCount, Render render);
  // A clip whose samples are at hand.
  AudioClip(std::string name, int frequency, std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return _name; }
  // Samples per second.
  int frequency() const { return _frequency; }
  // Renders them on the first call, once, whichever thread asks first.
  const std::vector<int16_t>& samples() const;
  bool isRendered() const { return _rendered.load(std::memory_order_acquire); }
  size_t sampleCount() const { return _sampleCount; }
  // Length in seconds at pitch 1.
  float length() const { return static_cast<float>(_sampleCount) / static_cast<float>(_frequency); }
  // Process-unique id; back ends key their converted copies by it.
  uint64_t id() const { return _id; }

 private:
  std::string _name;
  int _frequency;
  size_t _sampleCount;
  Render _render;
  mutable std::once_flag _renderOnce;
  mutable std::vector<int16_t> _samples;
  mutable std::atomic<bool> _rendered{false};
  uint64_t _id;
};

}  // namespace engine
