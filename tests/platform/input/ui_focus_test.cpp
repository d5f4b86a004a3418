// The controller's focus goes the way the stick points, skips what a tap could not reach, and is
// dropped with its button.
#include "platform/input/ui_focus.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_fixture.h"

namespace {

using engine::Button;
using engine::UiFocus;
using Dir = engine::UiFocus::Direction;

class UiFocusScene : public testing_support::UIScene {
 protected:
  void SetUp() override {
    UIScene::SetUp();
    canvas = MakeCanvas("Canvas");
    // A cross of buttons around the middle, and one far to the upper right.
    for (auto [name, at] : {std::pair("Middle", engine::Vector2{0, 0}), std::pair("Top", engine::Vector2{0, 300}),
                            std::pair("Bottom", engine::Vector2{0, -300}), std::pair("Left", engine::Vector2{-300, 0}),
                            std::pair("Right", engine::Vector2{300, 0}), std::pair("Far", engine::Vector2{350, 700})}) {
      auto* image = MakeImage(name, canvas, {0.5f, 0.5f}, {150, 100}, at);
      buttons[name] = image->gameObject().AddComponent<Button>();
    }
    Step();
  }
  void TearDown() override {
    UiFocus::Clear();
    UIScene::TearDown();
  }
  std::string Focused() {
    Button* focused = dynamic_cast<Button*>(UiFocus::Current());
    return focused ? focused->gameObject().name() : "none";
  }
  engine::Vector2 Centre() { return {engine::Screen::width * 0.5f, engine::Screen::height * 0.5f}; }

  engine::GameObject* canvas = nullptr;
  std::map<std::string, Button*> buttons;
};

TEST_F(UiFocusScene, MovesTheWayTheStickPoints) {
  const struct {
    Dir from;  // first move from the middle button
    Dir then;
    const char* expected;
  } cases[] = {
      {Dir::Up, Dir::Down, "Middle"},     {Dir::Down, Dir::Up, "Middle"},  {Dir::Left, Dir::Right, "Middle"},
      {Dir::Right, Dir::Up, "Far"},       {Dir::Up, Dir::Right, "Right"},  {Dir::Left, Dir::Left, "Left"},  // stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    UiFocus::Clear();
    UiFocus::Move(Dir::Up, Centre() - engine::Vector2{0, 1000});  // from below the screen: the bottom button
    EXPECT_EQ(Focused(), "Bottom");
    UiFocus::Move(Dir::Up, {});
    ASSERT_EQ(Focused(), "Middle");
    UiFocus::Move(c.from, {});
    UiFocus::Move(c.then, {});
    EXPECT_EQ(Focused(), c.expected);
  }
  EXPECT_TRUE(buttons["Left"]->focused);
  EXPECT_FALSE(buttons["Middle"]->focused) << "only the focused button shows the focus";
}

TEST_F(UiFocusScene, SkipsAndDropsButtonsATapCouldNotReach) {
  UiFocus::Move(Dir::Up, Centre() - engine::Vector2{0, 1000});
  ASSERT_EQ(Focused(), "Bottom");
  buttons["Middle"]->interactable = false;
  UiFocus::Move(Dir::Up, {});
  EXPECT_EQ(Focused(), "Top") << "a disabled button is passed over";

  // A shade over the upper half catches taps there.
  MakeImage("Shade", canvas, {0.5f, 0.5f}, {1080, 300}, {0, 300});
  Step();
  EXPECT_EQ(Focused(), "none") << "the focused button went under a shade";
  EXPECT_FALSE(buttons["Top"]->focused);

  UiFocus::Move(Dir::Down, Centre());
  EXPECT_EQ(Focused(), "Bottom");
  buttons["Bottom"]->gameObject().SetActive(false);
  EXPECT_EQ(Focused(), "none") << "a hidden button loses the focus";
}

TEST_F(UiFocusScene, TheFocusedButtonBreathesSoItShowsOnAnyColour) {
  UiFocus::Move(Dir::Up, Centre() - engine::Vector2{0, 1000});
  ASSERT_EQ(Focused(), "Bottom");
  auto tintOf = [&](const char* name) { return buttons[name]->targetGraphic.Get()->tint; };
  float darkest = 1.0f, lightest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    darkest = std::min(darkest, tintOf("Bottom").g);
    lightest = std::max(lightest, tintOf("Bottom").g);
    ASSERT_EQ(tintOf("Top").g, 1.0f) << "an unfocused button keeps its look";
  }
  // A multiplying tint that only warmed the colour would not show on an orange or green button.
  EXPECT_LT(darkest, 0.75f);
  EXPECT_GT(lightest, 0.95f);

  UiFocus::Clear();
  Step();
  EXPECT_EQ(tintOf("Bottom").g, 1.0f) << "the look goes with the focus";
}

}  // namespace
