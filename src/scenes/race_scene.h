#pragma once
// Builds the race scene (build index 1): the level-flow managers, the camera, light, sky and water, and
// the in-game interface.
#include <string>

#include "race/flow/level_data_provider.h"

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
// Reads the level content once per process; false with "file: field: reason" when it is malformed.
bool LoadContent(const std::string& assetsDir, std::string* error);
// The whole scene. Content that was not loaded yet is read from the assets folder; when it is malformed
// the error is logged and the scene has no levels.
void Build(engine::Scene& scene);

}  // namespace RaceScene
}  // namespace spire
