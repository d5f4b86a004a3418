#pragma once
// The knife collection (build index 2): a scrolling grid of 3 × 5 cards ("KnivesCanvas/Scroll/Content/
// Card<id>"), each with its picture, lock, "WatchButton", "UseButton" and selected label.
namespace engine {
class Scene;
}

namespace spire::KnifeCollectionScene {

inline constexpr int BuildIndex = 2;
inline constexpr const char* CanvasName = "KnivesCanvas";
inline constexpr int Columns = 3, Rows = 5;

void Build(engine::Scene& scene);

}  // namespace spire::KnifeCollectionScene
