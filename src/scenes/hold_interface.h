#pragma once
// The hold tutorial's pieces of the race scene: the touch input and the ring that follows the finger on the
// first level, the hold score with its pitch and "+n" feedback, and the "HOLD TO THROW" hint. Each piece
// stays idle outside the hold-tutorial cohort.
namespace engine {
class GameObject;
}

namespace spire::HoldInterface {

// Builds them on the race canvas; the level manager must already exist.
void Build(engine::GameObject* canvasObject);

}  // namespace spire::HoldInterface
