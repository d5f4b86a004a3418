#include <string>

#include "entries/fuzz_input.h"
#include "meta/workshop/statues_helper.h"
#include "opponents_and_results/tournament/opponent_names.h"
#include "opponents_and_results/tournament/tournament_data.h"

namespace spire::fuzz {

void FuzzTournamentResults(Bytes data) {
  // A stored results text as an edited store may hold it: never more than a tournament's results, each a
  // win type the game writes, and re-reading what it would store gives the same results.
  auto results = TournamentData::ParseResults(AsText(data));
  Require(results.size() <= static_cast<size_t>(TournamentData::SameOpponenetLevelsCount), "at most five results");
  std::string again;
  for (LevelWinType r : results) {
    const int digit = static_cast<int>(r);
    Require(digit >= 0 && digit <= 2, "a result is a win type");
    again.push_back(static_cast<char>('0' + digit));
  }
  Require(TournamentData::ParseResults(again) == results, "the results read back unchanged");
}

void FuzzOpponentNames(Bytes data) {
  std::string error;
  auto names = OpponentNames::Parse(AsText(data), &error);
  if (!names) {
    RequireOneLineReason(error);
    return;
  }
  Require(!names->empty(), "a parsed list holds a name");
  for (const std::string& name : *names) {
    Require(!name.empty() && name.size() <= OpponentNames::MaxNameBytes, "a name fits", name);
    Require(name.find('\n') == std::string::npos, "a name is one line", name);
    Require(OpponentNames::IsName(name), "a listed name is one the store may keep", name);
  }
}

// A stored statue list ("RawSculpturesIndeces", "ReadyStatuesIndeces") as an edited store may hold it:
// only statue indices are read, and what the game would store reads back the same.
void FuzzStatueIndices(Bytes data) {
  std::string bad;
  auto indices = StatuesHelper::ParseIndeces(AsText(data), &bad);
  for (int index : indices) Require(index >= 0 && index < StatuesHelper::StatuesCount, "a statue index", std::to_string(index));
  Require(StatuesHelper::ParseIndeces(StatuesHelper::JoinIndeces(indices)) == indices, "the list reads back unchanged");
}

}  // namespace spire::fuzz
