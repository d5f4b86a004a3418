#pragma once
// The workshop (build index 3): the rock on its pedestal in a lit room, carved by the player's knives.
// Its screen "WorkshopCanvas": the progress bar ("Progress"), the rock counter ("StonesCount"), the
// upgrade buttons ("UpgradePanel/..."), the boosts ("WorkshopBoosts/..."), the no-rock screen with the
// extra-rock offer ("NoRock/ExtraRockButton"), the ready popup ("ReadyPopup/Panel/ExpoButton" and
// ".../NextRockButton"), the info button, the back arrow and the menu bar.
namespace engine {
class Scene;
}

namespace spire::WorkshopScene {

inline constexpr int BuildIndex = 3;
inline constexpr const char* CanvasName = "WorkshopCanvas";

void Build(engine::Scene& scene);

}  // namespace spire::WorkshopScene
