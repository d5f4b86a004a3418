#pragma once
// Switches a knife's materials between its normal look (player or opponent set) and its loading look.
#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class MeshRenderer;
}

namespace spire {

class KnifeMaterialHandler : public engine::Component {
 public:
  struct Parts {
    engine::MeshRenderer* renderer = nullptr;
    engine::MaterialPtr loadMaterialBase;  // copied with the normal material's main texture
    std::vector<engine::MaterialPtr> normalMaterials;
    bool useCustomLoadingMaterial = false;
    std::vector<engine::MaterialPtr> loadingMaterials;
    bool opponentHasDifferentMaterial = false;
    std::vector<engine::MaterialPtr> opponentMaterials;
  };
  void Configure(const Parts& parts);

  // The start look: normal materials, or the opponent set on an opponent lane.
  void SetMaterials(bool isYours);
  void SetLoadingMaterials();
  void SetNormalMaterials();
  bool IsLoadingLook() const { return _loadingLook; }

 private:
  void Apply(const std::vector<engine::MaterialPtr>& materials);
  void BuildLoadingMaterials();

  Parts _parts;
  engine::Ref<engine::MeshRenderer> _renderer;
  std::vector<engine::MaterialPtr> _normal;
  std::vector<engine::MaterialPtr> _loading;
  bool _loadingLook = false;
};

}  // namespace spire
