#pragma once
// The stored statue lists: rocks waiting to be carved ("RawSculpturesIndeces") and finished statues
// ("ReadyStatuesIndeces"), each statue indices 0 … 13 joined by "," in the order added, and the flags of
// news the player has not seen yet: a new rock (cleared by the workshop) and a finished statue (cleared
// by the exhibition).
#include <string>
#include <string_view>
#include <vector>

namespace spire {

class StatuesHelper {
 public:
  static constexpr const char* RawSculpturesIndecesKey = "RawSculpturesIndeces";
  static constexpr const char* ReadyStatuesIndecesKey = "ReadyStatuesIndeces";
  static constexpr const char* UnseenSculptureExistsKey = "UnseenSculptureExists";
  static constexpr const char* UnseenStatueExistsKey = "UnseenStatueExists";
  static constexpr const char* SculptureCreatedKey = "SculptureCreated";
  static constexpr int StatuesCount = 14;

  static std::vector<int> RawSculpturesIndeces();
  static std::vector<int> ReadyStatuesIndeces();
  // Adds the rock of statue `index` (clamped into 0 … 13) unless it is listed, and marks it unseen.
  static void SetRawSculpture(int index);
  // Adds the next statue's rock (raw count + ready count) and returns that index before clamping.
  static int SetNextRowSculpture();
  // Moves statue `index` from the raw list to the ready list, marks it unseen and reports it.
  static void SetReadyStatue(int index);

  static void RemoveUnseenRawSculpture();
  static void RemoveUnseenReadyStatue();
  static bool HasUnseenRawSculpture();
  static bool HasUnseenReadyStatue();

  // A stored list read as indices: empty pieces are dropped; a piece that is not a statue index (not a
  // decimal integer, or outside 0 … 13) is left out and named in `badPiece`.
  static std::vector<int> ParseIndeces(std::string_view text, std::string* badPiece = nullptr);
  static std::string JoinIndeces(const std::vector<int>& indeces);

 private:
  static std::vector<int> GetIndecesFromKey(std::string_view key);
  static void AddIndexByKey(int index, std::string_view key);
  static void RemoveIndexByKey(int index, std::string_view key);
};

}  // namespace spire
