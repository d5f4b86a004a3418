#include "scenes/hold_interface.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "meta/onboarding/hold_tutorial_manager.h"
#include "meta/onboarding/hold_tutorial_ui.h"
#include "opponents_and_results/hud/ui_radial_progress_bar.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/control/mouse_input_controller.h"
#include "race/hold/hold_count_detector.h"
#include "race/hold/hold_progress_bar_handler.h"
#include "race/hold/hold_score_feedbacks.h"
#include "race/hold/hold_score_manager.h"
#include "scenes/interface_elements.h"

namespace spire::HoldInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {


// A white annulus between `inner` and 0.5 of the texture's width, its edges smoothed over one pixel.
engine::TexturePtr RingTexture(float inner) {
  constexpr int Size = 128;
  auto texture = std::make_shared<engine::Texture>(Size, Size, Color(1, 1, 1, 0));
  texture->Wrap = engine::TextureWrap::Clamp;
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      float dx = (x + 0.5f) / Size - 0.5f, dy = (y + 0.5f) / Size - 0.5f;
      float r = std::sqrt(dx * dx + dy * dy) * Size;
      float alpha = std::clamp(std::min(0.5f * Size - r, r - inner * Size) + 0.5f, 0.0f, 1.0f);
      texture->SetPixel(x, y, Color(1, 1, 1, alpha));
    }
  }
  return texture;
}

engine::Image* RingImage(GameObject* parent, const char* name, float size, engine::TexturePtr sprite, Color color) {
  GameObject* obj = Element(name, parent, {0.5f, 0.5f}, {size, size});
  auto* image = obj->AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = false;  // the ring sits near the finger and must never take the press
  return image;
}

// The ring under a holder that the handler moves to the finger: a dark rim that reads on water and sky,
// and a bright fill inside it that sweeps clockwise from the top.
void BuildRing(GameObject* canvasObject, MouseInputController* input) {
  GameObject* holder = Element("HoldRingHolder", canvasObject, {0.0f, 0.0f}, {0, 0});
  GameObject* ringObject = Element("HoldRing", holder, {0.5f, 0.5f}, {240, 240});
  // Drawn once per run: every level builds a ring.
  static const engine::TexturePtr rim = RingTexture(0.26f);
  static const engine::TexturePtr band = RingTexture(0.31f);
  RingImage(ringObject, "Rim", 240, rim, Color(Ink.r, Ink.g, Ink.b, 0.85f));
  engine::Image* fill = RingImage(ringObject, "Fill", 210, band, Color::Hex(0xffc23a));
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Radial360;
  fill->fillOrigin = engine::FillOrigin::Top;
  fill->fillClockwise = true;
  fill->fillAmount = 0.0f;
  auto* ring = ringObject->AddComponent<UIRadialProgressBar>();
  UIRadialProgressBar::Parts ringParts;
  ringParts.progress = fill;
  ringParts.moveUpAmount = 40.0f;
  ringParts.showDuration = 0.25f;
  ringParts.hideDuration = 0.2f;
  ringParts.scaleUpFactor = 1.0f;
  ring->Configure(ringParts);

  HoldProgressBarHandler::Parts parts;
  parts.mouseInputController = input;
  parts.progressBar = ring;
  parts.shift = {0.0f, 260.0f};  // above the finger, which would hide it
  parts.fillDuration = 0.7f;
  GameObject::Create("HoldProgressBarHandler")->AddComponent<HoldProgressBarHandler>()->Configure(parts);
}

void BuildHoldScore() {
  GameObject* object = GameObject::Create("HoldScore");
  auto* detector = object->AddComponent<HoldCountDetector>();
  auto* scores = object->AddComponent<HoldScoreManager>();
  scores->SetHoldCountDetector(detector);
  HoldScoreFeedbacks::Parts parts;
  parts.holdScoreManager = scores;
  parts.sfxPitchRange = {1.0f, 1.6f};
  parts.maxCountForPitch = 12;
  parts.maxCountForText = 12;
  object->AddComponent<HoldScoreFeedbacks>()->Configure(parts);
}

// The hint on a dark backing, so the white words read on pale water as on the sky.
void BuildHint(GameObject* canvasObject) {
  GameObject* hint = Element("HoldTutorial", canvasObject, {0.5f, 0.0f}, {800, 170}, {0, 250});
  GameObject* container = Element("Container", hint, {0.5f, 0.5f}, {800, 170});
  Panel(container, Color(Ink.r, Ink.g, Ink.b, 0.88f), 76)->raycastTarget = false;
  Label(container, "HOLD TO THROW", 76, Color::white())->raycastTarget = false;
  auto* ui = hint->AddComponent<HoldTutorialUI>();

  HoldTutorialManager::Parts parts;
  parts.holdTutorialUI = ui;
  parts.maxTutorialLevelsCount = 1;
  parts.knivesCountToPassTutorial = 5;
  parts.levelRangeToRemindTutorial = {2.0f, 5.0f};
  parts.firstReminder = {3, 2.0f, 0.0f};
  parts.secondReminder = {6, 3.0f, 0.0f};
  GameObject::Create("HoldTutorialManager")->AddComponent<HoldTutorialManager>()->Configure(parts);
}

}  // namespace

void Build(GameObject* canvasObject) {
  auto* input = GameObject::Create("MouseInputController")->AddComponent<MouseInputController>();
  input->useScreenSpaceCoordinates = true;
  BuildRing(canvasObject, input);
  BuildHoldScore();
  BuildHint(canvasObject);
}

}  // namespace spire::HoldInterface
