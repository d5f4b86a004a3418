#pragma once
// One cube of the rock: its hit points, its look from intact to nearly broken, its neighbours (the
// overkill of a hit goes on to them) and the six face triggers of the border test.
#include <vector>

#include "platform/render/material_properties.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class BoxCollider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace spire {

class SculptureKnife;
class SculpturePartBorderTrigger;
struct SculptureColorSettings;

class SculpturePart : public engine::Component {
 public:
  static constexpr int BorderTriggersCount = 6;

  // Set by the part's template.
  std::vector<engine::Ref<SculpturePartBorderTrigger>> borderTriggers;
  engine::Ref<engine::MeshRenderer> renderer;
  engine::Ref<engine::BoxCollider> hitCollider;  // on the "Sculpture" layer, what knives' rays meet
  std::vector<engine::MeshPtr> views;            // looks from intact to nearly broken
  const SculptureColorSettings* colorSettings = nullptr;
  engine::Ref<engine::GameObject> shakeableTransform;  // the look that shakes, without the collider
  engine::Ref<engine::ParticleSystem> destroyParticle;

  int FullHP = 0;
  int CurrentHP = 0;
  std::vector<engine::Ref<SculpturePart>> Siblings;

  // Takes the knife's damage: 0 when the part survives, else the overkill (the part is destroyed).
  int ReceiveHit(SculptureKnife& knife);
  void AssignFullHP(int hp) { FullHP = hp; }
  void AssignCurrentHP(int hp) { CurrentHP = hp; }
  void AddSiblings(SculpturePart* part);
  void UpdateView();
  // One more face touches the statue; the sixth removes the part.
  void OnBorderTriggerUsed();
  // Ends the border test for this part (a restored part already passed it).
  void DestroyBorderTriggers();
  // Not destroyed, and not about to be at the end of this frame.
  bool Exists() const;
  // The look index of a part with `currentHP` of `fullHP` among `viewsCount` looks.
  static int ViewIndex(int currentHP, int fullHP, int viewsCount);

  void Start() override;

 private:
  engine::Routine Colorize();
  void Remove();

  engine::MaterialProperties _propBlock;
  int _usedBorderTriggersCount = 0;
  bool _removed = false;
};

}  // namespace spire
