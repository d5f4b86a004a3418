#include "entries/fuzz_input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/outside_text.h"

// In a sanitizer build, a line to the report output, which libFuzzer keeps while it closes the target's stderr.
extern "C" [[gnu::weak]] void __sanitizer_report_error_summary(const char* summary);

namespace spire::fuzz {

const std::string& AsFile(Bytes data) {
  // An anonymous memory file: no disk traffic at thousands of inputs a second, and nothing left behind.
  static const int fd = memfd_create("spire-fuzz-input", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  Require(fd >= 0, "a memory file for the input can be made");
  bool written = ftruncate(fd, 0) == 0 &&
                 (data.empty() || pwrite(fd, data.data(), data.size(), 0) == static_cast<ssize_t>(data.size()));
  Require(written, "the input can be written to the memory file");
  return path;
}

void Require(bool holds, std::string_view promise, std::string_view found) {
  if (holds) return;
  std::string message = "broken promise: " + std::string(promise);
  if (!found.empty()) message += " (found: " + engine::OneLine(found) + ")";
  std::fprintf(stderr, "fuzz: %s\n", message.c_str());
  if (__sanitizer_report_error_summary) __sanitizer_report_error_summary(message.c_str());
  std::abort();
}

void RequireOneLineReason(std::string_view reason) {
  Require(!reason.empty(), "a refusal gives a reason");
  Require(reason.find_first_of("\r\n") == std::string_view::npos, "a reason stays on one line", reason);
}

}  // namespace spire::fuzz
