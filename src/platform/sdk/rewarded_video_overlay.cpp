/*
 * Builds the advertisement screen in code and runs its countdown. Play creates a canvas object,
 * hangs the widgets under it, then adds the component and hands it the results, the callback and
 * the two widgets it redraws. Update advances the clock each frame and ends the video when the
 * time is up, while the close button ends it early. Both routes meet in Finish, which lets just
 * the first of them answer.
 */
#include "platform/sdk/rewarded_video_overlay.h"

#include <cmath>
#include <utility>

#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

namespace {
// Above every game canvas, so it takes every touch while it plays.
constexpr int kSortingOrder = 1000;

// One vector serves as both anchors and the pivot, so the box hangs from that point of its parent
// and the offset is measured from there. The close button uses {1, 1}, so its offset {-40, -60}
// moves it inward from the top right corner.
GameObject* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset, Color color,
                float radius) {
  GameObject* obj = GameObject::Create(name, &parent->transform());
  auto* rect = obj->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  auto* image = obj->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  return obj;
}

// Labels do not take part in raycasts, so a touch on the word CLOSE is left to the button's own
// image behind it.
Text* Caption(GameObject* parent, const std::string& text, float size, Color color) {
  GameObject* obj = GameObject::Create("Label", &parent->transform());
  obj->AddComponent<RectTransform>()->Stretch();
  auto* label = obj->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->bold = true;
  label->color = color;
  label->raycastTarget = false;
  return label;
}
}  // namespace

RewardedVideoOverlay* RewardedVideoOverlay::Play(const std::string& position, float seconds, int endResult,
                                                 int closedResult, std::function<void(int)> onEnd) {
  GameObject* root = GameObject::Create(CanvasName);
  // A scene change while the video plays must not remove the overlay, or the caller would never
  // get its answer.
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  GameObject* backdrop = Box("Backdrop", root, {0.5f, 0.5f}, {}, {}, Color::Hex(0x0d1b2a), 0);
  // Replaces the centre anchoring and empty size set by Box, so the backdrop covers the whole
  // canvas.
  backdrop->GetComponent<RectTransform>()->Stretch();
  GameObject* screen = Box("Screen", root, {0.5f, 0.5f}, {960, 540}, {0, 120}, Color::Hex(0x1b3a5c), 36);
  Caption(screen, "AD", 160, Color::Hex(0x8fb8de));
  GameObject* title = Box("Title", root, {0.5f, 0.5f}, {960, 110}, {0, 520}, Color(0, 0, 0, 0), 0);
  Caption(title, "Sponsored video · " + position, 44, Color::white());
  GameObject* bar = Box("Progress", root, {0.5f, 0.5f}, {960, 24}, {0, -200}, Color::Hex(0x2b4866), 12);
  // The fill has the bar's full size from the start; progress shows through fillAmount, not
  // through its width.
  GameObject* fill = Box("Fill", bar, {0.0f, 0.5f}, {960, 24}, {}, Color::Hex(0xf5c542), 12);
  GameObject* countdown = Box("Countdown", root, {0.5f, 0.5f}, {960, 100}, {0, -290}, Color(0, 0, 0, 0), 0);
  GameObject* close = Box("CloseButton", root, {1.0f, 1.0f}, {220, 110}, {-40, -60}, Color(1, 1, 1, 0.18f), 55);
  Caption(close, "CLOSE", 44, Color::white());

  auto* overlay = root->AddComponent<RewardedVideoOverlay>();
  overlay->_onEnd = std::move(onEnd);
  // A negative length counts as zero, which makes the first Update finish the video.
  overlay->_duration = std::max(seconds, 0.0f);
  overlay->_endResult = endResult;
  overlay->_closedResult = closedResult;
  overlay->_countdown = Caption(countdown, "", 48, Color::white());
  auto* fillImage = fill->GetComponent<Image>();
  fillImage->type = ImageType::Filled;
  fillImage->fillMethod = FillMethod::Horizontal;
  fillImage->fillOrigin = FillOrigin::Left;
  fillImage->fillAmount = 0.0f;
  overlay->_progress = fillImage;
  close->AddComponent<Button>()->onClick.Subscribe(overlay, [overlay] { overlay->Close(); });
  return overlay;
}

// Real time: the game's slow motion must not stretch an advertisement.
void RewardedVideoOverlay::Update() {
  if (_answered) return;
  _elapsed += Time::unscaledDeltaTime;
  if (Text* text = _countdown.Get()) {
    // Rounding up keeps the last second readable: with a duration of 3 and 0.2 elapsed, 2.8 shows
    // as 3, and 0 appears only once the time is used up.
    const int left = static_cast<int>(std::ceil(std::max(_duration - _elapsed, 0.0f)));
    text->text = "Reward in " + std::to_string(left) + " s";
  }
  // A zero duration shows a full bar instead of dividing by zero.
  if (Image* image = _progress.Get()) image->fillAmount = _duration > 0.0f ? std::min(_elapsed / _duration, 1.0f) : 1.0f;
  if (_elapsed >= _duration) Finish(_endResult);
}

// Has no effect once the video has played out, because Finish ignores a second answer.
void RewardedVideoOverlay::Close() { Finish(_closedResult); }

void RewardedVideoOverlay::Finish(int result) {
  if (_answered) return;
  // Set before the callback runs, so a callback that calls Close again cannot cause a second
  // answer.
  _answered = true;
  GameObject::Destroy(&gameObject());
  // The callback is moved into a local, so it no longer depends on this component while it runs.
  // An empty callback is skipped.
  if (auto onEnd = std::move(_onEnd)) onEnd(result);
}

}  // namespace engine
