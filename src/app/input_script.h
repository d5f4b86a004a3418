#pragma once
// `sim --script FILE`: timed input fed to the game as a person would give it. Entries:
//   {"at": seconds, "pointer": "down"|"up", "x": 0..1, "y": 0..1}   (fractions of the screen, y from the bottom)
//   {"at": seconds, "key": "back"}
//   {"at": seconds, "click": "element/path"}
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/scripted_input.h"

namespace spire {

class InputScript {
 public:
  // Presses an interface element by path; true when one was found. Set by whoever owns the interface toolkit.
  static inline std::function<bool(const std::string& path)> clickHook;

  // Reads and checks the whole file. False with a reason naming the file and the entry.
  bool Load(const std::string& path, std::string* error);
  bool Parse(const nlohmann::json& document, std::string* error);
  // Feeds every entry due by `realTime` (seconds since the start of the run); call before each frame
  // with the real time the frame will end at.
  void FeedUntil(double realTime);
  size_t size() const { return _size; }

 private:
  struct Click {
    double at;
    std::string path;
  };
  engine::ScriptedInput _input;  // pointer and key entries
  std::vector<Click> _clicks;    // in time order
  size_t _nextClick = 0;
  size_t _size = 0;
};

}  // namespace spire
