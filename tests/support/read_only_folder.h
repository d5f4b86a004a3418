#pragma once
// Makes a folder and the files in it unwritable for the life of the guard. Root ignores permission bits,
// so there the immutable attribute is set as well; Writable() tells whether either held, for a skip.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : _folder(std::move(folder)) {
    for (auto& entry : std::filesystem::directory_iterator(_folder)) _paths.push_back(entry.path().string());
    _paths.push_back(_folder.string());
    for (const std::string& path : _paths) std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                                                                  std::filesystem::perms::owner_exec);
    if (geteuid() == 0) Attribute("+i");
  }
  ~ReadOnlyFolder() {
    if (geteuid() == 0) Attribute("-i");
    for (const std::string& path : _paths)
      std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // True when a new file can still be made in the folder: the guard could not protect it.
  bool Writable() const {
    std::string probe = (_folder / "write-probe").string();
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
  }

 private:
  void Attribute(const char* change) const {
    std::string command = std::string("chattr ") + change;
    for (const std::string& path : _paths) command += " '" + path + "'";
    // Fails quietly where the file system has no such attribute; Writable() then says so.
    [[maybe_unused]] int status = std::system((command + " 2>/dev/null").c_str());
  }

  std::filesystem::path _folder;
  std::vector<std::string> _paths;
};

}  // namespace testing_support
