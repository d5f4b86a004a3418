#pragma once
// Builds the race scene's feedback: the sound manager (once per run), the haptics switch, the text
// lines over the stack, the refusal message, the damage vignette over the interface, the click sound of
// every button and the win confetti before the camera.
namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace spire::FeedbackObjects {

void Build(engine::Canvas* canvas, engine::Camera* camera);

}  // namespace spire::FeedbackObjects
