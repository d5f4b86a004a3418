#pragma once
// The buy-by-video and use buttons shared by the collection's cards and the preview, in their holder.
#include "platform/math/vector.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace spire {

class PurchaseByRVButton;

namespace KnifeButtons {

struct Built {
  engine::GameObject* holder = nullptr;
  PurchaseByRVButton* watch = nullptr;
  engine::Button* use = nullptr;
};

// "Buttons" with "WatchButton" and "UseButton" in the same place (only one is shown at a time).
Built Build(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset);
// The "Selected" label shown instead of the buttons on the selected knife.
engine::GameObject* SelectedLabel(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 size,
                                  engine::Vector2 offset);

}  // namespace KnifeButtons
}  // namespace spire
