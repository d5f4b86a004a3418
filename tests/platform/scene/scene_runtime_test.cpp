/*
 * Exercises the scene runtime frame by frame: callback order, idle components, routines, deferred
 * destruction, events, scene loads, fixed steps and loop systems. Most helper components append a
 * line to the shared g_log when called; a test builds objects, advances time with Step or
 * StepSeconds, then compares the log or counts lines in it. The log is emptied before each test,
 * and often again after set-up so that Awake, OnEnable and Start lines stay out of the comparison.
 * Starts and requested destructions take effect only as frames run, so where a Step stands is part
 * of what a test checks.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/scene/routine.h"
#include "support/headless_scene.h"

using namespace engine;
using testing_support::HeadlessScene;

namespace {
std::vector<std::string> g_log;

// The tag keeps instances apart in the log. Tests also filter by suffix: ".Update" picks Update
// alone, while "Update" without the dot matches FixedUpdate and LateUpdate as well.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
  void Awake() override { g_log.push_back(_tag + ".Awake"); }
  void OnEnable() override { g_log.push_back(_tag + ".OnEnable"); }
  void Start() override { g_log.push_back(_tag + ".Start"); }
  void FixedUpdate() override { g_log.push_back(_tag + ".FixedUpdate"); }
  void Update() override { g_log.push_back(_tag + ".Update"); }
  void LateUpdate() override { g_log.push_back(_tag + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(_tag + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(_tag + ".OnDestroy"); }

 private:
  std::string _tag;
};

class RoutineOwner : public Component {
 public:
  // Passes through three kinds of wait in turn. The lines logged by this component's own Update
  // and LateUpdate serve as marks that show where in the frame each wait resumed.
  Routine Frames() {
    g_log.push_back("r.begin");
    co_await NextFrame{};
    g_log.push_back("r.frame" + std::to_string(Time::frameCount));
    co_await WaitForSeconds{0.1f};
    g_log.push_back("r.seconds");
    co_await WaitForEndOfFrame{};
    g_log.push_back("r.end");
  }
  void Update() override { g_log.push_back("owner.Update"); }
  void LateUpdate() override { g_log.push_back("owner.LateUpdate"); }
};
// Counts the frames its routines go on in; one starts a crowd of others mid-pass, one clears them all.
class Crowd : public Component {
 public:
  int resumed = 0;
  Routine Waiter() {
    co_await NextFrame{};
    ++resumed;
  }
  Routine Spawner() {
    co_await NextFrame{};
    // Each start runs the waiter up to its NextFrame at once, so a hundred new waits are
    // registered while the pass that resumed this routine is still going on.
    for (int i = 0; i < 100; ++i) StartCoroutine(Waiter());
    co_await NextFrame{};
    ++resumed;
  }
  Routine Clearer() {
    co_await NextFrame{};
    // The routine calling this is itself among those cleared, and it is still running at that
    // moment.
    RoutineScheduler::Clear();
  }
};
// Overrides LateUpdate only; the loop learns to skip its other per-frame callbacks.
class LateOnly : public Component {
 public:
  void LateUpdate() override { g_log.push_back("late.LateUpdate"); }
};
// Inherits LateUpdate and adds Update, so what the loop learned about its base class must not be
// applied to it.
class DerivedLateOnly : public LateOnly {
 public:
  void Update() override { g_log.push_back("derived.Update"); }
};
// Wakes the Update of the components it names during its own Update.
class Waker : public Component {
 public:
  std::vector<Component*> sleepers;
  void Update() override {
    g_log.push_back("waker.Update");
    for (Component* c : sleepers) PlayerLoop::SetIdle(c, PlayerLoop::kUpdateBit, false);
    // Emptied after use so that the waking happens in one frame only; a test fills the list again
    // when it wants another.
    sleepers.clear();
  }
};
// Logs its Update; its first Update destroys a victim and brings in a newcomer.
class Churner : public Component {
 public:
  GameObject* victim = nullptr;
  void Update() override {
    g_log.push_back(name() + ".Update");
    // Without a victim it only logs. The newcomer created below has none, so it does not go on to
    // spawn others.
    if (!victim) return;
    GameObject::Destroy(victim);
    victim = nullptr;
    GameObject::Create("new")->AddComponent<Churner>();
  }
};
}  // namespace

class SceneRuntime : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    g_log.clear();
  }
};

TEST_F(SceneRuntime, CallbacksFollowFrameOrder) {
  auto* obj = GameObject::Create("a");
  obj->AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first frame
  // and comes ahead of its fixed step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_log.clear();
  Step(1, 0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneRuntime, CallbacksAClassLeavesOutDoNotSilenceOthers) {
  auto* first = GameObject::Create("first");
  first->AddComponent<LateOnly>();
  first->AddComponent<DerivedLateOnly>();
  Step(3, 0.02f);
  // Both components log this line, the derived one through its inherited LateUpdate: 2 components
  // over 3 frames make 6.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "late.LateUpdate"), 6);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "derived.Update"), 3);

  // Slots freed by destruction are reused after compaction; a newcomer must not inherit their skips.
  GameObject::Destroy(first);
  Step();
  g_log.clear();
  GameObject::Create("a")->AddComponent<Recorder>("a");
  // Drops the Awake and OnEnable lines just logged. Of the two frames that follow, only the first
  // may show Start.
  g_log.clear();
  Step(2, 0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                                             "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneRuntime, UpdatesKeepCreationOrderAcrossDestructionAndNewcomers) {
  std::vector<Churner*> churners;
  for (const char* name : {"a", "b", "c", "d"}) {
    GameObject* obj = GameObject::Create(name);
    obj->AddComponent<LateOnly>();  // leaves Update out, so the pass learns to skip it
    churners.push_back(obj->AddComponent<Churner>());
  }
  // b's first Update destroys c, which stands later in the same pass, and creates the newcomer
  // while the pass is still walking the components.
  churners[1]->victim = &churners[2]->gameObject();
  Step();
  // c still runs in the frame its destruction was asked for; the newcomer waits for its Start.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.Update"), 1);
  g_log.clear();
  Step(2);
  std::vector<std::string> updates;
  std::copy_if(g_log.begin(), g_log.end(), std::back_inserter(updates),
               [](const std::string& line) { return line.ends_with(".Update"); });
  // Two frames, each in creation order: c has gone without disturbing its neighbours, and the
  // newcomer comes last, after d.
  EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "b.Update", "d.Update", "new.Update", "a.Update",
                                               "b.Update", "d.Update", "new.Update"}));
}

TEST_F(SceneRuntime, IdleComponentsSitOutTheirCallbacksAndWakeInTheirPlace) {
  Recorder* a = GameObject::Create("a")->AddComponent<Recorder>("a");
  GameObject::Create("b")->AddComponent<Recorder>("b");
  Step();
  g_log.clear();
  PlayerLoop::SetIdle(a, PlayerLoop::kUpdateBit | PlayerLoop::kLateUpdateBit, true);
  Step();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Update"), 0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.LateUpdate"), 0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.FixedUpdate"), 1) << "only the callbacks named";
  // Clears one of the two bits set above, so LateUpdate stays idle; that is why a.LateUpdate is
  // missing from the list below.
  PlayerLoop::SetIdle(a, PlayerLoop::kUpdateBit, false);
  g_log.clear();
  Step();
  std::vector<std::string> updates;
  // The suffix has no dot on purpose: the fixed and late callbacks must show up too.
  std::copy_if(g_log.begin(), g_log.end(), std::back_inserter(updates),
               [](const std::string& line) { return line.ends_with("Update"); });
  EXPECT_EQ(updates, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "b.LateUpdate"}));
}

// Woken during the pass itself: one ahead of the waker waits for the next frame, one after it is called
// in this pass, and nobody is called twice or left out.
TEST_F(SceneRuntime, ComponentsWokenDuringAPassAreCalledOnceInTheirPlace) {
  // Creation order sets the places in the pass: a stands before the waker, c and d after it.
  Recorder* a = GameObject::Create("a")->AddComponent<Recorder>("a");
  Waker* waker = GameObject::Create("w")->AddComponent<Waker>();
  Recorder* c = GameObject::Create("c")->AddComponent<Recorder>("c");
  GameObject::Create("d")->AddComponent<Recorder>("d");
  PlayerLoop::SetIdle(a, PlayerLoop::kUpdateBit, true);
  PlayerLoop::SetIdle(c, PlayerLoop::kUpdateBit, true);
  Step(2);  // long enough to be taken out of the pass
  waker->sleepers = {a, c};
  // Returns the Update lines logged since the log was last emptied and empties it again, so each
  // call covers just the frames stepped in between.
  auto updates = [] {
    std::vector<std::string> lines;
    std::copy_if(g_log.begin(), g_log.end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.ends_with(".Update"); });
    g_log.clear();
    return lines;
  };
  g_log.clear();
  Step();
  // The pass is already beyond a when the waker runs, so a must wait; c is still ahead and gets
  // its call, in its place before d.
  EXPECT_EQ(updates(), (std::vector<std::string>{"waker.Update", "c.Update", "d.Update"}));
  Step();
  EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "waker.Update", "c.Update", "d.Update"}));
}

TEST_F(SceneRuntime, InstantiateScopeDefersAwakeUntilHierarchyIsBuilt) {
  {
    // The held-back callbacks run when this goes out of scope at the closing brace, object by
    // object: root gets both Awake and OnEnable before child gets its Awake.
    InstantiateScope scope;
    auto* root = GameObject::Create("root");
    root->AddComponent<Recorder>("root");
    auto* child = GameObject::Create("child", &root->transform());
    child->AddComponent<Recorder>("child");
    EXPECT_TRUE(g_log.empty());
  }
  EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(SceneRuntime, DestroyIsDeferredAndHandlesGoStale) {
  auto* obj = GameObject::Create("a");
  auto* child = GameObject::Create("child", &obj->transform());
  Ref<GameObject> handle(obj), childHandle(child);
  // Noted now because obj must not be read once the step has destroyed it.
  const ObjectId freedId = obj->Id();
  obj->AddComponent<Recorder>("a");
  GameObject::Destroy(obj);
  EXPECT_TRUE(handle);  // still alive until the end of the frame
  Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(g_log.back(), "a.OnDestroy");
  // Newcomers take the freed places; the old handles still name nobody, and an empty one never does.
  std::vector<Ref<GameObject>> newcomers;
  bool reused = false;
  // Two objects were freed, so four newcomers are enough to reach a freed place; which of them
  // gets it is left open.
  for (int i = 0; i < 4; ++i) {
    newcomers.emplace_back(GameObject::Create("newcomer"));
    reused = reused || newcomers.back()->Id().index == freedId.index;
  }
  EXPECT_TRUE(reused);
  // A newcomer now sits at the same index, so a handle that checked the index alone would wrongly
  // name it.
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  for (const Ref<GameObject>& newcomer : newcomers) EXPECT_TRUE(newcomer);
  EXPECT_FALSE(Object::IsAlive(ObjectId{}));
}

TEST_F(SceneRuntime, DestroyingManyObjectsAtOnceKeepsTheOthersInOrder) {
  Scene* scene = SceneManager::GetActiveScene();
  std::vector<Ref<GameObject>> doomed;
  std::vector<GameObject*> kept;
  // Objects 0, 2 and 4 are destroyed and 1, 3 and 5 kept, so every removal has a survivor next to
  // it. Each has a child, which must go or stay with its parent.
  for (int i = 0; i < 6; ++i) {
    GameObject* obj = GameObject::Create("obj" + std::to_string(i));
    GameObject::Create("child", &obj->transform());
    if (i % 2 == 0) {
      GameObject::Destroy(obj);
      // A handle can still be taken after the Destroy call, as the object lives until the frame
      // ends.
      doomed.push_back(obj);
    } else {
      kept.push_back(obj);
    }
  }
  Step();
  for (auto& handle : doomed) EXPECT_FALSE(handle);
  std::vector<GameObject*> roots = scene->GetRootGameObjects();
  EXPECT_EQ(roots, kept);
  EXPECT_EQ(scene->objects().size(), 6u);  // three kept objects and their children
}

TEST_F(SceneRuntime, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> handle(GameObject::Create("a"));
  GameObject::Destroy(handle.Get(), 0.5f);
  // 0.4 s is short of the 0.5 s delay; the second advance brings the total to 0.6 s.
  StepSeconds(0.4f);
  EXPECT_TRUE(handle);
  StepSeconds(0.2f);
  EXPECT_FALSE(handle);
}

TEST_F(SceneRuntime, DeactivationCallsOnDisableAndReactivationOnEnable) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>("c");
  g_log.clear();
  // Only the parent's flag changes. The child turns inactive through its ancestor, and its
  // callbacks run inside SetActive, with no frame stepped.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneRuntime, RoutinesResumeAtTheirPoints) {
  auto* owner = GameObject::Create("o")->AddComponent<RoutineOwner>();
  Step();  // Start
  g_log.clear();
  owner->StartCoroutine(owner->Frames());
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.begin"}));
  g_log.clear();
  Step();
  // The first Step was frame 1, hence r.frame2. NextFrame resumes between Update and LateUpdate.
  EXPECT_EQ(g_log, (std::vector<std::string>{"owner.Update", "r.frame2", "owner.LateUpdate"}));
  g_log.clear();
  StepSeconds(0.1f);
  // Searching for the line keeps the test free of how many frames the advance took; what counts is
  // the two lines right after it.
  auto it = std::find(g_log.begin(), g_log.end(), "r.seconds");
  ASSERT_NE(it, g_log.end());
  EXPECT_EQ(*(it + 1), "owner.LateUpdate");
  EXPECT_EQ(*(it + 2), "r.end");  // end of the same frame
}

TEST_F(SceneRuntime, RoutinesStartedOrClearedDuringAPassLeaveItSound) {
  auto* crowd = GameObject::Create("o")->AddComponent<Crowd>();
  crowd->StartCoroutine(crowd->Spawner());
  Step();  // the spawner starts a hundred routines in the middle of the pass
  // The hundred waiters plus the spawner, now in its second wait. None of the new ones may resume
  // in the pass that started them.
  EXPECT_EQ(RoutineScheduler::RunningCount(), 101u);
  Step();
  EXPECT_EQ(crowd->resumed, 101);
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);

  crowd->resumed = 0;
  for (int i = 0; i < 10; ++i) crowd->StartCoroutine(crowd->Waiter());
  crowd->StartCoroutine(crowd->Clearer());
  // These stand behind the clearer in the pass, so they must never resume.
  for (int i = 0; i < 10; ++i) crowd->StartCoroutine(crowd->Waiter());
  Step();  // the waiters before the clearer go on; the clear ends the rest
  EXPECT_EQ(crowd->resumed, 10);
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
  // One more frame shows that the cleared waiters do not come back later.
  Step();
  EXPECT_EQ(crowd->resumed, 10);
}

TEST_F(SceneRuntime, RoutineStopsWhenOwnerDeactivated) {
  auto* owner = GameObject::Create("o")->AddComponent<RoutineOwner>();
  auto handle = owner->StartCoroutine(owner->Frames());
  owner->gameObject().SetActive(false);
  // Checked without a step: deactivating the owner ends its routines at once.
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SceneRuntime, EventsAllowUnsubscribeWhileRaisingAndDropDeadOwners) {
  Event<int> ev;
  std::vector<int> seen;
  // Declared ahead of the Subscribe call so that the callback can capture it by reference and drop
  // its own subscription while the event is being raised.
  Subscription first;
  first = ev.Subscribe([&](int v) { seen.push_back(v); first.Unsubscribe(); });
  auto* owner = GameObject::Create("o");
  ev.Subscribe(owner, [&](int v) { seen.push_back(v * 10); });
  ev.Invoke(1);
  GameObject::Destroy(owner);
  Step();
  ev.Invoke(2);
  // Invoke(1) reaches both listeners, giving 1 and 1 * 10. Invoke(2) finds the first unsubscribed
  // and the second's owner destroyed, so neither 2 nor 20 appears.
  EXPECT_EQ(seen, (std::vector<int>{1, 10}));
}

TEST_F(SceneRuntime, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  SceneManager::Register(1, "race", [](Scene&) { GameObject::Create("level"); });
  SceneManager::Register(2, "menu", [](Scene&) { GameObject::Create("menu"); });
  SceneManager::LoadScene(1);
  auto* kept = GameObject::Create("kept");
  GameObject::DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept);
  Ref<GameObject> level(SceneManager::GetActiveScene()->objects().front().get());
  SceneManager::LoadScene(2);
  EXPECT_TRUE(keptRef);
  // No frame has passed since the load: a single load removes the old scene's objects at once,
  // unlike GameObject::Destroy.
  EXPECT_FALSE(level);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
}

TEST_F(SceneRuntime, AsyncLoadWaitsForActivation) {
  SceneManager::Register(3, "workshop", [](Scene&) {});
  auto op = SceneManager::LoadSceneAsync(3);
  op->allowSceneActivation = false;
  Step(3);
  // While activation is held back, progress stops at 0.9 and the load is not done, however many
  // frames go by; once allowed, one frame completes it.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 3);
}

TEST_F(SceneRuntime, FixedStepsFollowScaledTime) {
  auto* obj = GameObject::Create("a");
  obj->AddComponent<Recorder>("a");
  Step();
  g_log.clear();
  Time::timeScale = 0.0f;
  Step(10);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.FixedUpdate"), 0);
  Time::timeScale = 1.0f;
  // 50 frames of 0.02 s give 50 fixed steps. The exact count would also fail if the ten stopped
  // frames were made up for afterwards.
  Step(50, 0.02f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.FixedUpdate"), 50);
}

TEST_F(SceneRuntime, TransformWorldLocalRoundTrip) {
  auto* parent = GameObject::Create("p");
  parent->transform().SetPosition({1, 2, 3});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  auto* child = GameObject::Create("c");
  child->transform().SetPosition({1, 2, 4});
  // Keeping the world pose means the local one is worked out anew. The child lies one unit along
  // world z from the parent; seen from a parent turned 90 degrees about y, that is local x = -1.
  child->transform().SetParent(&parent->transform(), true);
  Vector3 local = child->transform().localPosition();
  EXPECT_NEAR(local.x, -1.0f, 1e-5f);
  EXPECT_NEAR(local.z, 0.0f, 1e-5f);
  Vector3 world = child->transform().position();
  EXPECT_NEAR(world.z, 4.0f, 1e-5f);
  EXPECT_EQ(parent->transform().Find("c"), &child->transform());
}

TEST_F(SceneRuntime, ASystemMayRemoveItselfAndAddOthersWhileRunning) {
  std::vector<std::string> ran;
  std::vector<int> added;
  int self = 0;
  std::string name(64, 's');  // long enough to live on the heap with the system's captures
  // self is captured by reference because its id is known only after AddSystem returns. name is
  // captured by value, so the system owns a copy and reading it after the removal shows whether
  // the captures are still alive.
  self = PlayerLoop::AddSystem(LoopPhase::PreUpdate, [&, name] {
    PlayerLoop::RemoveSystem(self);
    // Enough new systems to move the list's storage while this one is still running.
    for (int i = 0; i < 64; ++i)
      added.push_back(PlayerLoop::AddSystem(LoopPhase::Render, [&ran] { ran.push_back("added"); }));
    ran.push_back(name);
  });
  Step(2);
  for (int id : added) PlayerLoop::RemoveSystem(id);
  Step();
  EXPECT_EQ(std::count(ran.begin(), ran.end(), name), 1);
  // Added during PreUpdate, the 64 systems already run in that frame's Render and again in the
  // next one. The third frame adds nothing, since they were removed before it.
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "added"), 2 * 64);
}
