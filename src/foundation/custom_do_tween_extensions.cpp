/*
 * Builds linear tweens over numbers and text. Number tweens pass each changed integer to a
 * callback, and the text variant only converts it to a string. Typed text instead tweens a
 * progress from 0 to 1 and composes the whole string anew at each step, so no partial text is
 * carried between steps. State that must outlive the building call sits in shared pointers
 * captured by the tween's lambdas.
 */
#include "foundation/custom_do_tween_extensions.h"

#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/math/mathf.h"
#include "platform/tween/dotween.h"

namespace spire::CustomDoTweenExtensions {

namespace {
// Splits UTF-8 text into characters; with rich text a whole <tag> is one zero-width unit.
struct Unit {
  std::string text;
  bool isTag;
};

// A '<' with no later '>' falls through and counts as an ordinary visible character.
std::vector<Unit> Split(const std::string& s, bool richText) {
  std::vector<Unit> units;
  for (size_t i = 0; i < s.size();) {
    if (richText && s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string::npos) {
        units.push_back({s.substr(i, close - i + 1), true});
        i = close + 1;
        continue;
      }
    }
    auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so 2 bytes, and 0xE2 >>
    // 4 is 14, so 3. Any other byte counts as 1, which keeps the loop advancing on malformed text.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
    units.push_back({s.substr(i, length), false});
    i += length;
  }
  return units;
}

// Returns a reference, possibly to `custom` itself, so that string must outlive the use. An empty
// custom set falls back to letters and digits, since a character cannot be drawn from nothing.
const std::string& ScrambleSet(ScrambleMode mode, const std::string& custom) {
  static const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static const std::string lower = "abcdefghijklmnopqrstuvwxyz";
  static const std::string numerals = "0123456789";
  switch (mode) {
    case ScrambleMode::Uppercase: return upper;
    case ScrambleMode::Lowercase: return lower;
    case ScrambleMode::Numerals: return numerals;
    case ScrambleMode::Custom: return custom.empty() ? all : custom;
    default: return all;
  }
}

size_t VisibleCount(const std::vector<Unit>& units) {
  size_t n = 0;
  for (const Unit& u : units) n += u.isTag ? 0 : 1;
  return n;
}
}  // namespace

std::string TextAt(const std::string& startText, const std::string& endText, float progress, bool richTextEnabled,
                   ScrambleMode scrambleMode, const std::string& scrambleChars) {
  std::vector<Unit> end = Split(endText, richTextEnabled);
  size_t total = VisibleCount(end);
  // The small bias stops float error from holding a character back: a product of 2.99995 counts as
  // 3.
  auto written = static_cast<size_t>(engine::Mathf::Clamp01(progress) * static_cast<float>(total) + 1e-4f);
  std::string out;
  size_t visible = 0;
  for (const Unit& u : end) {
    // Stopping only at the next visible unit lets tags right behind the last written character
    // through: one character of "<b>H</b>i" gives "<b>H</b>".
    if (!u.isTag && visible == written) break;
    out += u.text;
    if (!u.isTag) ++visible;
  }
  // An end text with no visible characters also returns here, at any progress.
  if (written >= total) return endText;
  if (scrambleMode != ScrambleMode::None) {
    const std::string& set = ScrambleSet(scrambleMode, scrambleChars);
    // One byte is drawn per unwritten character, anew on each call, so the filler flickers; a
    // custom set must therefore hold single-byte characters.
    for (size_t i = written; i < total; ++i) out += set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set.size())))];
    return out;
  }
  // The rest of the old text stays visible behind what has been written.
  std::vector<Unit> start = Split(startText, richTextEnabled);
  // Written characters replace old ones by position, and old tags are dropped: "abcd" turning into
  // "XY" shows "Xbcd" halfway, then just "XY" at the end.
  size_t skipped = 0;
  for (const Unit& u : start) {
    if (u.isTag) continue;
    if (skipped++ < written) continue;
    out += u.text;
  }
  return out;
}

engine::Tween DONumberAnimate(int startValue, int endValue, float duration, std::function<void(int)> callback) {
  // Starting from `startValue` means the start itself is not reported: rising from 0 to 3 can
  // report 1, 2 and 3, but not 0.
  auto last = std::make_shared<int>(startValue);
  auto current = std::make_shared<int>(startValue);
  engine::Tween t = engine::DOTween::To([current] { return *current; },
                                        [current, last, cb = std::move(callback)](int value) {
                                          *current = value;
                                          if (value == *last) return;
                                          *last = value;
                                          if (cb) cb(value);
                                        },
                                        endValue, duration);
  t.SetEase(engine::Ease::Linear);
  return t;
}

engine::Tween DONumberTextAnimate(std::function<void(const std::string&)> setText, int startValue, int endValue,
                                  float duration) {
  return DONumberAnimate(startValue, endValue, duration,
                         [set = std::move(setText)](int value) { set(std::to_string(value)); });
}

engine::Tween DOText(std::function<std::string()> getText, std::function<void(const std::string&)> setText,
                     std::string endValue, float duration, bool richTextEnabled, ScrambleMode scrambleMode,
                     std::string scrambleChars, const engine::Object* target) {
  auto startText = std::make_shared<std::string>();
  // The old text is read at the first progress step, not when the tween is built, so changes made
  // in between are respected.
  auto captured = std::make_shared<bool>(false);
  engine::Tween t = engine::DOVirtual::Float(
      0.0f, 1.0f, duration,
      [=, get = std::move(getText), set = std::move(setText), end = std::move(endValue),
       chars = std::move(scrambleChars)](float progress) {
        if (!*captured) {
          *startText = get ? get() : std::string();
          *captured = true;
        }
        set(TextAt(*startText, end, progress, richTextEnabled, scrambleMode, chars));
      });
  t.SetEase(engine::Ease::Linear).SetTarget(target);
  return t;
}

}  // namespace spire::CustomDoTweenExtensions
