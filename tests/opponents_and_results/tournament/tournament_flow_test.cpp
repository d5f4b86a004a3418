// Tournaments through the race scene's flow and interface: matchmaking before a tournament's first race,
// the track on the result panels, the bonus level at the end and the reward chest of a won tournament.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ab_cohort.h"
#include "meta/knives/knives_helper.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/workshop/statues_helper.h"
#include "opponents_and_results/tournament/chest_popup_controller.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "scenes/tournament_interface.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "opponents_and_results/tournament/matchmaking_panel_controller.h"
#include "opponents_and_results/tournament/name_holder_controller.h"
#include "opponents_and_results/tournament/tournament_data.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "race/autoplay/race_autoplayer.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_manager.h"
#include "support/race_fixture.h"
#include "support/trace_capture.h"
#include "templates/knife_models.h"

namespace testing_support {
namespace {

using engine::PlayerPrefs;
using spire::LevelWinType;
using spire::TournamentData;

// Plays tournaments through the whole scene: a touch starts a race or opens the matchmaking first,
// the detector is told the result, and the track on the win or loss panel is watched to its end
// before a button is pressed. State passes between races in the stored preferences: current level,
// start level, results string, opponent and bonus flag. Tests either play into a state or store it
// before the launch. Marks, texts and positions are then read back by HUD path, and the results
// string is compared digit by digit. The chest tests build on the same steps and add coins, knives
// and rocks.
constexpr const char* WinTrack = "HUDCanvas/LevelUpPanel/Card/WinTournamentPanel/Track";
constexpr const char* LoseTrack = "HUDCanvas/GameOverPanel/Card/LoseTournamentPanel/Track";
constexpr const char* MatchmakingPanel = "HUDCanvas/MatchmakingPanel/Panel";
constexpr const char* ChestPopup = "HUDCanvas/ChestPopup";
// Long enough for the track's longest run (five entries and the badges).
constexpr float TrackSeconds = 4.5f;

class Tournament : public FlowScene {
 protected:
  // The game reads the names with its content at start; the fixture builds the interface itself.
  void SetUp() override {
    FlowScene::SetUp();
    ASSERT_TRUE(spire::TournamentInterface::LoadOpponentNames(SPIRE_ASSETS_DIR, nullptr));
  }
  // A stored tournament begun at level 1 with `results`, now at `level`.
  static void StoreTournament(int level, const std::string& results, const std::string& opponent = "Mia") {
    // Each win adds one digit and moves on one level, so a tournament begun at level 1 normally
    // stands at level 3 with "11" and at level 5 with "1111".
    PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, level);
    PlayerPrefs::SetInt(TournamentData::OppenentChangedLevelKey, 1);
    PlayerPrefs::SetString(TournamentData::YourTournamentResultsKey, results);
    PlayerPrefs::SetString(TournamentData::OppenentNameKey, opponent);
  }
  // The fallback text keeps a missing key apart from a stored empty string.
  static std::string Results() { return PlayerPrefs::GetString(TournamentData::YourTournamentResultsKey, "<none>"); }
  // The flag counts by its presence, and its value is not looked at.
  static bool NextIsBonus() { return PlayerPrefs::HasKey(spire::LevelManager::IsNextLevelBonusKey); }
  static bool Shown(const std::string& path) { return engine::UI::Find(path) != nullptr; }
  static bool Marked(const char* track, int level, const char* mark) {
    return Shown(std::string(track) + "/LevelMark" + std::to_string(level) + "/" + mark);
  }
  // The text is searched below the object too, so a path may name the text itself or a card or tag
  // that contains it. "<hidden>" stands for an object that is not found or carries no text.
  static std::string TextAt(const std::string& path) {
    engine::GameObject* o = engine::UI::Find(path);
    engine::Text* text = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text : "<hidden>";
  }
  static float X(const std::string& path) {
    engine::GameObject* o = engine::UI::Find(path);
    return o ? o->GetComponent<engine::RectTransform>()->anchoredPosition.x : -9999.0f;
  }
  // Touches to start; waits out the matchmaking when the touch opened it. True when it did.
  bool StartRace() {
    Tap();
    // This must be read right after the touch, because the loop below waits until the race runs,
    // and by then the panel has closed again.
    const bool matched = Shown(MatchmakingPanel);
    // The limit of 600 steps turns a race that never starts into a failed expectation instead of
    // an endless loop.
    for (int i = 0; i < 600 && !game->IsGameStarted(); ++i) Step();
    EXPECT_TRUE(game->IsGameStarted());
    return matched;
  }
  void WinAndWatch(LevelWinType type = LevelWinType::FirstPlace) {
    // The result is handed straight to the detector without driving to the finish. Its type
    // decides the stored digit: 1 for first place, 2 for first place with chest.
    detector->OnWin(type);
    StepSeconds(TrackSeconds);
  }
  void LoseAndWatch() {
    detector->OnLose();
    StepSeconds(TrackSeconds);
  }
  // Waits out the card reveal, collects and waits for the popup to close.
  void Collect() {
    // The collect button can be pressed only once the cards have been revealed, and the popup then
    // needs time to close, hence a wait on either side of the click.
    StepSeconds(6.0f);
    ASSERT_TRUE(engine::UI::Click(spire::RaceAutoplayer::ChestCollectButtonPath));
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown(ChestPopup));
  }
  static float Scale(const std::string& path) {
    engine::GameObject* o = engine::UI::Find(path);
    // A card that is not part of the reward is still found, with scale 0, so -1 is left to mean
    // that nothing was found at the path.
    return o ? o->transform().localScale().x : -1.0f;
  }
  // Presses next, answering the reward gauge first when the level brings it up.
  void Next() {
    // The click itself tests for the gauge: it returns false when none is up, and the 1.5 s are
    // spent only when one had to be dismissed before the next button.
    if (engine::UI::Click(spire::RaceAutoplayer::GaugeNoThanksButtonPath)) StepSeconds(1.5f);
    ASSERT_TRUE(engine::UI::Click(spire::RaceAutoplayer::NextLevelButtonPath));
    Step();
  }
};

TEST_F(Tournament, TheFirstLevelPlaysWithoutTournamentAndThePlainLevelPassedText) {
  Launch();
  EXPECT_FALSE(StartRace()) << "no matchmaking on the first level";
  WinAndWatch();
  // A win on the first level stores neither a result nor a start level, so the second level finds
  // no tournament and begins one.
  EXPECT_FALSE(PlayerPrefs::HasKey(TournamentData::YourTournamentResultsKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(TournamentData::OppenentChangedLevelKey));
  EXPECT_TRUE(Shown("HUDCanvas/LevelUpPanel/Card/LevelPassText"));
  EXPECT_FALSE(Shown(WinTrack));
  Next();
  EXPECT_TRUE(StartRace()) << "the second level begins the first tournament";
}

// The opponent found is stored, the race waits for the panel, and five wins later the bonus level has
// been played, the chest popup opened and the next race draws a new opponent.
TEST_F(Tournament, AWholeTournamentEndsWithTheBonusLevelAndTheRewardChest) {
  TraceCapture trace;
  PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, 1);
  Launch();
  int starts = 0;
  game->LevelStartEvent.Subscribe(game, [&starts](int) { ++starts; });
  // The touch is made directly instead of through StartRace, which would wait the matchmaking out
  // before the panel could be examined while it is matching.
  Tap();
  spire::MatchmakingPanelController* panel = ui->GetMatchmakingPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsMatching());
  StepSeconds(1.0f);
  EXPECT_FALSE(game->IsGameStarted()) << "the race waits for the panel";
  while (!game->IsGameStarted() && engine::Time::time < 20.0f) Step();
  EXPECT_FALSE(Shown(MatchmakingPanel));
  const std::string opponent = PlayerPrefs::GetString(TournamentData::OppenentNameKey);
  EXPECT_FALSE(opponent.empty());
  // The name the panel ended on and the stored one must agree, since the tracks of the following
  // races are compared with the stored one.
  EXPECT_EQ(opponent, panel->OpponentFinalName());
  EXPECT_EQ(TournamentData::OppenentChangedLevelIndex(), 1);

  const LevelWinType wins[] = {LevelWinType::FirstPlace, LevelWinType::FirstPlaceWithChest, LevelWinType::FirstPlace,
                               LevelWinType::FirstPlace};
  const char* stored[] = {"1", "12", "121", "1211"};
  for (int i = 0; i < 4; ++i) {
    // The first round's race is already running after the matchmaking above, so only the later
    // rounds start one, and none of them may match again.
    if (i > 0) { EXPECT_FALSE(StartRace()) << "the same opponent all tournament long, level " << i; }
    WinAndWatch(wins[i]);
    EXPECT_EQ(Results(), stored[i]);
    EXPECT_EQ(TextAt(std::string(WinTrack) + "/OpponentName"), opponent);
    for (int level = 1; level <= i + 1; ++level) EXPECT_TRUE(Marked(WinTrack, level, "CheckMark")) << level;
    // The fourth result is what makes the next level the bonus level, so the flag must be absent
    // after the first three wins.
    EXPECT_EQ(NextIsBonus(), i == 3);
    EXPECT_TRUE(Shown(spire::RaceAutoplayer::NextLevelButtonPath)) << "the track shows the button at its end";
    Next();
  }
  EXPECT_EQ(LoadedLevelName(), "Bonus");
  EXPECT_FALSE(StartRace()) << "no matchmaking on the bonus level";
  WinAndWatch(LevelWinType::FirstPlaceWithChest);
  // The bonus win adds its 2 to "1211" as the fifth result, and the flag is used up with it.
  EXPECT_EQ(Results(), "12112");
  EXPECT_FALSE(NextIsBonus());
  EXPECT_TRUE(Shown(std::string(WinTrack) + "/YourFeedback"));
  EXPECT_EQ(X(std::string(WinTrack) + "/Arrow"), X(std::string(WinTrack) + "/EndZone")) << "the arrow ends at the end mark";
  EXPECT_TRUE(Shown(ChestPopup));
  // The button lies under the popup, so the click must be refused until the chest has been
  // collected.
  EXPECT_FALSE(engine::UI::Click(spire::RaceAutoplayer::NextLevelButtonPath)) << "the chest covers the panel";
  Collect();
  Next();
  EXPECT_NE(LoadedLevelName(), "Bonus");
  EXPECT_TRUE(StartRace()) << "a new tournament";
  EXPECT_FALSE(PlayerPrefs::HasKey(TournamentData::YourTournamentResultsKey));
  // The first tournament began at level 1 and took five wins, which brings the player to level 6.
  EXPECT_EQ(TournamentData::OppenentChangedLevelIndex(), 6);
  // Four regular races, the bonus level and the first race of the new tournament make six. A
  // second subscription of the panel's hide would raise the count.
  EXPECT_EQ(starts, 6) << "one start per race: the panel's hide is subscribed once";
  // The trace is read once, at the end: only the fifth track opened the chest.
  auto chests = trace.Events("chest_popup.show");
  auto tracks = trace.Events("tournament.track");
  ASSERT_EQ(chests.size(), 1u);
  ASSERT_EQ(tracks.size(), 5u);
  EXPECT_GT(chests[0]["f"], tracks[4]["f"]);
}

TEST_F(Tournament, ALostLevelShowsACrossOnTheNextMarkAndStoresNothing) {
  StoreTournament(3, "11");
  Launch();
  EXPECT_FALSE(StartRace());
  LoseAndWatch();
  EXPECT_TRUE(Marked(LoseTrack, 1, "CheckMark"));
  EXPECT_TRUE(Marked(LoseTrack, 2, "CheckMark"));
  // Two results are stored, so the lost race is the third: the cross goes on mark 3 and mark 4
  // stays empty.
  EXPECT_TRUE(Marked(LoseTrack, 3, "CrossMark"));
  EXPECT_FALSE(Marked(LoseTrack, 4, "CrossMark"));
  EXPECT_EQ(X(std::string(LoseTrack) + "/Arrow"), X(std::string(LoseTrack) + "/LevelMark3"));
  EXPECT_EQ(TextAt(std::string(LoseTrack) + "/OpponentName"), "Mia");
  EXPECT_EQ(Results(), "11");
  EXPECT_FALSE(Shown(std::string(LoseTrack) + "/YourFeedback")) << "the tournament goes on";
  StepSeconds(1.5f);
  ASSERT_TRUE(engine::UI::Click(spire::RaceAutoplayer::ReplayButtonPath));
  Step();
  EXPECT_FALSE(StartRace());
  WinAndWatch();
  // The loss took no place in the string, so the repeated race still fills the third one.
  EXPECT_EQ(Results(), "111");
}

TEST_F(Tournament, LosingTheBonusLevelEndsItsFlagAndTheNextRegularWinCompletesTheTournament) {
  TraceCapture trace;
  StoreTournament(5, "1111");
  // The flag is stored beside four results, the state a player reaches after four wins, so the
  // launch loads the bonus level at once.
  PlayerPrefs::SetInt(spire::LevelManager::IsNextLevelBonusKey, 1);
  Launch();
  EXPECT_EQ(LoadedLevelName(), "Bonus");
  EXPECT_FALSE(StartRace());
  LoseAndWatch();
  for (int level = 1; level <= 4; ++level) EXPECT_TRUE(Marked(LoseTrack, level, "CheckMark")) << level;
  EXPECT_EQ(X(std::string(LoseTrack) + "/Arrow"), X(std::string(LoseTrack) + "/EndZone"));
  // The loss removes the flag but keeps the four results. The replay therefore loads a regular
  // level, still against the same opponent, and its win becomes the fifth result and opens the
  // chest.
  EXPECT_FALSE(NextIsBonus());
  EXPECT_EQ(Results(), "1111");
  StepSeconds(1.5f);
  ASSERT_TRUE(engine::UI::Click(spire::RaceAutoplayer::ReplayButtonPath));
  Step();
  EXPECT_NE(LoadedLevelName(), "Bonus");
  EXPECT_FALSE(StartRace()) << "the tournament is not over yet";
  WinAndWatch();
  EXPECT_EQ(Results(), "11111");
  Collect();
  auto chests = trace.Events("chest_popup.show");
  auto tracks = trace.Events("tournament.track");
  ASSERT_EQ(chests.size(), 1u) << "the lost bonus level opened none";
  // Both the lost and the won race show a track, so two are expected against one chest.
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_GT(chests[0]["f"], tracks[1]["f"]);
}

TEST_F(Tournament, ATournamentWithTooFewWinsGivesTheOpponentFirstPlaceAndNoChest) {
  TraceCapture trace;
  StoreTournament(5, "0001");  // an edited store: the wins are what the string says
  PlayerPrefs::SetInt(spire::LevelManager::IsNextLevelBonusKey, 1);
  Launch();
  StartRace();
  WinAndWatch();
  // The last win turns "0001" into "00011". Two wins out of five are not enough, so the player's
  // feedback reads 2, the opponent's reads 1, and no chest opens.
  EXPECT_EQ(Results(), "00011");
  EXPECT_TRUE(Marked(WinTrack, 1, "CrossMark"));
  EXPECT_TRUE(Marked(WinTrack, 4, "CheckMark"));
  EXPECT_EQ(TextAt(std::string(WinTrack) + "/YourFeedback"), "2");
  EXPECT_EQ(TextAt(std::string(WinTrack) + "/OpponentFeedback"), "1");
  EXPECT_TRUE(trace.Events("chest_popup.show").empty());
}

// Under BalanceBot and HarderFeverMode the opponent is drawn before every race, but the results of the
// running tournament stay until it is complete.
TEST_F(Tournament, TheRedrawingCohortsMatchBeforeEveryRaceAndKeepTheRunningResults) {
  for (auto cohort : {spire::ABCohort::BalanceBot, spire::ABCohort::HarderFeverMode}) {
    SCOPED_TRACE(static_cast<int>(cohort));
    // The cohorts run one after the other in the same store, so the opponent and the results left
    // by the first must go before the second begins.
    PlayerPrefs::DeleteAll();
    SetCohorts(static_cast<int>(cohort));
    // The opponent is stored as a text that stands for no draw yet, so any other name after the
    // race starts proves that a new one was drawn.
    StoreTournament(3, "11", "<none yet>");
    Launch();
    EXPECT_TRUE(StartRace()) << "a match although the tournament runs";
    EXPECT_NE(PlayerPrefs::GetString(TournamentData::OppenentNameKey), "<none yet>");
    EXPECT_EQ(Results(), "11");
    // 1 is the start level written by StoreTournament. A restart would have replaced it with the
    // current level, 3.
    EXPECT_EQ(TournamentData::OppenentChangedLevelIndex(), 1) << "the tournament did not start again";
    WinAndWatch();
    EXPECT_EQ(Results(), "111");
    Next();
    // The second match comes with three results stored, and they must survive it just as the two
    // did before.
    EXPECT_TRUE(StartRace());
    EXPECT_EQ(Results(), "111");
  }
}

// The chest icons on the track follow the bonus-stage cohorts: none with NewEndGame, and with
// ContentRestructuring only on the levels that carry a stage (the second and fourth), the unplayed one
// showing its closed chest ahead.
TEST_F(Tournament, TheTracksChestIconsFollowTheBonusStageCohorts) {
  struct Case {
    int cohorts;
    // Without cohorts the first win, a plain 1, shows a closed chest, the second, a 2, an open
    // one, and the unplayed marks none. Under ContentRestructuring mark 1 has no icon, although it
    // was won, and mark 4 shows its closed chest before it is played.
    const char* icons[4];  // per level mark: "" or the chest icon shown
  } cases[] = {
      {0, {"ChestClosed", "ChestOpen", "", ""}},
      {static_cast<int>(spire::ABCohort::NewEndGame), {"", "", "", ""}},
      {static_cast<int>(spire::ABCohort::ContentRestructuring), {"", "ChestOpen", "", "ChestClosed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cohorts);
    PlayerPrefs::DeleteAll();
    SetCohorts(c.cohorts);
    StoreTournament(3, "1");
    Launch();
    StartRace();
    WinAndWatch(LevelWinType::FirstPlaceWithChest);
    ASSERT_EQ(Results(), "12");
    // Both icons are tested at each mark, so an empty entry in the table requires that neither of
    // them shows.
    for (int level = 1; level <= 4; ++level)
      for (const char* icon : {"ChestClosed", "ChestOpen"})
        EXPECT_EQ(Marked(WinTrack, level, icon), std::string(c.icons[level - 1]) == icon) << level << " " << icon;
  }
}

// The names over the lanes come with every level load that has an opponent lane and fade at its start.
TEST_F(Tournament, TheLaneNamesShowTheOpponentOverLevelsWithOneAndFadeWhenTheRaceStarts) {
  // "Solo" stands between the two levels with an opponent lane, so the names have to disappear for
  // one level and then come back.
  spire::LevelDataProvider::Content content;
  content.levelData = {MarkerLevel("Duel0", false, true), MarkerLevel("Solo", false, false),
                       MarkerLevel("Duel2", false, true)};
  content.longerLevelData = content.levelData;
  content.bonusLevelData = content.longerBonusLevelData = MarkerLevel("Bonus", true, true);
  content.tutorialLevel0 = content.levelData[0];
  StoreTournament(2, "1", "Mia");
  // This replaces the level 2 that StoreTournament has just written, so the run begins at "Duel0"
  // while the stored opponent stays "Mia".
  PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, 0);
  Launch(content);
  auto* names = spire::NameHolderController::Instance();
  ASSERT_NE(names, nullptr);
  std::vector<std::string> relayed;
  names->MatchMakingFinishedEvent.Subscribe(names, [&relayed](const std::string& name) { relayed.push_back(name); });
  struct Case {
    const char* level;
    bool shown;
  } cases[] = {{"Duel0", true}, {"Solo", false}, {"Duel2", true}};
  for (const Case& c : cases) {
    Step();
    Step();
    EXPECT_EQ(LoadedLevelName(), c.level);
    EXPECT_EQ(Shown("HUDCanvas/LaneNames/OpponentName"), c.shown) << c.level;
    EXPECT_EQ(Shown("HUDCanvas/LaneNames/YourName"), c.shown) << c.level;
    if (c.shown) {
      EXPECT_EQ(names->OpponentName()->text, "Mia");
      EXPECT_FLOAT_EQ(names->OpponentName()->color.a, 1.0f) << "opaque again after the last race's fade";
    }
    StartRace();
    // 0.3 s is enough for the fade to finish. The names are still opaque at each load, so the
    // check at the top of the next round also proves that the fade is undone.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(names->OpponentName()->color.a, 0.0f);
    EXPECT_FLOAT_EQ(names->YourName()->color.a, 0.0f);
    WinAndWatch();
    Next();
  }
  // Three rounds give three names, so the level without lane names does not leave one out.
  EXPECT_EQ(relayed, (std::vector<std::string>{"Mia", "Mia", "Mia"}));
}

// Cohort CameraV2's tag over the opponent's lane takes the name the matchmaking found and shows from the
// race start; without the cohort there is no tag.
TEST_F(Tournament, TheOpponentTagOfCameraV2IsNamedAtLoadAndShownFromTheRaceStart) {
  for (bool cameraV2 : {false, true}) {
    SCOPED_TRACE(cameraV2);
    PlayerPrefs::DeleteAll();
    SetCohorts(cameraV2 ? static_cast<int>(spire::ABCohort::CameraV2) : 0);
    spire::LevelDataProvider::Content content;
    content.levelData = {MarkerLevel("Duel0", false, true), MarkerLevel("Duel1", false, true)};
    content.longerLevelData = content.levelData;
    content.bonusLevelData = content.longerBonusLevelData = MarkerLevel("Bonus", true, true);
    content.tutorialLevel0 = content.levelData[0];
    StoreTournament(1, "1", "Mia");
    Launch(content);
    Step();
    Step();
    const std::string tag = "HUDCanvas/LaneNames/OpponentTooltip";
    // Without the cohort even the tag's own object is missing. With it the object is there from
    // the load, but its name and pointer stay hidden until the race starts.
    EXPECT_EQ(engine::UI::Find(tag) != nullptr, cameraV2);
    if (!cameraV2) continue;
    EXPECT_FALSE(Shown(tag + "/Name"));
    StartRace();
    EXPECT_EQ(TextAt(tag + "/Name"), "Mia");
    EXPECT_TRUE(Shown(tag + "/Pointer"));
    WinAndWatch();
    Next();
    Step();
    Step();
    // The win and the next level have loaded the second duel, and the tag must wait for that
    // race's start again.
    EXPECT_FALSE(Shown(tag + "/Name")) << "hidden again at the next load";
  }
}

// The chest of a won tournament, through the scene: five stored wins and the bonus level won.
class TournamentChest : public Tournament {
 protected:
  void WinATournament(int level) {
    // Four digits are stored, and the fifth result comes from winning the bonus level, which
    // completes the tournament and opens the chest.
    StoreTournament(level, "1111");
    PlayerPrefs::SetInt(spire::LevelManager::IsNextLevelBonusKey, 1);
    // A scene that is already running is kept, so the fixture is launched here only when the test
    // has not done so itself.
    if (!game) Launch();
    StartRace();
    WinAndWatch();
    ASSERT_TRUE(Shown(ChestPopup));
  }
  // Collects the chest on screen and plays the next tournament through: five races won in a row.
  void CollectAndWinTheNextTournament() {
    Collect();
    // Five wins complete a tournament, and only its first race is preceded by a match. The chest
    // on screen must be collected first, because it covers the next button.
    for (int level = 0; level < 5; ++level) {
      Next();
      EXPECT_EQ(StartRace(), level == 0) << "matchmaking begins the tournament only";
      WinAndWatch();
    }
    ASSERT_TRUE(Shown(ChestPopup));
  }
  static std::string Card(const char* name) { return std::string(ChestPopup) + "/" + name; }
  static engine::TexturePtr KnifePicture() {
    engine::GameObject* picture = engine::UI::Find(Card("KnifeCard/Face/Picture"));
    engine::Image* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    // An empty pointer means that the picture is not shown or has no image, so it will not match
    // one of the card pictures.
    return image ? image->sprite : nullptr;
  }
  static std::string Raw() { return PlayerPrefs::GetString(spire::StatuesHelper::RawSculpturesIndecesKey, "<none>"); }
};

// Two tournaments in a row: each chest pays its coins and unlocks the next knife and the next rock.
TEST_F(TournamentChest, EachWonTournamentPaysItsCoinsAndUnlocksTheNextKnifeAndRock) {
  TraceCapture trace;
  // The balance is read before the launch and only differences are compared, so the coins a player
  // starts with do not matter.
  const float before = spire::ScoreGroupUIController::Balance();
  WinATournament(5);
  EXPECT_FLOAT_EQ(spire::ScoreGroupUIController::Balance() - before, spire::TournamentInterface::TournamentChestCoins);
  // These checks run while the popup is still open: coins, knife and rock are granted when the
  // chest appears, not when it is collected.
  EXPECT_EQ(spire::KnivesHelper::Count(), 2);
  EXPECT_TRUE(PlayerPrefs::HasKey(spire::KnivesHelper::UnseenKnfeExistsKey));
  EXPECT_EQ(Raw(), "0");
  EXPECT_TRUE(PlayerPrefs::HasKey(spire::StatuesHelper::UnseenSculptureExistsKey));
  // The knife and the rock each open their own menu button, while Expo stays locked because no
  // reward here belongs to it.
  for (auto button : {spire::MenuButtonType::Knives, spire::MenuButtonType::Workshop})
    EXPECT_FALSE(spire::MenuBtnViewController::IsMenuButtonLocked(button));
  EXPECT_TRUE(spire::MenuBtnViewController::IsMenuButtonLocked(spire::MenuButtonType::Expo));
  StepSeconds(6.0f);
  for (const char* card : {"GoldCard", "KnifeCard", "RockCard"}) EXPECT_FLOAT_EQ(Scale(Card(card)), 1.0f) << card;
  EXPECT_EQ(X(Card("KnifeCard")), -350.0f);
  EXPECT_EQ(X(Card("RockCard")), 350.0f);
  EXPECT_EQ(TextAt(Card("RockCard/Caption")), spire::ChestPopupController::OneRockText);
  // The picture's index is one less than the knife count: two knives give index 1, and after the
  // next chest three give index 2.
  EXPECT_EQ(KnifePicture(), spire::KnifeModels::CardPictures()[1]) << "the knife just unlocked";
  CollectAndWinTheNextTournament();
  EXPECT_EQ(Results(), "11111");
  EXPECT_EQ(spire::KnivesHelper::Count(), 3);
  StepSeconds(6.0f);
  EXPECT_EQ(KnifePicture(), spire::KnifeModels::CardPictures()[2]) << "the next chest shows the next knife";
  EXPECT_EQ(Raw(), "0,1");
  EXPECT_FLOAT_EQ(spire::ScoreGroupUIController::Balance() - before, 2 * spire::TournamentInterface::TournamentChestCoins);
  std::vector<int> unlockReports;
  for (const auto& event : trace.Events("analytics"))
    if (event["op"] == "OnUnlockKnife") unlockReports.push_back(event["args"][0]);
  // The first unlock happens with one knife, giving 1 + 2 = 3, and the second with two, giving 2 +
  // 2 = 4.
  EXPECT_EQ(unlockReports, (std::vector<int>{3, 4})) << "each unlock reports the count before it plus two";
}

TEST_F(TournamentChest, WithEveryKnifeAndStatueUnlockedOnlyTheGoldCardShowsAndOnlyCoinsArePaid) {
  PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 13);
  // Ready statues 0 to 11 and raw ones 12 and 13 together use up every index, so there is no rock
  // left to give.
  PlayerPrefs::SetString(spire::StatuesHelper::ReadyStatuesIndecesKey, "0,1,2,3,4,5,6,7,8,9,10,11");
  PlayerPrefs::SetString(spire::StatuesHelper::RawSculpturesIndecesKey, "12,13");
  const float before = spire::ScoreGroupUIController::Balance();
  WinATournament(5);
  StepSeconds(6.0f);
  EXPECT_FLOAT_EQ(Scale(Card("GoldCard")), 1.0f);
  EXPECT_FLOAT_EQ(Scale(Card("KnifeCard")), 0.0f);
  EXPECT_FLOAT_EQ(Scale(Card("RockCard")), 0.0f);
  EXPECT_FLOAT_EQ(spire::ScoreGroupUIController::Balance() - before, spire::TournamentInterface::TournamentChestCoins);
  EXPECT_EQ(spire::KnivesHelper::Count(), 13);
  // Nothing was unlocked, so the markers for an unseen knife or sculpture must not be set either.
  EXPECT_FALSE(PlayerPrefs::HasKey(spire::KnivesHelper::UnseenKnfeExistsKey));
  EXPECT_EQ(Raw(), "12,13");
  EXPECT_FALSE(PlayerPrefs::HasKey(spire::StatuesHelper::UnseenSculptureExistsKey));
  Collect();
}

// Under NewRVsAnd2Rocks the first rock reward brings two rocks, the later ones one.
TEST_F(TournamentChest, TheFirstRockRewardOfTheTwoRocksCohortBringsASecondRock) {
  SetCohorts(static_cast<int>(spire::ABCohort::NewRVsAnd2Rocks));
  PlayerPrefs::SetString(spire::StatuesHelper::ReadyStatuesIndecesKey, "0,1");
  WinATournament(5);
  // Statues 0 and 1 are ready, so the first chest brings 2 and 3. The second chest adds only 4 and
  // drops the count from the card.
  EXPECT_EQ(Raw(), "2,3");
  EXPECT_EQ(TextAt(Card("RockCard/Caption")), spire::ChestPopupController::TwoRocksText);
  EXPECT_TRUE(Shown(Card("RockCard/Face/Count")));
  CollectAndWinTheNextTournament();
  EXPECT_EQ(Raw(), "2,3,4");
  EXPECT_EQ(TextAt(Card("RockCard/Caption")), spire::ChestPopupController::OneRockText);
  EXPECT_FALSE(Shown(Card("RockCard/Face/Count")));
}

TEST(StatuesHelper, TheStoredListsKeepTheirOrderClampNewIndicesAndSkipUnreadablePieces) {
  using spire::StatuesHelper;
  // This test has no fixture to clear the preferences for it, so it does so itself, here and again
  // at its end.
  PlayerPrefs::DeleteAll();
  struct Case {
    const char* raw;
    int added;
    const char* stored;
  } cases[] = {
      {"", 20, "13"}, {"", -1, "0"}, {"0,5", 3, "0,5,3"}, {"0,5", 5, "0,5"},
      // an edited list loses only the pieces that are no statue index
      {"1,,x,99,2", 4, "1,2,4"},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetString(StatuesHelper::RawSculpturesIndecesKey, c.raw);
    StatuesHelper::SetRawSculpture(c.added);
    EXPECT_EQ(PlayerPrefs::GetString(StatuesHelper::RawSculpturesIndecesKey), c.stored) << c.raw << " + " << c.added;
  }
  PlayerPrefs::SetString(StatuesHelper::RawSculpturesIndecesKey, "4");
  PlayerPrefs::SetString(StatuesHelper::ReadyStatuesIndecesKey, "0,1,2,3");
  // Ready 0 to 3 and raw 4 are taken, so the next index is 5. Looking at the raw list alone would
  // not be enough, as 0 to 3 are missing there.
  EXPECT_EQ(StatuesHelper::SetNextRowSculpture(), 5);
  EXPECT_EQ(PlayerPrefs::GetString(StatuesHelper::RawSculpturesIndecesKey), "4,5");
  PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace testing_support
