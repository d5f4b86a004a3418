/*
 * Plays a JSON script of timed entries as user input. Load reads the file and passes the document
 * to Parse, which checks the entries and splits them into two timelines: pointer and key events
 * for the ScriptedInput, and clicks that are kept here and go to clickHook. FeedUntil then
 * releases whatever is due as time advances.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/outside_text.h"

namespace spire {

namespace {
bool Fail(std::string* error, std::string text) {
  *error = std::move(text);
  return false;
}

// False covers a missing field, a wrong type and a number out of range alike, and leaves `out`
// unset.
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
  // For messages only, which have to stay on one line; the file is opened by the path as given.
  std::string shownPath = engine::OneLine(path);
  engine::OutsideFile file = engine::ReadOutsideFile(path);
  if (file.status != engine::OutsideFile::Status::Read)
    return Fail(error, "cannot read script file " + shownPath + ": it " + file.reason);
  engine::JsonError jsonError;
  auto document = engine::ParseOutsideJson(file.text, &jsonError);
  if (!document) return Fail(error, "script " + shownPath + ": " + jsonError.Describe());
  std::string reason;
  if (!Parse(*document, &reason)) return Fail(error, "script " + shownPath + ": " + reason);
  return true;
}

bool InputScript::Parse(const nlohmann::json& document, std::string* error) {
  if (!document.is_array()) return Fail(error, "the script must be a JSON array of entries");
  using Event = engine::ScriptedInput::Event;
  std::vector<Event> events;
  std::vector<Click> clicks;
  for (size_t i = 0; i < document.size(); ++i) {
    const auto& item = document[i];
    std::string where = "entry " + std::to_string(i) + ": ";
    if (!item.is_object()) return Fail(error, where + "not an object");
    auto atField = item.find("at");
    if (atField == item.end() || !atField->is_number() || !std::isfinite(atField->get<double>()) ||
        atField->get<double>() < 0.0)
      return Fail(error, where + "\"at\" must be a number of seconds from 0 up");
    double at = atField->get<double>();
    // Counts the fields the entry may have: "at" and its kind, plus "x" and "y" for a pointer. A
    // click with a stray "x" has 3 fields where 2 are expected and is refused below, as is an
    // entry of two kinds.
    size_t fields = 2;
    if (auto p = item.find("pointer"); p != item.end()) {
      if (!p->is_string() || (*p != "down" && *p != "up")) return Fail(error, where + "\"pointer\" must be \"down\" or \"up\"");
      float x, y;
      if (!ReadFraction(item, "x", x) || !ReadFraction(item, "y", y))
        return Fail(error, where + "a pointer entry needs \"x\" and \"y\" from 0 to 1");
      // Fractions become pixels at load time, so the screen must have its size by now: x 0.5 on a
      // width of 540 is 270.
      engine::Vector2 position(x * engine::Screen::width, y * engine::Screen::height);
      events.push_back({*p == "down" ? Event::Kind::PointerDown : Event::Kind::PointerUp, at, position});
      fields += 2;
    } else if (auto k = item.find("key"); k != item.end()) {
      if (*k != "back") return Fail(error, where + "\"key\" must be \"back\"");
      // A press: down, and up in the same entry (Input holds the release back a frame).
      events.push_back({Event::Kind::KeyDown, at, {}, engine::KeyCode::Escape});
      events.push_back({Event::Kind::KeyUp, at, {}, engine::KeyCode::Escape});
    } else if (auto c = item.find("click"); c != item.end()) {
      if (!c->is_string() || c->get<std::string>().empty())
        return Fail(error, where + "\"click\" must be an element path");
      clicks.push_back({at, c->get<std::string>()});
    } else {
      return Fail(error, where + "needs one of \"pointer\", \"key\" or \"click\"");
    }
    if (item.size() != fields) return Fail(error, where + "has fields that do not belong to its kind");
  }
  // Sorted once here: added in time order, each event goes to the end of the timeline instead of being
  // inserted into it, which made a long script in reverse order take quadratic time.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  // Stable, so clicks at the same time keep their script order. The same holds for the events
  // above, where a key's down and up share one time and must not swap.
  std::stable_sort(clicks.begin(), clicks.end(), [](const Click& a, const Click& b) { return a.at < b.at; });
  engine::ScriptedInput input;
  for (const Event& event : events) input.Add(event);
  // Members change only from here on, so a refused script leaves the previous one in place.
  _input = std::move(input);
  _clicks = std::move(clicks);
  _nextClick = 0;
  // Counts script entries, not events: a "back" entry makes two events.
  _size = document.size();
  return true;
}

void InputScript::FeedUntil(double realTime) {
  _input.FeedUntil(realTime);
  // The small tolerance lets a click at 0.5 fire on a frame whose summed time came out as
  // 0.4999999. Each click is tried once and the index moves on even if it misses. The hook must
  // not load another script, because `path` refers into _clicks.
  for (; _nextClick < _clicks.size() && _clicks[_nextClick].at <= realTime + 1e-6; ++_nextClick) {
    const std::string& path = _clicks[_nextClick].path;
    if (!clickHook || !clickHook(path)) engine::Debug::LogWarning("Script click found no element at " + path);
  }
}

}  // namespace spire
