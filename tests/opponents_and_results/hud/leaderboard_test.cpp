// The simulated leaderboard of the level-up panel: the player climbs from 11576 by 4 to 9 ranks a showing,
// never above the first, among generated rows; the chosen name is stored and shown.
#include <gtest/gtest.h>

#include <string>

#include "opponents_and_results/hud/leaderboard_activator.h"
#include "opponents_and_results/hud/leaderboard_item_view.h"
#include "opponents_and_results/hud/leaderboard_view.h"
#include "opponents_and_results/hud/names_model.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "scenes/leaderboard_interface.h"
#include "support/headless_scene.h"

namespace testing_support {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using spire::LeaderboardActivator;
using spire::LeaderboardView;

// Builds the board under an inactive panel and checks the stored rank, the player's row and the
// rows around it after each activation. Going from inactive to active starts a showing: the new
// rank is stored within a step, while the player's row still shows the old one and counts to it
// over the next two seconds. Rank and name pass between showings through PlayerPrefs, which is
// emptied around each test. The name test goes through the dialog and the view's event, and the
// last test needs no scene at all.
class Leaderboard : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    PlayerPrefs::DeleteAll();
    // A fixed seed makes the climb and the generated rows repeat from run to run.
    engine::Random::InitState(3);
    engine::InstantiateScope scope;
    panel = GameObject::Create("LevelUpPanel");
    panel->AddComponent<engine::RectTransform>();
    // Switched off before the board is built under it, so that building does not count as a
    // showing. The first test depends on this when it expects no stored rank.
    panel->SetActive(false);
    view = spire::LeaderboardInterface::Build(panel);
  }
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    HeadlessScene::TearDown();
  }
  // Shows the panel and lets the climb play out.
  void ShowAndClimb() {
    // Switching off first turns the next line into a fresh activation even when the panel is
    // already up, which a second climb in the same test needs.
    panel->SetActive(false);
    panel->SetActive(true);
    StepSeconds(2.0f);
  }
  const spire::LeaderboardItemView& Player() const {
    return *view->gameObject().transform().Find("PlayerRow")->gameObject().GetComponent<spire::LeaderboardItemView>();
  }
  // -1 means no rank is stored; it cannot be mistaken for a played rank, since those stop at 1.
  static int StoredRank() { return PlayerPrefs::GetInt(LeaderboardActivator::LeaderboardRankKey, -1); }

  GameObject* panel = nullptr;
  LeaderboardView* view = nullptr;
};

TEST_F(Leaderboard, TheFirstShowingCountsTheRankDownFrom11576AmongGeneratedRows) {
  EXPECT_EQ(StoredRank(), -1) << "nothing happens while the panel is hidden";
  panel->SetActive(true);
  Step();
  const int rank = StoredRank();
  // With climbs of 4 to 9 the first stored rank lies from 11567 to 11572.
  EXPECT_GE(rank, 11576 - 9);
  EXPECT_LE(rank, 11576 - 4);
  EXPECT_EQ(Player().RankShown(), "11576") << "starts at the previous rank";
  EXPECT_EQ(Player().NameShown(), "YOU");
  StepSeconds(2.0f);
  EXPECT_EQ(Player().RankShown(), std::to_string(rank)) << "counted down to the new one";

  const auto& rows = view->NpcItems();
  ASSERT_EQ(rows.size(), 7u);
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const spire::LeaderboardItemView* row = rows[k].Get();
    // For a rank of 11570 rows 0 to 3 show 11566 to 11569 and rows 4 to 6 show 11570 to 11572. Row
    // 4 thus carries the player's own number, matching its score of 0 below.
    const int expectedRank = k < 4 ? rank - 4 + k : rank + (k - 4);
    EXPECT_EQ(row->RankShown(), std::to_string(expectedRank));
    EXPECT_FALSE(row->NameShown().empty());
    if (k < 4) { EXPECT_EQ(row->CharacterScore(), 1) << "above the player by a point"; }
    if (k == 4) { EXPECT_EQ(row->CharacterScore(), 0); }
    if (k > 4) {
      // Scores never rise going down the list, and fall by at most one point per row.
      const int drop = rows[k - 1].Get()->CharacterScore() - row->CharacterScore();
      EXPECT_TRUE(drop == 0 || drop == 1) << drop;
    }
  }
}

TEST_F(Leaderboard, ARankNearTheTopFloorsAtOneAndStaysThere) {
  // From 5 the smallest climb gives exactly 1 and the larger ones would give 0 or less, so the
  // outcome is 1 whatever is drawn.
  PlayerPrefs::SetInt(LeaderboardActivator::LeaderboardRankKey, 5);
  ShowAndClimb();
  EXPECT_EQ(StoredRank(), 1) << "5 - 4 is below 2";
  EXPECT_EQ(Player().RankShown(), "1");
  ShowAndClimb();
  EXPECT_EQ(StoredRank(), 1);
  EXPECT_EQ(Player().RankShown(), "1");
}

TEST_F(Leaderboard, AStoredRankNoPlayCouldGiveCountsDownFromTheFirstShowingsRank) {
  // The values lie just outside 1 to 11576 on both sides and at the two ends of int. The lowest
  // int is written as a subtraction because 2147483648 does not fit an int literal. All four must
  // be replaced before the climb is subtracted, giving the same range as an empty store.
  for (int stored : {0, -2147483647 - 1, 11577, 2147483647}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::SetInt(LeaderboardActivator::LeaderboardRankKey, stored);
    ShowAndClimb();
    EXPECT_GE(StoredRank(), 11576 - 9);
    EXPECT_LE(StoredRank(), 11576 - 4);
  }
}

TEST_F(Leaderboard, TheChosenNameIsStoredShownAndAnnouncedAndABlankOneShowsTheDefault) {
  ShowAndClimb();
  std::string announced;
  view->PlayerNameUpdatedEvent.Subscribe(view, [&](const std::string& name) { announced = name; });
  GameObject* dialog = &view->gameObject().transform().Find("UsernameDialog")->gameObject();
  EXPECT_FALSE(dialog->activeSelf());
  view->Button_OpenUsernameDialog();
  ASSERT_TRUE(dialog->activeSelf());
  auto* input = dialog->GetComponentInChildren<engine::InputField>();
  // The dialog opens filled with the name on show, even when that is the default.
  EXPECT_EQ(input->text(), "YOU");
  // The surrounding spaces must be gone from the stored, the shown and the announced name alike.
  input->SetText("  Ana ");
  view->Button_ConfirmUsername();
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString(spire::LeaderboardInterface::PlayerNameKey), "Ana");
  EXPECT_EQ(Player().NameShown(), "Ana");
  EXPECT_EQ(announced, "Ana");

  ShowAndClimb();
  EXPECT_EQ(Player().NameShown(), "Ana") << "kept for the next showing";
  view->Button_OpenUsernameDialog();
  EXPECT_EQ(input->text(), "Ana");
  // Spaces alone trim to nothing, which brings the default back in place of the earlier "Ana".
  input->SetText("   ");
  view->Button_ConfirmUsername();
  EXPECT_EQ(Player().NameShown(), "YOU");

  // A name stored from elsewhere is shown as it stands, cut to the row.
  PlayerPrefs::SetString(spire::LeaderboardInterface::PlayerNameKey, "<color=#ff0000>名字</color>abcdefghijklmnop");
  ShowAndClimb();
  // The 15 characters of the tag count like any others and are not read as markup. With the one
  // after them 16 are kept, then the ellipsis. The cut falls between whole characters, although
  // the last one kept takes several bytes in UTF-8.
  EXPECT_EQ(Player().NameShown(), "<color=#ff0000>名…");
}

TEST(NamesModel, NamesAreGeneratedOrDrawnFromTheListAndAPickyDrawFallsBack) {
  engine::Random::InitState(5);
  // The second argument is tried at its two ends: 1 gives a generated name although the list has
  // an entry, and 0 further down gives names from the list.
  const spire::NamesModel generated({"Mika"}, 1.0f);
  const std::string name = generated.GetAutoGeneratedName();
  // Seven characters of prefix and three drawn from CHARACTERS.
  ASSERT_EQ(name.size(), 10u) << name;
  EXPECT_EQ(name.substr(0, 7), "Player_");
  for (char c : name.substr(7)) EXPECT_NE(std::string(spire::NamesModel::CHARACTERS).find(c), std::string::npos) << c;

  const spire::NamesModel listed({"Mika", "Aiko"}, 0.0f);
  for (int i = 0; i < 20; ++i) {
    const std::string drawn = listed.GetAutoGeneratedName();
    EXPECT_TRUE(drawn == "Mika" || drawn == "Aiko") << drawn;
  }
  // The filter refuses "Mika", so the draw has to get past refusals to reach "Aiko". When it
  // refuses every name, as in the next call, the draw must still end and return the fallback.
  EXPECT_EQ(listed.GetRandomName([](const std::string& n) { return n == "Aiko"; }, "none"), "Aiko");
  EXPECT_EQ(listed.GetRandomName([](const std::string&) { return false; }, "none"), "none");
}

}  // namespace
}  // namespace testing_support
