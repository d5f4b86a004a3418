#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace spire {

int RunCommandLine(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("spiredash %s\n", SPIRE_VERSION);
    return 0;
  }
  std::fprintf(stderr, "spiredash: not ready yet\n");
  return 2;
}

}  // namespace spire
