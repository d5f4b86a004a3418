#pragma once
// Builds the race scene (build index 1): the level-flow managers, the camera, light, sky and water, and
// the in-game interface.
#include <string>

#include "race/level_data_provider.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace spire {

class CameraFollower;
class GameManager;
class LevelCompleteDetector;
class LevelLoader;
class LevelManager;
class UIController;

namespace RaceScene {

inline constexpr int BuildIndex = 1;

struct Managers {
  GameManager* game = nullptr;
  LevelManager* levelManager = nullptr;
  LevelDataProvider* provider = nullptr;
  LevelLoader* loader = nullptr;
  LevelCompleteDetector* detector = nullptr;
  engine::GameObject* levelContainer = nullptr;
};

// The level-flow managers over `content`; call inside an InstantiateScope (they awake together).
Managers BuildManagers(LevelDataProvider::Content content);
// The in-game interface driven by the flow; call inside the same scope, before the managers.
UIController* BuildInterface();
// The whole scene, with the level content read from `assetsDir`. Bad content is logged as an error
// naming the file and the field, and the scene is left without levels.
void Build(engine::Scene& scene, const std::string& assetsDir);

}  // namespace RaceScene
}  // namespace spire
