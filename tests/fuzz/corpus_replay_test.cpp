// Every fuzz target's corpus (seeds and the crashers found so far) replayed through its entry, so a fault
// once found stays fixed in every build, not only the fuzz build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "entries/fuzz_entries.h"

namespace spire::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusReplay : public testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryInputPassesItsEntry) {
  const fs::path folder = fs::path(SPIRE_FUZZ_CORPUS) / GetParam().name;
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  std::set<fs::path> files;  // in name order, so a failure replays the same way
  for (const auto& item : fs::directory_iterator(folder))
    if (item.is_regular_file()) files.insert(item.path());
  // A handful of real and edge inputs: an empty folder would make this pass without reading anything.
  ASSERT_GE(files.size(), 3u) << folder;
  for (const fs::path& file : files) {
    // A crash ends this process before gtest can say which input it was; the output of a failed test shows it.
    std::cout << "replaying " << file.filename().string() << std::endl;
    std::vector<uint8_t> bytes = ReadBytes(file);
    GetParam().entry(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(Targets().begin(), Targets().end()),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

// The libFuzzer executables are made one per corpus folder, so each entry needs one and each folder an entry.
TEST(FuzzCorpora, MatchTheTargets) {
  std::set<std::string> folders, names;
  for (const auto& item : fs::directory_iterator(SPIRE_FUZZ_CORPUS))
    if (item.is_directory()) folders.insert(item.path().filename().string());
  for (const Target& target : Targets()) names.insert(std::string(target.name));
  EXPECT_EQ(folders, names);
}

}  // namespace
}  // namespace spire::fuzz
