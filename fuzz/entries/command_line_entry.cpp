#include <string>
#include <vector>

#include "app/command_line.h"
#include "entries/fuzz_input.h"

namespace spire::fuzz {

// The bytes are the arguments, each ended by a zero byte as in argv.
void FuzzCommandLine(Bytes data) {
  std::vector<std::string> args;
  std::string_view text = AsText(data);
  while (!text.empty()) {
    size_t end = text.find('\0');
    args.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  CommandLine commandLine;
  std::string error;
  if (!ParseCommandLine(args, &commandLine, &error)) RequireOneLineReason(error);
}

}  // namespace spire::fuzz
