/*
 * Checks which element receives a touch at a screen point, and what follows from it for clicks,
 * button colours and the pointer-over-interface question. Some tests ask UI::Raycast directly;
 * others feed pointer input and step a frame, so the whole path from touch to control runs.
 * UI::Click reaches a control by its path, but it fails when something covers the control, so it
 * is used next to real taps to show that the two agree. Drawing order, canvas groups, rotation and
 * active state are changed between checks on the same objects, which also shows that no stale
 * answer is kept.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using testing_support::UIScene;

namespace {

class HitTest : public UIScene {};

TEST_F(HitTest, ElementUnderNonBlockingGroupDoesNotCatchTouches) {
  auto* canvas = MakeCanvas("Canvas");
  auto* back = MakeImage("Back", canvas);
  auto* panel = MakeBox("Panel", canvas);
  panel->Stretch();
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  auto* front = MakeImage("Front", &panel->gameObject());
  // Back and Front share this centre, so one point serves for the whole test.
  Vector2 at = CenterOf(&back->gameObject());

  EXPECT_EQ(UI::Raycast(at), front);
  group->blocksRaycasts = false;
  EXPECT_EQ(UI::Raycast(at), back) << "the tap goes through the group to what lies below";
  // With the image below gone and the group letting touches through, nothing is left to hit.
  back->gameObject().SetActive(false);
  EXPECT_EQ(UI::Raycast(at), nullptr);

  // Alpha 0 alone still catches touches: only blocksRaycasts lets them through.
  group->blocksRaycasts = true;
  group->alpha = 0;
  EXPECT_EQ(UI::Raycast(at), front);

  // A group switched off stops counting, and counts again when switched back on.
  back->gameObject().SetActive(true);
  group->blocksRaycasts = false;
  // The group still holds blocksRaycasts = false, but while disabled that setting has no effect,
  // so Front catches the touch again.
  group->SetEnabled(false);
  EXPECT_EQ(UI::Raycast(at), front);
  group->SetEnabled(true);
  EXPECT_EQ(UI::Raycast(at), back);
}

TEST_F(HitTest, TurnedElementCatchesTouchesWhereItNowLies) {
  auto* canvas = MakeCanvas("Canvas");
  auto* bar = MakeImage("Bar", canvas, {0.5f, 0.5f}, {400, 40});
  Vector2 centre = CenterOf(&bar->gameObject());
  float s = bar->rectTransform()->screenRect().width / 400;  // screen pixels per canvas unit
  // The bar reaches 200 units sideways from its centre but only 20 upwards. A point 150 to the
  // right is therefore inside and one 150 above is outside, and a quarter turn swaps the two.
  Vector2 aboveCentre = centre + Vector2{0, 150 * s}, rightOfCentre = centre + Vector2{150 * s, 0};
  struct Case {
    float degrees;
    bool above, right;
  } cases[] = {{0, false, true}, {90, true, false}, {-90, true, false}, {0, false, true}};
  // The cases run on one bar, and the last returns to 0 degrees to show that turning back is
  // noticed too.
  for (const Case& c : cases) {
    bar->transform().SetLocalEulerAngles({0, 0, c.degrees});
    EXPECT_EQ(UI::Raycast(aboveCentre) == bar, c.above) << c.degrees;
    EXPECT_EQ(UI::Raycast(rightOfCentre) == bar, c.right) << c.degrees;
    EXPECT_EQ(bar->rectTransform()->ContainsScreenPoint(aboveCentre), c.above) << c.degrees;
  }
}

TEST_F(HitTest, IsPointerOverUIFollowsTheRaycastTargets) {
  auto* canvas = MakeCanvas("Canvas");
  auto* image = MakeImage("Image", canvas, {0.5f, 0.5f}, {200, 200});
  auto* label = MakeBox("Label", canvas, {0.5f, 0.1f})->gameObject().AddComponent<Text>();
  label->text = "no touches";
  struct Case {
    const char* what;
    Vector2 at;
    bool over;
  } cases[] = {
      {"over the image", CenterOf(&image->gameObject()), true},
      {"over empty space", {10, 10}, false},
      {"over a text that is no raycast target", CenterOf(&label->gameObject()), false},
  };
  for (const Case& c : cases) {
    Input::FeedPointerMove(c.at);
    Step();
    EXPECT_EQ(Input::IsPointerOverUI(), c.over) << c.what;
  }
  image->raycastTarget = false;
  // The last case left the pointer on the label, so it has to go back over the image for this
  // check to mean anything.
  Input::FeedPointerMove(CenterOf(&image->gameObject()));
  Step();
  EXPECT_FALSE(Input::IsPointerOverUI());
  // Like an event system, the interface is hit-tested once a frame: later questions in the frame get
  // that answer, and the next frame looks again.
  image->raycastTarget = true;
  EXPECT_FALSE(Input::IsPointerOverUI());
  Step();
  EXPECT_TRUE(Input::IsPointerOverUI());
}

// Counts calls of the hook that answers the pointer question, to show that a press and a question
// in the same frame do not search the interface twice.
TEST_F(HitTest, APressFrameIsHitTestedOnce) {
  auto* canvas = MakeCanvas("Canvas");
  auto* image = MakeImage("Image", canvas, {0.5f, 0.5f}, {200, 200});
  int asked = 0;
  auto hitTest = Input::pointerOverUIHook;
  // Wraps the installed hook: it counts the call and passes it on, so the answers stay real.
  Input::pointerOverUIHook = [&](Vector2 at) {
    ++asked;
    return hitTest(at);
  };
  struct Case {
    const char* what;
    Vector2 at;
    bool over;
  } cases[] = {{"over the image", CenterOf(&image->gameObject()), true}, {"over empty space", {10, 10}, false}};
  for (const Case& c : cases) {
    // The press's own hit test answers the game's question in that frame.
    Input::FeedPointerButton(0, true, c.at);
    Step();
    EXPECT_EQ(Input::IsPointerOverUI(), c.over) << c.what;
    // Zero, because the press did its hit test without going through the hook and its result was
    // reused.
    EXPECT_EQ(asked, 0) << c.what;
    // While held, the question is answered afresh each frame.
    Step();
    EXPECT_EQ(Input::IsPointerOverUI(), c.over) << c.what;
    EXPECT_EQ(asked, 1) << c.what;
    // Releases the pointer so that the next case begins with a fresh press.
    Input::FeedPointerButton(0, false, c.at);
    Step();
    asked = 0;
  }
  // The hook is shared beyond this test, and the wrapper refers to local variables, so it must be
  // put back before they go out of scope.
  Input::pointerOverUIHook = hitTest;
}

TEST_F(HitTest, SortOrderLiftsAnElementAboveAnOverlay) {
  auto* menu = MakeCanvas("Menu", 0);
  auto* buttonImage = MakeImage("KnivesButton", menu, {0.5f, 0.1f});
  auto* button = buttonImage->gameObject().AddComponent<Button>();
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });
  auto* overlay = MakeCanvas("Overlay", 10);
  // The shade covers the screen on a canvas of order 10, above the menu's 0.
  FullScreenImage("Shade", overlay);
  Vector2 at = CenterOf(&button->gameObject());

  EXPECT_FALSE(UI::Click("KnivesButton")) << "the shade catches the tap";
  Tap(at);
  EXPECT_EQ(clicks, 0);

  // A canvas on the button itself, with its own sorting, takes it out of the menu's order: 99
  // beats the overlay's 10.
  auto* lift = button->gameObject().AddComponent<Canvas>();
  lift->overrideSorting = true;
  lift->sortingOrder = 99;
  EXPECT_EQ(UI::Raycast(at), buttonImage);
  EXPECT_TRUE(UI::Click("KnivesButton"));
  Tap(at);
  // One click by path and one by tap.
  EXPECT_EQ(clicks, 2);

  // Without the override the 99 no longer counts, and the button falls back under the shade.
  lift->overrideSorting = false;
  EXPECT_FALSE(UI::Click("Menu/KnivesButton"));
}

TEST_F(HitTest, LaterRootCanvasWithTheSameOrderDrawsOnTop) {
  auto* first = MakeCanvas("A", 5);
  auto* a = MakeImage("Image", first);
  auto* second = MakeCanvas("B", 5);
  auto* b = MakeImage("Image", second);
  // Both images lie at the same place and both canvases have order 5, so the canvas made later
  // wins.
  EXPECT_EQ(UI::Raycast(CenterOf(&a->gameObject())), b);
  // Order comes before age: at 4 the later canvas drops below the first.
  second->GetComponent<Canvas>()->sortingOrder = 4;
  EXPECT_EQ(UI::Raycast(CenterOf(&a->gameObject())), a);
}

TEST_F(HitTest, TapClicksOnlyWhenReleasedOverTheSameInteractableButton) {
  auto* canvas = MakeCanvas("Canvas");
  auto* panel = MakeBox("Panel", canvas);
  panel->Stretch();
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  auto* image = MakeImage("Next", &panel->gameObject(), {0.5f, 0.5f}, {300, 120});
  auto* label = MakeImage("Icon", &image->gameObject(), {0.5f, 0.5f}, {40, 40});
  auto* button = image->gameObject().AddComponent<Button>();
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });
  Vector2 center = CenterOf(&image->gameObject());

  // The icon catches the touch but has no control, so the click goes up to the button on its
  // parent.
  Tap(CenterOf(&label->gameObject()));
  EXPECT_EQ(clicks, 1) << "a tap on a child reaches the button";
  // Pressed on the button but released near the screen corner, which cancels the click.
  Tap(center, {5, 5});
  EXPECT_EQ(clicks, 1) << "released outside";
  EXPECT_TRUE(UI::Click("Panel/Next"));
  EXPECT_EQ(clicks, 2);

  // Switching off interaction on the group reaches the button below it, for taps and for clicks by
  // path alike.
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  Tap(center);
  EXPECT_FALSE(UI::Click("Panel/Next"));
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(Input::IsPointerOverUI()) << "a non-interactable panel still blocks touches";
}

TEST_F(HitTest, ButtonLooksPressedWhileHeldAndDimmedWhenDisabled) {
  auto* canvas = MakeCanvas("Canvas");
  auto* image = MakeImage("Replay", canvas);
  auto* button = image->gameObject().AddComponent<Button>();
  Vector2 at = CenterOf(&image->gameObject());
  Input::FeedPointerButton(0, true, at);
  // The colour is applied when the frame runs, so each change of state needs a step before it can
  // be read.
  Step();
  EXPECT_EQ(image->tint, button->pressedColor);
  Input::FeedPointerButton(0, false, at);
  Step();
  EXPECT_EQ(image->tint, button->normalColor);
  button->interactable = false;
  Step();
  EXPECT_EQ(image->tint, button->disabledColor);
}

TEST_F(HitTest, FindAndClickByPath) {
  auto* canvas = MakeCanvas("HUD");
  auto* panel = MakeBox("LevelUpPanel", canvas);
  auto* next = MakeImage("NextButton", &panel->gameObject());
  next->gameObject().AddComponent<Button>();
  MakeImage("Caption", &panel->gameObject(), {0.5f, 0.5f}, {200, 100}, {0, 300});

  // The root canvas may be left out of the path or named, and both forms find the same object.
  // PathOf returns the short form.
  EXPECT_EQ(UI::Find("LevelUpPanel/NextButton"), &next->gameObject());
  EXPECT_EQ(UI::Find("HUD/LevelUpPanel/NextButton"), &next->gameObject());
  EXPECT_EQ(UI::PathOf(next->gameObject()), "LevelUpPanel/NextButton");
  EXPECT_TRUE(UI::Click("LevelUpPanel/NextButton"));
  EXPECT_FALSE(UI::Click("LevelUpPanel/Caption")) << "no control";
  EXPECT_FALSE(UI::Click("LevelUpPanel/Missing"));
  EXPECT_FALSE(UI::Click(""));
  // Objects under an inactive parent are not found, so a click by path fails as well.
  panel->gameObject().SetActive(false);
  EXPECT_EQ(UI::Find("LevelUpPanel/NextButton"), nullptr);
  EXPECT_FALSE(UI::Click("LevelUpPanel/NextButton"));
}

}  // namespace
