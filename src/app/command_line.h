#pragma once
// The `spiredash` command line: play, sim, prefs, --help, --version.

namespace spire {

int RunCommandLine(int argc, char** argv);

}  // namespace spire
