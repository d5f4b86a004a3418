// The workshop as the game builds it: rocks built and restored, knives that wait for onboarding and gather
// at a tap, overkill carried to neighbours, the forced upgrade tutorial, and two rocks carved in a row.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation/ab_cohort.h"
#include "meta/boosts/meta_ui_scene.h"
#include "meta/knives/knives_helper.h"
#include "meta/menu/info_popup.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/offers/gift_popup.h"
#include "meta/onboarding/onboarding.h"
#include "meta/onboarding/tutorial_hands_controller.h"
#include "meta/upgrades/upgrade_center.h"
#include "meta/workshop/sculpture.h"
#include "meta/workshop/sculpture_knife.h"
#include "meta/workshop/sculpture_knives.h"
#include "meta/workshop/sculpture_part.h"
#include "meta/workshop/sculpture_serializer.h"
#include "meta/workshop/statue.h"
#include "meta/workshop/statues_helper.h"
#include "meta/workshop/workshop_controller.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/camera/camera.h"
#include "platform/clock/clock.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "scenes/scene_registry.h"
#include "scenes/workshop_scene.h"
#include "services/localization/localization.h"

namespace testing_support {
namespace {

using engine::PlayerPrefs;
using spire::Sculpture;
using spire::SculptureKnives;
using spire::SculptureSerializer;
using spire::SculptureState;
using spire::StatuesHelper;
using spire::WorkshopController;
// The bare name WorkshopScene below means this file's fixture, so the game's scene has to be
// written with its namespace.
constexpr int Workshop = spire::WorkshopScene::BuildIndex;
constexpr const char* ReadyPanel = "WorkshopCanvas/ReadyPopup/Panel";
// A fixed instant, so that the time away depends on the simulated clock and not on when the test
// runs.
const engine::Clock::TimePoint Start = engine::Clock::TimePoint{} + std::chrono::hours{24 * 20000};

// Fixture that runs the real workshop scene on a simulated clock. A test stores whatever extra
// progress it needs, calls Enter, and then compares the rock's live parts with the stored state;
// Load takes it to another scene and back. Prefs have to be written before Enter, since the scene
// is built from them.
class WorkshopScene : public MetaUIScene {
 protected:
  WorkshopScene() { registerScenes = [] { spire::RegisterScenes(); }; }
  void SetUp() override {
    MetaUIScene::SetUp();
    engine::Clock::Simulate(Start);
    // The tuning taken for an earlier test's cohorts would otherwise still be in use here.
    spire::UpgradeCenter::ForgetTuning();
  }
  void TearDown() override {
    MetaUIScene::TearDown();
    engine::Clock::UseSystemClock();
    spire::UpgradeCenter::ForgetTuning();
  }
  // The workshop of a player with rocks `raw`, past onboarding step `step`.
  void Enter(const std::string& raw, int step, int cohorts = 0) {
    // An empty `raw` stands for a player without a rock.
    PlayerPrefs::SetString(StatuesHelper::RawSculpturesIndecesKey, raw);
    PlayerPrefs::SetInt(spire::Onboarding::LastCompletedIndexKey, step);
    Launch(cohorts, Workshop);
    StepSeconds(0.2f);
  }
  // Null while the player has no rock, so helpers such as Cells and CarveUntilFinished may be
  // called just when there is one.
  static Sculpture* Rock() { return WorkshopController::Instance()->CurrentSculpture(); }
  static SculptureKnives* Knives() { return SculptureKnives::Instance(); }
  // Every cell's hit points as the rock's parts hold them (0 for an empty cell).
  static std::vector<int> Cells() {
    // Walks x, then y, then z, the same order as the stored entries (x × n + y) × n + z, so the
    // result can be compared directly with SculptureState::hp.
    Sculpture* rock = Rock();
    const int n = rock->GridSize();
    std::vector<int> cells;
    for (int x = 0; x < n; ++x)
      for (int y = 0; y < n; ++y)
        for (int z = 0; z < n; ++z) {
          spire::SculpturePart* part = rock->PartAt(x, y, z);
          cells.push_back(part ? part->CurrentHP : 0);
        }
    return cells;
  }
  static int Total(const std::vector<int>& cells) {
    int total = 0;
    for (int hp : cells) total += hp;
    return total;
  }
  // A tap on the screen over a world point.
  static void Tap(engine::Vector3 world) {
    // Press and release are fed in separate frames, so that the game sees the button go down
    // before it comes up.
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::FeedPointerButton(0, true, {screen.x, screen.y});
    Step();
    engine::Input::FeedPointerButton(0, false, {screen.x, screen.y});
    Step();
  }
  // Steps until the rock is carved (or `seconds` pass).
  static bool CarveUntilFinished(float seconds) {
    // Looks every half second and once more after the last step, so a rock finished in the final
    // interval still counts.
    for (float t = 0; t < seconds; t += 0.5f) {
      if (Rock()->IsFinished()) return true;
      StepSeconds(0.5f);
    }
    return Rock()->IsFinished();
  }
};

TEST(SculptureHitPoints, PerPartShareRoundsHalvesToEvenAndNeverToNothing) {
  struct Case {
    int fullHP, parts, perPart;
  };
  // 12 / 24 = 0.5 would round to 0, and a part of 0 HP would be stored as an empty cell: it is 1.
  for (const Case& c : {Case{12, 20, 1}, Case{1000, 8, 125}, Case{12, 8, 2}, Case{12, 24, 1}, Case{5, 2, 2}, Case{7, 2, 4},
                        Case{12, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.fullHP) + " / " + std::to_string(c.parts));
    EXPECT_EQ(Sculpture::PerPartHP(c.fullHP, c.parts), c.perPart);
  }
}

TEST_F(WorkshopScene, NewRockSharesTheFirstRocksHitPointsAndIsStored) {
  Enter("0", 2);
  Sculpture* rock = Rock();
  ASSERT_TRUE(rock && rock->IsBuilt());
  EXPECT_EQ(rock->GridSize(), 3);
  EXPECT_EQ(Sculpture::FullHP(), 12);
  // The count depends on how much of the 3-cube the statue fills, so it is read from the rock and
  // not fixed here.
  const int parts = rock->CurrentExistingPartsCount();
  EXPECT_LT(parts, 27);  // the statue's middle holds no rock
  EXPECT_EQ(rock->MaxExistingPartsCount(), parts);
  EXPECT_EQ(SculptureSerializer::LoadMaxExistingPartsCount(), parts);
  // Empty cells are skipped. The cells need not add up to 12, as each share is rounded by itself:
  // 20 parts would get 1 HP each, 20 in all.
  for (int hp : Cells()) {
    if (hp) {
      EXPECT_EQ(hp, Sculpture::PerPartHP(12, parts));
    }
  }
  // The rock is in the prefs right after entry, before anything is carved, so leaving at once
  // loses nothing.
  auto stored = SculptureSerializer::ParseState(PlayerPrefs::GetString(SculptureSerializer::LastStateDataKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->hp, Cells());
  // The saved knife count is what the time away is later multiplied by, so it must match the
  // knives that are really there.
  EXPECT_EQ(SculptureKnives::SavedKnivesCount(), Knives()->KnivesCount());
  EXPECT_EQ(static_cast<int>(Knives()->Knives().size()), Knives()->KnivesCount());
}

TEST_F(WorkshopScene, UnreadableStoredRockIsReplacedByANewOneOfItsOwnSize) {
  PlayerPrefs::SetString(SculptureSerializer::LastStateDataKey, "3:1,1,");
  // Save keeps an original size that is already stored, so the stale 99 has to be removed along
  // with the unreadable state; if it stayed, the new rock's progress would be measured against 99
  // parts.
  PlayerPrefs::SetInt(SculptureSerializer::MaxExistingPartsCountKey, 99);
  Enter("0", 2);
  ASSERT_TRUE(Rock() && Rock()->IsBuilt());
  EXPECT_EQ(Rock()->MaxExistingPartsCount(), Rock()->CurrentExistingPartsCount());
  EXPECT_EQ(SculptureSerializer::LoadMaxExistingPartsCount(), Rock()->CurrentExistingPartsCount());
  auto stored = SculptureSerializer::ParseState(PlayerPrefs::GetString(SculptureSerializer::LastStateDataKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->hp, Cells());
}

TEST_F(WorkshopScene, KnivesWaitForTheWorkshopStepAndTheTapGathersThemAndCompletesIt) {
  PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 3);
  // Step 1 is done and step 2, the workshop's own, is still to come, so the knives are held back.
  Enter("0", 1);
  const std::vector<int> before = Cells();
  // Far longer than the 2.2 s that may pass between two hits at the starting speed, so free knives
  // would have struck by now.
  StepSeconds(8.0f);
  EXPECT_EQ(Cells(), before);  // step 2 runs: not one strike
  ASSERT_TRUE(spire::Onboarding::Instance()->IsNowWorking());
  // The info panel is closed first, and the tap follows two frames later.
  ASSERT_TRUE(engine::UI::Click("InfoCanvas/Panel/CloseButton"));
  Step(2);

  Tap(Rock()->transform().position());
  EXPECT_EQ(spire::Onboarding::LastCompletedStep(), 2);
  EXPECT_EQ(Knives()->clickCount(), 1);
  EXPECT_TRUE(Knives()->IsControlling());
  // One tap must move all the knives, not just the nearest. The 1e-3 allows for float rounding.
  for (spire::SculptureKnife* knife : Knives()->Knives()) {
    // Next to the tapped point, and striking at once.
    EXPECT_LE(engine::Vector3::Distance(knife->defaultPosition(), Knives()->controlColliderPosition),
              1.5f * Knives()->distanceFromSculpture + 1e-3f);
    EXPECT_TRUE(knife->IsHitting());
  }
  StepSeconds(1.0f);
  EXPECT_LT(Total(Cells()), Total(before));
}

TEST_F(WorkshopScene, PraiseFollowsThirtySecondsAfterTheFirstTapWhileTheRockLasts) {
  // With statues 0 to 4 ready and rock 5 in work, the rock is big enough to outlast the 30 s; the
  // praise is expected while carving still goes on.
  PlayerPrefs::SetString(StatuesHelper::ReadyStatuesIndecesKey, "0,1,2,3,4");  // a rock of 24500 HP
  Enter("5", 1);
  ASSERT_TRUE(engine::UI::Click("InfoCanvas/Panel/CloseButton"));
  Step(2);
  Tap(Rock()->transform().position());
  ASSERT_EQ(spire::Onboarding::LastCompletedStep(), 2);
  // 29 s and then 1.5 s more put the two checks at 29 and 30.5 s, on either side of the 30 s limit
  // counted from the tap.
  StepSeconds(29.0f);
  EXPECT_FALSE(spire::InfoPopup::Instance()->IsShown());
  StepSeconds(1.5f);
  ASSERT_TRUE(spire::InfoPopup::Instance()->IsShown());
  EXPECT_EQ(engine::UI::Find("InfoCanvas/Panel/Header")->GetComponentInChildren<engine::Text>()->text,
            spire::Localization::GetTranslation("Good job"));
}

TEST_F(WorkshopScene, OverkillGoesToTheFirstExistingNeighbourAsAFullHit) {
  // A restored 3-cube of 10 HP cells with 1 HP in the front middle cell (1, 1, 0); a power of 6.
  SculptureState state{3, std::vector<int>(27, 10)};
  state.At(1, 1, 0) = 1;
  SculptureSerializer::Save(state);
  // Five power upgrades on top of the starting power of 1 make 6.
  PlayerPrefs::SetInt(spire::UpgradeCenter::PowerKey, 5);
  Enter("0", 1);  // knives held by onboarding: only this hit lands
  spire::SculptureKnife* knife = Knives()->Knives().front();
  // Stands the knife in front of the rock on the z axis, so that its hit falls on the front middle
  // cell (1, 1, 0).
  knife->transform().SetPosition(Rock()->transform().position() + engine::Vector3{0, 0, -8});
  // The hit of 6 meets 1 HP and leaves 5 over. The neighbour still takes the full 6 and not those
  // 5: 10 - 6 = 4.
  EXPECT_EQ(Rock()->ReceiveHit(*knife), 5);
  // (0, 0, −1) is outside the grid; (0, 0, 1) is the middle cell: it takes 6, survives, and the hit stops.
  SculptureState expected = state;
  expected.At(1, 1, 0) = 0;
  expected.At(1, 1, 1) = 4;
  Step(3);
  EXPECT_EQ(Cells(), expected.hp);
}

// Leaving writes the state and the time, and coming back subtracts the damage for the time
// between. The test goes through this twice, first with no time away and then with 3 s.
TEST_F(WorkshopScene, LeavingMidRockAndComingBackRestoresTheCellsLessTheTimeAway) {
  PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 2);
  Enter("0", 2);
  StepSeconds(6.0f);
  // Read before the scene changes, as the parts belong to the workshop that is being left.
  const std::vector<int> left = Cells();
  ASSERT_GT(Total(left), 0);
  Load(spire::MenuBtnViewController::KnivesSceneBuildIndex);
  auto stored = SculptureSerializer::ParseState(PlayerPrefs::GetString(SculptureSerializer::LastStateDataKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->hp, left);

  // Back at once: the same cells.
  Load(Workshop);
  EXPECT_EQ(Cells(), left);
  // Leave again and stay away long enough for 2 knives at Speed 0.5 and Power 1 to take 3 HP.
  const std::vector<int> second = Cells();
  Load(spire::MenuBtnViewController::KnivesSceneBuildIndex);
  // Moved while the other scene is open, after the leaving time was stored and before the workshop
  // reads it.
  engine::Clock::Simulate(engine::Clock::UtcNow() + std::chrono::seconds{3});
  Load(Workshop);
  // 2 knives × 0.5 × 1 × 3 s = 3 HP. The total is compared, not the cells, because which of the
  // equally far cells is hit is random; max covers a rock with less than 3 HP left.
  EXPECT_EQ(Total(Cells()), std::max(0, Total(second) - 3));
}

TEST_F(WorkshopScene, ForcedUpgradeTutorialFreezesCarvingUntilTheFirstUpgrade) {
  // More than the 300 coins the first upgrade costs, so the tutorial's click below can really buy
  // it.
  PlayerPrefs::SetFloat(spire::ScoreGroupUIController::CoinsKey, 1000);
  Enter("0", 2, static_cast<int>(spire::ABCohort::EasierSculpting));
  StepSeconds(2.5f);
  ASSERT_TRUE(spire::TutorialHandsController::GamePaused());
  EXPECT_TRUE(Shown("WorkshopCanvas/FocusTutorialPanel"));
  const std::vector<int> frozen = Cells();
  // Longer than the 1.1 s between hits at this cohort's speed of 1, so unchanged cells show that
  // the knives are stopped.
  StepSeconds(5.0f);
  EXPECT_EQ(Cells(), frozen);
  ASSERT_TRUE(engine::UI::Click("WorkshopCanvas/UpgradePanel/PowerUpgradeButton"));
  Step(2);
  EXPECT_FALSE(spire::TutorialHandsController::GamePaused());
  // The stored key marks the tutorial as done; the 5 s that follow show that it does not pause the
  // game again.
  EXPECT_TRUE(PlayerPrefs::HasKey(spire::TutorialHandsController::WorkshupUTKey));
  EXPECT_FALSE(Shown("WorkshopCanvas/FocusTutorialPanel"));
  StepSeconds(5.0f);
  EXPECT_FALSE(spire::TutorialHandsController::GamePaused());
  EXPECT_LT(Total(Cells()), Total(frozen));
}

// The exhibition's button goes on at once in LowerAdFrequency, else after an interstitial, and loads the
// exhibition only once its onboarding step may run.
TEST_F(WorkshopScene, ReadyPopupLeadsToTheExhibitionAfterItsOnboarding) {
  struct Case {
    int cohorts, step;
    bool loads;
  };
  // The first two rows share step 4 and differ in the ad; the third has no ad but has reached just
  // step 3, so the click leaves the player in the workshop.
  for (const Case& c : {Case{static_cast<int>(spire::ABCohort::LowerAdFrequency), 4, true}, Case{0, 4, true},
                        Case{static_cast<int>(spire::ABCohort::LowerAdFrequency), 3, false}}) {
    SCOPED_TRACE(std::to_string(c.cohorts) + " step " + std::to_string(c.step));
    // Enter rewrites just the rocks and the onboarding step, so the ready statues of the previous
    // row have to be wiped here.
    PlayerPrefs::DeleteAll();
    // A stored rock the time away has carved through: the statue is finished on entry.
    SculptureSerializer::Save({3, std::vector<int>(27, 0)});
    Enter("0", c.step, c.cohorts);
    // An empty scene is enough, since the test looks just at the active scene's index.
    engine::SceneManager::Register(WorkshopController::ExpoSceneBuildIndex, "Expo", [](engine::Scene&) {});
    EXPECT_EQ(StatuesHelper::ReadyStatuesIndeces(), std::vector<int>{0});
    // Gives the popup time to appear once the statue is finished.
    StepSeconds(2.2f);
    ASSERT_TRUE(Shown(ReadyPanel));
    ASSERT_TRUE(engine::UI::Click(std::string(ReadyPanel) + "/Card/ExpoButton"));
    EXPECT_TRUE(WorkshopController::IsReadyPopupUsed());
    StepSeconds(1.5f);  // an interstitial, then 0.1 s
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(),
              c.loads ? WorkshopController::ExpoSceneBuildIndex : Workshop);
  }
}

TEST_F(WorkshopScene, WithoutARockTheOfferScreenShowsAndAWatchedVideoBringsOne) {
  // Statue 0 is already made and no raw rock is left, so the rock from the video has to be the
  // next one, index 1.
  PlayerPrefs::SetString(StatuesHelper::ReadyStatuesIndecesKey, "0");
  Enter("", 2, static_cast<int>(spire::ABCohort::NewRVs));
  EXPECT_EQ(Rock(), nullptr);
  EXPECT_TRUE(Knives()->Knives().empty());
  EXPECT_TRUE(Shown("WorkshopCanvas/NoRock"));
  EXPECT_FALSE(Shown("WorkshopCanvas/RockScreen/Progress"));
  // The offer is taken through a rewarded video, and the three frames after it let the new rock be
  // built.
  ASSERT_TRUE(WatchVideo("WorkshopCanvas/NoRock/ExtraRockButton"));
  Step(3);
  ASSERT_NE(Rock(), nullptr);
  EXPECT_EQ(WorkshopController::Instance()->CurrentStatue()->Index(), 1);
  EXPECT_FALSE(Shown("WorkshopCanvas/NoRock"));
  EXPECT_TRUE(Shown("WorkshopCanvas/RockScreen/Progress"));
  // Entry created no knives, as there was no rock, so they have to appear together with the new
  // one.
  EXPECT_EQ(static_cast<int>(Knives()->Knives().size()), Knives()->KnivesCount());
  EXPECT_EQ(engine::UI::Find("WorkshopCanvas/StonesCount/Count")->GetComponentInChildren<engine::Text>()->text, "1");
}

// The flying gift flies in the workshop too: a claimed rock is counted and carved at once.
TEST_F(WorkshopScene, AGiftRockClaimedWithoutARockIsCountedAndCarvedAtOnce) {
  PlayerPrefs::SetString(StatuesHelper::ReadyStatuesIndecesKey, "0");
  Enter("", 2, static_cast<int>(spire::ABCohort::NewRVsAndFlyingGift));
  ASSERT_EQ(Rock(), nullptr);
  auto* gift = spire::GiftPopup::Instance();
  ASSERT_NE(gift, nullptr);
  // The gift is drawn at random, so it is closed and shown again until a rock comes up. 40 tries
  // bound the loop, and the ASSERT after it tells bad luck apart from a failure in claiming.
  for (int draw = 0; draw < 40 && gift->CurrentGift() != spire::GiftPopup::GiftType::Rock; ++draw) {
    gift->Close();
    gift->Show();
  }
  ASSERT_EQ(gift->CurrentGift(), spire::GiftPopup::GiftType::Rock);
  ASSERT_TRUE(WatchVideo("WorkshopCanvas/GiftPopup/Panel/ClaimButton"));
  Step(3);
  // The gift must start the carving in the open scene, without the workshop being entered again.
  ASSERT_NE(Rock(), nullptr);
  EXPECT_EQ(WorkshopController::Instance()->CurrentStatue()->Index(), 1);
  EXPECT_EQ(static_cast<int>(Knives()->Knives().size()), Knives()->KnivesCount());
  EXPECT_EQ(engine::UI::Find("WorkshopCanvas/StonesCount/Count")->GetComponentInChildren<engine::Text>()->text, "1");
}

TEST_F(WorkshopScene, TwoRocksInARowBecomeTwoReadyStatues) {
  // Fast, strong knives, and past every onboarding step.
  PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 5);
  PlayerPrefs::SetInt(spire::UpgradeCenter::SpeedKey, 40);
  PlayerPrefs::SetInt(spire::UpgradeCenter::PowerKey, 40);
  // EasierSculpting would otherwise start the forced upgrade tutorial, which pauses carving until
  // a purchase.
  PlayerPrefs::SetInt(spire::TutorialHandsController::WorkshupUTKey, 1);
  Enter("0,1", 6, static_cast<int>(spire::ABCohort::EasierSculpting | spire::ABCohort::LowerAdFrequency));
  ASSERT_TRUE(CarveUntilFinished(60.0f));
  // Finishing moves index 0 from the raw list to the ready one, and rock 1 waits until the player
  // asks for it.
  EXPECT_EQ(StatuesHelper::ReadyStatuesIndeces(), std::vector<int>{0});
  EXPECT_EQ(StatuesHelper::RawSculpturesIndeces(), std::vector<int>{1});
  // The finished rock's state has to be gone, or the next rock would be restored from its empty
  // cells and count as carved at once.
  EXPECT_FALSE(SculptureSerializer::HasSavedData());
  EXPECT_TRUE(Knives()->Knives().empty());
  StepSeconds(2.2f);
  ASSERT_TRUE(Shown(ReadyPanel));
  ASSERT_TRUE(engine::UI::Click(std::string(ReadyPanel) + "/Card/NextRockButton"));
  StepSeconds(0.5f);
  EXPECT_FALSE(Shown(ReadyPanel));
  ASSERT_TRUE(Rock() && Rock()->IsBuilt());
  // The second rock is larger in both ways: a grid of 4 instead of 3 and 1000 HP instead of 12.
  EXPECT_EQ(Rock()->GridSize(), 4);
  EXPECT_EQ(Sculpture::FullHP(), 1000);
  EXPECT_EQ(WorkshopController::Instance()->CurrentStatue()->Index(), 1);

  ASSERT_TRUE(CarveUntilFinished(90.0f));
  EXPECT_EQ(StatuesHelper::ReadyStatuesIndeces(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(StatuesHelper::RawSculpturesIndeces().empty());
  EXPECT_EQ(engine::UI::Find("WorkshopCanvas/StonesCount/Count")->GetComponentInChildren<engine::Text>()->text, "0");
  StepSeconds(2.2f);
  ASSERT_TRUE(Shown(ReadyPanel));
  // No raw rock is left, so the popup offers no next one and the exhibition is the way on.
  EXPECT_FALSE(Shown((std::string(ReadyPanel) + "/Card/NextRockButton").c_str()));
  ASSERT_TRUE(engine::UI::Click(std::string(ReadyPanel) + "/Card/ExpoButton"));
  // Two frames are enough here, because LowerAdFrequency puts no interstitial before the button's
  // effect.
  Step(2);
  EXPECT_TRUE(WorkshopController::IsReadyPopupUsed());
  EXPECT_FALSE(Shown(ReadyPanel));
}

}  // namespace
}  // namespace testing_support
