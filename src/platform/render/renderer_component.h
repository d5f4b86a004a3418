#pragma once
// Base of every drawn component: its materials, a per-object property override and its registration
// with the renderer while enabled and active.
#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"  // isActiveAndEnabled

namespace engine {

enum class RenderableKind { Mesh, Sprite, Text, Particles, Trail };

class RendererComponent : public Component {
 public:
  explicit RendererComponent(RenderableKind kind) : _kind(kind) {}

  RenderableKind kind() const { return _kind; }

  const std::vector<MaterialPtr>& sharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials) { _materials = std::move(materials); }
  MaterialPtr sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
  void SetSharedMaterial(MaterialPtr m);
  // This object's own copies of its materials, made on first use (edits then touch no other object).
  Material* material();
  const std::vector<MaterialPtr>& materials();

  // Values that override the materials' own for this object only (the materials stay shared).
  void SetPropertyBlock(const MaterialProperties& block) { _block = block; }
  void GetPropertyBlock(MaterialProperties& out) const { out = _block; }
  const MaterialProperties& propertyBlock() const { return _block; }
  bool HasPropertyBlock() const { return !_block.empty(); }

  // Later orders draw over earlier ones among transparent objects at the same distance.
  int SortingOrder = 0;
  bool isVisible() const { return isActiveAndEnabled(); }

  // Every renderer that is enabled and in an active object, in no particular order.
  static const std::vector<RendererComponent*>& All();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A white, transparent, double-sided material of `shader`: the default of sprites, texts, particles and trails.
  static MaterialPtr CreateDoubleSidedTransparent(ShaderKind shader);

 private:
  RenderableKind _kind;
  std::vector<MaterialPtr> _materials;
  bool _ownsMaterials = false;
  MaterialProperties _block;
  int _registryIndex = -1;
};

}  // namespace engine
