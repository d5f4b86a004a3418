/*
 * Starts the game as a child process with its output sent to files, waits for it and hands back
 * its exit status and both streams as text. Each test gets its own temporary folder, which is
 * removed with everything in it afterwards. Run does the work; Prefs goes through it with the
 * test's data folder, while Trace and ReadFile read what a finished run left behind. Output files
 * are rewritten by each Run, so earlier text survives in the returned Result alone.
 */
#pragma once
// Runs the built `spiredash` in a fresh temporary folder and reads what it wrote.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

// The status is the exit code, or 128 plus the signal number when a signal ended the child.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Spiredash : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "cli-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer. The data
    // folder is named here but not created; the game or the test does that.
    _dir = mkdtemp(pattern.data());
    _data = _dir / "data";
  }
  void TearDown() override { fs::remove_all(_dir); }

  // Runs to its end, or when `stopAfterSeconds` is given asks it to stop then, as Ctrl-C would.
  Result Run(std::vector<std::string> args, double stopAfterSeconds = 0.0) {
    args.insert(args.begin(), SPIREDASH_EXE);
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must not change until the child is
    // spawned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string outPath = (_dir / "stdout").string(), errPath = (_dir / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    Result r;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    if (stopAfterSeconds > 0.0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(stopAfterSeconds));
      // A child that has already exited stays unreaped until waitpid below, so its pid cannot have
      // passed to another process.
      kill(pid, SIGINT);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // For example, a child killed by signal 9 gives 137.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
  }
  Result Prefs(std::vector<std::string> args) {
    args.insert(args.begin(), {"prefs", "--data-dir", _data.string()});
    return Run(args);
  }
  std::vector<nlohmann::json> Trace(const fs::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    // A line that is not JSON makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  fs::path _dir;
  fs::path _data;
};

}  // namespace testing_support
