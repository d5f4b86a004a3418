/*
 * Takes accepted bytes through a round trip: Parse fills a Replay, the line writers turn it into
 * text in the order start, frames, end, and a second Parse gives the Replay to compare with the
 * first.
 */
#include "app/replay_file.h"
#include "entries/fuzz_input.h"

namespace spire::fuzz {

// A replay that parses is written back and read again: the recorder's lines must say the same run.
void FuzzReplay(Bytes data) {
  Replay replay;
  std::string error;
  if (!replay.Parse(AsText(data), &error)) {
    RequireOneLineReason(error);
    return;
  }
  std::string text = ReplayStartLine(replay);
  for (const ReplayFrame& f : replay.frames) AppendReplayFrameLine(text, f.dt, f.events, f.text, f.screen, f.before);
  text += ReplayEndLine(replay.frames.size(), replay.beforeEnd);
  Replay again;
  Require(again.Parse(text, &error), "a written replay reads back", error);
  // Stored values and events are compared by count only, seed and start by value. Equal frame
  // counts also keep the indexing in the loop below in range.
  Require(again.frames.size() == replay.frames.size() && again.seed == replay.seed && again.start == replay.start &&
              again.storedValues.size() == replay.storedValues.size() &&
              again.beforeEnd.size() == replay.beforeEnd.size(),
          "a written replay reads back as the same run");
  // dt is compared exactly, so the written text must keep its full precision.
  for (size_t i = 0; i < replay.frames.size(); ++i)
    Require(again.frames[i].dt == replay.frames[i].dt && again.frames[i].events.size() == replay.frames[i].events.size(),
            "a written frame reads back the same", std::to_string(i));
}

}  // namespace spire::fuzz
