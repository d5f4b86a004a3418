/*
 * Checks where the data folder is placed, given an override and the environment, and how missing
 * folders are created on disk. ScopedEnv changes the process environment for one scope, so the
 * table of cases can run without affecting later tests.
 */
#include "platform/core/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

// Sets or unsets an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied, because the pointer from getenv may stop being valid once the
    // variable is changed.
    if (const char* old = std::getenv(name)) _old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(DataFolder, ResolvesOverrideThenAbsoluteXdgThenHome) {
  ScopedEnv home("HOME", "/home/tester");
  struct Case {
    const char* xdg;
    const char* override;
    const char* expected;
  };
  // An unset, empty or relative XDG path falls back to the home folder. An override wins over both
  // and is used as it is, without the application's folder name added.
  const Case cases[] = {
      {"/xdg/data", "", "/xdg/data/spiredash"},
      {nullptr, "", "/home/tester/.local/share/spiredash"},
      {"", "", "/home/tester/.local/share/spiredash"},
      {"relative/data", "", "/home/tester/.local/share/spiredash"},
      {"/xdg/data", "/chosen", "/chosen"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataFolder::Resolve(c.override), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataFolder, CreatesMissingFoldersPrivately) {
  // mkdtemp replaces the six X characters in place, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "datafolder-XXXXXX").string();
  std::string root = mkdtemp(pattern.data());
  std::string target = root + "/a/b/spiredash";
  std::string error;
  ASSERT_TRUE(DataFolder::Create(target, &error)) << error;
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // The mask strips the file type bits; 0700 leaves access to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(DataFolder::Create(target, &error));  // existing is fine

  std::string file = root + "/plain";
  std::ofstream(file) << "x";
  EXPECT_FALSE(DataFolder::Create(file + "/sub", &error));
  EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
  fs::remove_all(root);
}

}  // namespace
