#include "platform/audio/audio_source.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_buffer.h"
#include "platform/audio/sound_library.h"
#include "support/headless_scene.h"
#include "support/trace_capture.h"

using namespace engine;
using testing_support::HeadlessScene;
using testing_support::TraceCapture;

namespace {

// A tone long enough to watch it play, short enough to watch it end.
std::shared_ptr<const AudioClip> ShortClip(const char* name = "beep", float seconds = 0.2f) {
  SoundBuffer buffer(seconds);
  buffer.Add(Tone{.duration = seconds, .frequency = 440, .envelope = {0.01f, 0.0f, 0.0f, 0.02f}});
  return buffer.ToClip(name, 0.5f);
}

class AudioSourceTest : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    Audio::UseNullBackend();
    AudioListener::SetPause(false);
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(ShortClip());
  }
  void TearDown() override {
    AudioListener::SetPause(false);
    HeadlessScene::TearDown();
  }
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysTraceTheClipNameUnlessMuted) {
  TraceCapture trace;
  source->Play();
  source->PlayOneShot(ShortClip("ding"));
  source->SetMute(true);
  source->Play();
  source->PlayOneShot(ShortClip("hush"));
  auto sounds = trace.Events("sound");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]["name"], "beep");
  EXPECT_EQ(sounds[1]["name"], "ding");
  EXPECT_TRUE(source->isPlaying()) << "a muted source still plays, silently";
}

TEST_F(AudioSourceTest, PlayingFollowsClipLengthPitchAndLoop) {
  struct Case {
    float pitch;
    bool loop;
    float playingAfter;  // seconds at which it must still play
    float silentAfter;   // seconds at which it must have ended (0 = never)
  };
  const Case cases[] = {{1.0f, false, 0.15f, 0.25f}, {2.0f, false, 0.05f, 0.12f}, {1.0f, true, 5.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    float started = Time::unscaledTime;
    source->Play();
    StepSeconds(c.playingAfter);
    EXPECT_TRUE(source->isPlaying());
    if (c.silentAfter > 0.0f) {
      StepSeconds(c.silentAfter - (Time::unscaledTime - started));
      EXPECT_FALSE(source->isPlaying());
    }
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
  }
}

// Headless runs play the game's sounds on the null back end: they are traced and last their length,
// but nothing is ever rendered.
TEST_F(AudioSourceTest, LibrarySoundsPlayHeadlessWithoutBeingRendered) {
  TraceCapture trace;
  for (const auto& clip : SoundLibrary::MakeClips()) {
    SCOPED_TRACE(clip->name());
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(clip->length() + 0.05f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(clip->isRendered());
  }
  EXPECT_EQ(trace.Events("sound").size(), SoundLibrary::All().size());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSoundsInPlace) {
  source->Play();
  StepSeconds(0.1f);
  AudioListener::SetPause(true);
  StepSeconds(1.0f);
  EXPECT_TRUE(source->isPlaying()) << "paused time does not count";
  AudioListener::SetPause(false);
  StepSeconds(0.05f);
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndBlocksPlay) {
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(ShortClip("ding"));
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainSound) {
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(ShortClip("ding"));
  StepSeconds(0.3f);
  EXPECT_TRUE(source->isPlaying()) << "the loop goes on after the one-shot ends";
}

// The SDL2_mixer back end on SDL's dummy driver: no sound card needed, but the real mixer channels.
TEST(SdlAudioBackend, PlaysStopsPausesAndEndsOnItsOwn) {
  using Clock = std::chrono::steady_clock;
  auto waitWhilePlaying = [](VoiceId voice) {
    auto deadline = Clock::now() + std::chrono::seconds(2);
    while (Audio::IsPlaying(voice) && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  ASSERT_TRUE(Audio::OpenDevice(&error)) << error;
  EXPECT_STREQ(Audio::backendName(), "sdl_mixer");
  auto clip = ShortClip("beep", 0.6f);
  VoiceId looping = Audio::Play(*clip, {.pitch = 1.5f, .loop = true});
  auto started = Clock::now();
  VoiceId once = Audio::Play(*clip, {.pitch = 2.0f});
  EXPECT_TRUE(Audio::IsPlaying(looping));
  EXPECT_TRUE(Audio::IsPlaying(once));
  Audio::Stop(looping);
  EXPECT_FALSE(Audio::IsPlaying(looping));
  // 0.6 s at double speed is 0.3 s of sound; the dummy device consumes it in real time.
  waitWhilePlaying(once);
  double played = std::chrono::duration<double>(Clock::now() - started).count();
  EXPECT_FALSE(Audio::IsPlaying(once));
  EXPECT_GT(played, 0.25);
  EXPECT_LT(played, 0.5) << "pitch 2 plays the clip in half its length";

  // A sound started under the listener pause waits for it to lift.
  AudioListener::SetPause(true);
  VoiceId held = Audio::Play(*clip, {});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_TRUE(Audio::IsPlaying(held));
  AudioListener::SetPause(false);
  waitWhilePlaying(held);
  EXPECT_FALSE(Audio::IsPlaying(held));

  clip.reset();  // freeing a clip releases the converted copies the mixer holds
  Audio::UseNullBackend();
}
