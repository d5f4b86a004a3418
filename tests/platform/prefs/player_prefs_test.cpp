#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/debug.h"
#include "platform/core/trace.h"
#include "support/read_only_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-XXXXXX").string();
    _dir = mkdtemp(pattern.data());
    _path = _dir + "/prefs.sqlite";
    engine::Debug::SetListener([this](engine::LogLevel, std::string_view text) { _log.emplace_back(text); });
  }
  void TearDown() override {
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    engine::Debug::SetListener(nullptr);
    fs::remove_all(_dir);
  }
  void Reopen() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(_path));
  }
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(_dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string _dir;
  std::string _path;
  std::vector<std::string> _log;
};

TEST_F(PlayerPrefsTest, SavedValuesOfEveryTypeSurviveReopeningAndUnsavedOnesDoNot) {
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("Coins", -42);
  PlayerPrefs::SetFloat("Ratio", 0.1f);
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

TEST_F(PlayerPrefsTest, AKeyHasOneTypeAndReadingAnotherGivesTheDefault) {
  PlayerPrefs::SetInt("K", 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("K", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("K", "d"), "d");
  PlayerPrefs::SetString("K", "text");  // a new type replaces the old one
  EXPECT_EQ(PlayerPrefs::GetInt("K", -1), -1);
  EXPECT_EQ(PlayerPrefs::TypeOf("K"), engine::PrefType::String);
  EXPECT_EQ(PlayerPrefs::GetInt("Absent", 9), 9);
}

TEST_F(PlayerPrefsTest, DeletionsReachTheStoreOnSave) {
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("A", 1);
  PlayerPrefs::SetInt("B", 2);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("A");
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("A"));
  EXPECT_EQ(PlayerPrefs::GetInt("B"), 2);

  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("C", 3);  // set after DeleteAll, in the same Save
  PlayerPrefs::Save();
  Reopen();
  EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"C"});
}

TEST_F(PlayerPrefsTest, SaveEmitsATraceEvent) {
  std::string tracePath = _dir + "/trace.jsonl";
  ASSERT_TRUE(engine::Trace::Open(tracePath));
  PlayerPrefs::Save();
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
  EXPECT_TRUE(PlayerPrefs::Open(path));
  for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("Key" + std::to_string(i), std::string(100, 'x'));
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  PlayerPrefs::DeleteAll();
  std::string bytes = ReadFile(path);  // Close checkpointed the WAL into the file
  EXPECT_GT(bytes.size(), 8192u);
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  return bytes;
}

TEST_F(PlayerPrefsTest, AnUnusableStoreIsKeptAsideAndTheGameStartsWithDefaults) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> contents;
  };
  const Case cases[] = {
      {"text file", [](const std::string&) { return std::string("this is not a database at all, just text\n"); }},
      {"damaged database", DamagedDatabase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = c.contents(_path);
    WriteFile(_path, bytes);
    _log.clear();

    EXPECT_TRUE(PlayerPrefs::Open(_path));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log[0].find("is not a usable preference store"), std::string::npos) << _log[0];
    EXPECT_NE(_log[0].find("starting with defaults"), std::string::npos) << _log[0];

    std::string aside;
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
    fs::remove(aside);
  }
}

TEST_F(PlayerPrefsTest, AMalformedStoredValueReadsAsAbsentAndStaysInTheFile) {
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("Good", 1);
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Bad', 'int', 'not a number'), ('Odd', 'bool', 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  _log.clear();
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"Good"});
  EXPECT_EQ(_log.size(), 2u);
  PlayerPrefs::SetInt("Other", 2);
  PlayerPrefs::Save();
  PlayerPrefs::Close();

  ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
  int rows = 0;
  sqlite3_exec(db, "SELECT count(*) FROM prefs WHERE key IN ('Bad', 'Odd')",
               [](void* n, int, char** v, char**) { return *static_cast<int*>(n) = std::atoi(v[0]), 0; }, &rows,
               nullptr);
  sqlite3_close(db);
  EXPECT_EQ(rows, 2);
}

TEST_F(PlayerPrefsTest, AFailedSaveSaysSoAndKeepsTheChangesForTheNextSave) {
  ASSERT_TRUE(PlayerPrefs::Open(_path));
  PlayerPrefs::SetInt("Coins", 10);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(_path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  _log.clear();
  EXPECT_FALSE(PlayerPrefs::Save());  // another writer holds the store past the busy time-out
  ASSERT_EQ(_log.size(), 1u);
  EXPECT_NE(_log[0].find("saving to"), std::string::npos) << _log[0];
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 10);
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedLeavesValuesInMemory) {
  std::string error;
  EXPECT_FALSE(PlayerPrefs::Open(_dir + "/missing/folder/prefs.sqlite", &error));
  EXPECT_NE(error.find("missing/folder"), std::string::npos) << error;
  PlayerPrefs::SetInt("K", 4);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetInt("K"), 4);
}

// Runs `body` in a child process that reports progress through a pipe; returns the read end and the pid.
std::pair<int, pid_t> Spawn(const std::function<void(int writeFd)>& body) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    body(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  return {fds[0], pid};
}

void KillAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
}

// Runs `work` in a child process and kills it as soon as the work is done, before it can exit cleanly.
void KillOnceDone(const std::function<void()>& work) {
  auto [readFd, pid] = Spawn([&](int writeFd) {
    work();
    char ready = 1;
    if (write(writeFd, &ready, 1) != 1) return;
    pause();
  });
  char ready = 0;
  EXPECT_EQ(read(readFd, &ready, 1), 1);
  KillAndReap(pid);
  close(readFd);
}

TEST_F(PlayerPrefsTest, AProcessKilledWhileSavingLeavesItsLastWholeSave) {
  constexpr int kKeys = 20;
  auto [readFd, pid] = Spawn([&](int writeFd) {
    PlayerPrefs::Open(_path);
    for (int round = 1;; ++round) {
      for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("K" + std::to_string(k), round);
      PlayerPrefs::SetString("Blob", std::string(4000 + round % 100, static_cast<char>('a' + round % 26)));
      PlayerPrefs::Save();
      if (write(writeFd, &round, sizeof round) != sizeof round) return;
    }
  });
  int lastReported = 0;
  for (int round; lastReported < 60 && read(readFd, &round, sizeof round) == sizeof round;) lastReported = round;
  KillAndReap(pid);  // most likely in the middle of the next Save
  close(readFd);

  ASSERT_TRUE(PlayerPrefs::Open(_path));
  int round = PlayerPrefs::GetInt("K0", -1);
  EXPECT_GE(round, lastReported);
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(PlayerPrefs::GetInt("K" + std::to_string(k), -1), round) << k;
  EXPECT_EQ(PlayerPrefs::GetString("Blob"), std::string(4000 + round % 100, static_cast<char>('a' + round % 26)));
}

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
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    KillOnceDone([&] {
      PlayerPrefs::Open(_path);
      PlayerPrefs::SetInt("Level", 7);
      PlayerPrefs::Save();
      if (!killed) PlayerPrefs::Close();
    });
    const std::vector<std::string> files = FilesInDir();
    EXPECT_EQ(files.size(), killed ? 3u : 1u);

    {
      testing_support::ReadOnlyFolder readOnly(_dir);
      if (readOnly.Writable()) GTEST_SKIP() << "this user can write a read-only folder";
      std::string error;
      ASSERT_TRUE(PlayerPrefs::Open(_path, &error)) << error;
      EXPECT_TRUE(PlayerPrefs::IsReadOnly());
      EXPECT_FALSE(PlayerPrefs::CanSave());
      EXPECT_EQ(PlayerPrefs::GetInt("Level"), 7);

      PlayerPrefs::SetInt("Level", 8);
      EXPECT_FALSE(PlayerPrefs::Save());
      EXPECT_FALSE(PlayerPrefs::Save());
      EXPECT_EQ(PlayerPrefs::FailedSaveCount(), 2);
      EXPECT_EQ(PlayerPrefs::FirstSaveError(), "saving to " + _path + " failed (the store is open read-only)");
      EXPECT_EQ(PlayerPrefs::GetInt("Level"), 8);  // still played with, in memory
      PlayerPrefs::Close();
      EXPECT_EQ(FilesInDir(), files);
    }

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 7);
    EXPECT_EQ(PlayerPrefs::FailedSaveCount(), 0);
    EXPECT_TRUE(PlayerPrefs::CanSave());
    PlayerPrefs::Close();
  }
}

}  // namespace
