/*
 * Picks the assets directory from the environment, the executable's location or a compiled-in
 * default, in that order.
 */
#include "platform/core/assets_folder.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::string AssetsFolder::Path() {
  if (const char* chosen = std::getenv("SPIREDASH_ASSETS"); chosen && *chosen) return chosen;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = self.parent_path().parent_path() / "share" / "spiredash";
    // Requiring the levels subfolder keeps an unrelated share/spiredash from being chosen.
    if (fs::is_directory(installed / "levels", ec)) return installed.string();
  }
  return SPIRE_ASSETS_DIR;
}

}  // namespace engine
