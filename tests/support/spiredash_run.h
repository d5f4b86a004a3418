#pragma once
// Runs the built game as a scenario test drives it.
#include <string>

namespace testing_support {

// Runs `spiredash` with `arguments` (already quoted where needed), stderr dropped; returns its exit
// status (-1 when it did not exit) and appends its standard output to `out`.
int Spiredash(const std::string& arguments, std::string* out = nullptr);

}  // namespace testing_support
