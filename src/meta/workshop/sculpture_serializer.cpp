/*
 * Keeps the rock's state in player prefs and works out what the knives carved while the player was
 * away. Save writes the cells with the current time; LoadData parses them and spends the knives'
 * rate times the seconds away as damage. The damaged cells are not written back, so until the next
 * Save each load starts from the same stored cells and time. IsSculptureReady and
 * GetSculptureProgress answer from the stored state alone, without a rock in the scene.
 */
#include "meta/workshop/sculpture_serializer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "meta/upgrades/upgrade_center.h"
#include "meta/workshop/invariant_time.h"
#include "platform/clock/clock.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"

namespace spire {

using engine::PlayerPrefs;

namespace {

// Larger damage than any rock holds; keeps a far-off stored time from overflowing.
constexpr double MaxDamage = 1e15;

// Seconds since the stored time; 0 (no carving credited) when the stored time cannot be read.
double SecondsAway() {
  const std::string text = PlayerPrefs::GetString(SculptureSerializer::LastStateTimeKey);
  const auto stored = InvariantTime::Parse(text);
  if (!stored) {
    engine::Debug::LogWarning(std::string(SculptureSerializer::LastStateTimeKey) + ": not a stored time: \"" + text +
                              "\"; no time away is carved");
    return 0.0;
  }
  // Negative when the clock now stands before the stored time; ApplyDamage ignores the negative
  // damage this leads to.
  return std::chrono::duration<double>(engine::Clock::UtcNow() - *stored).count();
}

// Hit points all knives take in a second: speed 2 with 3 knives of power 5 gives 30. Without a
// stored knife count the rate is 0 and the time away carves nothing.
double HpPerSecond() {
  return static_cast<double>(UpgradeCenter::Speed()) * PlayerPrefs::GetInt(SculptureSerializer::KnivesCountKey, 0) *
         static_cast<double>(UpgradeCenter::Power());
}

// Rounded to the nearest, ties to even (the default rounding mode).
long long DamageAt(double hpPerSecond) {
  // The clamp must come before the cast, as converting a double outside the range of long long is
  // undefined. A product of 2.5 becomes 2 and 3.5 becomes 4.
  return static_cast<long long>(std::nearbyint(std::clamp(hpPerSecond * SecondsAway(), -MaxDamage, MaxDamage)));
}

long long OfflineDamage() {
  const double hpPerSecond = HpPerSecond();
  engine::Debug::Log("hpPerSecond: " + std::to_string(hpPerSecond));
  const long long damage = DamageAt(hpPerSecond);
  engine::Debug::Log("offlineDamage: " + std::to_string(damage));
  return damage;
}

// The stored state as written, or none; an unreadable one is logged (and kept: the workshop replaces it).
std::optional<SculptureState> StoredState() {
  // No stored state is an ordinary case and gives none without a warning; only a text that fails
  // to parse is logged.
  if (!SculptureSerializer::HasSavedData()) return std::nullopt;
  const std::string text = PlayerPrefs::GetString(SculptureSerializer::LastStateDataKey);
  std::string reason;
  auto state = SculptureSerializer::ParseState(text, &reason);
  if (!state) {
    engine::Debug::LogWarning(std::string(SculptureSerializer::LastStateDataKey) + ": " + reason + " in \"" +
                              text.substr(0, 80) + "\"; the rock is built anew");
  }
  return state;
}

}  // namespace

int SculptureState::ExistingCount() const {
  return static_cast<int>(std::count_if(hp.begin(), hp.end(), [](int v) { return v > 0; }));
}

bool SculptureSerializer::HasSavedData() { return PlayerPrefs::HasKey(LastStateDataKey); }

void SculptureSerializer::Save(const SculptureState& state) {
  engine::Debug::Log("Save");
  // Time and cells belong together: LoadData charges the time since this moment to exactly these
  // cells, so storing one without the other would credit some carving twice or lose it.
  PlayerPrefs::SetString(LastStateTimeKey, InvariantTime::Format(engine::Clock::UtcNow()));
  PlayerPrefs::SetString(LastStateDataKey, FormatState(state));
  // Only a rock's first save may set this, because later saves can hold fewer living cells and
  // would shrink the rock's full size.
  if (!PlayerPrefs::HasKey(MaxExistingPartsCountKey)) PlayerPrefs::SetInt(MaxExistingPartsCountKey, state.ExistingCount());
  PlayerPrefs::Save();
}

// Equally far cells fall in random order, so two loads of one stored state can return different
// cells destroyed.
std::optional<SculptureState> SculptureSerializer::LoadData() {
  std::optional<SculptureState> state = StoredState();
  if (state) ApplyDamage(*state, OfflineDamage());
  return state;
}

int SculptureSerializer::LoadMaxExistingPartsCount() { return PlayerPrefs::GetInt(MaxExistingPartsCountKey, 0); }

void SculptureSerializer::StoreMaxExistingPartsCount(int count) {
  if (PlayerPrefs::HasKey(MaxExistingPartsCountKey)) return;
  PlayerPrefs::SetInt(MaxExistingPartsCountKey, count);
  PlayerPrefs::Save();
}

// Clears what belongs to this one rock and leaves the knives' count. The parts count has to go
// too, or Save and StoreMaxExistingPartsCount would keep the old rock's size for the next one.
void SculptureSerializer::RemoveData() {
  PlayerPrefs::DeleteKey(LastStateTimeKey);
  PlayerPrefs::DeleteKey(LastStateDataKey);
  PlayerPrefs::DeleteKey(MaxExistingPartsCountKey);
  PlayerPrefs::Save();
}

// The menu asks this four times a second: carving every cell only needs the damage to cover the rock's
// total, so neither the cells' order (and its random ties) nor the log lines of a load are needed.
bool SculptureSerializer::IsSculptureReady() {
  const auto state = StoredState();
  if (!state) return false;
  // The 0LL start makes the sum run in long long; up to 32768 cells could add up past the range of
  // int.
  const long long total = std::accumulate(state->hp.begin(), state->hp.end(), 0LL);
  // A rock stored with nothing left is ready whatever the time. Otherwise 27 cells of 10 hold 270,
  // which 30 hit points a second cover in about 9 seconds.
  return total == 0 || DamageAt(HpPerSecond()) >= total;
}

// Counts cells, not hit points, so a weakened cell still counts as whole: 18 of 27 cells left
// gives 1 - 18/27, about 0.33. The division is sound because ParseState accepts no grid smaller
// than one cell.
float SculptureSerializer::GetSculptureProgress() {
  const auto state = LoadData();
  if (!state) return 0.0f;
  return 1.0f - static_cast<float>(state->ExistingCount()) / static_cast<float>(state->hp.size());
}

// The last value gets a comma too, so a single cell of 7 is written "1:7,"; ParseState removes
// that comma together with its value.
std::string SculptureSerializer::FormatState(const SculptureState& state) {
  std::string text = std::to_string(state.n) + ":";
  for (int value : state.hp) {
    text += std::to_string(value);
    text.push_back(',');
  }
  return text;
}

std::optional<SculptureState> SculptureSerializer::ParseState(std::string_view text, std::string* reason) {
  auto refuse = [reason](std::string why) -> std::optional<SculptureState> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return refuse("no grid size");
  SculptureState state;
  const std::string_view size = text.substr(0, colon);
  const auto [sizeEnd, sizeError] = std::from_chars(size.data(), size.data() + size.size(), state.n);
  // from_chars reports success even when it stops early, so the end pointer is compared as well;
  // otherwise "3x" would pass as 3.
  if (sizeError != std::errc{} || sizeEnd != size.data() + size.size() || state.n < 1 || state.n > MaxGridSize)
    return refuse("not a grid size");
  // The size limit checked above keeps this at 32768 cells or fewer, so a damaged text cannot ask
  // for a huge reservation.
  const size_t cells = static_cast<size_t>(state.n) * state.n * state.n;
  state.hp.reserve(cells);
  std::string_view rest = text.substr(colon + 1);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    // With no comma left, the piece was the whole remainder, and dropping all of it ends the loop.
    rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    if (piece.empty()) continue;
    int value = -1;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc{} || end != piece.data() + piece.size() || value < 0) return refuse("not hit points");
    // Checked before the push, so reading stops at the first surplus value.
    if (state.hp.size() == cells) return refuse("more cells than the grid holds");
    state.hp.push_back(value);
  }
  if (state.hp.size() != cells) return refuse("fewer cells than the grid holds");
  return state;
}

// Empties the cells one after another until the damage is spent, so at most one cell is left
// partly reduced. With cells of 10 and a damage of 25, two fall to 0 and the third keeps 5. Damage
// beyond the rock's total is dropped.
void SculptureSerializer::ApplyDamage(SculptureState& state, long long damage) {
  if (damage <= 0) return;
  // For n = 3 the middle is 1 and both ends lie at distance 1. For n = 4 it is 2, so index 0 lies
  // at distance 2 and index 3 at 1, and the low sides are carved first.
  const int middle = state.n / 2;
  struct Cell {
    size_t index;
    int distance;
  };
  std::vector<Cell> cells;
  for (int x = 0; x < state.n; ++x)
    for (int y = 0; y < state.n; ++y)
      for (int z = 0; z < state.n; ++z) {
        const size_t index = static_cast<size_t>((x * state.n + y) * state.n + z);
        if (state.hp[index] > 0)
          cells.push_back({index, std::max({std::abs(x - middle), std::abs(y - middle), std::abs(z - middle)})});
      }
  // A shuffle then a stable order by distance: equally far cells come in random order, and the sort's
  // comparison stays a consistent one.
  for (size_t i = cells.size(); i > 1; --i)
    std::swap(cells[i - 1], cells[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.distance > b.distance; });
  for (const Cell& cell : cells) {
    int& hp = state.hp[cell.index];
    if (hp >= damage) {
      // The cast loses nothing, as damage is no larger than hp here.
      hp -= static_cast<int>(damage);
      return;
    }
    damage -= hp;
    hp = 0;
  }
}

}  // namespace spire
