#pragma once
// A float scratch buffer the synthesiser renders into: tones with envelopes, filtered noise, then
// conversion to a clip at a set peak level. Start and end are faded so no clip begins or ends in a click.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

enum class Waveform {
  Sine,
  Soft,    // sine with a little second and third harmonic: rounder than a plain sine
  Square,  // the first three odd harmonics only, so it stays mellow
  Bell,    // inharmonic partials that ring like a small bell
};

// Attack then exponential decay, with a short release that always lands on zero at the note's end.
struct Envelope {
  float attack = 0.005f;  // seconds
  float decay = 0.2f;     // seconds for the level to fall to about a third
  float sustain = 0.0f;   // level the decay settles at
  float release = 0.02f;  // seconds of fade at the very end
};

struct Tone {
  float start = 0.0f;     // seconds into the buffer
  float duration = 0.1f;  // seconds, release included
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;  // glide target; 0 = no glide
  Waveform waveform = Waveform::Sine;
  float gain = 1.0f;
  Envelope envelope;
  float vibratoDepth = 0.0f;  // fraction of the frequency
  float vibratoRate = 5.0f;   // Hz
};

struct Noise {
  float start = 0.0f;
  float duration = 0.1f;
  float gain = 1.0f;
  float cutoff = 2000.0f;  // band centre (or low-pass corner), Hz
  float cutoffEnd = 0.0f;  // sweep target; 0 = no sweep
  float resonance = 0.7f;  // 0..1; higher makes a narrower band
  bool bandPass = false;
  Envelope envelope;
};

class SoundBuffer {
 public:
  SoundBuffer(float seconds, int frequency = 44100);
  // How many samples a buffer of `seconds` holds.
  static size_t SampleCount(float seconds, int frequency);

  void Add(const Tone& tone);
  void Add(const Noise& noise);
  // A gentle feedback echo: each repeat comes `delay` seconds later at `feedback` times the level.
  void Echo(float delay, float feedback);
  // Scales to `peak` (0..1 of full scale), fades the ends and converts to 16-bit samples.
  std::vector<int16_t> ToSamples(float peak) const;
  // The same samples as a clip.
  std::shared_ptr<const AudioClip> ToClip(std::string name, float peak) const;

  int frequency() const { return _frequency; }
  const std::vector<float>& samples() const { return _samples; }

 private:
  template <class Wave>
  void Render(const Tone& tone, Wave wave);

  int _frequency;
  std::vector<float> _samples;
  uint32_t _noiseState = 0x9E3779B9u;  // fixed seed: the same sounds every run, game randomness untouched
};

}  // namespace engine
