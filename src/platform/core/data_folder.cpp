/*
 * Works out where per-user data goes, creates that folder and remembers the one in use. Resolve
 * and Create neither read nor set the remembered path; it changes only through SetPath.
 */
#include "platform/core/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
std::string g_path;

// A HOME that is unset or relative is passed over for the password database entry, which must also
// be absolute. Empty means neither worked.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return {};
}

bool MakeFolder(const std::string& path, std::string* error) {
  struct stat info {};
  // stat follows symbolic links, so a link to a folder is accepted, and an existing folder keeps
  // its mode.
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    if (error) *error = path + " exists and is not a folder";
    return false;
  }
  if (mkdir(path.c_str(), 0700) == 0) return true;
  if (errno == EEXIST) return true;  // made by someone else meanwhile
  if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
  return false;
}
}  // namespace

std::string DataFolder::Resolve(const std::string& override) {
  if (!override.empty()) return override;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/spiredash";
  std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.local/share/spiredash";
}

bool DataFolder::Create(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir";
    return false;
  }
  // Starts at 1 to skip the root slash: "/a/b/c" makes /a, then /a/b, and the line after the loop
  // makes /a/b/c.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    if (!MakeFolder(path.substr(0, slash), error)) return false;
  return MakeFolder(path, error);
}

void DataFolder::SetPath(std::string path) { g_path = std::move(path); }
const std::string& DataFolder::Path() { return g_path; }
std::string DataFolder::File(const std::string& name) { return g_path.empty() ? name : g_path + "/" + name; }

}  // namespace engine
