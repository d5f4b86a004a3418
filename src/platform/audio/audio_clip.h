#pragma once
// A named, mono 16-bit PCM sound held in memory; the synthesiser makes every clip the game plays.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int frequency, std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return _name; }
  // Samples per second.
  int frequency() const { return _frequency; }
  const std::vector<int16_t>& samples() const { return _samples; }
  // Length in seconds at pitch 1.
  float length() const { return static_cast<float>(_samples.size()) / static_cast<float>(_frequency); }
  // Process-unique id; back ends key their converted copies by it.
  uint64_t id() const { return _id; }

 private:
  std::string _name;
  int _frequency;
  std::vector<int16_t> _samples;
  uint64_t _id;
};

}  // namespace engine
