/*
 * Pays out a reward chest and plays its animation. Enabling the popup decides which cards apply,
 * grants the rewards at once and then starts the reveal, so the payout does not depend on the
 * animation or on the collect click. Reveal and collect are routines sharing one handle, so
 * starting either stops the other. Waits and tweens run on real time and keep going while the
 * game's time scale is zero. Collecting ends by asking UIController to hide the popup.
 */
#include "opponents_and_results/tournament/chest_popup_controller.h"

#include "foundation/ab_testing.h"
#include "meta/knives/knives_helper.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/workshop/statues_helper.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/core/trace.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "race/feedback/sounds_manager.h"

namespace spire {

using engine::PlayerPrefs;

namespace {
// Seconds for one stage of a card's movement; a reveal takes two stages, 0.6 s in all.
constexpr float CardLeg = 0.3f;
constexpr float CardOvershoot = 1.2f;
constexpr float CardsY = 240.0f;
constexpr float SideCardX = 350.0f;
constexpr float GatherScale = 5.0f;
constexpr float ChestOpenSoundDelay = 0.6f;

engine::CanvasGroup* GroupOf(engine::RectTransform* rect) {
  return rect ? rect->GetComponent<engine::CanvasGroup>() : nullptr;
}

void SetGroupAlpha(engine::RectTransform* rect, float alpha) {
  if (engine::CanvasGroup* group = GroupOf(rect)) group->alpha = alpha;
}

// A card (or the button) grows past its size while flying to `to`, then settles.
engine::Tween Reveal(engine::RectTransform& rect, engine::Vector2 to) {
  auto reveal = engine::DOTween::Sequence();
  // Join runs the flight alongside the growth, so the card reaches its slot at 1.2 times its size
  // and then settles to 1.0 in place.
  reveal.Append(engine::DOScale(rect.transform(), CardOvershoot, CardLeg))
      .Join(engine::DOAnchorPos(rect, to, CardLeg))
      .Append(engine::DOScale(rect.transform(), 1.0f, CardLeg))
      .SetTarget(&rect.gameObject())
      .SetUpdate(true);
  return reveal;
}

// A card flies into the chest's middle, waits, then swells and fades away.
engine::Tween Gather(engine::RectTransform& rect) {
  auto gather = engine::DOTween::Sequence();
  // Three stages follow each other: 0.3 s flight, 0.5 s rest and 0.3 s swelling, 1.1 s in total.
  gather.Append(engine::DOAnchorPos(rect, {0, 0}, CardLeg)).AppendInterval(0.5f);
  gather.Append(engine::DOScale(rect.transform(), GatherScale, CardLeg));
  // Join attaches to the tween appended last, so this must follow the scale tween for the fade to
  // accompany the swelling. A card without a canvas group still swells but does not fade.
  if (engine::CanvasGroup* group = GroupOf(&rect)) gather.Join(engine::DOFade(*group, 0.0f, CardLeg));
  gather.SetTarget(&rect.gameObject()).SetUpdate(true);
  return gather;
}
}  // namespace

void ChestPopupController::Configure(Parts parts) {
  _goldCard = parts.goldCard;
  _knifeCard = parts.knifeCard;
  _rockCard = parts.rockCard;
  _btn = parts.btn;
  _initialPosition = parts.initialPosition;
  _chestImage = parts.chestImage;
  _shineEffect = parts.shineEffect;
  _knifeImage = parts.knifeImage;
  _sculptingRockText = parts.sculptingRockText;
  _sculptingRockCountText = parts.sculptingRockCountText;
  _knifeSprite = std::move(parts.knifeSprite);
  _coinsCount = parts.coinsCount;
}

// Restores what an earlier collect faded out, then pays the rewards. Each enabling pays again, so
// the popup must be enabled once per chest won.
void ChestPopupController::OnEnable() {
  _collecting = false;
  MenuBtnViewController::UnlockMenuButton(MenuButtonType::Knives);
  MenuBtnViewController::UnlockMenuButton(MenuButtonType::Workshop);
  if (engine::CanvasGroup* chest = _chestImage.Get()) chest->alpha = 1.0f;
  if (engine::Image* shine = _shineEffect.Get()) shine->color.a = 0.0f;
  if (engine::RectTransform* btn = _btn.Get()) {
    btn->transform().SetLocalScale({0, 0, 0});
    SetGroupAlpha(btn, 1.0f);
  }
  const int rocks = static_cast<int>(StatuesHelper::ReadyStatuesIndeces().size() +
                                     StatuesHelper::RawSculpturesIndeces().size());
  // The flags are fixed before anything is granted, because granting changes the counts. With 12
  // knives the card shows and the 13th is opened; testing afterwards would see 13 and drop the
  // card.
  SetCardType(KnivesHelper::Count() < MaxKnivesCount, rocks < MaxRocksCount);

  if (ScoreGroupUIController* wallet = ScoreGroupUIController::Instance()) wallet->AddCoins(_coinsCount);
  if (_isKnifeActive) KnivesHelper::OpenNextKnife();
  if (_isRockActive) HandleExtraRock(StatuesHelper::SetNextRowSculpture());
  engine::Trace::Emit("chest_popup.reward", {{"coins", _coinsCount},
                                             {"knife", _isKnifeActive},
                                             {"rock", _isRockActive},
                                             {"knives", KnivesHelper::Count()}});
  ShowCard();
}

// Tweens are killed by target: the collect fades belong to this component, while card movements
// and the button's growth belong to their own game objects.
void ChestPopupController::OnDisable() {
  engine::DOTween::Kill(this);
  for (engine::RectTransform* rect : {_goldCard.Get(), _knifeCard.Get(), _rockCard.Get(), _btn.Get()})
    if (rect) engine::DOTween::Kill(&rect->gameObject());
}

void ChestPopupController::SetCardType(bool knife, bool rock) {
  _isKnifeActive = knife;
  _isRockActive = rock;
}

// Outside the cohort the texts stay untouched. Inside it, the stored key marks the one-time bonus
// as used: if the first reward gives index 3, index 4 is set as raw too, and later rewards show
// the single-rock text.
void ChestPopupController::HandleExtraRock(int nextRockIndex) {
  if (!ABTesting::HasCohorts(ABCohort::NewRVsAnd2Rocks)) return;
  engine::Text* text = _sculptingRockText.Get();
  engine::Text* count = _sculptingRockCountText.Get();
  if (PlayerPrefs::HasKey(IsFirstRockKey)) {
    if (text) text->text = OneRockText;
    if (count) count->gameObject().SetActive(false);
    return;
  }
  if (text) text->text = TwoRocksText;
  if (count) count->gameObject().SetActive(true);
  PlayerPrefs::SetInt(IsFirstRockKey, 1);
  PlayerPrefs::Save();
  StatuesHelper::SetRawSculpture(nextRockIndex + 1);
}

std::vector<engine::RectTransform*> ChestPopupController::ActiveCards() const {
  std::vector<engine::RectTransform*> cards;
  if (IsCoinActive && _goldCard.Get()) cards.push_back(_goldCard.Get());
  if (_isKnifeActive && _knifeCard.Get()) cards.push_back(_knifeCard.Get());
  if (_isRockActive && _rockCard.Get()) cards.push_back(_rockCard.Get());
  return cards;
}

void ChestPopupController::ShowCard() {
  // Inactive cards are reset as well: they stay at scale zero and remain invisible. A gathered
  // card was left at scale 5 and alpha 0, so both need restoring.
  for (engine::RectTransform* card : {_goldCard.Get(), _knifeCard.Get(), _rockCard.Get()}) {
    if (!card) continue;
    card->anchoredPosition = _initialPosition;
    card->transform().SetLocalScale({0, 0, 0});
    SetGroupAlpha(card, 1.0f);
  }
  StopCoroutine(_sequence);
  _sequence = StartCoroutine(ShowCardsRoutine());
}

engine::Routine ChestPopupController::ShowCardsRoutine() {
  // The chest opens first; the cards come out with its sound.
  co_await engine::WaitForSecondsRealtime{ChestOpenSoundDelay};
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayChestOpen();
  struct Step {
    engine::RectTransform* card;
    bool active;
    engine::Vector2 to;
  };
  // Each reward has a fixed slot, so a missing knife or rock leaves a gap instead of shifting the
  // other cards.
  const Step steps[] = {{_goldCard.Get(), IsCoinActive, {0, CardsY}},
                        {_knifeCard.Get(), _isKnifeActive, {-SideCardX, CardsY}},
                        {_rockCard.Get(), _isRockActive, {SideCardX, CardsY}}};
  // The knife was already opened in OnEnable, so the newest id is the count minus one: with 5
  // knives open, id 4 is pictured.
  if (engine::Image* knife = _knifeImage.Get(); knife && _knifeSprite) knife->sprite = _knifeSprite(KnivesHelper::Count() - 1);
  for (const Step& step : steps) {
    if (!step.active || !step.card) continue;
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayChestCard();
    // Waiting for each reveal and then 0.5 s more brings the cards out one by one; three cards
    // take about 3.3 s after the chest sound.
    co_await Reveal(*step.card, step.to).WaitForCompletion();
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  co_await engine::WaitForSecondsRealtime{0.5f};
  if (engine::RectTransform* btn = _btn.Get()) {
    auto grow = engine::DOTween::Sequence();
    grow.Append(engine::DOScale(btn->transform(), CardOvershoot, CardLeg))
        .Append(engine::DOScale(btn->transform(), 1.0f, CardLeg))
        .SetTarget(&btn->gameObject())
        .SetUpdate(true);
  }
}

void ChestPopupController::OnCollectClick() {
  // Stays set until the next OnEnable, so repeated clicks cannot restart the gathering.
  if (_collecting) return;
  _collecting = true;
  StopCoroutine(_sequence);
  _sequence = StartCoroutine(CollectRoutine());
}

engine::Routine ChestPopupController::CollectRoutine() {
  const float fade = CardLeg;
  if (engine::CanvasGroup* chest = _chestImage.Get()) engine::DOFade(*chest, 0.0f, fade).SetTarget(this).SetUpdate(true);
  if (engine::CanvasGroup* btn = GroupOf(_btn.Get())) engine::DOFade(*btn, 0.0f, fade).SetTarget(this).SetUpdate(true);
  engine::Image* shine = _shineEffect.Get();
  if (shine) engine::DOFade(*shine, 0.75f, fade).SetTarget(this).SetUpdate(true);
  engine::Tween last;
  // The gathers start together and last equally long, so waiting for the last one covers them all.
  for (engine::RectTransform* card : ActiveCards()) last = Gather(*card);
  // The two waits add up to 0.8 s, the moment the cards finish their flight and rest and begin to
  // swell; the shine starts fading out then.
  co_await engine::WaitForSecondsRealtime{CardLeg + 0.4f};
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayChestCardsCollect();
  co_await engine::WaitForSecondsRealtime{0.1f};
  if (shine) engine::DOFade(*shine, 0.0f, 0.1f).SetTarget(this).SetUpdate(true);
  // With no card on hand, last is still an empty tween and must not be awaited.
  if (last.IsActive()) co_await last.WaitForCompletion();
  if (UIController* ui = UIController::Instance()) ui->HideChestPopup();
}

}  // namespace spire
