// The sound manager: each named sound plays its clip, the stored switch silences all of them and the
// music, and a group with a minimum delay ignores calls that come too soon.
#include "race/feedback/sounds_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/prefs/player_prefs.h"
#include "race/feedback/feedback_keys.h"
#include "support/headless_scene.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using spire::SoundsManager;

// Pairs a play method, held as a member function pointer, with the clip name its trace event must
// carry, so one loop can drive the whole table.
struct Named {
  void (SoundsManager::*play)();
  const char* clip;
};
// Order counts here: the rows are played top to bottom and row i is compared with sound event i +
// 1. A method may appear once only if its group has a minimum delay, because the loop lets no
// frame pass between calls and a repeat would be ignored.
const Named Sounds[] = {
    {&SoundsManager::PlayBallJump, "ball_jump"},
    {&SoundsManager::PlayBallDamage, "ball_damage"},
    {&SoundsManager::PlayCoin, "coin"},
    {&SoundsManager::PlayChestOpen, "chest_open"},
    {&SoundsManager::PlayChestCard, "chest_card"},
    {&SoundsManager::PlayChestCardsCollect, "chest_cards_collect"},
    {&SoundsManager::PlayShowTournament, "show_tournament"},
    {&SoundsManager::PlayButtonClick, "button_click"},
    {&SoundsManager::PlayKnifeThrow, "knife_throw"},
    {&SoundsManager::PlayKnifeHit, "knife_hit"},
    {&SoundsManager::PlayKnifeRollback, "knife_rollback"},
    {&SoundsManager::PlayFeverEnter, "fever_enter"},
    {&SoundsManager::PlayFinishEnterFirst, "finish_first"},
    {&SoundsManager::PlayWorkshopRockHit, "rock_hit"},
    {&SoundsManager::PlayWorkshopRockCrash, "rock_crash"},
    {&SoundsManager::PlayMatchmaking, "matchmaking"},
    {&SoundsManager::PlayObstacleCrash, "obstacle_crash"},
};

class SoundsManagerTest : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::Audio::UseNullBackend();
    // The store is emptied before and after each test, so a sound switch saved by one cannot
    // decide the outcome of the next.
    engine::PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    HeadlessScene::TearDown();
  }
  // The manager after its first frame, with the sound switch stored as `soundActive`.
  SoundsManager* Manager(int soundActive) {
    // The switch goes into the store first, so the manager already finds it there when it is
    // created and runs its first frame.
    engine::PlayerPrefs::SetInt(spire::FeedbackKeys::SoundActive, soundActive);
    SoundsManager* manager = SoundsManager::EnsureExists();
    Step();
    return manager;
  }
  static engine::AudioSource* Music(SoundsManager* manager) {
    // The manager's object can hold several audio sources, so the music is found by clip name. A
    // source without a clip is skipped before its name is read, and callers check for null when no
    // source matches.
    for (engine::AudioSource* source : manager->gameObject().GetComponents<engine::AudioSource>())
      if (source->clip() && source->clip()->name() == "music") return source;
    return nullptr;
  }
};

TEST_F(SoundsManagerTest, EverySoundPlaysItsClipAndTheMusicLoops) {
  // The capture starts before the manager exists; otherwise the music event from its first frame
  // would be missed and every index below would shift by one.
  TraceCapture trace;
  SoundsManager* manager = Manager(1);
  for (const Named& sound : Sounds) (manager->*sound.play)();
  auto events = trace.Events("sound");
  // The 17 rows plus the music make 18 events.
  ASSERT_EQ(events.size(), std::size(Sounds) + 1);
  EXPECT_EQ(events[0]["name"], "music");
  for (size_t i = 0; i < std::size(Sounds); ++i) EXPECT_EQ(events[i + 1]["name"], Sounds[i].clip);
  engine::AudioSource* music = Music(manager);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop());
  EXPECT_FALSE(music->mute());
  EXPECT_EQ(SoundsManager::EnsureExists(), manager) << "one manager for the whole run";
}

TEST_F(SoundsManagerTest, SoundOffMutesEverySoundAndTheMusic) {
  TraceCapture trace;
  SoundsManager* manager = Manager(0);
  for (const Named& sound : Sounds) (manager->*sound.play)();
  // With the switch off even the music leaves no event, although its source exists and is only
  // muted.
  EXPECT_TRUE(trace.Events("sound").empty());
  ASSERT_NE(Music(manager), nullptr);
  EXPECT_TRUE(Music(manager)->mute());
  manager->SetBgm(true);
  EXPECT_FALSE(Music(manager)->mute()) << "the settings switch the music back on at once";
}

// The rollback group waits 0.05 s between calls: a stack undone in one frame sounds once.
TEST_F(SoundsManagerTest, AGroupWithAMinimumDelayPlaysOnceWithinIt) {
  TraceCapture trace;
  spire::SoundsGroup group({engine::SoundLibrary::Get("coin")}, 1.0f, 0.1f);
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  group.Play(source);
  Step(3);  // 0.05 s
  group.Play(source);
  // The wait runs from the last call that sounded. Had the ignored call at 0.05 s restarted it,
  // this one would come only 4 frames (0.067 s) later, under the 0.1 s delay, and the count would
  // stay at 1.
  Step(4);  // 0.117 s since the first
  group.Play(source);
  EXPECT_EQ(trace.Events("sound").size(), 2u);
}

TEST_F(SoundsManagerTest, RollbacksInOneFrameSoundOnce) {
  TraceCapture trace;
  SoundsManager* manager = Manager(1);
  for (int i = 0; i < 4; ++i) manager->PlayKnifeRollback();
  // Six frames are 0.1 s, past the group's 0.05 s wait, so the next call sounds again.
  Step(6);
  manager->PlayKnifeRollback();
  int rollbacks = 0;
  // Counted by name because the music's own event is in the same trace.
  for (const auto& event : trace.Events("sound")) rollbacks += event["name"] == "knife_rollback";
  EXPECT_EQ(rollbacks, 2);
}

}  // namespace
}  // namespace testing_support
