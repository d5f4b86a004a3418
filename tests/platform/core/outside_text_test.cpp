/*
 * Checks the reader for files that come from outside the program: regular files up to a size cap
 * are returned whole, and others come back with a status, a reason and no text. The fixture gives
 * each test a temporary folder, and LateFifo supplies a pipe that would hold up a reader that
 * waits for a writer.
 */
#include "platform/core/outside_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::OutsideFile;
using engine::ReadOutsideFile;
using Clock = std::chrono::steady_clock;

class OutsideFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart; a folder left behind under the same id is removed
    // before the new one is made.
    _dir = fs::temp_directory_path() / ("outside-" + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }
  std::string Path(const std::string& name) const { return (_dir / name).string(); }
  // Returns the full path, so a table row can create its file and name it in one expression.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  fs::path _dir;
};

// A FIFO whose writer turns up only after `delay`, then closes at once: a reader that waits on it
// returns late (with nothing) instead of hanging the test for ever.
class LateFifo {
 public:
  LateFifo(std::string path, std::chrono::milliseconds delay) : _path(std::move(path)) {
    EXPECT_EQ(::mkfifo(_path.c_str(), 0600), 0);
    // The thread starts once the FIFO exists and uses this object's path, so the object must
    // outlive it.
    _writer = std::thread([this, delay] {
      std::this_thread::sleep_for(delay);
      // Without a reader waiting, a non-blocking open for writing fails; stop trying after a while.
      for (auto end = Clock::now() + std::chrono::seconds(2); Clock::now() < end;) {
        int fd = ::open(_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          ::close(fd);
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }
  // Joining can take the delay plus two seconds if no reader ever comes, 3.5 seconds for a delay
  // of 1500 ms. It also ends the thread before the path it reads is destroyed, and before TearDown
  // removes the folder.
  ~LateFifo() { _writer.join(); }
  const std::string& path() const { return _path; }

 private:
  std::string _path;
  std::thread _writer;
};

TEST_F(OutsideFileTest, OnlyRegularFilesUpToTheCapAreRead) {
  // This text is exactly as long as the cap, so one more space makes the smallest file that must
  // be refused.
  std::string capped(engine::kMaxOutsideFileBytes, ' ');
  struct Case {
    const char* name;
    std::string path;
    OutsideFile::Status status;
    std::string reason;
  } cases[] = {
      {"a file", Write("a.json", "{\"a\": 1}"), OutsideFile::Status::Read, ""},
      {"an empty file", Write("empty.json", ""), OutsideFile::Status::Read, ""},
      {"a file at the cap", Write("capped.json", capped), OutsideFile::Status::Read, ""},
      {"a file past the cap", Write("large.json", capped + " "), OutsideFile::Status::Refused, "is larger than 16 MiB"},
      {"a missing file", Path("absent.json"), OutsideFile::Status::Missing, "does not exist"},
      {"a folder", _dir.string(), OutsideFile::Status::Refused, "is not a regular file"},
      {"an endless device", "/dev/zero", OutsideFile::Status::Refused, "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutsideFile file = ReadOutsideFile(c.path);
    EXPECT_EQ(file.status, c.status);
    EXPECT_EQ(file.reason, c.reason);
    if (c.status == OutsideFile::Status::Read) {
      // The expected text is read back from disk in binary mode, so the comparison covers every
      // byte.
      std::ifstream in(c.path, std::ios::binary);
      EXPECT_EQ(file.text, std::string(std::istreambuf_iterator<char>(in), {}));
    } else {
      EXPECT_TRUE(file.text.empty());
    }
  }
}

TEST_F(OutsideFileTest, AFifoIsRefusedWithoutWaitingForAWriter) {
  // The writer comes after 1500 ms and the read must end within 500 ms, so a reader that blocks
  // fails on time instead of hanging.
  LateFifo fifo(Path("settings.json"), std::chrono::milliseconds(1500));
  auto started = Clock::now();
  OutsideFile file = ReadOutsideFile(fifo.path());
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500));
  EXPECT_EQ(file.status, OutsideFile::Status::Refused);
  EXPECT_EQ(file.reason, "is not a regular file");
}

}  // namespace
