// `play` where no display can show the window ends at once with status 1 and a one-line reason, instead
// of running a game nobody sees.
#include <cstdlib>
#include <optional>

#include "spiredash_fixture.h"

using testing_support::Result;
using testing_support::Spiredash;
namespace fs = std::filesystem;

namespace {

// A display number no X server listens on here.
std::string UnusedDisplay() {
  for (int n = 77;; ++n)
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
}

// Sets or (with nullptr) unsets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

}  // namespace

TEST_F(Spiredash, PlayWithoutADisplayExitsWithOneLineReason) {
  const std::string unused = UnusedDisplay();
  ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv noDriverChoice("SDL_VIDEODRIVER", nullptr);
  for (const char* display : {static_cast<const char*>(nullptr), unused.c_str()}) {
    SCOPED_TRACE(display ? display : "DISPLAY unset");
    ScopedEnv env("DISPLAY", display);
    // A run that hangs is stopped after the wait, as Ctrl-C would, and then ends with status 0.
    Result r = Run({"play", "--data-dir", _data.string()}, 3.0);
    EXPECT_EQ(r.status, 1) << r.err;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(r.err.rfind("spiredash: cannot open the window: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("DISPLAY"), std::string::npos) << "names what is missing: " << r.err;
  }
}
