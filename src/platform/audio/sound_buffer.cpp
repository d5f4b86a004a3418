#include "platform/audio/sound_buffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kTableSize = 4096;
constexpr float kEdgeFadeIn = 0.003f;
constexpr float kEdgeFadeOut = 0.01f;

// A sine table keeps the whole library's synthesis well inside its start-up budget.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
    return t;
  }();
  return table;
}

// sin(2π · cycles)
float Sine(double cycles) {
  const auto& table = SineTable();
  double frac = cycles - std::floor(cycles);
  double at = frac * kTableSize;
  int i = static_cast<int>(at);
  float t = static_cast<float>(at - i);
  return table[i] + (table[i + 1] - table[i]) * t;
}

float Wave(Waveform waveform, double cycles, float t) {
  switch (waveform) {
    case Waveform::Sine:
      return Sine(cycles);
    case Waveform::Soft:
      return (Sine(cycles) + 0.25f * Sine(2 * cycles) + 0.1f * Sine(3 * cycles)) / 1.3f;
    case Waveform::Square:
      return (Sine(cycles) + Sine(3 * cycles) / 3.0f + Sine(5 * cycles) / 5.0f) / 1.1f;
    case Waveform::Bell:
      // Upper partials die away faster, as they do on metal.
      return (Sine(cycles) + 0.5f * std::exp(-6.0f * t) * Sine(2.76 * cycles) +
              0.25f * std::exp(-11.0f * t) * Sine(5.4 * cycles)) /
             1.6f;
  }
  return 0.0f;
}

float SmoothStep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

}  // namespace

SoundBuffer::SoundBuffer(float seconds, int frequency)
    : _frequency(frequency), _samples(static_cast<size_t>(std::max(0.0f, seconds) * frequency), 0.0f) {}

float SoundBuffer::EnvelopeAt(const Envelope& envelope, float t, float duration) const {
  float level = envelope.attack > 0.0f ? SmoothStep(t / envelope.attack) : 1.0f;
  if (t > envelope.attack && envelope.decay > 0.0f)
    level = envelope.sustain + (1.0f - envelope.sustain) * std::exp(-(t - envelope.attack) / envelope.decay);
  float release = std::max(envelope.release, 1.0f / _frequency);
  float untilEnd = duration - t;
  if (untilEnd < release) level *= SmoothStep(untilEnd / release);
  return level;
}

void SoundBuffer::Add(const Tone& tone) {
  auto first = static_cast<size_t>(std::max(0.0f, tone.start) * _frequency);
  size_t count = std::min(static_cast<size_t>(tone.duration * _frequency), _samples.size() - std::min(first, _samples.size()));
  float glideTarget = tone.frequencyEnd > 0.0f ? tone.frequencyEnd : tone.frequency;
  // An exponential glide: the same ratio every sample, so pitch moves evenly in musical terms.
  double glideStep = std::pow(static_cast<double>(glideTarget) / tone.frequency, 1.0 / std::max<double>(1.0, tone.duration * _frequency));
  double baseCycles = static_cast<double>(tone.frequency) / _frequency;
  double cycles = 0.0;
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / _frequency;
    double step = baseCycles;
    if (tone.vibratoDepth > 0.0f) step *= 1.0f + tone.vibratoDepth * Sine(tone.vibratoRate * t);
    cycles += step;
    baseCycles *= glideStep;
    _samples[first + i] += tone.gain * EnvelopeAt(tone.envelope, t, tone.duration) * Wave(tone.waveform, cycles, t);
  }
}

void SoundBuffer::Add(const Noise& noise) {
  auto first = static_cast<size_t>(std::max(0.0f, noise.start) * _frequency);
  size_t count = std::min(static_cast<size_t>(noise.duration * _frequency), _samples.size() - std::min(first, _samples.size()));
  float sweepTarget = noise.cutoffEnd > 0.0f ? noise.cutoffEnd : noise.cutoff;
  float damping = 2.0f - 1.9f * std::clamp(noise.resonance, 0.0f, 1.0f);
  // Trapezoidal state-variable filter: stays stable however the cutoff sweeps.
  float ic1 = 0.0f, ic2 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / _frequency;
    if (i % 16 == 0) {
      float cutoff = noise.cutoff * std::pow(sweepTarget / noise.cutoff, t / noise.duration);
      cutoff = std::clamp(cutoff, 20.0f, 0.45f * _frequency);
      float g = std::tan(std::numbers::pi_v<float> * cutoff / _frequency);
      a1 = 1.0f / (1.0f + g * (g + damping));
      a2 = g * a1;
      a3 = g * a2;
    }
    _noiseState ^= _noiseState << 13;
    _noiseState ^= _noiseState >> 17;
    _noiseState ^= _noiseState << 5;
    float white = static_cast<float>(_noiseState) / 2147483648.0f - 1.0f;
    float v3 = white - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    float filtered = noise.bandPass ? v1 * damping : v2;
    _samples[first + i] += noise.gain * EnvelopeAt(noise.envelope, t, noise.duration) * filtered;
  }
}

void SoundBuffer::Echo(float delay, float feedback) {
  auto offset = static_cast<size_t>(delay * _frequency);
  if (offset == 0) return;
  for (size_t i = offset; i < _samples.size(); ++i) _samples[i] += feedback * _samples[i - offset];
}

std::shared_ptr<const AudioClip> SoundBuffer::ToClip(std::string name, float peak) const {
  float loudest = 0.0f;
  for (float s : _samples) loudest = std::max(loudest, std::abs(s));
  float scale = loudest > 1e-6f ? peak / loudest : 0.0f;
  size_t n = _samples.size();
  auto fadeIn = static_cast<size_t>(kEdgeFadeIn * _frequency);
  auto fadeOut = static_cast<size_t>(kEdgeFadeOut * _frequency);
  std::vector<int16_t> pcm(n);
  for (size_t i = 0; i < n; ++i) {
    float edge = 1.0f;
    if (i < fadeIn) edge = SmoothStep(static_cast<float>(i) / fadeIn);
    if (n - 1 - i < fadeOut) edge = std::min(edge, SmoothStep(static_cast<float>(n - 1 - i) / fadeOut));
    float v = std::clamp(_samples[i] * scale * edge, -1.0f, 1.0f);
    pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return std::make_shared<AudioClip>(std::move(name), _frequency, std::move(pcm));
}

}  // namespace engine
