#pragma once
// Tweens of numbers and texts: counters that count up, and texts typed out over time.
#include <functional>
#include <string>

#include "platform/tween/tween.h"

namespace spire::CustomDoTweenExtensions {

// How the not yet written part of a DOText is filled.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

// A linear integer tween from `startValue` to `endValue`, calling back with every new value.
engine::Tween DONumberAnimate(int startValue, int endValue, float duration, std::function<void(int)> callback);
// The same, writing each value as text through `setText` (the UI text's setter).
engine::Tween DONumberTextAnimate(std::function<void(const std::string&)> setText, int startValue, int endValue,
                                  float duration);
// Writes `endValue` over the text read by `getText` character by character; with rich text enabled a tag
// appears whole, at once. Scrambled characters fill the part still to be written. Give `target` (the
// text component) so the tween dies with it.
engine::Tween DOText(std::function<std::string()> getText, std::function<void(const std::string&)> setText,
                     std::string endValue, float duration, bool richTextEnabled = true,
                     ScrambleMode scrambleMode = ScrambleMode::None, std::string scrambleChars = "",
                     const engine::Object* target = nullptr);
// The text shown at `progress` (0..1) of a DOText from `startText` to `endText`; scrambled characters come
// from the shared seeded generator.
std::string TextAt(const std::string& startText, const std::string& endText, float progress, bool richTextEnabled,
                   ScrambleMode scrambleMode, const std::string& scrambleChars);

}  // namespace spire::CustomDoTweenExtensions
