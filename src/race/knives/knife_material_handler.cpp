/*
 * Swaps whole material lists on one renderer. SetMaterials has to come before the loading look,
 * since it chooses the normal set whose textures the loading copies take; the copies are then kept
 * for later calls.
 */
#include "race/knives/knife_material_handler.h"

#include "platform/render/mesh_renderer.h"

namespace spire {

void KnifeMaterialHandler::Configure(const Parts& parts) {
  _parts = parts;
  _renderer = parts.renderer;
}

void KnifeMaterialHandler::SetMaterials(bool isYours) {
  _normal = (!isYours && _parts.opponentHasDifferentMaterial) ? _parts.opponentMaterials : _parts.normalMaterials;
  // Drops copies made from the former normal set, so the next loading look is rebuilt.
  _loading.clear();
  SetNormalMaterials();
}

void KnifeMaterialHandler::SetLoadingMaterials() {
  _loadingLook = true;
  if (_loading.empty()) BuildLoadingMaterials();
  Apply(_loading);
}

// Built when first shown: few knives ever load, and every knife sets its materials as it starts.
void KnifeMaterialHandler::BuildLoadingMaterials() {
  if (_parts.useCustomLoadingMaterial) {
    _loading = _parts.loadingMaterials;
    return;
  }
  if (!_parts.loadMaterialBase) return;
  // The loading look keeps each normal material's texture.
  for (const engine::MaterialPtr& normal : _normal) {
    // One copy per slot, as setting a texture on the shared base would change them all.
    auto copy = std::make_shared<engine::Material>(*_parts.loadMaterialBase);
    if (normal) copy->SetMainTexture(normal->mainTexture());
    _loading.push_back(copy);
  }
}

void KnifeMaterialHandler::SetNormalMaterials() {
  _loadingLook = false;
  Apply(_normal);
}

void KnifeMaterialHandler::Apply(const std::vector<engine::MaterialPtr>& materials) {
  engine::MeshRenderer* renderer = _renderer.Get();
  // An empty list leaves the renderer's materials as they are.
  if (!renderer || materials.empty()) return;
  renderer->SetSharedMaterials(std::vector<engine::MaterialPtr>(materials));
}

}  // namespace spire
