#pragma once
// The stored statue lists: rocks waiting to be carved ("RawSculpturesIndeces") and finished statues
// ("ReadyStatuesIndeces"), each statue indices 0 … 13 joined by "," in the order added, and the flag of a
// rock the player has not seen yet. The workshop finishes statues and clears the flag.
#include <string>
#include <string_view>
#include <vector>

namespace spire {

class StatuesHelper {
 public:
  static constexpr const char* RawSculpturesIndecesKey = "RawSculpturesIndeces";
  static constexpr const char* ReadyStatuesIndecesKey = "ReadyStatuesIndeces";
  static constexpr const char* UnseenSculptureExistsKey = "UnseenSculptureExists";
  static constexpr int StatuesCount = 14;

  static std::vector<int> RawSculpturesIndeces();
  static std::vector<int> ReadyStatuesIndeces();
  // Adds the rock of statue `index` (clamped into 0 … 13) unless it is listed, and marks it unseen.
  static void SetRawSculpture(int index);
  // Adds the next statue's rock (raw count + ready count) and returns that index before clamping.
  static int SetNextRowSculpture();

  // A stored list read as indices: empty pieces are dropped; a piece that is not a statue index (not a
  // decimal integer, or outside 0 … 13) is left out and named in `badPiece`.
  static std::vector<int> ParseIndeces(std::string_view text, std::string* badPiece = nullptr);
  static std::string JoinIndeces(const std::vector<int>& indeces);

 private:
  static std::vector<int> GetIndecesFromKey(std::string_view key);
  static void AddIndexByKey(int index, std::string_view key);
};

}  // namespace spire
