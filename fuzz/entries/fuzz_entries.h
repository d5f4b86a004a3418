#pragma once
// The fuzz targets: each feeds outside bytes to one parser of outside text. A parser's documented refusal
// (a false result, none, an AssetError) is a pass; a crash, an uncaught exception, a sanitizer report or a
// broken promise of the parser (checked with Require) is a fault. libFuzzer drives them in a Clang build,
// and the normal tests replay each target's corpus of fuzz/corpus/<name>/.
#include <cstdint>
#include <span>
#include <string_view>

namespace spire::fuzz {

using Bytes = std::span<const uint8_t>;
using Entry = void (*)(Bytes data);

struct Target {
  std::string_view name;  // also the corpus folder and the libFuzzer executable (fuzz_<name>)
  Entry entry;
};

std::span<const Target> Targets();
// The entry named `name`, or null.
Entry FindEntry(std::string_view name);

void FuzzOutsideJson(Bytes data);
void FuzzSettings(Bytes data);
void FuzzInputScript(Bytes data);
void FuzzLevel(Bytes data);
void FuzzAccelerationCurves(Bytes data);
void FuzzBallTypes(Bytes data);
void FuzzKnife(Bytes data);
void FuzzKnifeCollection(Bytes data);
void FuzzGates(Bytes data);
void FuzzThemeLooks(Bytes data);
void FuzzEndGame(Bytes data);
void FuzzIsoTime(Bytes data);
void FuzzCommandLine(Bytes data);
void FuzzIntArrayCodec(Bytes data);
void FuzzReplay(Bytes data);
void FuzzTournamentResults(Bytes data);
void FuzzOpponentNames(Bytes data);
void FuzzBalanceTable(Bytes data);
void FuzzBalanceReport(Bytes data);
void FuzzStatueIndices(Bytes data);
void FuzzInvariantTime(Bytes data);

}  // namespace spire::fuzz
