/*
 * Tests the preference store through its whole life: values change in memory, Save writes them to
 * an SQLite file, and a later Open reads them back. PlayerPrefs is static, so its values, open
 * file and failure count belong to the process, and each test has to close and clear it for the
 * next. Failures are judged both by return values and by the log lines that a listener collects.
 * The crash tests do the writing in forked children, which are killed while the parent waits; the
 * parent then opens the file to see what survived.
 */
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/debug.h"
#include "platform/core/trace.h"
#include "support/read_only_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Gives each test an empty folder and a log of its own. SetUp opens no store, so a test that never
// calls Open works on values in memory alone.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-XXXXXX").string();
    // mkdtemp fills in the six X's in place and returns the same buffer, so `pattern` must be
    // writable and outlive the call.
    _dir = mkdtemp(pattern.data());
    _path = _dir + "/prefs.sqlite";
    engine::Debug::SetListener([this](engine::LogLevel, std::string_view text) { _log.emplace_back(text); });
  }
  void TearDown() override {
    // Close leaves the values in memory, so DeleteAll follows it. In this order it clears only the
    // process's copy, with no store open.
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    // The listener captures this fixture and must be gone before the fixture is destroyed.
    engine::Debug::SetListener(nullptr);
    fs::remove_all(_dir);
  }
  // Reads the file afresh. Close does not save, so whatever was not saved before this is lost.
  void Reopen() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(_path));
  }
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(_dir)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string _dir;
  std::string _path;
  std::vector<std::string> _log;
};

// Reopening must bring back exactly the state at Save: the later change to Coins is undone and the
// key added later is absent.
TEST_F(PlayerPrefsTest, SavedValuesOfEveryTypeSurviveReopeningAndUnsavedOnesDoNot) {
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("Coins", -42);
  PlayerPrefs::SetFloat("Ratio", 0.1f);
  // Text outside ASCII, control characters and quotes must pass through the database unchanged.
  PlayerPrefs::SetString("Name", "ナイフ \t\n'quote'");
  PlayerPrefs::SetInt("Min", INT32_MIN);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("Unsaved", 1);
  PlayerPrefs::SetInt("Coins", 7);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), -42);
  EXPECT_EQ(PlayerPrefs::GetFloat("Ratio"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "ナイフ \t\n'quote'");
  EXPECT_EQ(PlayerPrefs::GetInt("Min"), INT32_MIN);
  EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved"));
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"Coins", "Min", "Name", "Ratio"}));
}

// Runs without a store, so it shows the typing rule of the values in memory.
TEST_F(PlayerPrefsTest, AKeyHasOneTypeAndReadingAnotherGivesTheDefault) {
  PlayerPrefs::SetInt("K", 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("K", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("K", "d"), "d");
  PlayerPrefs::SetString("K", "text");  // a new type replaces the old one
  EXPECT_EQ(PlayerPrefs::GetInt("K", -1), -1);
  EXPECT_EQ(PlayerPrefs::TypeOf("K"), engine::PrefType::String);
  EXPECT_EQ(PlayerPrefs::GetInt("Absent", 9), 9);
}

// Each case stores one value, reads it twice through a range and expects at most one log line. The
// default 7 lies inside both ranges and is never stored, so getting it proves that the stored
// value was refused. Both ends of a range belong to it: 100 is read for 0..100.
TEST_F(PlayerPrefsTest, ARangedReadGivesTheDefaultForAValueOfAnotherTypeOrOutsideTheRangeAndSaysSoOnce) {
  using engine::PrefRange;
  constexpr PrefRange<int> kLevels{0, 100};
  constexpr PrefRange<float> kCoins{0.0f, 1e9f};
  struct Case {
    const char* name;
    std::function<void()> store;
    bool isFloat;
    // Held as a float for both kinds; the integers expected here are small enough to convert
    // exactly.
    float expected;
    const char* logged;  // the value found, as the log names it; null when the value is read
  };
  const Case cases[] = {
      {"int inside", [] { PlayerPrefs::SetInt("K", 100); }, false, 100, nullptr},
      {"int below", [] { PlayerPrefs::SetInt("K", -1); }, false, 7, "holds the int -1, outside 0..100"},
      {"int above", [] { PlayerPrefs::SetInt("K", INT_MAX); }, false, 7,
       "holds the int 2147483647, outside 0..100"},
      {"string for an int", [] { PlayerPrefs::SetString("K", "12\n"); }, false, 7,
       "holds the string \"12\\x0A\", not an int"},
      {"float for an int", [] { PlayerPrefs::SetFloat("K", 3.0f); }, false, 7, "holds the float 3, not an int"},
      {"float inside", [] { PlayerPrefs::SetFloat("K", 2.5f); }, true, 2.5f, nullptr},
      {"infinity", [] { PlayerPrefs::SetFloat("K", INFINITY); }, true, 7,
       "holds the float inf, outside 0..1e+09"},
      {"NaN", [] { PlayerPrefs::SetFloat("K", NAN); }, true, 7, "holds the float nan, outside 0..1e+09"},
      {"negative", [] { PlayerPrefs::SetFloat("K", -0.5f); }, true, 7,
       "holds the float -0.5, outside 0..1e+09"},
      {"int for a float", [] { PlayerPrefs::SetInt("K", 5); }, true, 7, "holds the int 5, not a float"},
  };
  auto read = [&](const Case& c) {
    return c.isFloat ? PlayerPrefs::GetFloat("K", 7.0f, kCoins)
                     : static_cast<float>(PlayerPrefs::GetInt("K", 7, kLevels));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the former case's value, and with it the note that it was already reported.
    PlayerPrefs::DeleteAll();
    c.store();
    // Drops anything logged while storing, so the count below is of reads alone.
    _log.clear();
    EXPECT_EQ(read(c), c.expected);
    EXPECT_EQ(read(c), c.expected);
    if (!c.logged) {
      EXPECT_TRUE(_log.empty());
      continue;
    }
    ASSERT_EQ(_log.size(), 1u);  // once, however often it is read
    EXPECT_EQ(_log[0], std::string("PlayerPrefs: \"K\" ") + c.logged +
                           "; it reads as its default, and setting the key replaces the stored value");
    // Deleting and setting the key ends the silence: the same bad value is reported a second time.
    PlayerPrefs::DeleteKey("K");
    c.store();  // a key set anew is judged anew
    read(c);
    EXPECT_EQ(_log.size(), 2u);
  }
}

TEST_F(PlayerPrefsTest, DeletionsReachTheStoreOnSave) {
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("A", 1);
  PlayerPrefs::SetInt("B", 2);
  PlayerPrefs::Save();
  // The key is already in the file, so the next Save has to remove its row; leaving it out of the
  // written values would not do.
  PlayerPrefs::DeleteKey("A");
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("A"));
  EXPECT_EQ(PlayerPrefs::GetInt("B"), 2);

  PlayerPrefs::DeleteAll();
  // The order matters within one Save: were the clearing applied last, C would be lost with A and
  // B.
  PlayerPrefs::SetInt("C", 3);  // set after DeleteAll, in the same Save
  PlayerPrefs::Save();
  Reopen();
  EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"C"});
}

// No store is open here, and Save must still leave its event in the trace, as the first line.
TEST_F(PlayerPrefsTest, SaveEmitsATraceEvent) {
  std::string tracePath = _dir + "/trace.jsonl";
  ASSERT_TRUE(engine::Trace::Open(tracePath));
  PlayerPrefs::Save();
  // Closed before reading, so the line is in the file.
  engine::Trace::Close();
  std::ifstream in(tracePath);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(nlohmann::json::parse(line)["ev"], "prefs.save");
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A real store with its later pages overwritten: the header still says SQLite.
std::string DamagedDatabase(const std::string& path) {
  // The store is made through PlayerPrefs itself, so the undamaged part is a real one.
  EXPECT_TRUE(PlayerPrefs::Open(path));
  // 400 values of 100 characters are 40,000 bytes, well past the 4096 bytes that are left intact.
  for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("Key" + std::to_string(i), std::string(100, 'x'));
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  // Otherwise these keys would stay in memory after the helper returns.
  PlayerPrefs::DeleteAll();
  std::string bytes = ReadFile(path);  // Close checkpointed the WAL into the file
  EXPECT_GT(bytes.size(), 8192u);
  // Leaves the first 4096 bytes, header included, and fills the rest with the low byte of i * 7.
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  return bytes;
}

// A database whose "prefs" reads like the store but takes no writes.
std::string ViewInPlaceOfTheTable(const std::string& path) {
  // The previous case leaves a working store at this path. Its journal files must go too, or
  // SQLite could apply them to the new database.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The view has the columns a read asks for, so only a write shows that it is no table: SQLite
  // refuses to insert into a view without a trigger.
  EXPECT_EQ(sqlite3_exec(db, "CREATE VIEW prefs AS SELECT 'Level' AS key, 'int' AS type, 5 AS value", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  return ReadFile(path);
}

// Whatever the file holds, Open succeeds with no keys, moves the old file aside unchanged, logs
// one line naming its new place and leaves a store that can save.
TEST_F(PlayerPrefsTest, AnUnusableStoreIsKeptAsideAndTheGameStartsWithDefaults) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> contents;
  };
  const Case cases[] = {
      {"text file", [](const std::string&) { return std::string("this is not a database at all, just text\n"); }},
      {"empty file", [](const std::string&) { return std::string(); }},
      {"one byte", [](const std::string&) { return std::string("x"); }},
      {"damaged database", DamagedDatabase},
      {"a view in place of the table", ViewInPlaceOfTheTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Some makers use the path to build a database and some only return text; writing the returned
    // bytes back puts the intended contents in place either way.
    std::string bytes = c.contents(_path);
    WriteFile(_path, bytes);
    // Making the file may itself have opened a store and logged.
    _log.clear();

    EXPECT_TRUE(PlayerPrefs::Open(_path));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log[0].find("is not a usable preference store"), std::string::npos) << _log[0];
    EXPECT_NE(_log[0].find("starting with defaults"), std::string::npos) << _log[0];

    std::string aside;
    // The kept file's name ends in a part the test cannot know, so it is found by its prefix,
    // passing over journal files kept with it.
    for (auto& name : FilesInDir())
      if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        aside = _dir + "/" + name;
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadFile(aside), bytes);  // kept byte for byte
    EXPECT_NE(_log[0].find(aside), std::string::npos);

    PlayerPrefs::SetInt("Fresh", 1);  // the fresh store works
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Fresh"), 1);
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    // Leaves one kept file at most, so the next case cannot mistake this one for its own.
    fs::remove(aside);
  }
}

// Bad rows are written with plain SQLite, since the setters could not produce them. Each is
// reported once on opening and hidden from the game, but its row survives a Save unless its key is
// set again.
TEST_F(PlayerPrefsTest, AMalformedStoredValueReadsAsAbsentAndStaysInTheFile) {
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("Good", 1);
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
  // 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits, and 1e300 is beyond the
  // largest float, about 3.4e38.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES ('Bad', 'int', 'not a number'), ('Odd', 'bool', 1), "
                         "('Wide', 'int', 4294967297), ('Huge', 'float', 1e300), ('Blob', 'string', x'00ff')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  _log.clear();
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"Good"});
  const std::string tail = "; it reads as absent, and setting the key replaces the stored value";
  // Sorted to match `found`, which is in key order, so the order in which rows are read does not
  // matter.
  std::sort(_log.begin(), _log.end());
  const std::vector<std::string> found = {
      R"("Bad" of type "int" holds the text "not a number", which is not an int)",
      R"("Blob" of type "string" holds a blob of 2 bytes, which is not a string)",
      R"("Huge" of type "float" holds the number 1e+300, which does not fit a float)",
      R"("Odd" of type "bool" holds the integer 1, under a type this game does not know)",
      R"("Wide" of type "int" holds the integer 4294967297, which does not fit an int)",
  };
  // Stops here on a mismatch, before the loop indexes the log.
  ASSERT_EQ(_log.size(), found.size());
  for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(_log[i], "PlayerPrefs: stored " + found[i] + tail);
  PlayerPrefs::SetInt("Other", 2);
  // Replaces one of the malformed rows; Other is an unrelated change that must not disturb the
  // rest.
  PlayerPrefs::SetInt("Wide", 3);
  PlayerPrefs::Save();
  PlayerPrefs::Close();

  ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
  int rows = 0;
  // The callback stores the count and returns 0 through the comma operator; any other value would
  // make SQLite abort the query.
  sqlite3_exec(db, "SELECT count(*) FROM prefs WHERE key IN ('Bad', 'Odd', 'Huge', 'Blob')",
               [](void* n, int, char** v, char**) { return *static_cast<int*>(n) = std::atoi(v[0]), 0; }, &rows,
               nullptr);
  sqlite3_close(db);
  EXPECT_EQ(rows, 4);  // only the key set again was replaced
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Wide"), 3);
}

TEST_F(PlayerPrefsTest, AFailedSaveSaysSoAndKeepsTheChangesForTheNextSave) {
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("Coins", 10);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(_path.c_str(), &other), SQLITE_OK);
  // A second connection holds the write lock, so Save cannot begin its own transaction.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  _log.clear();
  EXPECT_FALSE(PlayerPrefs::Save());  // another writer holds the store past the busy time-out
  ASSERT_EQ(_log.size(), 1u);
  EXPECT_NE(_log[0].find("saving to"), std::string::npos) << _log[0];
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing is set again in between, so this can only write the change kept from the failed Save.
  EXPECT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 10);
}

// Values stay in memory for the game to play with, but no save is reported as done.
TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedKeepsValuesInMemoryAndEverySaveFails) {
  struct Case {
    const char* name;
    // A function, so that the pipe is made only when its case runs, after the missing folder has
    // been tried.
    std::function<std::string()> path;
    const char* reason;
  };
  const Case cases[] = {
      {"missing folder", [&] { return _dir + "/missing/folder/prefs.sqlite"; }, "unable to open database file"},
      {"a pipe", [&] {  // would block the open or feed it forever
         EXPECT_EQ(mkfifo(_path.c_str(), 0600), 0);
         return _path;
       }, "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.path();
    std::string error;
    // Unlike an unusable file, a path that cannot be opened makes Open fail, yet the path is
    // remembered and every Save until Close reports it.
    EXPECT_FALSE(PlayerPrefs::Open(path, &error));
    EXPECT_EQ(error, "cannot open preference store " + path + ": " + c.reason);
    EXPECT_FALSE(PlayerPrefs::CanSave());
    PlayerPrefs::SetInt("K", 4);
    EXPECT_FALSE(PlayerPrefs::Save());
    // One in both passes: the count does not carry over from the store opened before.
    EXPECT_EQ(PlayerPrefs::FailedSaveCount(), 1);
    EXPECT_EQ(PlayerPrefs::FirstSaveError(), "saving to " + path + " failed (" + error + ")");
    EXPECT_EQ(PlayerPrefs::GetInt("K"), 4);
    PlayerPrefs::Close();  // from here on the values are the process's own
    // With no store attached there is nothing to fail, so Save reports success again.
    EXPECT_TRUE(PlayerPrefs::Save());
    // Removes the pipe; after the first case there is nothing at this path and the call does no
    // harm.
    fs::remove(_path);
  }
}

// With no file to read and no right to make one, Open fails outright, unlike the read-only store
// further down.
TEST_F(PlayerPrefsTest, AFolderThatCannotBeWrittenAndHasNoStoreYetFailsEverySave) {
  testing_support::ReadOnlyFolder readOnly(_dir);
  // Permissions do not bind every user, root for one, and then the test would prove nothing.
  if (readOnly.Writable()) GTEST_SKIP() << "this user can write a read-only folder";
  std::string error;
  EXPECT_FALSE(PlayerPrefs::Open(_path, &error));
  PlayerPrefs::SetInt("Level", 1);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::FirstSaveError(), "saving to " + _path + " failed (" + error + ")");
  PlayerPrefs::Close();
  // The failed Open must not leave a partial file behind.
  EXPECT_TRUE(FilesInDir().empty());
}

// Runs `body` in a child process that reports progress through a pipe; returns the read end and the pid.
std::pair<int, pid_t> Spawn(const std::function<void(int writeFd)>& body) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  // The child starts with a copy of the parent's memory, so callers fork with no store open: an
  // SQLite connection must not be carried across a fork.
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    body(fds[1]);
    // Leaves without running destructors or exit handlers, so the child neither closes the store
    // nor reports as a second test run.
    _exit(0);
  }
  // With the parent's copy of the write end closed, a child that dies early gives end of file
  // instead of a read that waits for ever.
  close(fds[1]);
  return {fds[0], pid};
}

// SIGKILL cannot be caught, so the child gets no chance to close its store.
void KillAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // False if the child had already exited by itself, in which case the kill tested nothing.
  EXPECT_TRUE(WIFSIGNALED(status));
}

// Runs `work` in a child process and kills it as soon as the work is done, before it can exit cleanly.
void KillOnceDone(const std::function<void()>& work) {
  auto [readFd, pid] = Spawn([&](int writeFd) {
    work();
    char ready = 1;
    if (write(writeFd, &ready, 1) != 1) return;
    // Keeps the child alive with its store still open until the kill arrives.
    pause();
  });
  char ready = 0;
  // Reads 0 bytes if `work` ended the process early, which fails here.
  EXPECT_EQ(read(readFd, &ready, 1), 1);
  KillAndReap(pid);
  close(readFd);
}

// Every key of a round holds the same number and the blob is derived from it, so a file mixing two
// rounds cannot pass.
TEST_F(PlayerPrefsTest, AProcessKilledWhileSavingLeavesItsLastWholeSave) {
  constexpr int kKeys = 20;
  auto [readFd, pid] = Spawn([&](int writeFd) {
    PlayerPrefs::Open(_path);
    for (int round = 1;; ++round) {
      for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("K" + std::to_string(k), round);
      // Round 30 gives 4030 letters 'e', since 30 % 26 = 4. Length and letter both change from
      // round to round.
      PlayerPrefs::SetString("Blob", std::string(4000 + round % 100, static_cast<char>('a' + round % 26)));
      PlayerPrefs::Save();
      // Sent only after Save has returned, so each number the parent reads stands for a finished
      // save.
      if (write(writeFd, &round, sizeof round) != sizeof round) return;
    }
  });
  int lastReported = 0;
  // Waits for 60 reported rounds, or stops early if the child ends and the pipe closes.
  for (int round; lastReported < 60 && read(readFd, &round, sizeof round) == sizeof round;) lastReported = round;
  KillAndReap(pid);  // most likely in the middle of the next Save
  close(readFd);

  ASSERT_TRUE(PlayerPrefs::Open(_path));
  int round = PlayerPrefs::GetInt("K0", -1);
  // May be higher than the last number read, because the child goes on saving until the kill
  // lands.
  EXPECT_GE(round, lastReported);
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(PlayerPrefs::GetInt("K" + std::to_string(k), -1), round) << k;
  EXPECT_EQ(PlayerPrefs::GetString("Blob"), std::string(4000 + round % 100, static_cast<char>('a' + round % 26)));
}

// Between frames a kill mostly finds the store idle; here each kill is timed at random inside a loop of
// saves, and the child is stopped first to see whether it was inside Save. The store must always open
// with one whole save, never older than the last Save that returned.
TEST_F(PlayerPrefsTest, AProcessKilledInsideTheStoresWritesLeavesAWholeSave) {
  // Lives in memory shared by parent and child; ordinary variables would be copied at the fork and
  // the child's updates never seen.
  struct Progress {
    std::atomic<bool> inSave{false};
    std::atomic<int> saved{0};  // the last round whose Save returned true
  };
  // Anonymous and shared: no file behind it, and each child forked below inherits the same pages.
  void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* progress = new (shared) Progress;
  constexpr int kKeys = 20;
  auto blob = [](int round) { return std::string(3000 + round % 1000, static_cast<char>('a' + round % 26)); };
  // A fixed seed repeats the same delays in each run, though where they land in a save still
  // varies.
  std::mt19937 random(15);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  int killsInsideSave = 0, passes = 0;
  // Goes on until 25 kills have landed inside Save; 400 passes bound the time if few do.
  for (; passes < 400 && killsInsideSave < 25; ++passes) {
    auto [readFd, pid] = Spawn([&](int writeFd) {
      if (!PlayerPrefs::Open(_path)) return;
      char opened = 1;
      // Tells the parent that the store is open, so the random delay is spent on the loop of saves
      // and not on starting up.
      if (write(writeFd, &opened, 1) != 1) return;
      // Goes on from the round in the file, so rounds only grow over the passes. A child killed
      // before its first save then leaves `saved` from an earlier pass, which is still no higher
      // than the stored round.
      for (int round = PlayerPrefs::GetInt("K0") + 1;; ++round) {
        for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("K" + std::to_string(k), round);
        PlayerPrefs::SetString("Blob", blob(round));
        progress->inSave = true;
        // A kill after the commit but before this assignment leaves `saved` behind the file, so
        // the check below allows a higher round.
        if (PlayerPrefs::Save()) progress->saved = round;
        progress->inSave = false;
      }
    });
    char opened = 0;
    ASSERT_EQ(read(readFd, &opened, 1), 1);
    close(readFd);
    usleep(delayMicroseconds(random));
    kill(pid, SIGSTOP);
    int status = 0;
    // WUNTRACED makes the wait return once the child has stopped. Only then are the flags steady
    // enough to read, and they describe the very point at which the child is killed.
    waitpid(pid, &status, WUNTRACED);
    if (progress->inSave) ++killsInsideSave;
    const int saved = progress->saved;
    KillAndReap(pid);

    _log.clear();
    ASSERT_TRUE(PlayerPrefs::Open(_path));
    // An interrupted save is recovered from silently; a log line would mean that the store was
    // judged damaged.
    EXPECT_TRUE(_log.empty()) << _log[0];
    const int round = PlayerPrefs::GetInt("K0");  // 0 before the first save
    ASSERT_GE(round, saved) << "pass " << passes;
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(PlayerPrefs::GetInt("K" + std::to_string(k)), round) << k;
    // Round 0 means no save has finished yet, so there is no blob either.
    ASSERT_EQ(PlayerPrefs::GetString("Blob"), round > 0 ? blob(round) : "");
    PlayerPrefs::Close();
  }
  EXPECT_GE(killsInsideSave, 25) << "in " << passes << " passes";
  // Each pass ends with a clean Close by the parent, which folds the journal back into the main
  // file.
  EXPECT_EQ(FilesInDir().size(), 1u);  // nothing moved aside, the journal checkpointed on close
  munmap(shared, sizeof(Progress));
}

// After the save the child changes a key, adds one and deletes one; none of the three may show
// after the kill.
TEST_F(PlayerPrefsTest, ChangesNotSavedBeforeAKillAreGoneAndTheSavedOnesStay) {
  KillOnceDone([&] {
    PlayerPrefs::Open(_path);
    PlayerPrefs::SetInt("Saved", 1);
    PlayerPrefs::SetString("Text", "kept");
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("Saved", 2);
    PlayerPrefs::SetInt("NeverSaved", 3);
    PlayerPrefs::DeleteKey("Text");
  });

  ASSERT_TRUE(PlayerPrefs::Open(_path));
  EXPECT_EQ(PlayerPrefs::GetInt("Saved"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("Text"), "kept");
  EXPECT_FALSE(PlayerPrefs::HasKey("NeverSaved"));
}

// A store left by a clean close is the main file alone; one left by a kill keeps its last save in the
// journal files beside it. A folder that cannot be written must give the saved values either way.
TEST_F(PlayerPrefsTest, AStoreInAFolderThatCannotBeWrittenIsReadAndEverySaveFails) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "left by a kill" : "closed cleanly");
    // Each pass starts from an empty folder, so the file count below is that of this child alone.
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    // Written by a child even for the clean close, so the parent has no connection to the store
    // before it opens it read-only.
    KillOnceDone([&] {
      PlayerPrefs::Open(_path);
      PlayerPrefs::SetInt("Level", 7);
      PlayerPrefs::Save();
      if (!killed) PlayerPrefs::Close();
    });
    const std::vector<std::string> files = FilesInDir();
    // After a kill the main file still has its -wal and -shm files beside it; a clean close
    // removes both.
    EXPECT_EQ(files.size(), killed ? 3u : 1u);

    {
      testing_support::ReadOnlyFolder readOnly(_dir);
      if (readOnly.Writable()) GTEST_SKIP() << "this user can write a read-only folder";
      std::string error;
      // An existing store opens even though it cannot be written; this differs from a folder with
      // no store, where Open fails.
      ASSERT_TRUE(PlayerPrefs::Open(_path, &error)) << error;
      EXPECT_TRUE(PlayerPrefs::IsReadOnly());
      EXPECT_FALSE(PlayerPrefs::CanSave());
      EXPECT_EQ(PlayerPrefs::GetInt("Level"), 7);

      PlayerPrefs::SetInt("Level", 8);
      EXPECT_FALSE(PlayerPrefs::Save());
      // Saved twice to show that each attempt is counted while the first error is the one kept.
      EXPECT_FALSE(PlayerPrefs::Save());
      EXPECT_EQ(PlayerPrefs::FailedSaveCount(), 2);
      EXPECT_EQ(PlayerPrefs::FirstSaveError(), "saving to " + _path + " failed (the store is open read-only)");
      EXPECT_EQ(PlayerPrefs::GetInt("Level"), 8);  // still played with, in memory
      PlayerPrefs::Close();
      // Reading must leave the folder as it was, with journal files neither added nor removed.
      EXPECT_EQ(FilesInDir(), files);
    }

    // The guard's scope has ended, so the same store opens for writing. It still holds 7, since
    // the 8 was only in memory, and the failure count starts again at 0.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 7);
    EXPECT_EQ(PlayerPrefs::FailedSaveCount(), 0);
    EXPECT_TRUE(PlayerPrefs::CanSave());
    PlayerPrefs::Close();
  }
}

}  // namespace
