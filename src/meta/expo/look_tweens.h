#pragma once
// The pop of the exhibition's looks: one grows to 1.2 and shrinks away, the next grows in past 1.2 and
// settles at full size.
#include <functional>

#include "platform/tween/tween.h"

namespace engine {
class GameObject;
}

namespace spire::LookTweens {

inline constexpr float PopScale = 1.2f;

// Grows `look` to 1.2 and shrinks it to 0 (`duration` each), hides it and calls `then`; a look already
// hidden (or none) only calls `then`. `sequence` is killed first and holds the new one.
void Pop(engine::Sequence& sequence, engine::GameObject* look, float duration, std::function<void()> then);
// Shows `look` from scale 0, grows it to 1.2 and settles it at 1 (`duration` each).
void Appear(engine::Sequence& sequence, engine::GameObject* look, float duration);

}  // namespace spire::LookTweens
