// One libFuzzer executable per target; SPIRE_FUZZ_TARGET names its entry.
#include <cstdio>
#include <cstdlib>

#include "entries/fuzz_entries.h"

namespace {
spire::fuzz::Entry g_entry;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_entry = spire::fuzz::FindEntry(SPIRE_FUZZ_TARGET);
  if (!g_entry) {
    std::fprintf(stderr, "no fuzz entry named %s\n", SPIRE_FUZZ_TARGET);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_entry({data, size});
  return 0;
}
