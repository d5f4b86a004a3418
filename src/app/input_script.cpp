#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/debug.h"
#include "platform/input/input.h"

namespace spire {

namespace {
bool Fail(std::string* error, std::string text) {
  *error = std::move(text);
  return false;
}

bool ReadFraction(const nlohmann::json& entry, const char* name, float& out) {
  auto it = entry.find(name);
  if (it == entry.end() || !it->is_number()) return false;
  double v = it->get<double>();
  if (!(v >= 0.0 && v <= 1.0)) return false;
  out = static_cast<float>(v);
  return true;
}
}  // namespace

bool InputScript::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot read script file " + path);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    return Fail(error, "script " + path + " is not JSON (" + e.what() + ")");
  }
  std::string reason;
  if (!Parse(document, &reason)) return Fail(error, "script " + path + ": " + reason);
  return true;
}

bool InputScript::Parse(const nlohmann::json& document, std::string* error) {
  if (!document.is_array()) return Fail(error, "the script must be a JSON array of entries");
  std::vector<Entry> entries;
  for (size_t i = 0; i < document.size(); ++i) {
    const auto& item = document[i];
    std::string where = "entry " + std::to_string(i) + ": ";
    if (!item.is_object()) return Fail(error, where + "not an object");
    auto at = item.find("at");
    if (at == item.end() || !at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0.0)
      return Fail(error, where + "\"at\" must be a number of seconds from 0 up");
    Entry e;
    e.at = at->get<double>();
    size_t fields = 1;
    if (auto p = item.find("pointer"); p != item.end()) {
      if (!p->is_string() || (*p != "down" && *p != "up")) return Fail(error, where + "\"pointer\" must be \"down\" or \"up\"");
      if (!ReadFraction(item, "x", e.x) || !ReadFraction(item, "y", e.y))
        return Fail(error, where + "a pointer entry needs \"x\" and \"y\" from 0 to 1");
      e.kind = Kind::Pointer;
      e.down = *p == "down";
      fields += 3;
    } else if (auto k = item.find("key"); k != item.end()) {
      if (*k != "back") return Fail(error, where + "\"key\" must be \"back\"");
      e.kind = Kind::Key;
      fields += 1;
    } else if (auto c = item.find("click"); c != item.end()) {
      if (!c->is_string() || c->get<std::string>().empty())
        return Fail(error, where + "\"click\" must be an element path");
      e.kind = Kind::Click;
      e.path = c->get<std::string>();
      fields += 1;
    } else {
      return Fail(error, where + "needs one of \"pointer\", \"key\" or \"click\"");
    }
    if (item.size() != fields) return Fail(error, where + "has fields that do not belong to its kind");
    entries.push_back(std::move(e));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
  _entries = std::move(entries);
  _next = 0;
  return true;
}

void InputScript::FeedUntil(double realTime) {
  if (_backHeld) {
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    _backHeld = false;
  }
  for (; _next < _entries.size() && _entries[_next].at <= realTime + 1e-6; ++_next) {
    const Entry& e = _entries[_next];
    switch (e.kind) {
      case Kind::Pointer:
        engine::Input::FeedPointerButton(
            0, e.down, engine::Vector2(e.x * engine::Screen::width, e.y * engine::Screen::height));
        break;
      case Kind::Key:
        engine::Input::FeedKey(engine::KeyCode::Escape, true);
        _backHeld = true;
        break;
      case Kind::Click:
        if (!clickHook || !clickHook(e.path)) engine::Debug::LogWarning("Script click found no element at " + e.path);
        break;
    }
  }
}

}  // namespace spire
