/*
 * Keeps the raw and ready statue lists as text in player prefs and reads them afresh on each
 * query, with no copy held in memory here. An index enters the raw list through SetRawSculpture,
 * and SetReadyStatue moves it to the ready list. The private add and remove helpers only set the
 * text; the public methods calling them finish with PlayerPrefs::Save.
 */
#include "meta/workshop/statues_helper.h"

#include <algorithm>
#include <charconv>

#include "platform/core/debug.h"
#include "platform/prefs/player_prefs.h"
#include "services/analytics/analytics_manager.h"

namespace spire {

using engine::PlayerPrefs;

std::vector<int> StatuesHelper::ParseIndeces(std::string_view text, std::string* badPiece) {
  std::vector<int> indeces;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    if (piece.empty()) continue;
    int value = -1;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be a number in range: "3x" stops before its end and "14" is one past
    // the last index, so both are left out.
    if (error != std::errc{} || end != piece.data() + piece.size() || value < 0 || value >= StatuesCount) {
      // Keeps the first bad piece only; later ones are dropped without being named.
      if (badPiece && badPiece->empty()) *badPiece = std::string(piece);
      continue;
    }
    indeces.push_back(value);
  }
  return indeces;
}

std::string StatuesHelper::JoinIndeces(const std::vector<int>& indeces) {
  std::string text;
  for (int index : indeces) {
    if (!text.empty()) text.push_back(',');
    text += std::to_string(index);
  }
  return text;
}

// Only the game writes these lists; an edited one is read without its unreadable pieces, which are named
// in the log so the loss is not silent.
std::vector<int> StatuesHelper::GetIndecesFromKey(std::string_view key) {
  std::string bad;
  std::vector<int> indeces = ParseIndeces(PlayerPrefs::GetString(key), &bad);
  if (!bad.empty()) engine::Debug::LogWarning(std::string(key) + ": not a statue index: \"" + bad + "\"");
  return indeces;
}

void StatuesHelper::AddIndexByKey(int index, std::string_view key) {
  std::vector<int> indeces = GetIndecesFromKey(key);
  // A listed index is not added again, so it cannot count twice in the sum SetNextRowSculpture
  // takes.
  if (std::find(indeces.begin(), indeces.end(), index) != indeces.end()) return;
  indeces.push_back(index);
  PlayerPrefs::SetString(key, JoinIndeces(indeces));
}

void StatuesHelper::RemoveIndexByKey(int index, std::string_view key) {
  std::vector<int> indeces = GetIndecesFromKey(key);
  const auto found = std::find(indeces.begin(), indeces.end(), index);
  // An index that is not listed leaves the stored text as it was.
  if (found == indeces.end()) return;
  indeces.erase(found);
  PlayerPrefs::SetString(key, JoinIndeces(indeces));
}

std::vector<int> StatuesHelper::RawSculpturesIndeces() { return GetIndecesFromKey(RawSculpturesIndecesKey); }

std::vector<int> StatuesHelper::ReadyStatuesIndeces() { return GetIndecesFromKey(ReadyStatuesIndecesKey); }

void StatuesHelper::SetRawSculpture(int index) {
  AddIndexByKey(std::clamp(index, 0, StatuesCount - 1), RawSculpturesIndecesKey);
  PlayerPrefs::SetInt(UnseenSculptureExistsKey, 1);
  PlayerPrefs::Save();
}

int StatuesHelper::SetNextRowSculpture() {
  // Indices are handed out in order, so the two counts give the next one: 1 raw and 2 ready give
  // 3. With 14 listed the result is 14, while SetRawSculpture stores 13.
  const int index = static_cast<int>(RawSculpturesIndeces().size() + ReadyStatuesIndeces().size());
  SetRawSculpture(index);
  return index;
}

void StatuesHelper::SetReadyStatue(int index) {
  RemoveIndexByKey(index, RawSculpturesIndecesKey);
  AddIndexByKey(index, ReadyStatuesIndecesKey);
  PlayerPrefs::SetInt(UnseenStatueExistsKey, 1);
  PlayerPrefs::Save();
  auto* analytics = KelvaraGames::AnalyticsManager::EnsureExists();
  // Read after the add above, so the new statue is included in the reported count.
  analytics->OnSculptureCreated(static_cast<int>(ReadyStatuesIndeces().size()));
  // The key outlives the session, which limits the first-time event to one report for as long as
  // the prefs are kept.
  if (!PlayerPrefs::HasKey(SculptureCreatedKey)) {
    PlayerPrefs::SetInt(SculptureCreatedKey, 1);
    PlayerPrefs::Save();
    analytics->OnFirstTimeSculptureCreated();
  }
}

void StatuesHelper::RemoveUnseenRawSculpture() {
  PlayerPrefs::DeleteKey(UnseenSculptureExistsKey);
  PlayerPrefs::Save();
}

void StatuesHelper::RemoveUnseenReadyStatue() {
  PlayerPrefs::DeleteKey(UnseenStatueExistsKey);
  PlayerPrefs::Save();
}

// The flags work by presence: the stored 1 is not read, so clearing one means deleting its key.
bool StatuesHelper::HasUnseenRawSculpture() { return PlayerPrefs::HasKey(UnseenSculptureExistsKey); }

bool StatuesHelper::HasUnseenReadyStatue() { return PlayerPrefs::HasKey(UnseenStatueExistsKey); }

}  // namespace spire
