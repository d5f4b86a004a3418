// The smaller feedback pieces: the floating number, the refusal message, the win cheer, the particle
// group and the character's animation driver.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"
#include "race/feedback/humanoid_animation_controller.h"
#include "race/feedback/particles_group.h"
#include "race/feedback/text_flyer.h"
#include "race/feedback/win_text_controller.h"
#include "race/feedback/wrong_action_message.h"
#include "support/built_race_scene.h"
#include "support/headless_scene.h"

namespace testing_support {
namespace {

using engine::GameObject;

// Builds each piece alone in an empty scene, with only the components it works on.
class FeedbackPiecesTest : public HeadlessScene {
 protected:
  // The text starts fully transparent, so any alpha seen later comes from the flyer's fade. The
  // fade test expects the rise to end at 2.0, the last value configured here.
  static spire::TextFlyer* Flyer(const std::string& text) {
    GameObject* obj = GameObject::Create("Flyer");
    auto* mesh = obj->AddComponent<engine::TextMesh>();
    mesh->Tint.a = 0.0f;
    auto* flyer = obj->AddComponent<spire::TextFlyer>();
    flyer->Configure({mesh, 0.1f, 0.2f, 2.0f});
    flyer->SetText(text);
    return flyer;
  }
};

// Digits before the first sign are ignored, so "x2 +14" gives 14, and reading ends at the first
// character that is not a digit. With no sign, or no digits after it, the number is 0.
TEST_F(FeedbackPiecesTest, AFlyersNumberIsTheWholeNumberAfterItsFirstSign) {
  const std::pair<const char*, int> cases[] = {
      {"+25", 25}, {"-7", 7}, {"x2 +14", 14}, {"+12 coins", 12}, {"coins", 0}, {"+", 0}, {"", 0},
      {"+99999999999999", 999999999}};  // too many digits: it stops before overflowing
  for (auto [text, number] : cases) EXPECT_EQ(Flyer(text)->Number(), number) << text;
}

// The second fade replaces the first at 0.05 s. It is fully visible 0.1 s later and gone by 0.4 s,
// when only its own callback has run.
TEST_F(FeedbackPiecesTest, AFlyerFadesInAndOutWhileRisingAndAReplacedFadeNeverCallsBack) {
  spire::TextFlyer* flyer = Flyer("+5");
  auto* mesh = flyer->GetComponent<engine::TextMesh>();
  int first = 0, second = 0;
  flyer->DoFadeAnimation([&] { ++first; });
  flyer->DoMoveAnimation();
  StepSeconds(0.05f);
  flyer->DoFadeAnimation([&] { ++second; });
  StepSeconds(0.1f);
  EXPECT_NEAR(mesh->Tint.a, 1.0f, 0.05f);
  StepSeconds(0.25f);
  EXPECT_EQ(mesh->Tint.a, 0.0f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(flyer->transform().position().y, 2.0f, 1e-3f);

  // The reference turns false once its object is destroyed, so it can be tested afterwards where a
  // plain pointer would dangle. UpdateColor ends by removing the flyer, while the flyer above was
  // still there to be read after its fade.
  engine::Ref<GameObject> gone(&Flyer("+1")->gameObject());
  gone->GetComponent<spire::TextFlyer>()->UpdateColor();
  StepSeconds(0.4f);
  EXPECT_FALSE(gone) << "a flyer that has faded removes itself";
}

TEST_F(FeedbackPiecesTest, TheWinCheerPicksOneOfItsTextsDrawsOverTheSceneAndPulses) {
  GameObject* obj = GameObject::Create("WinText");
  auto* mesh = obj->AddComponent<engine::TextMesh>();
  auto* cheer = obj->AddComponent<spire::WinTextController>();
  cheer->Configure({mesh, 12, {"GREAT!", "AWESOME!"}});
  EXPECT_EQ(mesh->SortingOrder, 12);
  cheer->ShowText();
  // Either text may be picked, so both are accepted.
  EXPECT_TRUE(mesh->text() == "GREAT!" || mesh->text() == "AWESOME!");
  // One pulse takes two durations: the first grows the text to PulseScale, the second brings it
  // back to 1.
  StepSeconds(spire::WinTextController::PulseDuration);
  EXPECT_NEAR(obj->transform().localScale().x, spire::WinTextController::PulseScale, 0.02f);
  StepSeconds(spire::WinTextController::PulseDuration);
  EXPECT_NEAR(obj->transform().localScale().x, 1.0f, 0.02f);
  cheer->HideText();
  EXPECT_FALSE(obj->activeSelf());
}

TEST_F(FeedbackPiecesTest, AParticleGroupPlaysItsChildrenAndKeepsItsFirstPlacement) {
  GameObject* root = GameObject::Create("Sparks");
  root->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  auto* effect = root->AddComponent<engine::ParticleSystem>();
  // Neither system may start by itself, or the isPlaying checks would pass without PlayAll.
  effect->PlayOnAwake = false;
  auto* child = GameObject::Create("Glow", &root->transform())->AddComponent<engine::ParticleSystem>();
  child->PlayOnAwake = false;
  auto* group = root->AddComponent<spire::ParticlesGroup>();
  // Moved after the group was added, so InitialPosition must still give the place the root had at
  // that moment.
  root->transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
  group->PlayAll();
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  group->StopAll();
  EXPECT_FALSE(child->isEmitting());
  EXPECT_EQ(group->InitialPosition(), engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(FeedbackPiecesTest, TheCharacterSpeedFollowsItsMovementWithoutABody) {
  GameObject* obj = GameObject::Create("Character");
  auto* animator = obj->AddComponent<engine::Animator>();
  auto* driver = obj->AddComponent<spire::HumanoidAnimationController>();
  driver->Configure(animator);
  // This step lets the driver see the starting position. The next one covers 0.5 units in 0.1 s,
  // which is a speed of 5.
  Step();
  obj->transform().SetPosition({0.0f, 0.0f, 0.5f});
  Step(1, 0.1f);
  EXPECT_NEAR(animator->GetFloat("Speed"), 5.0f, 1e-3f);
  driver->PlayDancing();
  EXPECT_TRUE(animator->GetTrigger("Dancing"));
}

// Uses the built race scene because the message is taken from the scene through Instance, not
// created by the test.
class WrongActionMessageTest : public BuiltRaceScene {};

// The second message comes 1.3 s after the first, is still full 1.2 s later and gone 1.8 s after
// it was shown. On the first message's timing it would already have vanished by the 2.5 s check,
// so staying visible there shows that the time starts over.
TEST_F(WrongActionMessageTest, ARefusalFadesInStaysAndGoesAndANewOneStartsOver) {
  LoadRace(0);
  spire::WrongActionMessage* message = spire::WrongActionMessage::Instance();
  ASSERT_NE(message, nullptr) << "the race scene holds the message";
  EXPECT_EQ(message->Alpha(), 0.0f);
  message->ShowNoMoney();
  StepSeconds(0.3f);
  EXPECT_EQ(message->Alpha(), 1.0f);
  EXPECT_EQ(message->Message(), "Not enough coins");
  StepSeconds(1.0f);
  message->ShowMenuExpoLocked();
  StepSeconds(1.2f);
  EXPECT_EQ(message->Alpha(), 1.0f) << "the second message stays its own time";
  EXPECT_EQ(message->Message(), "Finish your first statue to unlock");
  StepSeconds(0.6f);
  EXPECT_EQ(message->Alpha(), 0.0f);
}

}  // namespace
}  // namespace testing_support
