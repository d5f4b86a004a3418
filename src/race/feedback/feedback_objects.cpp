/*
 * Creates the feedback objects in code and wires their parts together. Build is the entry point:
 * it readies sound and haptics, then fills the canvas, then hangs the confetti on the camera. Each
 * builder makes its objects, sets their layout and passes pointers to them to the component
 * through Configure. The canvas and the camera are each optional, and a null one skips just its
 * own part.
 */
#include "race/feedback/feedback_objects.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/feedback/button_click_sound_maker.h"
#include "race/feedback/damage_screen.h"
#include "race/feedback/outlined_text.h"
#include "race/feedback/sounds_manager.h"
#include "race/feedback/text_feedback.h"
#include "race/feedback/vibration_manager.h"
#include "race/feedback/win_anim_player.h"
#include "race/feedback/wrong_action_message.h"

namespace spire::FeedbackObjects {

namespace {

using engine::Color;
using engine::GameObject;

const Color OutlineColor = Color::Hex(0x1b2440);
const Color DamageColor = Color::Hex(0xff2438);

// Clear in the middle, red towards the edges and deepest in the corners.
std::shared_ptr<engine::Texture> VignetteTexture() {
  constexpr int Size = 128;
  auto texture = std::make_shared<engine::Texture>(Size, Size, Color::clear());
  texture->Wrap = engine::TextureWrap::Clamp;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      // Samples the pixel's centre and maps it to -1..1, so the 128 columns run from about -0.992
      // to 0.992 and the picture is symmetric.
      float u = (static_cast<float>(x) + 0.5f) / Size * 2.0f - 1.0f;
      float v = (static_cast<float>(y) + 0.5f) / Size * 2.0f - 1.0f;
      // Dividing by the square root of 2 puts the corners at about 1 and the middle of an edge at
      // about 0.7.
      float r = std::sqrt(u * u + v * v) / std::sqrt(2.0f);
      // Everything within 0.45 of the centre stays fully clear, and the rest is stretched over
      // 0..1.
      float t = std::clamp((r - 0.45f) / 0.55f, 0.0f, 1.0f);
      Color c = DamageColor;
      // A smoothstep, so the red has no visible ring where it begins. The middle of an edge gets
      // an alpha of about 0.37 and a corner about 0.85.
      c.a = t * t * (3.0f - 2.0f * t) * 0.85f;
      texture->SetPixel(x, y, c);
    }
  return texture;
}

// Builds one text line and returns the parts that TextFeedback works on. Sizes follow the font: 96
// gives a box 288 high and an outline 5.76 wide.
TextFeedback::ChannelParts BuildChannel(GameObject* parent, const char* name, float fontSize, float y) {
  GameObject* obj = GameObject::Create(name, &parent->transform());
  auto* rect = obj->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {900.0f, fontSize * 3.0f};
  rect->anchoredPosition = {0.0f, y};
  auto* group = obj->AddComponent<engine::CanvasGroup>();
  // The line is only for show and must not take presses meant for what lies under it.
  group->blocksRaycasts = false;
  group->interactable = false;
  engine::Text* text = obj->AddComponent<OutlinedText>()->Build(fontSize, OutlineColor, fontSize * 0.06f);
  return {rect, group, text};
}

void BuildTextFeedback(engine::Canvas* canvas) {
  GameObject* root = GameObject::Create("TextFeedback", &canvas->transform());
  // Under every panel of the canvas: a fever's multiplier stays up until the next level and must not
  // cover the result panel of the level it was won in.
  root->transform().SetAsFirstSibling();
  auto* rect = root->AddComponent<engine::RectTransform>();
  // Over the top of the player's stack, which the camera keeps near the middle, clear of the top bar.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.74f};
  rect->sizeDelta = {900.0f, 400.0f};
  TextFeedback::Parts parts;
  parts.firstChannel = BuildChannel(root, "FirstChannel", 96.0f, 40.0f);
  parts.secondChannel = BuildChannel(root, "SecondChannel", 56.0f, -130.0f);
  // From a plain hit to a throw on the edge of fever: white, warm yellow, orange, fever pink.
  parts.colors = {Color::Hex(0xffffff), Color::Hex(0xffe14d), Color::Hex(0xff9d2e), Color::Hex(0xff4f8b)};
  root->AddComponent<TextFeedback>()->Configure(parts);
}

void BuildDamageScreen(engine::Canvas* canvas) {
  GameObject* obj = GameObject::Create("DamageScreen", &canvas->transform());
  obj->AddComponent<engine::RectTransform>()->Stretch();
  auto* border = obj->AddComponent<engine::Image>();
  // The static keeps the texture alive between calls, so later scenes share it instead of
  // computing 16384 pixels again.
  static const std::shared_ptr<engine::Texture> vignette = VignetteTexture();  // drawn once per run
  border->sprite = vignette;
  // The image covers the whole canvas, even while its alpha is 0, so as a raycast target it could
  // block the interface.
  border->raycastTarget = false;
  // White leaves the texture's red unchanged, and an alpha of 0 hides it until DamageScreen fades
  // it in.
  border->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
  DamageScreen::Parts parts;
  parts.border = border;
  obj->AddComponent<DamageScreen>()->Configure(parts);
}

// A dark rounded strip in the lower half, clear of the top bar and the hint, with the refusal in white.
void BuildWrongActionMessage(engine::Canvas* canvas) {
  GameObject* obj = GameObject::Create("WrongActionMessage", &canvas->transform());
  auto* rect = obj->AddComponent<engine::RectTransform>();
  // Both anchors sit on one point, so sizeDelta is the strip's full size and not a margin.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.4f};
  rect->sizeDelta = {860.0f, 140.0f};
  auto* group = obj->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;
  auto* backing = obj->AddComponent<engine::Image>();
  backing->color = Color(OutlineColor.r, OutlineColor.g, OutlineColor.b, 0.9f);
  // Half of the height of 140, which makes the ends full half circles. Change the two together.
  backing->cornerRadius = 70.0f;
  backing->raycastTarget = false;
  GameObject* label = GameObject::Create("Message", &obj->transform());
  // Keeps 30 units free on the left and right, leaving 800 of the 860 for the text.
  label->AddComponent<engine::RectTransform>()->Stretch({30.0f, 0.0f}, {-30.0f, 0.0f});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 54.0f;
  text->bold = true;
  text->raycastTarget = false;
  WrongActionMessage::Parts parts;
  parts.canvasGroup = group;
  parts.msgField = text;
  parts.noMoneyMsg = "Not enough coins";
  parts.noSpaceMsg = "No free place for a statue";
  parts.menuKnivesAndWorkshopLockedMsg = "Win a tournament to unlock";
  parts.menuExpoLockedMsg = "Finish your first statue to unlock";
  obj->AddComponent<WrongActionMessage>()->Configure(parts);
}

// One burst of confetti shot upwards; the three of them sit left, right and in the middle of the view.
engine::ParticleSystem* Confetti(GameObject* parent, engine::Vector3 position, float tilt, float delay, Color from, Color to) {
  GameObject* obj = GameObject::Create("Confetti", &parent->transform());
  obj->transform().SetLocalPosition(position);
  obj->transform().SetLocalEulerAngles({-90.0f, 0.0f, tilt});
  auto* effect = obj->AddComponent<engine::ParticleSystem>();
  effect->PlayOnAwake = false;
  effect->Looping = false;
  effect->Duration = 1.5f;
  // No steady emission, so the burst below is the only source of particles.
  effect->RateOverTime = 0.0f;
  // The delay must stay within Duration for the burst to fire; the longest used here is 0.25 of
  // 1.5 seconds.
  effect->Bursts = {{delay, 70}};
  effect->Shape = engine::ParticleShape::Cone;
  effect->ConeAngle = 28.0f;
  effect->ShapeRadius = 0.3f;
  effect->StartLifetime = {1.0f, 1.5f};
  effect->StartSpeed = {9.0f, 14.0f};
  effect->StartSize = {0.3f, 0.5f};
  effect->StartColor = from;
  effect->StartColor2 = to;
  effect->GravityModifier = 0.9f;
  effect->Drag = 0.8f;
  // Twice the burst of 70, which leaves room for a second burst while the first is still in the
  // air.
  effect->MaxParticles = 140;
  return effect;
}

void BuildWinAnim(engine::Camera* camera) {
  if (!camera) return;
  GameObject* obj = GameObject::Create(WinAnimPlayer::ObjectName, &camera->transform());
  // Local to the camera, so the confetti keeps its place in the view when the camera moves.
  obj->transform().SetLocalPosition({0.0f, -4.0f, 12.0f});
  // The outer bursts lean by opposite tilts, and the delays of 0, 0.1 and 0.25 seconds fire left,
  // right and middle in turn.
  obj->AddComponent<WinAnimPlayer>()->Configure(
      {Confetti(obj, {-4.0f, 0.0f, 0.0f}, -20.0f, 0.0f, Color::Hex(0xffd23f), Color::Hex(0xff9a1f)),
       Confetti(obj, {4.0f, 0.0f, 0.0f}, 20.0f, 0.1f, Color::Hex(0xff5fa2), Color::Hex(0xe0309a)),
       Confetti(obj, {0.0f, -1.0f, 0.0f}, 0.0f, 0.25f, Color::Hex(0x3fd5ff), Color::Hex(0x2f7dff))});
}

}  // namespace

void Build(engine::Canvas* canvas, engine::Camera* camera) {
  SoundsManager::EnsureExists();
  VibrationManager::Init(VibrationManager::GetHapticEnabledFromStore());
  if (canvas) {
    BuildTextFeedback(canvas);
    BuildWrongActionMessage(canvas);
    // Created after the message, so it is the later sibling of the two on the canvas.
    BuildDamageScreen(canvas);
    // Runs after the builders, so it covers the buttons on the canvas at this moment. Buttons
    // added later need another call.
    ButtonClickSoundMaker::AddToAllButtons(canvas->gameObject());
  }
  BuildWinAnim(camera);
}

}  // namespace spire::FeedbackObjects
