/*
 * Runs the game through a shell pipe and collects its output and exit status.
 */
#include "support/spiredash_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

int Spiredash(const std::string& arguments, std::string* out) {
  std::string command = std::string(SPIREDASH_EXE) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[256];
  // Output is drained even without `out`, so the child cannot stall on a full pipe.
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
    if (out) out->append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
