#include "platform/prefs/player_prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <variant>

#include "platform/core/debug.h"
#include "platform/core/run_options.h"
#include "platform/core/trace.h"
#include "platform/prefs/int_array_codec.h"

namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;

std::map<std::string, Value, std::less<>> g_values;
std::set<std::string, std::less<>> g_dirty;  // keys set or deleted since the last Save
bool g_clearAll = false;                     // DeleteAll since the last Save
std::set<std::string, std::less<>> g_refused;  // keys whose value a read refused and logged, until set

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  // The transaction's own statements, prepared once: parsing them again at every save cost as much as
  // the row writes.
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  std::string path;
  bool readOnly = false;
  std::string openError;  // why no store could be opened at `path`; saves then fail with it
};
Store g_store;
int g_failedSaves = 0;  // since Open
std::string g_firstSaveError;

// SQLite takes a file shorter than its header for an empty database and writes over it.
constexpr off_t kHeaderBytes = 100;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)";

// Why an open failed: a store that is damaged or not ours is moved aside; anything else is left alone.
enum class OpenFailure { None, Unusable, Other };

std::string ErrorText(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

OpenFailure Classify(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ? OpenFailure::Unusable
                                                                                           : OpenFailure::Other;
}

// Runs a statement whose one-row text answer must equal `expected`; another answer counts as `mismatch`.
OpenFailure ExpectText(sqlite3* db, const char* sql, const char* expected, OpenFailure mismatch,
                       std::string* reason) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  OpenFailure failure = OpenFailure::None;
  if (rc != SQLITE_ROW) {
    *reason = ErrorText(db, rc);
    failure = Classify(sqlite3_errcode(db));
  } else {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!text || std::string_view(text) != expected) {
      *reason = std::string(sql) + " answered " + (text ? text : "nothing");
      failure = mismatch;
    }
  }
  sqlite3_finalize(stmt);
  return failure;
}

// A stored text as one short printable line: quoted, control bytes escaped, a long text cut.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  for (char c : text.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
  if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

template <class T>
std::string NumberText(T value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::string Describe(const Value& value) {
  if (auto* i = std::get_if<int>(&value)) return "the int " + NumberText(*i);
  if (auto* f = std::get_if<float>(&value)) return "the float " + NumberText(*f);
  return "the string " + Quoted(std::get<std::string>(value));
}

template <class T>
constexpr const char* Kind() {
  if constexpr (std::is_same_v<T, int>) return "an int";
  if constexpr (std::is_same_v<T, float>) return "a float";
  return "a string";
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string_view(text, sqlite3_column_bytes(stmt, column)) : std::string_view();
}

std::string DescribeColumn(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return "the integer " + NumberText(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: return "the number " + NumberText(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: return "the text " + Quoted(ColumnText(stmt, column));
    case SQLITE_BLOB: return "a blob of " + std::to_string(sqlite3_column_bytes(stmt, column)) + " bytes";
    default: return "nothing";
  }
}

// The value of a stored row as its type names it; none, with `why`, when it is not one.
std::optional<Value> ReadColumn(sqlite3_stmt* stmt, std::string_view type, const char** why) {
  const int storage = sqlite3_column_type(stmt, 2);
  if (type == "int") {
    *why = "which is not an int";
    if (storage != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
    *why = "which does not fit an int";
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return Value(static_cast<int>(v));
  }
  if (type == "float") {
    *why = "which is not a float";
    if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
    const double v = sqlite3_column_double(stmt, 2);
    // Converting a finite double beyond a float's range is undefined; infinities are left to the reads.
    *why = "which does not fit a float";
    if (!std::isinf(v) && !(std::fabs(v) <= FLT_MAX)) return std::nullopt;
    return Value(static_cast<float>(v));
  }
  if (type == "string") {
    *why = "which is not a string";
    if (storage != SQLITE_TEXT) return std::nullopt;
    return Value(std::string(ColumnText(stmt, 2)));
  }
  *why = "under a type this game does not know";
  return std::nullopt;
}

OpenFailure LoadRows(sqlite3* db, std::string* reason) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    *reason = ErrorText(db, rc);
    return Classify(rc);
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key(ColumnText(stmt, 0));
    const std::string type(ColumnText(stmt, 1));
    const char* why = "";
    if (std::optional<Value> value = ReadColumn(stmt, type, &why))
      g_values[key] = std::move(*value);
    else  // left in the file untouched until the game sets the key again
      Debug::LogWarning("PlayerPrefs: stored " + Quoted(key) + " of type " + Quoted(type) + " holds " +
                        DescribeColumn(stmt, 2) + ", " + why + "; it reads as absent, and setting the key " +
                        "replaces the stored value");
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    *reason = ErrorText(db, rc);
    g_values.clear();
    return Classify(rc);
  }
  return OpenFailure::None;
}

// A "file:" URI for `path`; '%', '?' and '#' are escaped so they stay part of the name.
std::string FileUri(const std::string& path, const char* parameters) {
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri.push_back(c);
    }
  }
  return uri + "?" + parameters;
}

void FinalizeStatements() {
  for (sqlite3_stmt** stmt : {&g_store.upsert, &g_store.remove, &g_store.begin, &g_store.commit}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
}

OpenFailure PrepareStatements(sqlite3* db, std::string* reason) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&g_store.upsert, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
      {&g_store.remove, "DELETE FROM prefs WHERE key = ?1"},
      {&g_store.begin, "BEGIN IMMEDIATE"},
      {&g_store.commit, "COMMIT"},
  };
  for (auto [stmt, sql] : statements) {
    int rc = sqlite3_prepare_v2(db, sql, -1, stmt, nullptr);
    if (rc != SQLITE_OK) {
      *reason = ErrorText(db, rc);
      FinalizeStatements();
      return Classify(rc);
    }
  }
  return OpenFailure::None;
}

// Opens for writing when `readOnlyParameters` is null, else read-only with those URI parameters.
OpenFailure TryOpen(const std::string& path, const char* readOnlyParameters, std::string* reason) {
  const bool readOnly = readOnlyParameters != nullptr;
  struct stat info {};
  if (!readOnly && stat(path.c_str(), &info) == 0 && info.st_size < kHeaderBytes) {
    *reason = "the file holds " + std::to_string(info.st_size) + " bytes, too few for a database";
    return OpenFailure::Unusable;
  }
  sqlite3* db = nullptr;
  int rc = readOnly ? sqlite3_open_v2(FileUri(path, readOnlyParameters).c_str(), &db,
                                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                    : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  OpenFailure failure = OpenFailure::None;
  if (rc != SQLITE_OK) {
    *reason = ErrorText(db, rc);
    failure = Classify(rc);
  } else if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
    *reason = "the file is read-only";
    failure = OpenFailure::Other;
  } else {
    sqlite3_busy_timeout(db, 2000);
    failure = ExpectText(db, "PRAGMA quick_check", "ok", OpenFailure::Unusable, reason);
    if (failure == OpenFailure::None && !readOnly) {
      char* message = nullptr;
      // A played game's saves survive a power cut; a simulated run's need only survive the process (a
      // sim plays many levels a second, and waiting for the disk at each was most of a level's end).
      const char* synchronous = RunOptions::headless ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
      rc = sqlite3_exec(db, synchronous, nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &message);
      if (rc != SQLITE_OK) {
        *reason = message ? message : sqlite3_errstr(rc);
        failure = Classify(rc);
      }
      sqlite3_free(message);
    }
    if (failure == OpenFailure::None) failure = LoadRows(db, reason);
    // A table that reads but does not take writes (a view, say) is not this store either.
    if (failure == OpenFailure::None && !readOnly) failure = PrepareStatements(db, reason);
    // Only a file judged to be this store is changed, so one moved aside is kept as it was found. A
    // read-only folder refuses WAL without the file being at fault.
    if (failure == OpenFailure::None && !readOnly)
      failure = ExpectText(db, "PRAGMA journal_mode=WAL", "wal", OpenFailure::Other, reason);
  }
  // A store read without write access is never moved aside: the folder, not the file, may be at fault.
  if (readOnly && failure != OpenFailure::None) failure = OpenFailure::Other;
  if (failure == OpenFailure::None) {
    g_store.db = db;
    g_store.path = path;
    g_store.readOnly = readOnly;
  } else {
    g_values.clear();
    sqlite3_close_v2(db);
  }
  return failure;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Renames the store and its journal files to a fresh "<path>.corrupt-<UTC time>[-n]" name.
bool MoveAside(const std::string& path, std::string* aside) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  *aside = path + ".corrupt-" + stamp;
  for (int n = 2; Exists(*aside); ++n) *aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  if (std::rename(path.c_str(), aside->c_str()) != 0) return false;
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    if (Exists(path + suffix)) std::rename((path + suffix).c_str(), (*aside + suffix).c_str());
  return true;
}

void Put(std::string_view key, Value value) {
  auto it = g_values.find(key);
  if (it != g_values.end() && it->second == value) return;
  if (it != g_values.end())
    it->second = std::move(value);
  else
    g_values.emplace(std::string(key), std::move(value));
  if (!g_dirty.contains(key)) g_dirty.emplace(key);
  if (auto refused = g_refused.find(key); refused != g_refused.end()) g_refused.erase(refused);
}

// The value of `key` when it is a T inside `range` (when given); else none, and a value that is there but
// refused is logged once.
template <class T>
const T* Find(std::string_view key, const PrefRange<T>* range = nullptr) {
  auto it = g_values.find(key);
  if (it == g_values.end()) return nullptr;
  const T* v = std::get_if<T>(&it->second);
  if (v && (!range || (*v >= range->min && *v <= range->max))) return v;  // NaN is never inside
  if (g_refused.contains(key)) return nullptr;
  g_refused.emplace(key);
  std::string why;
  if (!v)
    why = std::string("not ") + Kind<T>();
  else if constexpr (!std::is_same_v<T, std::string>)
    why = "outside " + NumberText(range->min) + ".." + NumberText(range->max);
  Debug::LogWarning("PlayerPrefs: " + Quoted(key) + " holds " + Describe(it->second) + ", " + why +
                    "; it reads as its default, and setting the key replaces the stored value");
  return nullptr;
}

bool Run(sqlite3_stmt* stmt) {
  const bool done = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_reset(stmt);
  return done;
}

bool WriteChanges(std::string* reason) {
  sqlite3* db = g_store.db;
  auto fail = [&] {
    *reason = sqlite3_errmsg(db);
    sqlite3_reset(g_store.upsert);
    sqlite3_reset(g_store.remove);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  if (!Run(g_store.begin)) {
    *reason = sqlite3_errmsg(db);
    return false;
  }
  if (g_clearAll && sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  for (const std::string& key : g_dirty) {
    auto it = g_values.find(key);
    sqlite3_stmt* stmt = it == g_values.end() ? g_store.remove : g_store.upsert;
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != g_values.end()) {
      const Value& v = it->second;
      if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 3, *i);
      } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, *f);
      } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) return fail();
  }
  if (!Run(g_store.commit)) return fail();
  return true;
}

// A folder we cannot write still lets the saved values be read. A store in WAL mode needs its -shm file,
// which such a folder cannot hold; "immutable" then reads the main file alone, which a clean close left whole.
bool OpenForReading(const std::string& path, const std::string& whyNotWritable) {
  if (!Exists(path)) return false;
  for (const char* parameters : {"mode=ro", "mode=ro&immutable=1"}) {
    std::string reason;
    if (TryOpen(path, parameters, &reason) == OpenFailure::None) {
      Debug::LogWarning("PlayerPrefs: " + path + " cannot be written (" + whyNotWritable +
                        "); reading it, progress will not be saved");
      return true;
    }
  }
  return false;
}
}  // namespace

bool PlayerPrefs::Open(const std::string& path, std::string* error) {
  Close();
  g_values.clear();
  g_dirty.clear();
  g_clearAll = false;
  g_refused.clear();
  g_failedSaves = 0;
  g_firstSaveError.clear();
  auto fail = [&](const std::string& reason) {
    Debug::LogError("PlayerPrefs: " + reason + "; keeping values in memory only");
    g_store.path = path;
    g_store.openError = reason;
    if (error) *error = reason;
    return false;
  };
  std::string reason;
  struct stat info {};
  // A pipe or a device would block the open or feed it forever.
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return fail("cannot open preference store " + path + ": it is not a regular file");
  OpenFailure failure = TryOpen(path, nullptr, &reason);
  if (failure == OpenFailure::Unusable) {
    std::string aside;
    if (!MoveAside(path, &aside))
      return fail(path + " is not a usable preference store (" + reason + ") and cannot be moved aside");
    Debug::LogError("PlayerPrefs: " + path + " is not a usable preference store (" + reason + "); kept it as " +
                    aside + " and starting with defaults");
    failure = TryOpen(path, nullptr, &reason);
  }
  if (failure == OpenFailure::Other && OpenForReading(path, reason)) return true;
  if (failure != OpenFailure::None) return fail("cannot open preference store " + path + ": " + reason);
  return true;
}

void PlayerPrefs::Close() {
  FinalizeStatements();
  sqlite3_close_v2(g_store.db);
  g_store = Store{};
}

bool PlayerPrefs::IsOpen() { return g_store.db != nullptr; }
bool PlayerPrefs::IsReadOnly() { return g_store.readOnly; }
bool PlayerPrefs::CanSave() { return g_store.db && !g_store.readOnly && g_failedSaves == 0; }
int PlayerPrefs::FailedSaveCount() { return g_failedSaves; }
const std::string& PlayerPrefs::FirstSaveError() { return g_firstSaveError; }

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue, PrefRange<int> range) {
  const int* v = Find(key, &range);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue, PrefRange<float> range) {
  const float* v = Find(key, &range);
  return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return g_values.find(key) != g_values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto it = g_values.find(key);
  if (it == g_values.end()) return;
  g_values.erase(it);
  if (!g_dirty.contains(key)) g_dirty.emplace(key);
  if (auto refused = g_refused.find(key); refused != g_refused.end()) g_refused.erase(refused);
}

void PlayerPrefs::DeleteAll() {
  g_values.clear();
  g_dirty.clear();
  g_refused.clear();
  g_clearAll = true;
}

bool PlayerPrefs::Save() {
  if (!g_store.path.empty() && (g_clearAll || !g_dirty.empty())) {
    std::string reason;
    if (!g_store.db)
      reason = g_store.openError;
    else if (g_store.readOnly)
      reason = "the store is open read-only";
    if (!reason.empty() || !WriteChanges(&reason)) {
      std::string failure = "saving to " + g_store.path + " failed (" + reason + ")";
      Debug::LogError("PlayerPrefs: " + failure);
      if (g_failedSaves++ == 0) g_firstSaveError = failure;
      return false;
    }
  }
  g_dirty.clear();
  g_clearAll = false;
  Trace::Emit("prefs.save");
  return true;
}

void PlayerPrefs::SetIntArray(std::string_view key, std::span<const int> values) {
  SetString(key, EncodeIntArray(values));
}

std::vector<int> PlayerPrefs::GetIntArray(std::string_view key, std::vector<int> defaultValue) {
  const std::string* text = Find<std::string>(key);
  if (!text) return defaultValue;
  return DecodeIntArray(*text).value_or(std::vector<int>{});
}

std::vector<std::string> PlayerPrefs::Keys() {
  std::vector<std::string> keys;
  keys.reserve(g_values.size());
  for (auto& [key, value] : g_values) keys.push_back(key);
  return keys;
}

PrefType PlayerPrefs::TypeOf(std::string_view key) {
  auto it = g_values.find(key);
  if (it == g_values.end()) return PrefType::None;
  if (std::holds_alternative<int>(it->second)) return PrefType::Int;
  if (std::holds_alternative<float>(it->second)) return PrefType::Float;
  return PrefType::String;
}

}  // namespace engine
