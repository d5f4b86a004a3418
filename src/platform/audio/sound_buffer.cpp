/*
 * Synthesises mono sounds in a float buffer and converts them to 16-bit clips. Each Add mixes a
 * tone or filtered noise on top of what is there, shaped by an envelope and cut off at the
 * buffer's end. Echo works on the content so far, so anything added later stays dry. ToSamples
 * scales the result to a peak and fades the edges, which lets layers add up beyond 1 in the
 * meantime.
 */
#include "platform/audio/sound_buffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Oscillator phase is fixed point over one cycle: the top bits index the sine table, the rest
// interpolate, and wrapping around the cycle is the integer overflow.
constexpr int kTableBits = 12;
constexpr uint32_t kTableSize = 1u << kTableBits;
constexpr int kFractionBits = 32 - kTableBits;
// Turns the low 20 bits of a phase into a 0..1 position between two table entries.
constexpr float kFractionScale = 1.0f / static_cast<float>(1u << kFractionBits);
constexpr float kEdgeFadeIn = 0.003f;
constexpr float kEdgeFadeOut = 0.01f;

// A sine table keeps the whole library's synthesis well inside its start-up budget.
const std::array<float, kTableSize + 1>& SineTable() {
  // Built on first use and shared afterwards; initialising a function-local static is thread-safe.
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    // The extra entry at kTableSize closes the cycle, so interpolation can read i + 1 at the last
    // index without wrapping.
    for (uint32_t i = 0; i <= kTableSize; ++i)
      t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
    return t;
  }();
  return table;
}

struct SinCos {
  float sin;
  float cos;
};

SinCos SineAndCosine(uint32_t phase) {
  const auto& table = SineTable();
  uint32_t i = phase >> kFractionBits;
  float t = static_cast<float>(phase & ((1u << kFractionBits) - 1)) * kFractionScale;
  // Cosine is sine a quarter cycle ahead, so the index moves on by 1024 and the mask wraps it
  // around.
  uint32_t j = (i + kTableSize / 4) & (kTableSize - 1);
  return {table[i] + (table[i + 1] - table[i]) * t, table[j] + (table[j + 1] - table[j]) * t};
}

float Sine(uint32_t phase) { return SineAndCosine(phase).sin; }

uint32_t PhaseStep(double cyclesPerSample) {
  // One cycle is 2^32, so 0.25 cycles per sample gives 1073741824. Going through 64 bits lets a
  // step of a whole cycle or more wrap, where a direct conversion to 32 bits would be undefined.
  return static_cast<uint32_t>(static_cast<uint64_t>(cyclesPerSample * 4294967296.0));
}

// The waveforms, each advanced one sample at a time by the fundamental's phase step. Harmonic ones use
// multiple-angle identities on the fundamental's sine and cosine: one table read per sample.
struct SineWave {
  uint32_t phase = 0;
  float Next(uint32_t step) { return Sine(phase += step); }
};

struct SoftWave {
  uint32_t phase = 0;
  float Next(uint32_t step) {
    auto [s, c] = SineAndCosine(phase += step);
    // sin 2x = 2 sin x cos x, and the next line is sin 3x = 3 sin x - 4 sin³ x.
    float second = 2.0f * s * c;
    float third = s * (3.0f - 4.0f * s * s);
    return (s + 0.25f * second + 0.1f * third) / 1.3f;
  }
};

struct SquareWave {
  uint32_t phase = 0;
  float Next(uint32_t step) {
    float s = Sine(phase += step);
    float s2 = s * s;
    float third = s * (3.0f - 4.0f * s2);
    // sin 5x written in powers of sin x. Odd harmonics at 1/3 and 1/5 strength are the first terms
    // of a square wave's series.
    float fifth = s * (5.0f - 20.0f * s2 + 16.0f * s2 * s2);
    return (s + third / 3.0f + fifth / 5.0f) / 1.1f;
  }
};

// Inharmonic partials that die away faster than the fundamental, as they do on metal.
struct BellWave {
  // Per-sample factor that takes `upper` down to e^-6, about 0.25%, over one second at any sample
  // rate.
  explicit BellWave(int frequency) : upperStep(std::exp(-6.0f / frequency)) {}
  uint32_t phases[3] = {0, 0, 0};
  float upper = 1.0f;
  float upperStep;
  float Next(uint32_t step) {
    phases[0] += step;
    phases[1] += static_cast<uint32_t>(static_cast<uint64_t>(step * 2.76));  // wraps, never overflows
    phases[2] += static_cast<uint32_t>(static_cast<uint64_t>(step * 5.4));
    upper *= upperStep;
    // The third partial uses `upper` squared, so it fades twice as fast as the second.
    return (Sine(phases[0]) + 0.5f * upper * Sine(phases[1]) + 0.25f * upper * upper * Sine(phases[2])) / 1.6f;
  }
};

float SmoothStep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

// Steps an envelope one sample at a time; the decay is a running product, not an exp per sample.
class EnvelopeRunner {
 public:
  // `count` is the number of samples the sound really gets, and Next must be called at most that
  // often. The release lies inside that count rather than after it. A decay of 0 makes the step 1,
  // which holds full level and leaves the sustain without effect.
  EnvelopeRunner(const Envelope& envelope, size_t count, int frequency)
      : _sustain(envelope.sustain),
        _attack(static_cast<size_t>(std::max(0.0f, envelope.attack) * frequency)),
        _release(std::max<size_t>(1, static_cast<size_t>(envelope.release * frequency))),
        _count(count),
        _decayStep(envelope.decay > 0.0f ? std::exp(-1.0f / (envelope.decay * frequency)) : 1.0f) {}

  float Next() {
    float level;
    if (_i < _attack) {
      level = SmoothStep(static_cast<float>(_i) / _attack);
    } else {
      // Falls from 1 towards the sustain level: with sustain 0.2, one decay time after the attack
      // it is about 0.2 + 0.8 × 0.37 = 0.49.
      level = _sustain + (1.0f - _sustain) * _decay;
      _decay = _decay > 1e-6f ? _decay * _decayStep : 0.0f;  // no denormals in long tails
    }
    size_t untilEnd = _count - _i;
    // Multiplying lets the release start from whatever level the attack or decay has reached. On
    // the last sample untilEnd is 1, so the factor is 0 and the sound ends in silence.
    if (untilEnd < _release) level *= SmoothStep(static_cast<float>(untilEnd - 1) / _release);
    ++_i;
    return level;
  }

 private:
  float _sustain;
  size_t _attack;
  size_t _release;
  size_t _count;
  float _decayStep;
  float _decay = 1.0f;
  size_t _i = 0;
};

}  // namespace

size_t SoundBuffer::SampleCount(float seconds, int frequency) {
  return static_cast<size_t>(std::max(0.0f, seconds) * frequency);
}

SoundBuffer::SoundBuffer(float seconds, int frequency)
    : _frequency(frequency), _samples(SampleCount(seconds, frequency), 0.0f) {}

void SoundBuffer::Add(const Tone& tone) {
  switch (tone.waveform) {
    // Each tone gets a new wave object, so its phase starts at 0.
    case Waveform::Sine:
      return Render(tone, SineWave{});
    case Waveform::Soft:
      return Render(tone, SoftWave{});
    case Waveform::Square:
      return Render(tone, SquareWave{});
    case Waveform::Bell:
      return Render(tone, BellWave{_frequency});
  }
}

template <class Wave>
void SoundBuffer::Render(const Tone& tone, Wave wave) {
  auto first = static_cast<size_t>(std::max(0.0f, tone.start) * _frequency);
  // A start beyond the buffer leaves no room, so the count becomes 0 and the loop does not run.
  size_t room = _samples.size() - std::min(first, _samples.size());
  size_t count = std::min(static_cast<size_t>(tone.duration * _frequency), room);
  // Without an end frequency the ratio is 1 and the pitch holds. From 440 to 880 Hz the glide
  // passes about 622 Hz halfway. It is timed by the full duration, so a tone cut off by the buffer
  // stops short of its target.
  float glideTarget = tone.frequencyEnd > 0.0f ? tone.frequencyEnd : tone.frequency;
  // An exponential glide: the same ratio every sample, so pitch moves evenly in musical terms.
  double glideStep = std::pow(static_cast<double>(glideTarget) / tone.frequency,
                              1.0 / std::max<double>(1.0, tone.duration * _frequency));
  double cyclesPerSample = static_cast<double>(tone.frequency) / _frequency;
  uint32_t vibratoStep = PhaseStep(static_cast<double>(tone.vibratoRate) / _frequency);
  uint32_t vibratoPhase = 0;
  double vibrato = 1.0;
  // Takes the shortened count, so a tone cut off by the buffer's end still fades out.
  EnvelopeRunner envelope(tone.envelope, count, _frequency);
  float* out = _samples.data() + first;
  for (size_t i = 0; i < count; ++i) {
    // Vibrato is slow: refreshing it every 32 samples is inaudible and saves a table read per sample.
    if (tone.vibratoDepth > 0.0f && i % 32 == 0) vibrato = 1.0 + tone.vibratoDepth * Sine(vibratoPhase);
    vibratoPhase += vibratoStep;
    // Vibrato scales only the step used for this sample; cyclesPerSample carries the glide alone,
    // so the wobble does not build up in it.
    out[i] += tone.gain * envelope.Next() * wave.Next(PhaseStep(cyclesPerSample * vibrato));
    cyclesPerSample *= glideStep;
  }
}

void SoundBuffer::Add(const Noise& noise) {
  auto first = static_cast<size_t>(std::max(0.0f, noise.start) * _frequency);
  size_t room = _samples.size() - std::min(first, _samples.size());
  size_t count = std::min(static_cast<size_t>(noise.duration * _frequency), room);
  float sweepTarget = noise.cutoffEnd > 0.0f ? noise.cutoffEnd : noise.cutoff;
  // Resonance 0 gives damping 2 and resonance 1 gives 0.1, so the filter keeps some damping even
  // at the top.
  float damping = 2.0f - 1.9f * std::clamp(noise.resonance, 0.0f, 1.0f);
  EnvelopeRunner envelope(noise.envelope, count, _frequency);
  // Trapezoidal state-variable filter: stays stable however the cutoff sweeps.
  float ic1 = 0.0f, ic2 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    if (i % 16 == 0) {
      float t = static_cast<float>(i) / _frequency;
      // Sweeps by equal ratios: from 200 to 3200 Hz the midpoint is 800 Hz. The coefficients are
      // refreshed every 16 samples to avoid a pow and a tan for each one.
      float cutoff = noise.cutoff * std::pow(sweepTarget / noise.cutoff, t / noise.duration);
      // The upper limit stays below half the sample rate, where the tan on the next line would
      // blow up.
      cutoff = std::clamp(cutoff, 20.0f, 0.45f * _frequency);
      float g = std::tan(std::numbers::pi_v<float> * cutoff / _frequency);
      a1 = 1.0f / (1.0f + g * (g + damping));
      a2 = g * a1;
      a3 = g * a2;
    }
    // A xorshift generator, which would stay at 0 if its state ever became 0. The state outlives
    // the call, so a second noise continues the sequence instead of repeating the first.
    _noiseState ^= _noiseState << 13;
    _noiseState ^= _noiseState >> 17;
    _noiseState ^= _noiseState << 5;
    float white = static_cast<float>(_noiseState) / 2147483648.0f - 1.0f;
    float v3 = white - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    // v2 is the low-pass output and v1 the band-pass. Scaling v1 by the damping cancels the gain
    // that resonance adds at its peak.
    float filtered = noise.bandPass ? v1 * damping : v2;
    _samples[first + i] += noise.gain * envelope.Next() * filtered;
  }
}

void SoundBuffer::Echo(float delay, float feedback) {
  auto offset = static_cast<size_t>(delay * _frequency);
  // With no offset each sample would be added to itself, a gain change rather than an echo.
  if (offset == 0) return;
  // Running forwards in place reads samples that already hold echoes, so they repeat: feedback 0.5
  // turns a click of 1 into 0.5, then 0.25. The buffer does not grow, so the tail stops at its
  // end.
  for (size_t i = offset; i < _samples.size(); ++i) _samples[i] += feedback * _samples[i - offset];
}

std::vector<int16_t> SoundBuffer::ToSamples(float peak) const {
  float loudest = 0.0f;
  for (float s : _samples) loudest = std::max(loudest, std::abs(s));
  // A silent buffer stays silent instead of dividing by zero or amplifying rounding noise.
  float scale = loudest > 1e-6f ? peak / loudest : 0.0f;
  size_t n = _samples.size();
  auto fadeIn = static_cast<size_t>(kEdgeFadeIn * _frequency);
  auto fadeOut = static_cast<size_t>(kEdgeFadeOut * _frequency);
  std::vector<int16_t> pcm(n);
  for (size_t i = 0; i < n; ++i) {
    float edge = 1.0f;
    if (i < fadeIn) edge = SmoothStep(static_cast<float>(i) / fadeIn);
    // The last sample gets factor 0, and the smaller fade wins where the two overlap in a very
    // short sound.
    if (n - 1 - i < fadeOut) edge = std::min(edge, SmoothStep(static_cast<float>(n - 1 - i) / fadeOut));
    // Guards the 16-bit conversion if a peak above 1 is requested.
    float v = std::clamp(_samples[i] * scale * edge, -1.0f, 1.0f);
    pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return pcm;
}

std::shared_ptr<const AudioClip> SoundBuffer::ToClip(std::string name, float peak) const {
  // The samples are computed now, so the clip does not refer back to this buffer, which can be
  // changed and used again.
  return std::make_shared<AudioClip>(std::move(name), _frequency, ToSamples(peak));
}

}  // namespace engine
