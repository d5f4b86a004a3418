// The progress-bar widgets: the linear bar's two layers in both directions, the arc bar's angle and the
// radial fill ring's show and hide.
#include <gtest/gtest.h>

#include "opponents_and_results/hud/in_game_linear_abstract_progress_bar.h"
#include "opponents_and_results/hud/in_game_radial_abstract_progress_bar.h"
#include "opponents_and_results/hud/ui_radial_progress_bar.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/headless_scene.h"

namespace testing_support {
namespace {

using engine::GameObject;

// Builds each widget from bare components, hands it its parts through Configure, then sets values
// and steps time in hundredths of a second, reading what is drawn before, during and after an
// animation. The linear bar is read from its two sliders, the arc from its angle, the ring from
// its image's fill and its transform. On the linear and arc bars an immediate set lands at once,
// while a plain set plays out over the following steps. The ring's fill follows either call at
// once; its showing and hiding are what take time.
constexpr float Dt = 1.0f / 100.0f;

class LinearBarTest : public HeadlessScene {
 protected:
  // Each call points back and front at the sliders of the newest bar, so a test that makes several
  // bars reads only the latest.
  spire::InGameLinearAbstractProgressBar* MakeBar(bool oneLayer) {
    engine::InstantiateScope scope;
    GameObject* root = GameObject::Create("Bar");
    root->AddComponent<engine::RectTransform>();
    back = GameObject::Create("Back", &root->transform())->AddComponent<engine::Slider>();
    front = GameObject::Create("Front", &root->transform())->AddComponent<engine::Slider>();
    auto* bar = root->AddComponent<spire::InGameLinearAbstractProgressBar>();
    spire::InGameLinearAbstractProgressBar::Parts parts;
    parts.backSlider = back;
    parts.frontSlider = front;
    parts.useOneLayer = oneLayer;
    bar->Configure(parts);
    return bar;
  }
  engine::Slider* back = nullptr;
  engine::Slider* front = nullptr;
};

struct LinearCase {
  const char* name;
  bool oneLayer;
  // Every row changes by half a unit, which the timing checks in the test rely on: at one unit a
  // second the fill lasts 0.5 s.
  float from, to;
  // The layer that jumps at once (none with one layer) and the one that moves at one unit a second.
  bool frontJumps;
  // Zero also skips the check that the moving layer is still waiting.
  float moveStarts;  // seconds after the change
};

TEST_F(LinearBarTest, OneLayerJumpsAndTheOtherTrailsAtTheFillSpeedAfterTheDelay) {
  // With two layers the gap between them shows the change: rising, the back is at 0.7 while the
  // front climbs from 0.2; falling, the front is at 0.2 while the back sinks from 0.7.
  const LinearCase cases[] = {
      {"rising: the back layer marks the goal", false, 0.2f, 0.7f, false, 0.4f},
      {"falling: the front layer drops", false, 0.7f, 0.2f, true, 0.4f},
      {"one layer fills without delay", true, 0.2f, 0.7f, false, 0.0f},
  };
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    spire::InGameLinearAbstractProgressBar* bar = MakeBar(c.oneLayer);
    EXPECT_EQ(back->gameObject().activeSelf(), !c.oneLayer);
    bar->SetValueImmediately(c.from);
    // Holds with one layer too: the back slider is inactive then but still receives the value.
    EXPECT_FLOAT_EQ(back->value(), c.from);
    EXPECT_FLOAT_EQ(front->value(), c.from);

    bar->SetValue(c.to);
    // The value reported is the goal from the moment it is set, not what the moving layer has
    // reached.
    EXPECT_FLOAT_EQ(bar->GetValue(), c.to);
    // With one layer this makes the front the mover and the hidden back the jumper, whose value is
    // then left unchecked.
    engine::Slider* jumper = c.frontJumps ? front : back;
    engine::Slider* mover = c.frontJumps ? back : front;
    if (!c.oneLayer) {
      EXPECT_FLOAT_EQ(jumper->value(), c.to) << "jumps at once";
    }
    if (c.moveStarts > 0.0f) {
      // Stops 0.05 s short of the delay to see that nothing has moved, then steps the rest so that
      // the fill is timed from its start.
      StepSeconds(c.moveStarts - 0.05f, Dt);
      EXPECT_NEAR(mover->value(), c.from, 1e-4f) << "still waiting";
      StepSeconds(0.05f, Dt);
    }
    StepSeconds(0.25f, Dt);
    // A quarter second in, both directions stand near 0.45: 0.2 + 0.25 or 0.7 - 0.25. The
    // tolerance allows for three steps of 0.01.
    EXPECT_NEAR(mover->value(), c.from + (c.to > c.from ? 0.25f : -0.25f), 0.03f);
    StepSeconds(0.2f, Dt);
    EXPECT_NE(mover->value(), c.to) << "half a unit takes half a second";
    // 0.55 s of filling in all, just past the 0.5 s needed, so the value must now be exact.
    StepSeconds(0.1f, Dt);
    EXPECT_FLOAT_EQ(mover->value(), c.to);
    if (!c.oneLayer) {
      EXPECT_FLOAT_EQ(jumper->value(), c.to);
    }
  }
}

TEST_F(LinearBarTest, ValuesAreClampedAndAnImmediateSetStopsTheTrailingLayer) {
  spire::InGameLinearAbstractProgressBar* bar = MakeBar(false);
  bar->SetValue(1.8f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
  // Past the 0.4 s delay, so the immediate set below interrupts a fill already under way.
  StepSeconds(0.6f, Dt);
  bar->SetValueImmediately(-0.5f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
  // Longer than a delay and a full fill together (0.4 + 1.0 s), so a fill that survived would have
  // shown itself.
  StepSeconds(2.0f, Dt);
  EXPECT_FLOAT_EQ(front->value(), 0.0f) << "the killed fill does not come back";
  EXPECT_FLOAT_EQ(back->value(), 0.0f);
}

TEST_F(LinearBarTest, HideWithAnimationShrinksThenDeactivatesAndShowPopsBack) {
  spire::InGameLinearAbstractProgressBar* bar = MakeBar(false);
  // Passing false asks for the animated way: the object stays active while it shrinks and is
  // switched off at the end.
  bar->Hide(false);
  StepSeconds(0.15f, Dt);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  StepSeconds(0.2f, Dt);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.0f);
  // Show has to undo the zero scale as well as the inactive state, or the bar would be active but
  // invisible.
  bar->Show();
  EXPECT_TRUE(bar->gameObject().activeSelf());
  StepSeconds(0.35f, Dt);
  EXPECT_FLOAT_EQ(bar->transform().localScale().x, 1.0f);
}

TEST_F(HeadlessScene, RadialArcBarDrawsTheUnfilledAngleAtOnceOrAtItsFillSpeed) {
  spire::InGameRadialAbstractProgressBar* bar = nullptr;
  {
    engine::InstantiateScope scope;
    GameObject* object = GameObject::Create("Arc");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::RadialArc));
    bar = object->AddComponent<spire::InGameRadialAbstractProgressBar>();
    bar->Configure({sprite});
  }
  EXPECT_FLOAT_EQ(bar->Arc(), 360.0f);
  bar->SetValueImmediately(0.25f);
  // The arc is the part still to fill: 360 * (1 - 0.25) = 270.
  EXPECT_FLOAT_EQ(bar->Arc(), 270.0f);

  bar->SetValue(0.75f);  // 180 degrees at 360 a second
  StepSeconds(0.25f, Dt);
  // From 270 towards 90, a quarter second takes off 90 degrees. One step is 3.6 degrees, so the
  // tolerance covers two of them.
  EXPECT_NEAR(bar->Arc(), 180.0f, 8.0f);
  StepSeconds(0.3f, Dt);
  EXPECT_FLOAT_EQ(bar->Arc(), 90.0f);
  bar->SetValue(2.0f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
  StepSeconds(0.5f, Dt);
  EXPECT_FLOAT_EQ(bar->Arc(), 0.0f);
}

class RadialRingTest : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::InstantiateScope scope;
    GameObject* object = GameObject::Create("Ring");
    object->AddComponent<engine::RectTransform>();
    image = object->AddComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    ring = object->AddComponent<spire::UIRadialProgressBar>();
    // 40 and 1.2 are the height and scale the ring must reach once shown; hidden, both go back to
    // zero.
    ring->Configure({image, 40.0f, 0.5f, 0.5f, 1.2f});
  }
  engine::Image* image = nullptr;
  spire::UIRadialProgressBar* ring = nullptr;
};

TEST_F(RadialRingTest, StartsHiddenAndShowingTwiceAnimatesOnce) {
  // The ring is active when built and hides itself by the first step.
  Step();
  EXPECT_FALSE(ring->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ring->transform().localScale().x, 0.0f);

  EXPECT_TRUE(ring->Show().IsActive());
  StepSeconds(0.25f, Dt);
  const float halfway = ring->transform().localScale().x;
  // An inactive tween tells the caller that nothing was started. The first animation goes on
  // undisturbed and ends 0.55 s after its own start, though only 0.3 s after this call.
  EXPECT_FALSE(ring->Show().IsActive()) << "already shown";
  StepSeconds(0.3f, Dt);
  EXPECT_GT(halfway, 0.0f);
  EXPECT_FLOAT_EQ(ring->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(ring->transform().localPosition().y, 40.0f);

  EXPECT_TRUE(ring->Hide(false).IsActive());
  EXPECT_FALSE(ring->Hide(false).IsActive()) << "already hiding";
  StepSeconds(0.55f, Dt);
  EXPECT_FALSE(ring->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ring->transform().localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(ring->transform().localPosition().y, 0.0f);
}

TEST_F(RadialRingTest, TheFillFollowsTheValueUnclamped) {
  ring->SetValue(0.4f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
  // Unlike the linear and arc bars, the ring passes values above 1 on to the image as they are.
  ring->SetValueImmediately(1.5f);
  EXPECT_FLOAT_EQ(image->fillAmount, 1.5f);
  EXPECT_FLOAT_EQ(ring->GetValue(), 1.5f);
}

}  // namespace
}  // namespace testing_support
