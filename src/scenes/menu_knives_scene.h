#pragma once
// Builds the knife collection's screen (build index 2): the owned knives, the way back to the race and
// the bottom menu.
namespace engine {
class Scene;
}

namespace spire::MenuKnivesScene {

inline constexpr int BuildIndex = 2;
inline constexpr const char* CanvasName = "KnivesCanvas";

void Build(engine::Scene& scene);

}  // namespace spire::MenuKnivesScene
