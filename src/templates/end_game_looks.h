#pragma once
// Pieces every bonus-stage template draws the same way: the chest, effect bursts, curves and texts.
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/tween/animation_curve.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TextMesh;
class Transform;
}  // namespace engine

namespace spire {

class AssetReader;

struct ChestView {
  engine::GameObject* root = nullptr;
  engine::GameObject* lid = nullptr;  // turns open about its back edge
  std::vector<engine::ParticleSystem*> confetti;
  engine::ParticleSystem* shine = nullptr;
};

// A wooden chest with `coinObjects` scene coins inside it.
ChestView MakeChestView(engine::Transform* parent, const char* name, int coinObjects);
engine::ParticleSystem* AddBurst(engine::Transform* parent, const char* name, engine::Color a, engine::Color b, int count);
// A 3D text facing the race camera.
engine::TextMesh* AddText(engine::Transform* parent, const char* name, engine::Vector3 position, float scale, engine::Color tint);
// [[time, value], ...] with rising times; throws AssetError naming the field.
engine::AnimationCurve ReadCurve(const AssetReader& keys);

}  // namespace spire
