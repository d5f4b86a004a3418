/*
 * Loads the bytes as an input script; either outcome passes, but a failure needs a one-line
 * reason.
 */
#include "app/input_script.h"
#include "entries/fuzz_input.h"

namespace spire::fuzz {

void FuzzInputScript(Bytes data) {
  InputScript script;
  std::string error;
  if (!script.Load(AsFile(data), &error)) RequireOneLineReason(error);
}

}  // namespace spire::fuzz
