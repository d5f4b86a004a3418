// The stored tournament state: the results string, when a tournament is due and when it starts again.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "foundation/ab_testing.h"
#include "opponents_and_results/tournament/matchmaking_panel_controller.h"
#include "opponents_and_results/tournament/opponent_names.h"
#include "opponents_and_results/tournament/tournament_data.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "race/flow/level_manager.h"
#include "support/headless_scene.h"

namespace testing_support {
namespace {

using engine::PlayerPrefs;
using spire::ABCohort;
using spire::LevelWinType;
using spire::TournamentData;

// Checks the rules of the stored tournament state without playing a race: a test writes the level,
// the results string and the cohorts directly, then asks TournamentData what is due. The results
// string holds one digit per race, and its length decides whether a tournament is running or
// complete. Preferences outlive a single test, so they are cleared both before and after each one,
// and the ABTesting component is created before a test picks its cohorts. The opponent's name and
// the list of names are checked as well, mainly with input that must be refused.
class TournamentState : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    PlayerPrefs::DeleteAll();
    engine::GameObject::Create("ABTesting")->AddComponent<spire::ABTesting>();
  }
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    HeadlessScene::TearDown();
  }
  static void AtLevel(int index) { PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, index); }
  static void Stored(const std::string& results) { PlayerPrefs::SetString(TournamentData::YourTournamentResultsKey, results); }
  static std::string Results() { return PlayerPrefs::GetString(TournamentData::YourTournamentResultsKey); }
};

// The digits read 0 as second place, 1 as first place and 2 as first place with chest. Seven zeros
// give five results, "13" keeps only its first digit because 3 is no result, and "-1" stops before
// anything is read.
TEST(TournamentResults, ParsesAtMostFiveLeadingWinDigits) {
  using R = std::vector<LevelWinType>;
  const R one = {LevelWinType::FirstPlace};
  struct Case {
    const char* stored;
    R expected;
  } cases[] = {
      {"", {}},
      {"12112", {LevelWinType::FirstPlace, LevelWinType::FirstPlaceWithChest, LevelWinType::FirstPlace,
                 LevelWinType::FirstPlace, LevelWinType::FirstPlaceWithChest}},
      {"0000000", R(5, LevelWinType::SecondPlace)},
      {"1x2", one},  // an edited store: reading stops at the first foreign character
      {"13", one},
      {"-1", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TournamentData::ParseResults(c.stored), c.expected) << '"' << c.stored << '"';
}

TEST_F(TournamentState, TheStoredStringNeverExceedsFiveResults) {
  AtLevel(3);
  // Even rounds store 1 and odd rounds 2, so seven calls offer 1212121. The first five stay and
  // the last two are dropped, instead of pushing out the oldest.
  for (int i = 0; i < 7; ++i) TournamentData::SaveYourNextResult(i % 2 ? LevelWinType::FirstPlaceWithChest : LevelWinType::FirstPlace);
  EXPECT_EQ(Results(), "12121");
  EXPECT_EQ(TournamentData::GetResults().size(), 5u);
  EXPECT_TRUE(TournamentData::ShouldStartNewMatch()) << "five results complete the tournament";
}

TEST_F(TournamentState, TheFirstLevelsPlayWithoutTournament) {
  struct Case {
    int cohorts;
    // The number of opening levels that play without a tournament: 1 means level 0 only, 2 means
    // levels 0 and 1.
    int levelsWithout;
  } cases[] = {{0, 1}, {static_cast<int>(ABCohort::HoldTutorial), 2}};
  for (const Case& c : cases) {
    spire::ABTesting::Init(c.cohorts);
    PlayerPrefs::DeleteAll();
    for (int level = 0; level < c.levelsWithout; ++level) {
      AtLevel(level);
      EXPECT_TRUE(TournamentData::IsWithoutTournoment()) << level;
      EXPECT_FALSE(TournamentData::IsTimeForMatchmaking()) << level;
      // Both writers are called on purpose on a level without tournament: they must leave the
      // store untouched, or the first real tournament would begin with a result already in it.
      TournamentData::SaveYourNextResult(LevelWinType::FirstPlace);
      TournamentData::ResetOpponenetDataAndSetOppenentChangedLevelIndex();
      EXPECT_FALSE(PlayerPrefs::HasKey(TournamentData::YourTournamentResultsKey)) << level;
      EXPECT_FALSE(TournamentData::IsTimeToShowTournamentResults()) << level;
    }
    AtLevel(c.levelsWithout);
    EXPECT_TRUE(TournamentData::IsTimeForMatchmaking()) << "the first tournament begins at level " << c.levelsWithout;
  }
}

TEST_F(TournamentState, MatchmakingIsDueOnlyWhenANewTournamentIsUnlessTheOpponentIsRedrawnEveryRace) {
  AtLevel(4);
  struct Case {
    int cohorts;
    const char* stored;  // null: no tournament stored
    bool matchmaking;
    // Matching and clearing are separate answers. BalanceBot with "11" draws a new opponent but
    // keeps both digits, while with the five digits of "11121" the tournament is complete and the
    // results go as well.
    bool resultsCleared;
  } cases[] = {
      {0, nullptr, true, true},
      {0, "11", false, false},
      {0, "11111", true, true},
      {static_cast<int>(ABCohort::BalanceBot), "11", true, false},
      {static_cast<int>(ABCohort::HarderFeverMode), "1111", true, false},
      {static_cast<int>(ABCohort::BalanceBot), "11121", true, true},
  };
  for (const Case& c : cases) {
    spire::ABTesting::Init(c.cohorts);
    // Without this the start level written by an earlier case would still be there, and the -1
    // expected below could not show that nothing was stored.
    PlayerPrefs::DeleteKey(TournamentData::OppenentChangedLevelKey);
    PlayerPrefs::DeleteKey(TournamentData::YourTournamentResultsKey);
    if (c.stored) Stored(c.stored);
    const std::string label = std::to_string(c.cohorts) + " " + (c.stored ? c.stored : "none");
    EXPECT_EQ(TournamentData::IsTimeForMatchmaking(), c.matchmaking) << label;
    if (!c.matchmaking) continue;
    spire::MatchmakingPanelController::ClearTournamentInfo();
    EXPECT_EQ(!PlayerPrefs::HasKey(TournamentData::YourTournamentResultsKey), c.resultsCleared) << label;
    // A new tournament records the current level, here 4, as its start. Otherwise the key stays
    // absent and reads as -1.
    EXPECT_EQ(TournamentData::OppenentChangedLevelIndex(), c.resultsCleared ? 4 : -1) << label;
  }
}

TEST_F(TournamentState, NoMatchmakingOnTheBonusLevel) {
  AtLevel(5);
  Stored("1111");
  PlayerPrefs::SetInt(spire::LevelManager::IsNextLevelBonusKey, 1);
  // This cohort asks for a match before every regular race, even in a running tournament, so the
  // bonus flag is what turns the answer to false here.
  spire::ABTesting::Init(static_cast<int>(ABCohort::BalanceBot));
  EXPECT_FALSE(TournamentData::IsTimeForMatchmaking());
}

// An edited store: a stored opponent that is no name reads as none, shown as an empty text.
TEST_F(TournamentState, AStoredOpponentThatIsNoNameReadsAsNone) {
  // The refused names cover an empty text, a line break inside, a leading space, 49 bytes where 48
  // are allowed, and a byte that is not valid UTF-8. The Chinese name shows that characters
  // outside ASCII are accepted.
  struct Case {
    std::string stored;
    std::optional<std::string> read;
  } cases[] = {{"Mia", "Mia"}, {"李娜", "李娜"}, {"", std::nullopt}, {"Mia\nBo", std::nullopt},
               {" Mia", std::nullopt}, {std::string(49, 'N'), std::nullopt}, {"B\xff", std::nullopt}};
  for (const Case& c : cases) {
    PlayerPrefs::SetString(TournamentData::OppenentNameKey, c.stored);
    EXPECT_EQ(TournamentData::OldOpponenetName(), c.read) << c.stored;
  }
  PlayerPrefs::DeleteKey(TournamentData::OppenentNameKey);
  EXPECT_EQ(TournamentData::OldOpponenetName(), std::nullopt);
}

TEST(OpponentNamesList, TheGameListLoadsAndBadListsSayWhichLine) {
  auto names = spire::OpponentNames::Load(std::string(SPIRE_ASSETS_DIR) + "/opponent_names.txt", "opponent_names.txt");
  ASSERT_TRUE(names);
  EXPECT_GE(names->size(), 10u);
  // The comment line and the blank line are dropped, and the spaces and the carriage return around
  // "Ann" are trimmed.
  EXPECT_EQ(spire::OpponentNames::Parse("# opponents\n  Ann \r\n\nBo"), (std::vector<std::string>{"Ann", "Bo"}));
  // One path does not exist, the other is a directory, which exists but holds no list. Both must
  // fail with a message that begins with the display name passed in, not with the path.
  for (const char* path : {"/nonexistent/opponent_names.txt", "/tmp"}) {
    std::string error;
    EXPECT_FALSE(spire::OpponentNames::Load(path, "names.txt", &error));
    EXPECT_EQ(error.rfind("names.txt: ", 0), 0u) << error;
  }
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "no name"},
      {"# none\n", "no name"},
      {"Ann\nB\xff\n", "line 2: not printable"},
      {"Ann\n\xc0\xaf\n", "line 2: not printable"},  // an overlong "/"
      {"Z\x01\n", "line 1: not printable"},
      {std::string(49, 'N'), "line 1: a name is at most 48 bytes"},
  };
  // One bad line refuses the whole list, even after a good "Ann". Line numbers count from 1, and
  // the search for a part of the message leaves room for text around it.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(spire::OpponentNames::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace testing_support
