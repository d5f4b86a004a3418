/*
 * Keeps the list of enabled renderers and handles shared and private materials. Each renderer
 * remembers its slot in the list, so OnDisable can remove it without a search.
 */
#include "platform/render/renderer_component.h"

namespace engine {

namespace {
std::vector<RendererComponent*>& Registry() {
  static std::vector<RendererComponent*> all;
  return all;
}
}  // namespace

const std::vector<RendererComponent*>& RendererComponent::All() { return Registry(); }

MaterialPtr RendererComponent::CreateDoubleSidedTransparent(ShaderKind shader) {
  auto m = Material::Create(shader, Color::white(), RenderQueue::Transparent);
  m->DoubleSided = true;
  return m;
}

void RendererComponent::SetSharedMaterial(MaterialPtr m) {
  if (_materials.empty()) _materials.push_back(std::move(m));
  else _materials.front() = std::move(m);
  // The new material is shared again, so the next materials() call copies it before handing it out
  // for edits.
  _ownsMaterials = false;
}

const std::vector<MaterialPtr>& RendererComponent::materials() {
  if (!_ownsMaterials) {
    for (auto& m : _materials)
      if (m) m = std::make_shared<Material>(*m);
    _ownsMaterials = true;
  }
  return _materials;
}

Material* RendererComponent::material() {
  auto& list = materials();
  return list.empty() ? nullptr : list.front().get();
}

void RendererComponent::OnEnable() {
  auto& all = Registry();
  _registryIndex = static_cast<int>(all.size());
  all.push_back(this);
}

void RendererComponent::OnDisable() {
  // Swap-remove keeps enabling and disabling constant time with hundreds of knives.
  auto& all = Registry();
  if (_registryIndex >= 0 && _registryIndex < static_cast<int>(all.size()) && all[_registryIndex] == this) {
    // With five entries, removing slot 1 moves entry 4 there and updates its index. If this is the
    // last entry it moves onto itself, and the reset to -1 below must come afterwards.
    all[_registryIndex] = all.back();
    all[_registryIndex]->_registryIndex = _registryIndex;
    all.pop_back();
  }
  _registryIndex = -1;
}

}  // namespace engine
