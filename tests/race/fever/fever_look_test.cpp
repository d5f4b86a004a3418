// The player's fever on screen: hot water, fever fog and sky and the enter sound; the bar beside the knife.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "foundation/ab_testing.h"
#include "opponents_and_results/hud/in_game_radial_abstract_progress_bar.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "race/feedback/sounds_manager.h"
#include "race/themes/environment_switch.h"
#include "race/themes/environment_switch_variant.h"
#include "race/fever/fever_manager.h"
#include "race/fever/fever_mode_view_manager.h"
#include "race/fever/fever_progress_handler.h"
#include "race/fever/fever_progress_position_handler.h"
#include "race/flow/game_manager.h"
#include "race/fever/water.h"
#include "support/headless_scene.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using engine::Color;
using engine::GameObject;

const Color WaterNormal = Color::Hex(0x1fa3c4);
const Color WaterFever = Color::Hex(0xe0407a);
const Color FeverFog = Color::Hex(0xe2408a);
const Color BarNormal = Color::Hex(0x35c9e5);
const Color BarFever = Color::Hex(0xff5a3c);

// One material shared by all tests here, so a check can ask whether the skybox is this very object
// and not merely one that looks alike.
const engine::MaterialPtr NormalSky = engine::Material::Create(engine::ShaderKind::Sky);

class FeverLookTest : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    // Render settings are static. They are reset on both sides of a test so that fog or sky left
    // by a fever does not become the next test's starting point.
    engine::RenderSettings::Reset();
    GameObject::Create("ABTesting")->AddComponent<spire::ABTesting>();
    // The player's gauge is enabled in this cohort; in one where it stays disabled, filling it
    // would never show the bar.
    spire::ABTesting::Init(static_cast<int32_t>(spire::ABCohort::ManyBombsFever));
    engine::InstantiateScope scope;
    auto* game = GameObject::Create("GameManager")->AddComponent<spire::GameManager>();
    GameObject* waterObject = GameObject::Create("Water");
    waterRenderer = waterObject->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Quad(),
                                                                    engine::Material::Create(engine::ShaderKind::DepthGradient));
    auto* water = waterObject->AddComponent<spire::Water>();
    water->Configure(waterRenderer, WaterNormal, WaterFever);
    game->SetWater(water);

    spire::EnvironmentSwitchVariant::Looks looks;
    looks.feverFogColor = FeverFog;
    looks.normalSkybox = NormalSky;
    // A separate material of the same kind as the normal sky, so the two can be told apart only by
    // identity.
    looks.feverSkybox = engine::Material::Create(engine::ShaderKind::Sky);
    GameObject* environmentObject = GameObject::Create("EnvironmentSwitch");
    environment = environmentObject->AddComponent<spire::EnvironmentSwitchVariant>();
    environment->Configure(looks);
    // The same variant fills both places, so whichever one the switch picks, the tests are
    // watching the right object.
    environmentObject->AddComponent<spire::EnvironmentSwitch>()->Configure(environment, environment);

    spire::SoundsManager::EnsureExists();
    GameObject* feverObject = GameObject::Create("FeverManager");
    fever = feverObject->AddComponent<spire::FeverManager>();
    feverObject->AddComponent<spire::FeverModeViewManager>();
    // The bar is a child object of its own, so it can be deactivated while the fever components on
    // the parent keep running.
    GameObject* barObject = GameObject::Create("Bar", &feverObject->transform());
    barSprite = barObject->AddComponent<engine::SpriteRenderer>();
    barSprite->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::RadialArc));
    bar = barObject->AddComponent<spire::InGameRadialAbstractProgressBar>();
    bar->Configure({barSprite});
    handler = feverObject->AddComponent<spire::FeverProgressHandler>();
    handler->Configure({bar, barSprite, BarNormal, BarFever});
  }
  void TearDown() override {
    engine::RenderSettings::Reset();
    HeadlessScene::TearDown();
  }
  // Reads the colour from the renderer's property block, where the water look is written. If
  // nothing has been written it returns clear, which equals neither the normal nor the fever
  // colour, so a missing write fails the comparison.
  Color WaterDeep() const {
    const Color* c = waterRenderer->propertyBlock().FindColor(engine::PropertyToID(spire::Water::DepthGradientColorName));
    return c ? *c : Color::clear();
  }

  // Plain pointers into the scene, filled by SetUp; the fixture does not delete them.
  engine::MeshRenderer* waterRenderer = nullptr;
  spire::EnvironmentSwitchVariant* environment = nullptr;
  spire::FeverManager* fever = nullptr;
  engine::SpriteRenderer* barSprite = nullptr;
  spire::InGameRadialAbstractProgressBar* bar = nullptr;
  spire::FeverProgressHandler* handler = nullptr;
};

TEST_F(FeverLookTest, FeverHeatsTheSceneAndLeavingItRestoresAndRearmsTheLook) {
  TraceCapture trace;
  Step();
  // Fever is entered directly, without filling the gauge. The checks follow with no frame between,
  // so water, fog, sky and bar must all change within the call.
  fever->EnterFeverMode();
  EXPECT_EQ(WaterDeep(), WaterFever);
  EXPECT_EQ(engine::RenderSettings::fogColor, FeverFog);
  EXPECT_TRUE(environment->HasEnteredFeverMode());
  EXPECT_NE(engine::RenderSettings::skybox, NormalSky);
  EXPECT_EQ(barSprite->Tint, BarFever);

  fever->ExitFromFeverMode();
  EXPECT_EQ(WaterDeep(), WaterNormal);
  EXPECT_EQ(engine::RenderSettings::fogColor, Color::black()) << "the abstract theme without zoning";
  EXPECT_FALSE(environment->HasEnteredFeverMode());
  EXPECT_EQ(engine::RenderSettings::skybox, NormalSky);
  EXPECT_EQ(barSprite->Tint, BarNormal);

  StepSeconds(1.0f);  // past the fever sound's minimum delay
  fever->EnterFeverMode();
  EXPECT_EQ(engine::RenderSettings::fogColor, FeverFog) << "the next fever shows its look again";
  // Ball damage or disabling hides the gauge: handled as leaving fever.
  fever->SetEnabled(false);
  EXPECT_EQ(WaterDeep(), WaterNormal);
  int feverSounds = 0;
  for (const auto& event : trace.Events("sound")) feverSounds += event["name"] == "fever_enter";
  // Two entries, two sounds: leaving fever and disabling the gauge add none. Without the
  // one-second wait above, the second entry could fall within the minimum delay and be swallowed.
  EXPECT_EQ(feverSounds, 2);
}

// The gauge's silent resets (a damaged ball, a level load enabling it again) take the look down too.
TEST_F(FeverLookTest, SilentGaugeResetsInFeverRestoreTheLookAndRearmIt) {
  Step();
  // The plus sign turns each captureless lambda into a plain function pointer. Two lambdas have
  // different types, and the braced list needs a single one.
  for (auto reset : {+[](spire::FeverManager* f) { f->OnBallDamaged(); },
                     +[](spire::FeverManager* f) { f->SetEnabled(true); }}) {
    fever->EnterFeverMode();
    // Makes sure the look is up before the reset; otherwise the checks after it would pass without
    // anything having been undone. On the second round it also proves that the first reset
    // re-armed the look.
    ASSERT_NE(engine::RenderSettings::skybox, NormalSky);
    reset(fever);
    EXPECT_EQ(engine::RenderSettings::skybox, NormalSky);
    EXPECT_EQ(WaterDeep(), WaterNormal);
    EXPECT_FALSE(environment->HasEnteredFeverMode()) << "the next fever must show its look again";
  }
  // Outside fever the reset leaves the look alone.
  engine::RenderSettings::fogColor = FeverFog;
  fever->OnBallDamaged();
  EXPECT_EQ(engine::RenderSettings::fogColor, FeverFog);
}

TEST_F(FeverLookTest, FeverLookAppliesOnceUntilItIsUnset) {
  // The variant is driven directly here, so its own guard is tested without the fever manager
  // deciding when to call it.
  environment->SetFeverMode();
  engine::RenderSettings::fogColor = Color::Hex(0x123456);  // a second fever jump must not re-apply
  environment->SetFeverMode();
  EXPECT_EQ(engine::RenderSettings::fogColor, Color::Hex(0x123456));
  environment->UnsetFeverMode(nullptr);  // no soft ball: the football theme
  EXPECT_EQ(engine::RenderSettings::fogColor, Color::black());
  EXPECT_FALSE(environment->HasEnteredFeverMode());
  // The marker returns because the fog is already black: a second undo would write black again and
  // go unnoticed without it.
  engine::RenderSettings::fogColor = Color::Hex(0x123456);
  environment->UnsetFeverMode(nullptr);
  EXPECT_EQ(engine::RenderSettings::fogColor, Color::Hex(0x123456)) << "nothing to undo";
}

TEST_F(FeverLookTest, BarShowsWhileFilledAndHidesHalfASecondAfterEmptying) {
  Step();
  EXPECT_FALSE(bar->gameObject().activeSelf()) << "hidden at start";
  fever->ChangePercent(0.3f);
  EXPECT_TRUE(handler->IsShown());
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.3f);
  // The arc covers the empty part of the ring: at 0.3 filled it spans 0.7 * 360 = 252 degrees.
  EXPECT_NEAR(bar->Arc(), 0.7f * 360.0f, 1e-3f);
  Step(10);
  EXPECT_TRUE(bar->gameObject().activeSelf());

  // Emptying the gauge starts the half-second wait before the bar hides.
  fever->RemovePercent(0.3f);
  StepSeconds(0.4f);
  fever->ChangePercent(0.1f);  // refilled in time: the pending hide is dropped
  // Now 0.7 s have passed since the gauge was emptied, so a hide still pending from then would
  // already have fired.
  StepSeconds(0.3f);
  EXPECT_TRUE(handler->IsShown());

  fever->RemovePercent(0.1f);
  // The wait starts afresh from this second emptying: at 0.45 s the bar is still shown, and at
  // 0.55 s it is not.
  StepSeconds(0.45f);
  EXPECT_TRUE(handler->IsShown());
  StepSeconds(0.1f);
  EXPECT_FALSE(handler->IsShown());
  // Hiding has two stages. IsShown turns false as soon as the hide begins, but the object stays
  // active until its animation is over, so it is checked only after this extra time.
  StepSeconds(0.3f);
  EXPECT_FALSE(bar->gameObject().activeSelf()) << "gone after its hide animation";
}

TEST_F(FeverLookTest, BarPointIsTakenOnceBesideEachNewKnife) {
  GameObject* anchor = GameObject::Create("Anchor");
  auto* position = anchor->AddComponent<spire::FeverProgressPositionHandler>();
  position->SetOffset({-2.0f, 0.5f, 0.0f});
  GameObject* knife = GameObject::Create("Knife");
  knife->transform().SetPosition({0.0f, 5.0f, -4.0f});
  // The point is fixed here from the knife's position at this moment: (0, 5, -4) plus the offset
  // (-2, 0.5, 0) gives (-2, 5.5, -4). Following the knife later would bring y to 50.5.
  position->SetTarget(&knife->transform());
  knife->transform().SetPosition({0.0f, 50.0f, -4.0f});  // later motion of the knife is not followed
  // Leaves the anchor ample time to come to rest at its point before the tight comparison.
  StepSeconds(2.0f);
  EXPECT_NEAR((anchor->transform().position() - engine::Vector3(-2.0f, 5.5f, -4.0f)).magnitude(), 0.0f, 1e-3f);
  // A null target is accepted and leaves the last point in force, so the anchor neither moves nor
  // returns to the origin.
  position->SetTarget(nullptr);
  StepSeconds(0.5f);
  EXPECT_NEAR(anchor->transform().position().y, 5.5f, 1e-3f) << "without a knife the bar stays";
}

}  // namespace
}  // namespace testing_support
