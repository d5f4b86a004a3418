#pragma once
// The workshop's 3D content: the lit room with the pedestal, and the templates of the rock, its parts,
// the statues inside and the carving knives.
#include <functional>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace spire {
class Sculpture;
class SculptureKnife;
class Statue;
}  // namespace spire

namespace spire::WorkshopTemplates {

inline constexpr int SculptureLayer = 27;  // "Sculpture": the rock parts, what knives' and taps' rays meet
inline constexpr float RockCentreHeight = 7.0f;

// Names the rock's layer (idempotent).
void InstallLayer();
// The camera, the lights and the room round the pedestal; returns the camera.
engine::Camera* BuildRoom();
// A rock at the pedestal's top, its parts made by their template.
Sculpture* BuildSculpture(engine::Transform* parent);
// Statue `index` with its border shapes and body, under the rock.
Statue* BuildStatue(int index, engine::Transform* parent);
// The carving knife templates, one per knife model.
std::vector<std::function<SculptureKnife*(engine::Transform* parent)>> KnifeTemplates();

}  // namespace spire::WorkshopTemplates
