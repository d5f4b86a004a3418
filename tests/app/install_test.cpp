// An installed copy (cmake --install into a prefix) runs from any folder: it finds its data files beside
// itself, or where SPIREDASH_ASSETS says, and ships its desktop entry and icon.
#include <cstdlib>

#include "spiredash_fixture.h"

namespace {

using testing_support::ReadFile;
namespace fs = std::filesystem;

class Installed : public testing_support::Spiredash {
 protected:
  void SetUp() override {
    Spiredash::SetUp();
    _prefix = _dir / "prefix";
    const fs::path build = fs::path(SPIREDASH_EXE).parent_path();
    ASSERT_EQ(Shell("cmake --install '" + build.string() + "' --prefix '" + _prefix.string() + "'"), 0)
        << ReadFile(_dir / "shell.log");
    fs::create_directories(_dir / "elsewhere");
  }

  // Runs a command line in the shell from a folder that holds nothing of the game.
  int Shell(const std::string& command) {
    const std::string line = "cd '" + (_dir / "elsewhere").string() + "' 2>/dev/null; " + command + " > '" +
                             (_dir / "shell.log").string() + "' 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Sim(const std::string& environment = "") {
    const fs::path data = _dir / ("data" + std::to_string(_runs++));
    return Shell(environment + " '" + (_prefix / "bin" / "spiredash").string() + "' sim --autoplay --levels 1 --seed 3 " +
                 "--data-dir '" + data.string() + "' --report '" + (_dir / "report.json").string() + "'");
  }

  fs::path _prefix;
  int _runs = 0;
};

TEST_F(Installed, RunsFromAnotherFolderWithItsOwnDataFiles) {
  EXPECT_TRUE(fs::is_regular_file(_prefix / "share" / "spiredash" / "levels" / "level_01.json"));
  EXPECT_FALSE(fs::exists(_prefix / "share" / "spiredash" / "icon"));
  EXPECT_NE(ReadFile(_prefix / "share" / "applications" / "spiredash.desktop").find("\nExec=spiredash play\n"),
            std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(_prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "spiredash.svg"));

  ASSERT_EQ(Sim(), 0) << ReadFile(_dir / "shell.log");
  EXPECT_EQ(nlohmann::json::parse(ReadFile(_dir / "report.json")).size(), 1u);

  // It reads the installed copy, not the source tree it was built from...
  fs::remove(_prefix / "share" / "spiredash" / "balls.json");
  EXPECT_EQ(Sim(), 1);
  EXPECT_NE(ReadFile(_dir / "shell.log").find((_prefix / "share" / "spiredash" / "balls.json").string()),
            std::string::npos)
      << ReadFile(_dir / "shell.log");
  // ...unless SPIREDASH_ASSETS names another folder.
  EXPECT_EQ(Sim("SPIREDASH_ASSETS='" + std::string(SPIRE_ASSETS_DIR) + "'"), 0) << ReadFile(_dir / "shell.log");
  EXPECT_EQ(Sim("SPIREDASH_ASSETS='" + (_dir / "elsewhere").string() + "'"), 1);
  EXPECT_NE(ReadFile(_dir / "shell.log").find("elsewhere/balls.json"), std::string::npos) << ReadFile(_dir / "shell.log");
}

}  // namespace
