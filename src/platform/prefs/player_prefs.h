#pragma once
// The key-value preference store: int, float and string values held in memory and written to SQLite
// (prefs.sqlite in the data folder) by Save, one durable transaction per Save. What was saved survives a
// crash or a kill; what was not saved may be lost, never half-written. A key has one type at a time; reading
// it as another type gives the default and logs the value found. Without an open store the values live in
// memory only.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefType { None, Int, Float, String };

// The values a stored key may hold, both ends included.
template <class T>
struct PrefRange {
  T min;
  T max;
};

class PlayerPrefs {
 public:
  // Opens (or creates) the store at `path` and loads it, replacing the values in memory. A file that is not
  // a sound database (too short for one, damaged, or not shaped as this store) is renamed aside (kept), the
  // problem is logged and the store starts empty. A store that cannot be written (a read-only folder, a full
  // disk) is opened read-only: its values load and every Save that has changes fails. False with a reason
  // when no store could be opened at all: values then stay in memory and every Save that has changes fails
  // until Close.
  static bool Open(const std::string& path, std::string* error = nullptr);
  // Closes the store without saving; the values stay readable in memory.
  static void Close();
  static bool IsOpen();
  static bool IsReadOnly();
  // False once progress cannot reach the disk: no store, a read-only one, or a Save failed since Open.
  static bool CanSave();
  // Saves that failed since Open and what the first one logged; runs report them when they end.
  static int FailedSaveCount();
  static const std::string& FirstSaveError();

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // Reads of values the game relies on: a value of another type or outside `range` (NaN and infinities
  // included) gives the default, and the key and the value found are logged once, until the key is set.
  static int GetInt(std::string_view key, int defaultValue, PrefRange<int> range);
  static float GetFloat(std::string_view key, float defaultValue, PrefRange<float> range);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes every change since the last Save in one committed transaction and emits `prefs.save`.
  // False (and the changes stay pending for the next Save) when the write fails or the store is read-only.
  static bool Save();

  // Integer lists stored as a Base64 string (see int_array_codec.h). Absent or not a string: the default;
  // a stored value that does not decode: an empty list.
  static void SetIntArray(std::string_view key, std::span<const int> values);
  static std::vector<int> GetIntArray(std::string_view key, std::vector<int> defaultValue = {});

  // Tools: the keys in sorted order and the type of one (None when absent).
  static std::vector<std::string> Keys();
  static PrefType TypeOf(std::string_view key);
};

}  // namespace engine
