#pragma once
// A copy of the shipped assets in a temporary folder that a test may spoil, and the error that loading
// the game's content from it gives.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "templates/asset_reader.h"
#include "templates/level_template.h"

namespace content_test {

namespace fs = std::filesystem;

class AssetCopy {
 public:
  AssetCopy() : _dir(fs::temp_directory_path() / ("spire_assets_" + std::to_string(::getpid()))) {
    fs::remove_all(_dir);
    fs::copy(SPIRE_ASSETS_DIR, _dir, fs::copy_options::recursive);
  }
  ~AssetCopy() { fs::remove_all(_dir); }
  std::string Dir() const { return _dir.string(); }
  nlohmann::json Read(const std::string& file) const {
    std::ifstream in(_dir / file);
    return nlohmann::json::parse(in);
  }
  void Write(const std::string& file, const nlohmann::json& json) const { std::ofstream(_dir / file) << json.dump(2); }
  void WriteText(const std::string& file, const std::string& text) const { std::ofstream(_dir / file) << text; }
  // Replaces the first `from` in the file's text, for values a JSON document cannot hold.
  void ReplaceText(const std::string& file, const std::string& from, const std::string& to) const {
    std::ifstream in(_dir / file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    WriteText(file, text.replace(at, from.size(), to));
  }

 private:
  fs::path _dir;
};

// What reading the whole content from `dir` throws; empty when it reads.
inline std::string LoadError(const std::string& dir) {
  try {
    spire::ReadRaceContent(dir);
  } catch (const spire::AssetError& e) {
    return e.what();
  }
  return "";
}

}  // namespace content_test
