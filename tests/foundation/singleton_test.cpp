/*
 * Checks how a manager built on Singleton is found, replaced, switched and torn down. The first
 * live manager is cached as the instance; once it is destroyed, the next request searches the
 * scene again and warns if several candidates remain. Destruction takes effect in a step, so tests
 * step a frame after Destroy before they ask again.
 */
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "platform/core/debug.h"
#include "support/headless_scene.h"

using namespace engine;
using namespace spire;
using testing_support::HeadlessScene;

namespace {
class TestManager : public Singleton<TestManager> {
 public:
  // Static, so it keeps counting across tests; compare it with a value taken beforehand, not with
  // a fixed number.
  static inline int destroyed = 0;

 protected:
  void OnDestroySpecific() override { ++destroyed; }
};

// A type of its own, so that quitting in one test is not mixed up with the state of TestManager in
// the others.
class QuitWatcher : public Singleton<QuitWatcher> {};

class SingletonTest : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    _warnings.clear();
    Debug::SetListener([this](LogLevel level, std::string_view text) {
      // Other log levels are dropped, so the tests can demand an exact list of warnings.
      if (level == LogLevel::Warning) _warnings.emplace_back(text);
    });
  }
  void TearDown() override {
    Debug::SetListener(nullptr);
    HeadlessScene::TearDown();
  }
  std::vector<std::string> _warnings;
};
}  // namespace

TEST_F(SingletonTest, InstanceIsTheLiveManagerAndNoneOnceDestroyed) {
  EXPECT_EQ(TestManager::Instance(), nullptr);
  auto* manager = GameObject::Create("m")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), manager);
  int before = TestManager::destroyed;
  GameObject::Destroy(&manager->gameObject());
  Step();
  EXPECT_EQ(TestManager::destroyed, before + 1);
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_TRUE(_warnings.empty());
}

// Three managers are needed: with the first destroyed, two are left, and only then does the search
// find more than one. The second answer comes from the cache again, which the unchanged warning
// count shows.
TEST_F(SingletonTest, SecondManagerIsIgnoredAndWarnedAboutWhenSearched) {
  auto* first = GameObject::Create("a")->AddComponent<TestManager>();
  auto* second = GameObject::Create("b")->AddComponent<TestManager>();
  auto* third = GameObject::Create("c")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), first);  // cached on creation: no search, no warning
  EXPECT_TRUE(_warnings.empty());
  GameObject::Destroy(&first->gameObject());
  Step();
  EXPECT_EQ(TestManager::Instance(), second);
  EXPECT_EQ(_warnings, (std::vector<std::string>{"There is more than one manager of this type in this scene : TestManager"}));
  EXPECT_EQ(TestManager::Instance(), second);  // cached again
  EXPECT_EQ(_warnings.size(), 1u);
  EXPECT_NE(third, nullptr);
}

TEST_F(SingletonTest, SetActiveSwitchesTheInstanceObject) {
  auto* manager = GameObject::Create("m")->AddComponent<TestManager>();
  TestManager::SetActive(false);
  EXPECT_FALSE(manager->gameObject().activeSelf());
  // The instance must still be reachable while its object is inactive, otherwise it could not be
  // switched on again.
  TestManager::SetActive(true);
  EXPECT_TRUE(manager->gameObject().activeSelf());
}

TEST_F(SingletonTest, QuittingIsRemembered) {
  GameObject::Create("q")->AddComponent<QuitWatcher>();
  EXPECT_FALSE(QuitWatcher::IsQuitting());
  Application::Quit();
  EXPECT_TRUE(QuitWatcher::IsQuitting());
}
