#pragma once
// The knife preview (build index 5): the chosen knife turning under the pointer, its buy-by-video or use
// button ("PreviewCanvas/Buttons/WatchButton", ".../UseButton") and the back button to the collection
// ("PreviewCanvas/BackButton").
namespace engine {
class Scene;
}

namespace spire::KnifePreviewScene {

inline constexpr int BuildIndex = 5;

void Build(engine::Scene& scene);

}  // namespace spire::KnifePreviewScene
