#pragma once
// The stored state of the rock being carved: every cell's hit points ("SculptureLastStateData", written
// "n:hp,hp,...," with x outermost and z innermost), when it was stored ("SculptureLastStateTime"), the
// parts the rock had when built, and the carving knives' count. Loading turns the time away into carving
// damage, from the outside in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spire {

// A cube of n × n × n cells' hit points; a destroyed cell holds 0.
struct SculptureState {
  int n = 0;
  std::vector<int> hp;  // cell [x][y][z] at (x × n + y) × n + z

  int& At(int x, int y, int z) { return hp[static_cast<size_t>((x * n + y) * n + z)]; }
  int At(int x, int y, int z) const { return hp[static_cast<size_t>((x * n + y) * n + z)]; }
  int ExistingCount() const;
};

class SculptureSerializer {
 public:
  static constexpr const char* LastStateTimeKey = "SculptureLastStateTime";
  static constexpr const char* LastStateDataKey = "SculptureLastStateData";
  static constexpr const char* MaxExistingPartsCountKey = "SculptureMaxExistingPartsCount";
  static constexpr const char* KnivesCountKey = "SculptureKnivesCount";
  // Larger than any rock the workshop builds; a stored size beyond it is not a rock of this game.
  static constexpr int MaxGridSize = 32;

  static bool HasSavedData();
  // Stores the cells now, with the time, and the existing cells as the rock's size unless one is stored.
  static void Save(const SculptureState& state);
  // The stored cells after the offline damage of the time since they were stored; none without a
  // readable stored state (an unreadable one is logged, and the workshop builds a new rock in its place).
  static std::optional<SculptureState> LoadData();
  static int LoadMaxExistingPartsCount();
  // Stores the rock's size in parts, unless one is stored.
  static void StoreMaxExistingPartsCount(int count);
  static void RemoveData();
  // A state is stored and the time away has carved all of it.
  static bool IsSculptureReady();
  // 0 without a state; otherwise the share of cells the rock and the time away have carved.
  static float GetSculptureProgress();

  // The state text and its reading: none, with the reason, for a text Save would not write.
  static std::string FormatState(const SculptureState& state);
  static std::optional<SculptureState> ParseState(std::string_view text, std::string* reason = nullptr);
  // Takes `damage` hit points from the cells farthest (Chebyshev) from the middle cell first; equally far
  // cells in random order.
  static void ApplyDamage(SculptureState& state, long long damage);
};

}  // namespace spire
