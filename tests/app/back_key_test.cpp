// The back key closes the popup on top and otherwise does nothing: it never ends the game.
#include "spiredash_fixture.h"

namespace {

using testing_support::Result;
using Spiredash = testing_support::Spiredash;

TEST_F(Spiredash, BackKeyClosesTheOpenPopupAndNeverQuits) {
  const auto script = _dir / "script.json";
  std::ofstream(script) << R"([{"at": 1.0, "key": "back"},
                              {"at": 2.0, "click": "HUDCanvas/SettingsButton"},
                              {"at": 3.0, "key": "back"}])";
  const auto trace = _dir / "trace.jsonl";
  Result r = Run({"sim", "--seconds", "4", "--script", script.string(), "--data-dir", _data.string(), "--trace",
                  trace.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  double shown = -1.0, hidden = -1.0, last = 0.0;
  for (const nlohmann::json& line : Trace(trace)) {
    last = line["rt"];
    if (line.value("name", "") != "Popup") continue;
    if (line["ev"] == "panel.show") shown = line["rt"];
    if (line["ev"] == "panel.hide") hidden = line["rt"];
  }
  // Clicks land between frames and keys in the next frame, on a clock kept in single precision.
  const double frame = 1.5 / 60.0;
  EXPECT_NEAR(shown, 2.0, frame);   // the click
  EXPECT_NEAR(hidden, 3.0, frame);  // the second key; the first had nothing to close
  EXPECT_GT(last, 4.0 - frame) << "the run ended early";
}

}  // namespace
