#pragma once
// Race-scene fixtures: the level-flow managers on one object, fed with small marker levels whose player
// lane records which level was built.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "headless_scene.h"
#include "race/flow/level_data.h"
#include "race/flow/level_data_provider.h"

namespace engine {
class GameObject;
}

namespace spire {
class GameManager;
class LevelCompleteDetector;
class LevelManager;
class UIController;
class Zone;
}  // namespace spire

namespace testing_support {

// A level made of a LevelEnvironment and one empty player lane (optionally a bonus lane); its root is
// named after `name` so tests can tell which level was built.
class MarkerLevelTemplate : public spire::LevelTemplate {
 public:
  explicit MarkerLevelTemplate(std::string name, bool isBonus = false, bool withOpponent = false)
      : _name(std::move(name)), _isBonus(isBonus), _withOpponent(withOpponent) {}
  engine::GameObject* Instantiate(engine::Transform* parent) const override;
  const std::string& SourceName() const override { return _name; }

 private:
  std::string _name;
  bool _isBonus;
  bool _withOpponent;
};

spire::LevelData MarkerLevel(const std::string& name, bool isBonus = false, bool withOpponent = false);
// Levels "L0".."L{count-1}", the bonus levels "Bonus" and "LongerBonus", the longer list "Long0".. and
// the hold-tutorial level "Tutorial0".
spire::LevelDataProvider::Content MarkerContent(int count, int tutorialLevelsCount);

// Clears the preference store and the cohorts, then steps frames on the level-flow managers.
class FlowScene : public HeadlessScene {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the managers (and the UI controller) as the race scene does, then runs one frame so the game
  // manager loads the stored level. Calling it again is a relaunch: the old scene goes first.
  void Launch(spire::LevelDataProvider::Content content);
  void Launch() { Launch(MarkerContent(8, 2)); }
  // Cohort mask for the next Launch.
  void SetCohorts(int mask);
  // Builds more scene services at every Launch, before the managers (fever gauges and the like).
  std::function<void()> extraServices;

  // Name of the root of the level now in the container (the one not on its way out).
  std::string LoadedLevelName() const;
  // Presses the primary pointer for one frame and releases it the next frame.
  void Tap(float x = 270.0f, float y = 480.0f);
  // Taps to start the race; when the tap opened a tournament's matchmaking, steps until it has hidden
  // and the race has started.
  void TapToStart();
  // Wins the running level as the completion detector would.
  void CompleteLevel();

  spire::GameManager* game = nullptr;
  spire::LevelManager* levels = nullptr;
  spire::LevelCompleteDetector* detector = nullptr;
  spire::UIController* ui = nullptr;
  spire::LevelDataProvider* provider = nullptr;
  engine::GameObject* container = nullptr;

 private:
  int _cohorts = 0;
};

}  // namespace testing_support
