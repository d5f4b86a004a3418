// Under the virtual display: a window that loses the focus or is minimised stops the game, and the game
// goes on where it stood when the player comes back.
#include <cstdlib>

#include "spiredash_fixture.h"

namespace {

using testing_support::ReadFile;
using Spiredash = testing_support::Spiredash;

// Plays in the window while xdotool moves the focus away and back, then hides and shows the window. It
// runs on a virtual display of its own: moving the focus would stop the windows of other tests too.
constexpr const char* kScenario = R"(
exe="$1"; out="$2"
"$exe" play --autoplay --seed 3 --data-dir "$out/data" --trace "$out/trace.jsonl" 2>"$out/err" &
game=$!
win=$(xdotool search --sync --all --pid "$game" --name "^Spire Dash$" | head -1)
root=$(xdotool search --maxdepth 0 --name "")
xdotool windowfocus "$win"; sleep 1
xdotool windowfocus "$root"; sleep 2
xdotool windowfocus "$win"; sleep 1
xdotool windowunmap --sync "$win"; sleep 2
xdotool windowmap --sync "$win"; xdotool windowfocus "$win"; sleep 1
kill -INT $game; wait $game
)";

TEST_F(Spiredash, WindowInTheBackgroundHoldsTheGameUntilThePlayerReturns) {
  if (std::system("command -v xdotool > /dev/null && command -v xvfb-run > /dev/null") != 0)
    GTEST_SKIP() << "needs xdotool and xvfb-run (scripts/install-deps)";
  std::ofstream(_dir / "scenario.sh") << kScenario;
  const std::string command = "xvfb-run -a -s '-screen 0 540x960x24' sh '" + (_dir / "scenario.sh").string() + "' '" +
                              SPIREDASH_EXE + "' '" + _dir.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(_dir / "err");

  const std::vector<nlohmann::json> trace = Trace(_dir / "trace.jsonl");
  int pauses = 0;
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i]["ev"] != "app.pause") continue;
    ++pauses;
    SCOPED_TRACE(pauses);
    size_t resume = i + 1;
    while (resume < trace.size() && trace[resume]["ev"] != "app.resume") {
      EXPECT_NE(trace[resume]["ev"], "frame") << "a frame ran in the background";
      ++resume;
    }
    ASSERT_LT(resume, trace.size()) << "never resumed";
    // Two seconds away; a loaded machine may see the focus leave late, so only a clear part of it is asked.
    EXPECT_GT(trace[resume]["away_ms"].get<double>(), 250.0);
    EXPECT_EQ(trace[resume]["t"], trace[i]["t"]);
    EXPECT_EQ(trace[resume]["rt"], trace[i]["rt"]) << "the game's real time stood still too";
    // The game goes on, and the frame after the return does not count the time away.
    size_t frame = resume + 1;
    while (frame < trace.size() && trace[frame]["ev"] != "frame") ++frame;
    ASSERT_LT(frame, trace.size()) << "no frame after the return";
    EXPECT_LT(trace[frame]["t"].get<double>() - trace[i]["t"].get<double>(), 0.5);
    EXPECT_LT(trace[frame]["ms"].get<double>(), 500.0);
  }
  EXPECT_EQ(pauses, 2) << "the focus went away once and the window was hidden once";
}

}  // namespace
