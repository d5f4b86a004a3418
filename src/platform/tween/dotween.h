#pragma once
// The tween engine's entry points: generic value tweens, sequences, killing by target and stepping.
// Tweens are stepped once per frame in the player loop's Tweens phase: game-time tweens by
// Time::deltaTime, real-time ones (SetUpdate(true)) by Time::unscaledDeltaTime.
#include <functional>

#include "platform/tween/tween.h"

namespace engine {

class Transform;

class DOTween {
 public:
  // Ease given to new tweens (sequences start Linear).
  static inline Ease defaultEaseType = Ease::OutQuad;

  // Tweens a value reached through a getter and a setter.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  static Tween To(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
  // Tweens only the alpha of a colour (fades).
  static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                       float duration);
  // An empty sequence, playing.
  static engine::Sequence Sequence();

  // Kills the tweens whose target is `target` (a transform means its object); returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Transform& target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  // Active tweens played on their own (not counting tweens inside sequences).
  static int TotalActiveTweens();

  // Steps every tween once: what the player loop does each frame; tests may call it by hand.
  static void ManualUpdate(float deltaTime, float unscaledDeltaTime);
  // Drops every tween without callbacks (tests, fresh runs).
  static void Clear();
};

class DOVirtual {
 public:
  // Calls `callback` after `delay` seconds, of real time by default.
  static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
  // Tweens a float that exists only in the callback.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate);
};

}  // namespace engine
