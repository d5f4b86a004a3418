#pragma once
// Where the game's data files are, so an installed copy runs from anywhere.
#include <string>

namespace engine {

class AssetsFolder {
 public:
  // $SPIREDASH_ASSETS when it is set and not empty; else share/spiredash beside the running binary's
  // bin/ folder (an installed copy: <prefix>/bin/spiredash and <prefix>/share/spiredash); else the
  // source tree's assets/ the build was made from.
  static std::string Path();
};

}  // namespace engine
