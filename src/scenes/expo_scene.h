#pragma once
// The exhibition (build index 4): the 3D hall of statue places and gates, the coin counter, the panel of
// finished statues ("ExpoStatueCanvas/StatuePanel/Buttons/Statue<index>"), the boost panel, the area buttons
// ("ExpoCanvas/PrevArea", "ExpoCanvas/NextArea"), the info button ("ExpoCanvas/InfoButton") and the menu.
// Places, gates and coin piles are tapped in the scene itself (a ray from the camera).
namespace engine {
class Scene;
}

namespace spire::ExpoScene {

inline constexpr int BuildIndex = 4;
inline constexpr const char* CanvasName = "ExpoCanvas";
inline constexpr const char* StatueCanvasName = "ExpoStatueCanvas";

void Build(engine::Scene& scene);

}  // namespace spire::ExpoScene
