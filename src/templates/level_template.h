#pragma once
// Builds a level from its description: the level root with its LevelEnvironment and, per lane, the
// lane object (zone, knives, control, near-miss detector), ground, tiled pole, finish and ball.
#include <map>
#include <memory>
#include <string>

#include "race/flow/level_data.h"
#include "race/flow/level_data_provider.h"
#include "templates/ball_types.h"
#include "templates/end_game_template.h"
#include "templates/knife_template.h"
#include "templates/level_description.h"

namespace spire {

// What lanes are built from besides their own description.
struct LaneResources {
  BallTypes ballTypes;
  std::map<std::string, std::shared_ptr<const KnifeDescription>> knives;
  std::map<std::string, std::shared_ptr<const EndGameDescription>> endGames;  // by `endGame` name
};

class DescribedLevelTemplate : public LevelTemplate {
 public:
  DescribedLevelTemplate(LevelDescription description, std::shared_ptr<const LaneResources> resources)
      : _description(std::move(description)), _resources(std::move(resources)) {}
  engine::GameObject* Instantiate(engine::Transform* parent) const override;
  const std::string& SourceName() const override { return _description.source; }
  const LevelDescription& Description() const { return _description; }

 private:
  LevelDescription _description;
  std::shared_ptr<const LaneResources> _resources;
};

// Reads assets/levels/levels.json with every level, ball type and knife it names. Throws AssetError
// naming the file and the field.
LevelDataProvider::Content ReadRaceContent(const std::string& assetsDir);

}  // namespace spire
