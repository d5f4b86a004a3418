// The stored rock: its state and time texts, and the time away carved from the outside in.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "meta/workshop/invariant_time.h"
#include "meta/workshop/sculpture_serializer.h"
#include "platform/clock/clock.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"

namespace {

using engine::Clock;
using engine::PlayerPrefs;
using spire::SculptureSerializer;
using spire::SculptureState;
using namespace std::chrono;

// A whole second, since the stored form holds no fractions and Now has to survive being written
// and read back.
const Clock::TimePoint Now = sys_days{year{2026} / December / 18} + hours{2} + minutes{25} + seconds{26};

// Fixture that freezes the clock at Now, so the time away is exactly what Store subtracts, and
// that collects log lines for the tests to search. Prefs are wiped before and after, which also
// leaves the knife upgrades at their starting values.
class StoredRock : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::DeleteAll();
    Clock::Simulate(Now);
    engine::Debug::SetListener([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to be removed before the fixture is destroyed.
    engine::Debug::SetListener(nullptr);
    Clock::UseSystemClock();
    PlayerPrefs::DeleteAll();
  }
  // `state` stored `away` ago by `knives` knives, as the workshop leaves it.
  static void Store(const SculptureState& state, seconds away, int knives) {
    PlayerPrefs::SetString(SculptureSerializer::LastStateDataKey, SculptureSerializer::FormatState(state));
    // A negative `away` gives a time after Now, which is how a clock that was set back is
    // imitated.
    PlayerPrefs::SetString(SculptureSerializer::LastStateTimeKey, spire::InvariantTime::Format(Now - away));
    PlayerPrefs::SetInt(SculptureSerializer::KnivesCountKey, knives);
  }
  // Matches part of a line, so callers need not know the whole text logged.
  bool Logged(const std::string& part) const {
    for (const std::string& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> log;
};

// 40 cells of 125 HP in a 4 × 4 × 4 grid: the first 40 cells in store order.
SculptureState FortyCells() {
  // Entries 0 to 39 are the layers x = 0 and x = 1 in full and y = 0 and 1 of x = 2. Together they
  // hold 40 × 125 = 5000 HP, the figure the longer absences below are measured against.
  SculptureState state{4, std::vector<int>(64, 0)};
  for (int i = 0; i < 40; ++i) state.hp[static_cast<size_t>(i)] = 125;
  return state;
}

// The number before the colon is the grid's edge, so 2 asks for 8 entries, with a comma after
// each, the last included. The third entry has index 2 = (0 × 2 + 1) × 2 + 0 and so belongs to
// cell (0, 1, 0).
TEST(RockStateText, ReadsTheStoredFormCellByCellAndWritesItBack) {
  const std::string text = "2:0,0,125,0,0,125,0,70,";
  auto state = SculptureSerializer::ParseState(text);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->n, 2);
  EXPECT_EQ(state->At(0, 1, 0), 125);  // entry (x × n + y) × n + z
  EXPECT_EQ(state->At(1, 0, 1), 125);
  EXPECT_EQ(state->At(1, 1, 1), 70);
  EXPECT_EQ(state->ExistingCount(), 3);
  EXPECT_EQ(SculptureSerializer::FormatState(*state), text);
}

TEST(RockStateText, RefusesWhatSaveNeverWrites) {
  // The texts fail on a missing or non-numeric size, sizes such as 0, 33 and -2, three or nine
  // entries where eight are needed, a negative or non-numeric entry, and one too large for an int.
  for (const char* text : {"", "2", "x:1,", "0:", "33:1,", "2:1,1,1,", "2:1,1,1,1,1,1,1,1,1,", "2:1,1,-1,1,1,1,1,1,",
                           "2:1,1,a,1,1,1,1,1,", "2:1,1,99999999999,1,1,1,1,1,", "-2:1,"}) {
    SCOPED_TRACE(text);
    std::string reason;
    EXPECT_FALSE(SculptureSerializer::ParseState(text, &reason));
    EXPECT_FALSE(reason.empty());
  }
  // Empty pieces are dropped, as the game's own reading does.
  EXPECT_TRUE(SculptureSerializer::ParseState("1:,5,,"));
}

// 2024 is a leap year and 2026 is not, so February 29 is accepted in one and refused in the other.
// A trailing space is refused too, since the whole text has to match.
TEST(StoredTime, InvariantGeneralFormInUtcBothWays) {
  EXPECT_EQ(spire::InvariantTime::Format(Now), "12/18/2026 02:25:26");
  EXPECT_EQ(spire::InvariantTime::Parse("12/18/2026 02:25:26"), Now);
  EXPECT_EQ(spire::InvariantTime::Parse("02/29/2024 23:59:59"),
            Clock::TimePoint{sys_days{year{2024} / February / 29} + hours{23} + minutes{59} + seconds{59}});
  for (const char* text : {"02/29/2026 00:00:00", "12/18/2026 24:00:00", "13/01/2026 00:00:00", "2026-12-18T02:25:26Z",
                           "12/18/2026 02:25:26 ", "", "00/10/2026 01:01:01"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(spire::InvariantTime::Parse(text));
  }
}

TEST_F(StoredRock, TimeAwayCarvesOneOutermostCellFirst) {
  // 2 knives × Speed 0.5 × Power 1 = 1 HP a second.
  Store(FortyCells(), seconds{100}, 2);
  // 100 s at 1 HP a second make 100 damage. All of it falls on one cell, 125 - 100 = 25, because
  // the damage moves on just when a cell is used up.
  auto state = SculptureSerializer::LoadData();
  ASSERT_TRUE(state);
  int changed = 0;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      for (int z = 0; z < 4; ++z) {
        if (state->At(x, y, z) == FortyCells().At(x, y, z)) continue;
        ++changed;
        EXPECT_EQ(state->At(x, y, z), 25);
        // The farthest ring from the middle cell (2, 2, 2) of a 4-cube is at distance 2.
        EXPECT_TRUE(x == 0 || y == 0 || z == 0) << x << y << z;
      }
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(Logged("hpPerSecond: 1"));
  EXPECT_TRUE(Logged("offlineDamage: 100"));
  // Loading leaves the stored state as it was.
  EXPECT_EQ(PlayerPrefs::GetString(SculptureSerializer::LastStateDataKey), SculptureSerializer::FormatState(FortyCells()));
  EXPECT_FALSE(SculptureSerializer::IsSculptureReady());
  // Store writes no original part count, so the grid's 64 cells are the base here: 1 - 40 / 64 =
  // 0.375.
  EXPECT_FLOAT_EQ(SculptureSerializer::GetSculptureProgress(), 1.0f - 40.0f / 64.0f);
}

TEST_F(StoredRock, LongTimeAwayCarvesTheWholeRock) {
  // 5000 s at 1 HP a second equal the rock's 5000 HP exactly, so nothing is left over.
  Store(FortyCells(), seconds{5000}, 2);
  auto state = SculptureSerializer::LoadData();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->ExistingCount(), 0);
  EXPECT_TRUE(SculptureSerializer::IsSculptureReady());
  EXPECT_FLOAT_EQ(SculptureSerializer::GetSculptureProgress(), 1.0f);
}

// The menu asks four times a second: the answer must not draw on the game's randomness nor fill the log.
TEST_F(StoredRock, ReadinessIsTheWholeRocksHitPointsAgainstTheTimeAway) {
  // The two absences lie on either side of the limit: after 4999 s one hit point remains, after
  // 5000 s none.
  for (const auto& [away, ready] : {std::pair{seconds{4999}, false}, std::pair{seconds{5000}, true}}) {
    Store(FortyCells(), away, 2);
    // Seeding twice with the same value gives the draw expected next; if the query drew a number
    // itself, the comparison below would see a later one.
    engine::Random::InitState(7);
    const float next = engine::Random::value();
    engine::Random::InitState(7);
    // Cleared after Store, so that a line found later can come just from the query.
    log.clear();
    EXPECT_EQ(SculptureSerializer::IsSculptureReady(), ready) << away.count();
    EXPECT_EQ(engine::Random::value(), next);
    EXPECT_TRUE(log.empty());
  }
  // No knives and no time away mean no damage, so readiness here rests on the cells alone.
  Store(SculptureState{2, std::vector<int>(8, 0)}, seconds{0}, 0);
  EXPECT_TRUE(SculptureSerializer::IsSculptureReady()) << "a stored rock of empty cells is carved";
}

TEST_F(StoredRock, EquallyFarCellsAreCarvedInRandomOrder) {
  // A 3-cube of 10 HP cells: 26 cells share the outer ring; 5 HP of damage falls on one of them.
  std::set<int> carved;
  // 5 s × 2 knives × 0.5 × 1 make 5 HP, half a cell, so each seed marks one cell with the value 5.
  // Twelve seeds must reach more than three different cells, which a fixed order could not do;
  // fixed seeds keep the result repeatable.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random::InitState(seed);
    Store({3, std::vector<int>(27, 10)}, seconds{5}, 2);
    auto state = SculptureSerializer::LoadData();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->At(1, 1, 1), 10);
    for (int i = 0; i < 27; ++i)
      if (state->hp[static_cast<size_t>(i)] == 5) carved.insert(i);
  }
  EXPECT_GT(carved.size(), 3u);
}

TEST_F(StoredRock, ClockThatWentBackCarvesNothing) {
  // The stored time lies 300 s after Now. The negative span has to count as no time, so that cells
  // neither lose nor gain hit points.
  Store(FortyCells(), seconds{-300}, 2);
  auto state = SculptureSerializer::LoadData();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->hp, FortyCells().hp);
}

TEST_F(StoredRock, NothingStoredReadsAsNoRock) {
  EXPECT_FALSE(SculptureSerializer::LoadData());
  EXPECT_FALSE(SculptureSerializer::IsSculptureReady());
  // With no rock the progress is plainly 0, not the result of a division by an absent count.
  EXPECT_EQ(SculptureSerializer::GetSculptureProgress(), 0.0f);
}

TEST_F(StoredRock, UnreadableStateIsLoggedAndReadsAsNoRock) {
  Store(FortyCells(), seconds{10}, 2);
  // Only the state is spoiled, after Store has written a valid time and knife count, so the
  // failure can come from nothing else. Two entries stand where a 4-cube needs 64.
  PlayerPrefs::SetString(SculptureSerializer::LastStateDataKey, "4:125,125");
  EXPECT_FALSE(SculptureSerializer::LoadData());
  EXPECT_TRUE(Logged("SculptureLastStateData: fewer cells than the grid holds in \"4:125,125\""));
  EXPECT_FALSE(SculptureSerializer::IsSculptureReady());
  EXPECT_EQ(SculptureSerializer::GetSculptureProgress(), 0.0f);
  // A query changes nothing stored.
  EXPECT_EQ(PlayerPrefs::GetString(SculptureSerializer::LastStateDataKey), "4:125,125");
}

// An unreadable time costs the player no rock: the cells load untouched, although 5000 s would
// have carved them all.
TEST_F(StoredRock, UnreadableTimeCarvesNothingAndSaysSo) {
  Store(FortyCells(), seconds{5000}, 2);
  PlayerPrefs::SetString(SculptureSerializer::LastStateTimeKey, "yesterday");
  auto state = SculptureSerializer::LoadData();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->hp, FortyCells().hp);
  EXPECT_TRUE(Logged("SculptureLastStateTime: not a stored time: \"yesterday\""));
}

TEST_F(StoredRock, SaveStoresTimeStateAndTheRocksSizeOnce) {
  SculptureSerializer::Save(FortyCells());
  EXPECT_EQ(PlayerPrefs::GetString(SculptureSerializer::LastStateTimeKey), "12/18/2026 02:25:26");
  EXPECT_EQ(PlayerPrefs::GetInt(SculptureSerializer::MaxExistingPartsCountKey), 40);
  // The second save has 39 cells, but the stored original size stays at 40, so progress keeps
  // being measured against the rock as it was first saved.
  SculptureState less = FortyCells();
  less.hp[0] = 0;
  SculptureSerializer::Save(less);
  EXPECT_EQ(PlayerPrefs::GetInt(SculptureSerializer::MaxExistingPartsCountKey), 40);
  // The clock is frozen, so no time has passed since the save and the cells come back uncarved.
  EXPECT_EQ(SculptureSerializer::LoadData()->ExistingCount(), 39);
  // The original size must go along with the state; otherwise the next rock's first save would
  // find the old one and keep it.
  SculptureSerializer::RemoveData();
  EXPECT_FALSE(SculptureSerializer::HasSavedData());
  EXPECT_FALSE(PlayerPrefs::HasKey(SculptureSerializer::LastStateTimeKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(SculptureSerializer::MaxExistingPartsCountKey));
}

}  // namespace
