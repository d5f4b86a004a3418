/*
 * Builds the library's sounds from a table of recipes, each pairing a name, length and peak level
 * with a function that layers tones and noise into a SoundBuffer. MakeClip wraps a recipe in a
 * closure that does the rendering, so building the clips costs almost nothing. One Store, created
 * on first use, owns the clips and the background thread, and lookups, listing and background
 * rendering all reach it through TheStore. Gains inside a compose function set only the balance
 * between layers, because ToSamples scales the finished mix to the recipe's peak.
 */
#include "platform/audio/sound_library.h"

#include <cmath>
#include <string>
#include <thread>

#include "platform/audio/sound_buffer.h"
#include "platform/core/debug.h"

namespace engine {

namespace {

using Clip = std::shared_ptr<const AudioClip>;

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float Midi(int note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

// Takes decay before attack, the reverse of Envelope's field order: Pluck(0.012f, 0.001f) is a 1
// ms attack and a 12 ms decay. Sustain is zero, so the note dies away by itself.
Envelope Pluck(float decay, float attack = 0.002f) { return {attack, decay, 0.0f, 0.02f}; }
Envelope Held(float attack, float release) { return {attack, 0.0f, 0.0f, release}; }

void ButtonClick(SoundBuffer& b) {
  b.Add(Tone{.duration = 0.05f, .frequency = 1800, .frequencyEnd = 1200, .envelope = Pluck(0.012f, 0.001f)});
  b.Add(Tone{.duration = 0.05f,
             .frequency = 900,
             .waveform = Waveform::Soft,
             .gain = 0.4f,
             .envelope = Pluck(0.015f, 0.001f)});
}

// The 40 ms attack makes the noise swell rather than strike, while its band sweeps upward from
// 1200 to 4500 Hz.
void KnifeThrow(SoundBuffer& b) {
  b.Add(Noise{.duration = 0.16f,
              .cutoff = 1200,
              .cutoffEnd = 4500,
              .resonance = 0.6f,
              .bandPass = true,
              .envelope = {0.04f, 0.05f, 0.0f, 0.03f}});
}

void KnifeHit(SoundBuffer& b) {
  b.Add(Tone{.duration = 0.15f, .frequency = 220, .frequencyEnd = 110, .envelope = Pluck(0.04f, 0.001f)});
  b.Add(Tone{.duration = 0.22f,
             .frequency = 1400,
             .waveform = Waveform::Bell,
             .gain = 0.35f,
             .envelope = Pluck(0.05f, 0.001f)});
  // bandPass keeps its default of false here, so 3000 is a low-pass corner and the burst keeps its
  // low end.
  b.Add(Noise{.duration = 0.03f, .gain = 0.5f, .cutoff = 3000, .envelope = Pluck(0.008f, 0.001f)});
}

// Three falling notes, about 659, 523 and 440 Hz, start 0.09 s apart and overlap because each
// lasts 0.14 s. The last ends at 0.32 s, inside the 0.38 s glide that runs beneath them.
void KnifeRollback(SoundBuffer& b) {
  const int notes[] = {76, 72, 69};
  for (int i = 0; i < 3; ++i)
    b.Add(Tone{.start = 0.09f * i,
               .duration = 0.14f,
               .frequency = Midi(notes[i]),
               .waveform = Waveform::Square,
               .gain = 0.6f,
               .envelope = Pluck(0.06f)});
  b.Add(Tone{.duration = 0.38f, .frequency = 400, .frequencyEnd = 150, .gain = 0.3f, .envelope = Pluck(0.15f, 0.01f)});
}

void BallJump(SoundBuffer& b) {
  b.Add(Tone{.duration = 0.16f, .frequency = 320, .frequencyEnd = 640, .envelope = Pluck(0.06f, 0.004f)});
  // Both ends of this glide are twice those of the first tone, so the layer stays an octave above
  // it all the way up.
  b.Add(Tone{.duration = 0.16f,
             .frequency = 640,
             .frequencyEnd = 1280,
             .waveform = Waveform::Soft,
             .gain = 0.2f,
             .envelope = Pluck(0.05f, 0.004f)});
}

void BallDamage(SoundBuffer& b) {
  // Vibrato depth is a fraction of the pitch: 0.03 of 300 Hz is a swing of about 9 Hz at the
  // start, and it narrows as the pitch falls.
  b.Add(Tone{.duration = 0.42f,
             .frequency = 300,
             .frequencyEnd = 90,
             .waveform = Waveform::Soft,
             .envelope = Pluck(0.15f, 0.005f),
             .vibratoDepth = 0.03f,
             .vibratoRate = 18});
  b.Add(Noise{.duration = 0.25f, .gain = 0.6f, .cutoff = 800, .cutoffEnd = 200, .envelope = Pluck(0.08f)});
}

void Coin(SoundBuffer& b) {
  b.Add(Tone{
      .duration = 0.08f, .frequency = Midi(83), .waveform = Waveform::Square, .gain = 0.6f, .envelope = Pluck(0.05f)});
  // Starts 10 ms before the first note ends, so there is no gap between the two. The pitch steps
  // up five semitones, from about 988 to 1319 Hz.
  b.Add(Tone{.start = 0.07f,
             .duration = 0.28f,
             .frequency = Midi(88),
             .waveform = Waveform::Square,
             .gain = 0.6f,
             .envelope = Pluck(0.12f)});
  // Note 100 is twelve above 88, so this quiet bell doubles the second note an octave higher and
  // has to keep the same start.
  b.Add(Tone{.start = 0.07f,
             .duration = 0.28f,
             .frequency = Midi(100),
             .waveform = Waveform::Bell,
             .gain = 0.15f,
             .envelope = Pluck(0.08f)});
}

void ChestOpen(SoundBuffer& b) {
  b.Add(Noise{.duration = 0.2f,
              .gain = 0.4f,
              .cutoff = 400,
              .cutoffEnd = 900,
              .resonance = 0.8f,
              .bandPass = true,
              .envelope = {0.02f, 0.1f, 0.0f, 0.03f}});
  const int arpeggio[] = {72, 76, 79, 84};
  // Notes start at 0.12, 0.20, 0.28 and 0.36 s, after the opening noise has swelled. The last one
  // ends at 0.86 s, within the recipe's 0.95 s.
  for (int i = 0; i < 4; ++i)
    b.Add(Tone{.start = 0.12f + 0.08f * i,
               .duration = 0.5f,
               .frequency = Midi(arpeggio[i]),
               .waveform = Waveform::Bell,
               .gain = 0.5f,
               .envelope = Pluck(0.18f)});
  // Shares its 0.36 s start with the final arpeggio note; if the arpeggio's timing changes, this
  // has to move too.
  b.Add(Noise{.start = 0.36f,
              .duration = 0.4f,
              .gain = 0.15f,
              .cutoff = 6000,
              .bandPass = true,
              .envelope = Pluck(0.12f, 0.01f)});
  // Comes after the last Add because it works on what the buffer already holds. At 0.25 feedback
  // the repeats fall to 0.25 and then about 0.06 of the level.
  b.Echo(0.11f, 0.25f);
}

void ChestCard(SoundBuffer& b) {
  b.Add(Noise{.duration = 0.08f,
              .gain = 0.7f,
              .cutoff = 1800,
              .cutoffEnd = 900,
              .resonance = 0.5f,
              .bandPass = true,
              .envelope = Pluck(0.02f, 0.005f)});
  // Enters at 0.03 s, once the noise is past its 5 ms attack and already decaying, so the pitch
  // follows the swish instead of competing with it.
  b.Add(Tone{.start = 0.03f,
             .duration = 0.15f,
             .frequency = Midi(79),
             .waveform = Waveform::Soft,
             .gain = 0.35f,
             .envelope = Pluck(0.05f)});
}

void ChestCardsCollect(SoundBuffer& b) {
  const int notes[] = {79, 83, 86, 91};
  for (int i = 0; i < 4; ++i)
    b.Add(Tone{.start = 0.06f * i,
               .duration = 0.4f,
               .frequency = Midi(notes[i]),
               .waveform = Waveform::Bell,
               .gain = 0.45f,
               .envelope = Pluck(0.12f)});
  // The last note ends at 0.18 + 0.4 = 0.58 s and the clip lasts 0.75 s, which leaves 0.17 s for
  // the repeats to fade.
  b.Echo(0.09f, 0.3f);
}

void ShowTournament(SoundBuffer& b) {
  for (int note : {72, 76, 79})
    b.Add(Tone{.duration = 0.25f,
               .frequency = Midi(note),
               .waveform = Waveform::Soft,
               .gain = 0.35f,
               .envelope = Pluck(0.12f, 0.008f)});
  // The second chord starts at 0.22 s while the first lasts until 0.25 s, a 30 ms overlap that
  // joins them. It ends at 0.88 s, just inside the 0.9 s clip.
  for (int note : {77, 81, 84})
    b.Add(Tone{.start = 0.22f,
               .duration = 0.66f,
               .frequency = Midi(note),
               .waveform = Waveform::Soft,
               .gain = 0.35f,
               .envelope = Pluck(0.3f, 0.01f),
               .vibratoDepth = 0.004f,
               .vibratoRate = 5.5f});
}

void FeverEnter(SoundBuffer& b) {
  b.Add(Tone{.duration = 0.55f,
             .frequency = 220,
             .frequencyEnd = 880,
             .waveform = Waveform::Soft,
             .gain = 0.5f,
             .envelope = Held(0.05f, 0.12f),
             .vibratoDepth = 0.01f,
             .vibratoRate = 7});
  b.Add(Tone{.duration = 0.55f,
             .frequency = 440,
             .frequencyEnd = 1760,
             .waveform = Waveform::Square,
             .gain = 0.2f,
             .envelope = Held(0.08f, 0.12f)});
  // Note 93 is 1760 Hz, exactly where the square glide ends, so the bell lands on the pitch the
  // sweep is reaching. It starts 0.1 s before the sweeps stop.
  b.Add(Tone{.start = 0.45f,
             .duration = 0.36f,
             .frequency = Midi(93),
             .waveform = Waveform::Bell,
             .gain = 0.35f,
             .envelope = Pluck(0.1f)});
  b.Add(Noise{.duration = 0.5f,
              .gain = 0.15f,
              .cutoff = 1000,
              .cutoffEnd = 6000,
              .bandPass = true,
              .envelope = Held(0.2f, 0.1f)});
}

void FinishFirst(SoundBuffer& b) {
  const int arpeggio[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i)
    b.Add(Tone{.start = 0.09f * i,
               .duration = 0.2f,
               .frequency = Midi(arpeggio[i]),
               .waveform = Waveform::Square,
               .gain = 0.45f,
               .envelope = Pluck(0.08f)});
  // The chord's 0.36 s start is the arpeggio's next step, 4 * 0.09, so it falls in rhythm.
  // Changing the step means changing this start and the bell's below.
  for (int note : {72, 76, 79, 84})
    b.Add(Tone{.start = 0.36f,
               .duration = 0.8f,
               .frequency = Midi(note),
               .waveform = Waveform::Soft,
               .gain = 0.3f,
               .envelope = Pluck(0.35f, 0.01f),
               .vibratoDepth = 0.005f,
               .vibratoRate = 5});
  b.Add(Tone{.start = 0.36f,
             .duration = 0.6f,
             .frequency = Midi(96),
             .waveform = Waveform::Bell,
             .gain = 0.15f,
             .envelope = Pluck(0.2f)});
  b.Echo(0.14f, 0.2f);
}

void RockHit(SoundBuffer& b) {
  b.Add(Noise{.duration = 0.12f, .cutoff = 2500, .cutoffEnd = 600, .envelope = Pluck(0.03f, 0.001f)});
  b.Add(Tone{.duration = 0.15f, .frequency = 160, .frequencyEnd = 90, .gain = 0.7f, .envelope = Pluck(0.04f, 0.001f)});
  b.Add(Noise{.duration = 0.04f, .gain = 0.3f, .cutoff = 3500, .bandPass = true, .envelope = Pluck(0.01f, 0.001f)});
}

void RockCrash(SoundBuffer& b) {
  b.Add(Noise{.duration = 0.7f, .cutoff = 3000, .cutoffEnd = 300, .envelope = Pluck(0.18f)});
  b.Add(Tone{.duration = 0.5f, .frequency = 90, .frequencyEnd = 50, .gain = 0.8f, .envelope = Pluck(0.15f)});
  // Unevenly spaced start times, with gaps growing from 0.07 to 0.11 s, so the bursts sound like
  // scattered debris and not a steady rattle.
  const float grit[] = {0.05f, 0.12f, 0.2f, 0.31f};
  for (float at : grit)
    b.Add(Noise{.start = at,
                .duration = 0.06f,
                .gain = 0.4f,
                .cutoff = 2000,
                .cutoffEnd = 4000,
                .bandPass = true,
                .envelope = Pluck(0.015f, 0.001f)});
}

void Matchmaking(SoundBuffer& b) {
  b.Add(Tone{
      .duration = 0.5f, .frequency = Midi(88), .waveform = Waveform::Bell, .gain = 0.5f, .envelope = Pluck(0.15f)});
  b.Add(Tone{.start = 0.12f,
             .duration = 0.45f,
             .frequency = Midi(95),
             .waveform = Waveform::Bell,
             .gain = 0.3f,
             .envelope = Pluck(0.12f)});
  // The delay equals the second note's 0.12 s start, so the first note's first repeat arrives
  // together with that note.
  b.Echo(0.12f, 0.35f);
}

void ObstacleCrash(SoundBuffer& b) {
  b.Add(Tone{
      .duration = 0.5f, .frequency = 520, .waveform = Waveform::Bell, .gain = 0.6f, .envelope = Pluck(0.12f, 0.001f)});
  // 803 / 520 is about 1.54, not a simple ratio, so the two bells clash like struck metal instead
  // of forming a chord.
  b.Add(Tone{
      .duration = 0.5f, .frequency = 803, .waveform = Waveform::Bell, .gain = 0.3f, .envelope = Pluck(0.1f, 0.001f)});
  b.Add(Noise{.duration = 0.3f, .gain = 0.8f, .cutoff = 4000, .cutoffEnd = 500, .envelope = Pluck(0.06f, 0.001f)});
  b.Add(Tone{.duration = 0.2f, .frequency = 140, .frequencyEnd = 60, .gain = 0.7f, .envelope = Pluck(0.05f, 0.001f)});
}

// A beat is 0.625 s, which makes a bar 2.5 s and the whole loop 10 s.
constexpr float kBeat = 60.0f / 96.0f;
constexpr float kBar = 4 * kBeat;
constexpr float kMusicLength = 4 * kBar;

// Four bars of vi-IV-I-V at 96 bpm: a soft pad, a plucked bass, a quiet arpeggio and a shaker.
// Every note ends inside the loop, so the join is as quiet as the start. Rendered at half rate: nothing
// in it is bright enough to need more, and it halves the start-up cost of the longest clip.
void Music(SoundBuffer& b) {
  struct Chord {
    int bass;
    int pad[3];
  };
  // The pads are voiced so that all their notes stay between 53 and 64, which keeps the movement
  // small from one chord to the next.
  const Chord chords[] = {{45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
  // Indexes into a chord's pad notes, so every entry must be 0 to 2. Raised by 12, the first chord
  // plays 69, 72, 76, 72, 76, 72, 69, 72.
  const int arpOrder[] = {0, 1, 2, 1, 2, 1, 0, 1};

  for (int bar = 0; bar < 4; ++bar) {
    const Chord& chord = chords[bar];
    float start = bar * kBar;
    // Pads run 0.4 s into the next bar so that chords cross-fade. The last bar has nothing to
    // overlap and is cut to the loop's end: bars 0 to 2 get 2.9 s, bar 3 gets 2.5 s.
    float padLength = std::min(kBar + 0.4f, kMusicLength - start);
    for (int note : chord.pad)
      b.Add(Tone{.start = start,
                 .duration = padLength,
                 .frequency = Midi(note),
                 .waveform = Waveform::Soft,
                 .gain = 0.18f,
                 .envelope = Held(0.5f, 0.6f),
                 .vibratoDepth = 0.003f,
                 .vibratoRate = 4.5f});
    // Beat 1 is left out for rhythm. Each note lasts 0.6 s, just under a beat, so neighbouring
    // bass notes never overlap.
    for (int beat : {0, 2, 3})
      b.Add(Tone{.start = start + beat * kBeat,
                 .duration = 0.6f,
                 .frequency = Midi(chord.bass),
                 .waveform = Waveform::Soft,
                 .gain = 0.5f,
                 .envelope = {0.01f, 0.35f, 0.2f, 0.1f}});
    for (int step = 0; step < 8; ++step) {
      // Half a beat is 0.3125 s and the note lasts 0.3 s. The final one starts at 9.6875 s and
      // ends at 9.9875 s, still inside the loop.
      b.Add(Tone{.start = start + step * kBeat / 2,
                 .duration = 0.3f,
                 .frequency = Midi(chord.pad[arpOrder[step]] + 12),
                 .gain = 0.14f,
                 .envelope = Pluck(0.12f, 0.004f)});
      // Odd steps are the off-beats, so the shaker sounds four times a bar, between the beats.
      if (step % 2 == 1)
        b.Add(Noise{.start = start + step * kBeat / 2,
                    .duration = 0.05f,
                    .gain = 0.05f,
                    .cutoff = 7000,
                    .resonance = 0.3f,
                    .bandPass = true,
                    .envelope = Pluck(0.015f, 0.004f)});
    }
  }
}

// How each clip is made: its length and peak level are known before it is rendered.
struct Recipe {
  const char* name;
  // Has to cover the end of the latest note: coin's last notes end at 0.07 + 0.28 = 0.35 s, so its
  // clip is 0.36 s.
  float seconds;
  float peak;
  void (*compose)(SoundBuffer&);
  // Rows that give four values get this rate; only the music row overrides it.
  int frequency = 44100;
};

// The order here is also the order of All and of background rendering. Music is last, so the short
// effects are ready before the longest clip is started.
constexpr Recipe kRecipes[] = {
    {"knife_throw", 0.17f, 0.35f, KnifeThrow},
    {"knife_hit", 0.24f, 0.5f, KnifeHit},
    {"knife_rollback", 0.42f, 0.45f, KnifeRollback},
    {"ball_jump", 0.18f, 0.4f, BallJump},
    {"ball_damage", 0.45f, 0.55f, BallDamage},
    {"coin", 0.36f, 0.4f, Coin},
    {"chest_open", 0.95f, 0.5f, ChestOpen},
    {"chest_card", 0.2f, 0.4f, ChestCard},
    {"chest_cards_collect", 0.75f, 0.45f, ChestCardsCollect},
    {"show_tournament", 0.9f, 0.5f, ShowTournament},
    {"fever_enter", 0.82f, 0.55f, FeverEnter},
    {"finish_first", 1.25f, 0.55f, FinishFirst},
    {"button_click", 0.06f, 0.3f, ButtonClick},
    {"rock_hit", 0.25f, 0.5f, RockHit},
    {"rock_crash", 0.8f, 0.6f, RockCrash},
    {"matchmaking", 0.62f, 0.4f, Matchmaking},
    {"obstacle_crash", 0.6f, 0.6f, ObstacleCrash},
    {"music", kMusicLength, 0.35f, Music, 22050},
};

// The closure keeps a reference to the recipe and may run much later, so the recipe must outlive
// the clip. Entries of kRecipes do; a temporary Recipe would leave the reference dangling.
Clip MakeClip(const Recipe& recipe) {
  return std::make_shared<AudioClip>(recipe.name, recipe.frequency,
                                     SoundBuffer::SampleCount(recipe.seconds, recipe.frequency), [&recipe] {
                                       SoundBuffer b(recipe.seconds, recipe.frequency);
                                       recipe.compose(b);
                                       return b.ToSamples(recipe.peak);
                                     });
}

// The clips, and the thread that renders them ahead of use. The thread is declared last so it is
// stopped and joined before the clips go.
struct Store {
  std::vector<Clip> clips = SoundLibrary::MakeClips();
  std::jthread renderer;
};

// A function-local static is built on the first call, even if several threads arrive at once, and
// destroyed at program exit.
Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

// Each call makes new clip objects that share nothing with the Store's, so rendering them does not
// prepare the ones Get returns.
std::vector<Clip> SoundLibrary::MakeClips() {
  std::vector<Clip> clips;
  clips.reserve(std::size(kRecipes));
  for (const Recipe& recipe : kRecipes) clips.push_back(MakeClip(recipe));
  return clips;
}

void SoundLibrary::RenderInBackground() {
  Store& store = TheStore();
  // A jthread stays joinable after its work is done until it is joined, so later calls return here
  // even once every clip is rendered.
  if (store.renderer.joinable()) return;
  // Holding a reference to the clips is valid because the Store joins this thread before
  // destroying them.
  store.renderer = std::jthread([&clips = store.clips](std::stop_token stop) {
    for (const Clip& clip : clips) {
      // Checked between clips only, so shutdown may wait for the clip in progress but not for the
      // rest.
      if (stop.stop_requested()) return;
      // The result is dropped; the call is made because asking for the samples is what renders
      // them.
      clip->samples();
    }
  });
}

// A linear search with an exact, case-sensitive match. The caller gets shared ownership of the
// clip, and looking it up does not ask for its samples.
Clip SoundLibrary::Get(std::string_view name) {
  for (const Clip& clip : TheStore().clips)
    if (clip->name() == name) return clip;
  Debug::LogWarning("Unknown sound: " + std::string(name));
  return nullptr;
}

const std::vector<Clip>& SoundLibrary::All() { return TheStore().clips; }

}  // namespace engine
