// Component lookups answer like dynamic_cast, also once their answers are remembered per class.
#include <vector>

#include "support/headless_scene.h"

using namespace engine;
using testing_support::HeadlessScene;

namespace {
class Base : public Component {};
class Derived : public Base {};
class Unrelated : public Component {};

// An interface in front of Component, so the interface pointer differs from the component pointer.
class IScorer {
 public:
  virtual ~IScorer() = default;
  virtual int Score() const = 0;
};
class Scorer : public IScorer, public Component {
 public:
  explicit Scorer(int score) : _score(score) {}
  int Score() const override { return _score; }

 private:
  int _score;
};
// A virtual base rules out the plain downcast; the lookup must still find it.
class VirtualKid : public virtual Component {};

class ComponentLookup : public HeadlessScene {};

// Each lookup is asked twice: the first answer is worked out, the second read back.
template <class T>
T* LookTwice(GameObject* obj) {
  T* first = obj->GetComponent<T>();
  T* second = obj->GetComponent<T>();
  EXPECT_EQ(first, second);
  return second;
}

TEST_F(ComponentLookup, FindsByExactBaseAndInterfaceTypesAndMissesOthers) {
  auto* obj = GameObject::Create("obj");
  auto* derived = obj->AddComponent<Derived>();
  auto* scorer = obj->AddComponent<Scorer>(7);
  auto* kid = obj->AddComponent<VirtualKid>();

  EXPECT_EQ(LookTwice<Derived>(obj), derived);
  EXPECT_EQ(LookTwice<Base>(obj), derived);
  EXPECT_EQ(LookTwice<Component>(obj), derived);
  EXPECT_EQ(LookTwice<Scorer>(obj), scorer);
  IScorer* asInterface = LookTwice<IScorer>(obj);
  ASSERT_EQ(asInterface, static_cast<IScorer*>(scorer));
  EXPECT_EQ(asInterface->Score(), 7);
  EXPECT_EQ(LookTwice<VirtualKid>(obj), kid);
  EXPECT_EQ(LookTwice<Unrelated>(obj), nullptr);

  // The same classes on another object: remembered answers, other instances.
  auto* other = GameObject::Create("other");
  auto* otherScorer = other->AddComponent<Scorer>(3);
  auto* base = other->AddComponent<Base>();
  EXPECT_EQ(LookTwice<Base>(other), base);
  EXPECT_EQ(LookTwice<Derived>(other), nullptr);
  EXPECT_EQ(LookTwice<IScorer>(other)->Score(), 3);
  EXPECT_EQ(other->GetComponents<Component>(), (std::vector<Component*>{otherScorer, base}));
  EXPECT_EQ(obj->GetComponents<Base>(), (std::vector<Base*>{derived}));
}

TEST_F(ComponentLookup, SearchesTheHierarchyAndSkipsDestroyedComponents) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", &root->transform());
  auto* leaf = GameObject::Create("leaf", &mid->transform());
  auto* rootScorer = root->AddComponent<Scorer>(1);
  auto* leafDerived = leaf->AddComponent<Derived>();
  auto* leafScorer = leaf->AddComponent<Scorer>(2);

  EXPECT_EQ(root->GetComponentInChildren<Base>(), leafDerived);
  EXPECT_EQ(leaf->GetComponentInParent<IScorer>(), static_cast<IScorer*>(leafScorer));
  EXPECT_EQ(mid->GetComponentInParent<IScorer>(), static_cast<IScorer*>(rootScorer));
  EXPECT_EQ(root->GetComponentsInChildren<IScorer>().size(), 2u);

  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Base>(true), leafDerived);
  mid->SetActive(true);

  GameObject::Destroy(leafDerived);
  Step();
  EXPECT_EQ(leaf->GetComponent<Base>(), nullptr);
  EXPECT_EQ(leaf->GetComponent<Component>(), leafScorer);
}
}  // namespace
