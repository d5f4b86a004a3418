#pragma once
// The folder that holds prefs.sqlite, settings.json and the analytics log.
#include <string>

namespace engine {

class DataFolder {
 public:
  // `override` (from --data-dir) when given; else $XDG_DATA_HOME/spiredash when that is an absolute path;
  // else ~/.local/share/spiredash. Empty when no home folder can be found either.
  static std::string Resolve(const std::string& override = "");
  // Creates the folder and missing parents; a folder it creates gets mode 0700. False with a reason.
  static bool Create(const std::string& path, std::string* error);

  // The folder in use for this run, and a file inside it.
  static void SetPath(std::string path);
  static const std::string& Path();
  static std::string File(const std::string& name);
};

}  // namespace engine
