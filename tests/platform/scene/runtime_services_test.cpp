// Waits, scene loading modes, lookup and process notifications of the scene runtime.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/routine.h"
#include "support/headless_scene.h"

using namespace engine;
using testing_support::HeadlessScene;

namespace {
// Shared by every test here and compared whole in several of them, so one leftover line from an
// earlier test would break the comparison.
std::vector<std::string> g_log;

// Lines carry no name: two loggers hearing the same call leave two equal lines, so tests can count
// receivers but not tell them apart.
class Logger : public Component {
 public:
  void FixedUpdate() override { g_log.push_back("FixedUpdate"); }
  void Update() override { g_log.push_back("Update"); }
  void OnApplicationPause(bool paused) override { g_log.push_back(paused ? "paused" : "resumed"); }
  void OnApplicationFocus(bool focused) override { g_log.push_back(focused ? "focused" : "unfocused"); }
  void OnApplicationQuit() override { g_log.push_back("quit"); }
};

class Waiter : public Component {
 public:
  Routine Realtime() {
    co_await WaitForSecondsRealtime{0.1f};
    g_log.push_back("realtime");
  }
  Routine Fixed() {
    co_await WaitForFixedUpdate{};
    g_log.push_back("fixed");
  }
  // The pointer is copied into the coroutine, not the bool, so each check reads the caller's
  // variable afresh and that variable must outlive the wait.
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    g_log.push_back("until");
  }
  Routine While(bool* flag) {
    co_await WaitWhile([flag] { return *flag; });
    g_log.push_back("while");
  }
  Routine Custom(std::shared_ptr<CustomYieldInstruction> wait) {
    co_await Wait(std::move(wait));
    g_log.push_back("custom");
  }
  Routine Child() {
    g_log.push_back("child.begin");
    co_await NextFrame{};
    g_log.push_back("child.end");
  }
  // Child is awaited directly, without StartCoroutine, so the parent goes on only once the child
  // has run to its end.
  Routine Parent() {
    co_await Child();
    g_log.push_back("parent.after");
  }
  Routine AwaitOther(RoutineHandle other) {
    co_await other;
    g_log.push_back("other.done");
  }
};

struct Countdown : CustomYieldInstruction {
  int left = 2;
  // Each ask uses up one count: 2 and 1 answer true, 0 answers false. The wait therefore ends on
  // the third ask, and an extra ask in any frame would end it early.
  bool keepWaiting() override { return left-- > 0; }
};

class Services : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    g_log.clear();
    _waiter = GameObject::Create("w")->AddComponent<Waiter>();
    Step();
  }
  // Tells only that a line was logged at some point; tests that care about order or count compare
  // g_log itself.
  bool Logged(const std::string& line) const { return std::find(g_log.begin(), g_log.end(), line) != g_log.end(); }
  Waiter* _waiter = nullptr;
};
}  // namespace

TEST_F(Services, RealtimeWaitIgnoresAStoppedClock) {
  Time::timeScale = 0.0f;
  _waiter->StartCoroutine(_waiter->Realtime());
  // 0.05 s is short of the 0.1 s wait; the next advance brings the total to 0.15 s. With a time
  // scale of 0, a wait on game time would never end.
  StepSeconds(0.05f);
  EXPECT_FALSE(Logged("realtime"));
  StepSeconds(0.1f);
  EXPECT_TRUE(Logged("realtime"));
}

TEST_F(Services, FixedUpdateWaitResumesInsideTheFixedStep) {
  _waiter->gameObject().AddComponent<Logger>();
  Step();
  g_log.clear();
  _waiter->StartCoroutine(_waiter->Fixed());
  // One 0.02 s frame holds exactly one fixed step. The routine must resume after the FixedUpdate
  // callbacks but before Update.
  Step(1, 0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"FixedUpdate", "fixed", "Update"}));
}

// The fixed-step pass is skipped while no routine waits on it: one stopped while waiting, or ended with
// its owner, must not leave the pass skipped for the next.
TEST_F(Services, AFixedStepWaitAfterAStoppedOrDeadOneStillResumes) {
  RoutineHandle stopped = _waiter->StartCoroutine(_waiter->Fixed());
  RoutineScheduler::Stop(stopped);
  Waiter* doomed = GameObject::Create("doomed")->AddComponent<Waiter>();
  doomed->StartCoroutine(doomed->Fixed());
  doomed->gameObject().SetActive(false);
  GameObject::Destroy(&doomed->gameObject());
  // Two frames with nobody left waiting let the pass fall into being skipped. The empty log also
  // shows that neither abandoned routine went on.
  Step(2, 0.02f);
  EXPECT_TRUE(g_log.empty());
  _waiter->StartCoroutine(_waiter->Fixed());
  Step(1, 0.02f);
  EXPECT_EQ(g_log, std::vector<std::string>{"fixed"});
}

TEST_F(Services, ConditionWaitsEndTheFrameTheirConditionTurns) {
  // The opposite starting values hold both routines back: WaitUntil waits for true, WaitWhile for
  // false.
  bool ready = false, busy = true;
  _waiter->StartCoroutine(_waiter->Until(&ready));
  _waiter->StartCoroutine(_waiter->While(&busy));
  Step(3);
  EXPECT_TRUE(g_log.empty());
  ready = true;
  busy = false;
  Step();
  EXPECT_TRUE(Logged("until"));
  EXPECT_TRUE(Logged("while"));
}

TEST_F(Services, CustomInstructionIsAskedOncePerFrame) {
  _waiter->StartCoroutine(_waiter->Custom(std::make_shared<Countdown>()));
  // If starting the routine already asked the instruction once, its third ask would fall in the
  // second frame and this check would fail.
  Step(2);
  EXPECT_FALSE(Logged("custom"));
  Step();
  EXPECT_TRUE(Logged("custom"));
}

TEST_F(Services, ChildRoutinesAndHandlesAreAwaitedToTheirEnd) {
  auto parent = _waiter->StartCoroutine(_waiter->Parent());
  _waiter->StartCoroutine(_waiter->AwaitOther(parent));
  // StartCoroutine runs a routine up to its first wait at once, through the nested child too, so
  // this line is there before any frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"child.begin"}));
  // Leaves room for each level to resume in a later frame: the test fixes the order in which
  // child, parent and outside waiter end, not the frame of each.
  Step(3);
  // Must stop the test on a mismatch, since the checks below index into the log.
  ASSERT_EQ(g_log.size(), 4u);
  EXPECT_EQ(g_log[1], "child.end");
  EXPECT_EQ(g_log[2], "parent.after");
  EXPECT_EQ(g_log[3], "other.done");
  EXPECT_FALSE(parent.IsRunning());
}

TEST_F(Services, AdditiveLoadKeepsTheActiveSceneAndRaisesSceneLoaded) {
  SceneManager::Register(1, "race", [](Scene&) { GameObject::Create("level"); });
  SceneManager::Register(2, "overlay", [](Scene&) { GameObject::Create("overlay"); });
  std::vector<std::pair<int, LoadSceneMode>> loaded;
  auto token = SceneManager::sceneLoaded.Subscribe(
      [&](Scene& s, LoadSceneMode mode) { loaded.emplace_back(s.buildIndex(), mode); });
  SceneManager::LoadScene(1);
  SceneManager::LoadScene(2, LoadSceneMode::Additive);
  // No frame is stepped before this check: both loads finish, and raise their event, inside the
  // LoadScene call.
  EXPECT_EQ(loaded, (std::vector<std::pair<int, LoadSceneMode>>{{1, LoadSceneMode::Single},
                                                                {2, LoadSceneMode::Additive}}));
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
  ASSERT_NE(SceneManager::GetSceneByBuildIndex(2), nullptr);
  // The additive scene is looked up again only after a step; the single-loaded one must survive
  // the unload.
  SceneManager::UnloadScene(2);
  Step();
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), nullptr);
  EXPECT_NE(SceneManager::GetSceneByBuildIndex(1), nullptr);
}

TEST_F(Services, FindByTypeSkipsInactiveAndDestroyedObjects) {
  auto* hidden = GameObject::Create("hidden");
  hidden->AddComponent<Logger>();
  hidden->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Logger>(), nullptr);
  auto* doomed = GameObject::Create("doomed");
  doomed->AddComponent<Logger>();
  GameObject::Destroy(doomed);
  EXPECT_NE(FindObjectOfType<Logger>(), nullptr);  // like the engine, it is there until the frame ends
  Step();
  EXPECT_EQ(FindObjectOfType<Logger>(), nullptr);
  auto* live = GameObject::Create("live")->AddComponent<Logger>();
  EXPECT_EQ(FindObjectOfType<Logger>(), live);
  // The hidden logger still exists but is inactive, so the live one is the only match.
  EXPECT_EQ(FindObjectsOfType<Logger>().size(), 1u);
}

TEST_F(Services, TagsAndLayers) {
  auto* obj = GameObject::Create("o");
  obj->SetTag("Player");
  obj->SetLayer(12);
  EXPECT_TRUE(obj->CompareTag("Player"));
  EXPECT_FALSE(obj->CompareTag("Enemy"));
  EXPECT_EQ(obj->layer(), 12);
}

TEST_F(Services, PauseFocusAndQuitReachEveryLiveComponent) {
  GameObject::Create("a")->AddComponent<Logger>();
  GameObject::Create("b")->AddComponent<Logger>();
  int quitting = 0;
  // Raised once per quit, however many components hear OnApplicationQuit.
  auto token = Application::quitting.Subscribe([&] { ++quitting; });
  Application::NotifyPause(true);
  Application::NotifyFocus(false);
  Application::NotifyPause(false);
  Application::Quit();
  // Lines come in pairs because both loggers hear one notification before the next is sent. They
  // hear it without having been through a frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"paused", "paused", "unfocused", "unfocused", "resumed", "resumed",
                                             "quit", "quit"}));
  EXPECT_EQ(quitting, 1);
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_TRUE(Application::quitRequested());
}
