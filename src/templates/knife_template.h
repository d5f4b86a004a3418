#pragma once
// The race knife built from assets/knives/<name>.json: its skin (blade and guard), the handle mesh, the physics body
// and colliders, the blade trigger, trail, sparks and fire, the hole mark and the loading bar.
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "race/knives/knife.h"
#include "race/knives/knife_bender.h"
#include "race/knives/knife_particle_player.h"
#include "race/knives/knives.h"

namespace spire {

struct KnifeDescription {
  std::string name;
  Knife::Settings settings;
  KnifeBender::Settings bend;
  float bladeLength = 1.3f, bladeWidth = 0.32f, bladeThickness = 0.06f;
  float handleLength = 0.8f, handleWidth = 0.2f, handleThickness = 0.16f;
  engine::Color handleColor, opponentHandleColor;
  std::vector<engine::Color> colors, botColors;
  std::vector<KnifeParticlePlayer::ProgressStep> particleProgress;
};

// Throws AssetError naming the file and the field.
KnifeDescription ReadKnifeDescription(const std::string& path, const std::string& displayName);

// The lane's knife template for a side (the player's knives and the opponents' differ in colour).
KnifeTemplate MakeKnifeTemplate(std::shared_ptr<const KnifeDescription> description, bool isYours);

}  // namespace spire
