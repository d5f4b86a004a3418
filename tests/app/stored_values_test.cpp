// Stored values as a hostile or damaged store holds them, read by the game `sim` really runs.
#include <sqlite3.h>

#include "app/spiredash_fixture.h"
#include "support/read_only_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::Result;
using testing_support::Spiredash;

class StoredValues : public Spiredash {
 protected:
  // A store holding `rows` ("('key', 'type', value), ..."), written past the game's own checks.
  void Store(const std::string& rows) {
    // Starts from nothing each time, so progress saved by an earlier game cannot reach the next
    // one. Letting the game set an unrelated key then creates the database with its own table
    // layout.
    fs::remove_all(_data);
    ASSERT_EQ(Prefs({"set", "Created", "int", "1"}).status, 0);
    // No rows means a store that lacks the tested keys, so the game plays on their defaults.
    if (rows.empty()) return;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((_data / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // A failed insert is reported with EXPECT rather than ASSERT, so the function goes on and
    // still closes the database.
    EXPECT_EQ(sqlite3_exec(db, ("INSERT OR REPLACE INTO prefs VALUES " + rows).c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  // Two levels in a row, autoplayed; the report as text.
  Result Play(std::string* report) {
    // The seed is fixed, so two plays differ only through what the store holds. The report is read
    // back as raw text, which lets the caller compare whole games with one string comparison.
    fs::path path = _dir / "report.json";
    Result r = Run({"sim", "--data-dir", _data.string(), "--autoplay", "--levels", "2", "--seed", "3", "--report",
                    path.string()});
    *report = ReadFile(path);
    return r;
  }
};

// Each refused value plays exactly as its key's default does, and the log names the key and the value.
TEST_F(StoredValues, AValueOutOfRangeOrOfAnotherTypePlaysAsTheDefaultAndIsLogged) {
  struct Case {
    const char* name;
    std::string rows;
    std::string sameAs;  // rows giving the same game
    std::string logged;
  };
  // Two endings for two stages: a value that loads but is refused for its key reads as the
  // default, while one that does not fit its declared type is treated as absent when loaded.
  const std::string tail = "; it reads as its default, and setting the key replaces the stored value\n";
  const std::string loadTail = "; it reads as absent, and setting the key replaces the stored value\n";
  // The values sit just past a limit or have another type. 2147483647 is one above the highest
  // level allowed; 4294967297 is 2^32 + 1, which would pass for level 1 if it were cut to 32 bits;
  // 9e999 is too large for a double, so SQLite stores infinity. The bonus case keeps level 40 in
  // its reference rows, so that the bonus count is the one difference between the two stores.
  const Case cases[] = {
      {"level beyond the top", "('CurrentLevelTransform', 'int', 2147483647)", "",
       "\"CurrentLevelTransform\" holds the int 2147483647, outside 0..2147483646" + tail},
      {"negative level", "('CurrentLevelTransform', 'int', -1)", "",
       "\"CurrentLevelTransform\" holds the int -1, outside 0..2147483646" + tail},
      {"level stored as a string", "('CurrentLevelTransform', 'string', '12')", "",
       "\"CurrentLevelTransform\" holds the string \"12\", not an int" + tail},
      {"level beyond 32 bits", "('CurrentLevelTransform', 'int', 4294967297)", "",
       "stored \"CurrentLevelTransform\" of type \"int\" holds the integer 4294967297, which does not fit an int" +
           loadTail},
      {"bonus count at its minimum", "('CurrentLevelTransform', 'int', 40), ('BonusLevelsCount', 'int', -2147483648)",
       "('CurrentLevelTransform', 'int', 40)",
       "\"BonusLevelsCount\" holds the int -2147483648, outside 0..2147483647" + tail},
      {"wallet of infinity", "('Coins', 'float', 9e999)", "", "\"Coins\" holds the float inf, outside 0..2e+09" + tail},
      {"negative wallet", "('Coins', 'float', -5)", "", "\"Coins\" holds the float -5, outside 0..2e+09" + tail},
      {"wallet stored as an int", "('Coins', 'int', 100)", "", "\"Coins\" holds the int 100, not a float" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.sameAs);
    std::string expected;
    Result reference = Play(&expected);
    ASSERT_EQ(reference.status, 0) << reference.err;
    // The reference game must log no complaint of its own, or it would not be a valid picture of
    // the default.
    ASSERT_EQ(reference.err.find("PlayerPrefs"), std::string::npos) << reference.err;

    Store(c.rows);
    std::string report;
    Result r = Play(&report);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(report, expected);
    EXPECT_NE(r.err.find("PlayerPrefs: " + c.logged), std::string::npos) << r.err;
    // Once, though the game reads the key again and again.
    EXPECT_EQ(r.err.find("PlayerPrefs", r.err.find("PlayerPrefs") + 1), std::string::npos) << r.err;
  }
}

TEST_F(StoredValues, WinsAtTheTopLevelStayThere) {
  // 2147483646 is the highest level the range accepts, so a win that counted upwards would store a
  // value the next read refuses.
  Store("('CurrentLevelTransform', 'int', 2147483646)");
  std::string text;
  Result r = Play(&text);
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json report = nlohmann::json::parse(text);
  ASSERT_EQ(report.size(), 2u);
  // The first level has to be won, otherwise nothing would try to raise the level and the checks
  // below would prove nothing.
  ASSERT_EQ(report[0]["result"], "won");
  EXPECT_EQ(report[1]["level"], 2147483646);
  EXPECT_EQ(Prefs({"get", "CurrentLevelTransform"}).out, "2147483646\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(StoredValues, AFolderThatCannotBeWrittenAndHasNoStoreMakesSimFail) {
  // The folder exists but holds no store, so the game would have to create the database file in
  // it.
  fs::create_directories(_data);
  testing_support::ReadOnlyFolder readOnly(_data);
  // Some users, such as root, can write despite the folder's permissions, and then the failure
  // cannot be produced.
  if (readOnly.Writable()) GTEST_SKIP() << "this user can write a read-only folder";
  // The report goes to the parent folder, which stays writable, so it can be read although saving
  // failed.
  fs::path report = _dir / "report.json";
  Result r = Run({"sim", "--data-dir", _data.string(), "--autoplay", "--levels", "1", "--report", report.string()});
  EXPECT_EQ(r.status, 1);
  const std::string store = (_data / "prefs.sqlite").string();
  EXPECT_NE(r.err.find("of the preference store failed; the first: saving to " + store +
                       " failed (cannot open preference store " + store + ": unable to open database file)\n"),
            std::string::npos)
      << r.err;
  // The status of 1 tells of the lost saves, not of a game that did not run.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(report)).size(), 1u);  // the level was played all the same
}

}  // namespace
