/*
 * Plays each balance play in a child process of this program, several at a time, and collects the
 * reports. Run makes a temporary root; `launch` gives each play its own folder below it and starts
 * the child, and `finish` judges the ended child, files its result or failure and deletes the
 * folder. The map of running children links the two by process id. A signal only sets a flag,
 * which the loop in Run acts on, so cleanup happens in ordinary code.
 */
#include "app/balance_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/balance_progress.h"
#include "app/sim_loop.h"
#include "platform/core/data_folder.h"
#include "platform/core/outside_text.h"
#include "platform/prefs/player_prefs.h"
#include "race/flow/level_manager.h"

extern char** environ;

namespace spire {

namespace fs = std::filesystem;

namespace {
// A volatile sig_atomic_t is the kind of variable a signal handler may portably set; everything
// else is left to the loop.
volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

// Ctrl-C or a kill stops launching plays; the children still running are stopped and waited for, so
// no folder is left behind. No SA_RESTART: the wait for children must wake up.
class InterruptGuard {
 public:
  InterruptGuard() {
    // Clears what an earlier run may have left, before the handler is in place.
    g_interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &_previousInt);
    sigaction(SIGTERM, &action, &_previousTerm);
  }
  ~InterruptGuard() {
    sigaction(SIGINT, &_previousInt, nullptr);
    sigaction(SIGTERM, &_previousTerm, nullptr);
  }

 private:
  struct sigaction _previousInt {}, _previousTerm {};
};

struct Child {
  BalancePlay play;
  fs::path folder;
};

// A missing or empty file leaves the line empty, which the caller takes as nothing said.
std::string FirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return engine::OneLine(line);
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Flushed before the test, so that a write error held back by buffering is seen.
  return static_cast<bool>(out.flush());
}

// A fresh data folder whose store starts the game at `level`.
bool PrepareFolder(const fs::path& folder, int level, std::string* error) {
  if (!engine::DataFolder::Create(folder.string(), error)) return false;
  // PlayerPrefs is one store for the whole process, so folders are prepared one after another, and
  // it is closed before the child opens the same file.
  if (!engine::PlayerPrefs::Open((folder / "prefs.sqlite").string(), error)) return false;
  engine::PlayerPrefs::SetInt(LevelManager::CurrentLevelKey, level);
  const bool saved = engine::PlayerPrefs::Save();
  // Read before Close, while the store that failed is still the open one.
  if (!saved) *error = engine::PlayerPrefs::FirstSaveError();
  engine::PlayerPrefs::Close();
  return saved;
}
}  // namespace

BalanceRunner::BalanceRunner(std::string executable, const BalancePlan& plan, int jobs)
    : _executable(std::move(executable)), _plan(plan), _jobs(std::max(1, jobs)) {}

bool BalanceRunner::Run(const std::vector<BalancePlay>& plays, std::vector<PlayResult>* results,
                        std::vector<Failure>* failures, std::string* error) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "spiredash-balance-XXXXXX").string();
  // mkdtemp fills in the X's in place and creates the folder, so runs side by side get separate
  // roots.
  if (ec || !mkdtemp(pattern.data())) {
    *error = "cannot create a temporary folder for the plays: " + std::string(std::strerror(errno));
    return false;
  }
  const fs::path root = pattern;
  // A child plays one level: its sim budget is the longest a level may take.
  CommandLine oneLevel;
  oneLevel.levels = 1;
  const fs::path script = root / "player.json";
  // Frames divided by frames per second give the seconds the script has to cover. The one file
  // serves all children; for autoplay the text is empty and no file is written.
  const std::string scriptText = PlayerScript(_plan.player, static_cast<double>(SimFrameBudget(oneLevel)) / oneLevel.fps);
  if (!scriptText.empty() && !WriteText(script, scriptText)) {
    fs::remove_all(root, ec);
    *error = "cannot write " + script.string();
    return false;
  }
  std::string cohorts;
  for (const std::string& cohort : _plan.cohorts) cohorts += (cohorts.empty() ? "" : ",") + cohort;

  // Set up before the first child starts, so from here on an interrupt leads through the loop and
  // the removal of the root.
  InterruptGuard interruptGuard;
  BalanceProgress progress(plays.size(), stderr);
  std::map<pid_t, Child> running;
  size_t next = 0;
  auto finish = [&](const Child& child, int status) {
    PlayResult result;
    std::string reason;
    const engine::OutsideFile report = engine::ReadOutsideFile((child.folder / "report.json").string());
    // The exit status comes before the report: a child that wrote one and then failed still counts
    // as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      reason = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                 : "stopped by signal " + std::to_string(WTERMSIG(status));
      if (std::string said = FirstLine(child.folder / "stderr"); !said.empty()) reason += ": " + said;
    } else if (report.status != engine::OutsideFile::Status::Read) {
      reason = "no report: " + report.reason;
    } else if (ReadPlayReport(report.text, child.play, &result, &reason)) {
      results->push_back(result);
    }
    // An empty reason means the play succeeded.
    if (!reason.empty()) failures->push_back({child.play, reason});
    // Removed at once, so the disk holds the folders of the running plays and not those of the
    // whole run.
    fs::remove_all(child.folder, ec);
    progress.Advance();
  };
  auto launch = [&](const BalancePlay& play) {
    const fs::path folder = root / ("level" + std::to_string(play.level) + "-seed" + std::to_string(play.seed));
    std::string reason;
    // A play that cannot be prepared or started counts as done with a failure, so the bar still
    // reaches its total and the other plays go on.
    if (!PrepareFolder(folder, play.level, &reason)) {
      failures->push_back({play, engine::OneLine(reason)});
      fs::remove_all(folder, ec);
      progress.Advance();
      return;
    }
    std::vector<std::string> args = {_executable, "sim", "--data-dir", folder.string(), "--levels", "1",
                                     "--seed", std::to_string(play.seed), "--report", (folder / "report.json").string()};
    if (scriptText.empty()) {
      args.push_back("--autoplay");
    } else {
      args.insert(args.end(), {"--script", script.string()});
    }
    if (!cohorts.empty()) args.insert(args.end(), {"--cohorts", cohorts});
    std::vector<char*> argv;
    // argv points into the strings of `args`, which must not change from here until the spawn. The
    // list ends with a null pointer, as the call requires.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string errPath = (folder / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets no input and its output is dropped, so it cannot disturb the progress bar.
    // Its stderr goes to a file, from which `finish` quotes the first line.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, hence strerror(spawned)
    // below.
    const int spawned = posix_spawn(&pid, _executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      failures->push_back({play, "cannot start " + _executable + ": " + std::strerror(spawned)});
      fs::remove_all(folder, ec);
      progress.Advance();
      return;
    }
    running[pid] = {play, folder};
  };

  bool stopping = false;
  // Fills the free places, then sleeps until a child ends. With 4 jobs and 10 plays, four start at
  // once and each exit makes room for the next.
  while (next < plays.size() || !running.empty()) {
    // Sends the signal once per child, then launches no more; the loop goes on until all of them
    // have been waited for.
    if (g_interrupted && !stopping) {
      stopping = true;
      for (const auto& [pid, child] : running) kill(pid, SIGTERM);
    }
    while (!stopping && next < plays.size() && running.size() < static_cast<size_t>(_jobs)) launch(plays[next++]);
    // Nothing is left to wait for when stopping, or when the last launches all failed. Without
    // this, waitpid would fail over and over with no children.
    if (running.empty()) break;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) continue;  // a signal woke the wait
    auto child = running.find(pid);
    // Waiting for -1 takes in any child of this process, so an id that was not launched here is
    // skipped.
    if (child == running.end()) continue;
    // After an interrupt the children end because they were told to, which says nothing about
    // their plays.
    if (!stopping) finish(child->second, status);
    running.erase(child);
  }
  progress.Finish();
  // Comes after the last child has been waited for, so none is still writing below the root.
  fs::remove_all(root, ec);
  if (stopping) {
    *error = "interrupted after " + std::to_string(results->size() + failures->size()) + " of " +
             std::to_string(plays.size()) + " plays; nothing written";
    return false;
  }
  auto byPlay = [](const auto& a, const auto& b) {
    return std::tie(a.play.level, a.play.seed) < std::tie(b.play.level, b.play.seed);
  };
  // Children end in an order that depends on timing; sorting makes the output the same for any
  // number of jobs.
  std::sort(results->begin(), results->end(), byPlay);
  std::sort(failures->begin(), failures->end(), byPlay);
  return true;
}

}  // namespace spire
