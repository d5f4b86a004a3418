/*
 * Carries one place from locked to statue. Configure restores the stored state and must run before
 * Start, which draws it. A tap goes through OnTap and TryToPurchase to Purchase, paid by coins or
 * a watched video; ShowStatue later fills the place and makes the one with the next id buyable.
 * SetState records a step and UpdateView turns it into visible areas, swapped by LookTweens on one
 * sequence per area. Update keeps current what follows the wallet and the generator.
 */
#include "meta/expo/sculpture_holder_view_controller.h"

#include "foundation/ab_testing.h"
#include "foundation/math_utility.h"
#include "meta/expo/expo_gate.h"
#include "meta/expo/expo_sculptures.h"
#include "meta/expo/look_tweens.h"
#include "meta/expo/sculpture_view_controller.h"
#include "meta/expo/statue_coins_collector.h"
#include "meta/expo/statue_coins_generator.h"
#include "meta/onboarding/onboarding.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "port/ads/ad_manager.h"
#include "port/bridge/tj.h"
#include "race/feedback/sounds_manager.h"
#include "race/feedback/wrong_action_message.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/connectivity/no_internet_manager.h"
#include "services/statistics/session_data.h"

namespace spire {

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// The scale is reset along with the active flag, because LookTweens::Pop leaves a hidden look at
// scale 0 and it would stay invisible when shown again.
void ShowAtOnce(GameObject* look, bool shown) {
  if (!look) return;
  look->transform().SetLocalScale(engine::Vector3::one());
  look->SetActive(shown);
}


}  // namespace

void SculptureHolderViewController::Configure(const Parts& parts) {
  _id = parts.id;
  _stateKey = StateKeyPrefix + std::to_string(_id);
  _price = parts.price;
  _view = parts.view;
  _lockArea = parts.lockArea;
  _unlockArea = parts.unlockArea;
  _finalView = parts.finalView;
  _sculptureView = parts.sculptureView;
  _priceField = parts.priceField;
  _sculptureViewController = parts.sculptureViewController;
  _coinsGenerator = parts.coinsGenerator;
  _prevGate = parts.prevGate;
  _gateToUnlock = parts.gateToUnlock;
  _rvSection = parts.rvSection;
  _priceGroup = parts.priceGroup ? &parts.priceGroup->gameObject() : nullptr;
  _priceGroupLocalPositionWithRV = parts.priceGroupLocalPositionWithRV;
  // The bounds are the first and last numbers of SculptureHolderState, which the cast relies on; a
  // state added to the enum needs the upper bound raised.
  _state = static_cast<SculptureHolderState>(PlayerPrefs::GetInt(_stateKey, 0, {0, 3}));
}

// Records the state and saves it at once but redraws nothing, so a caller follows it with
// UpdateView or shows the parts itself.
void SculptureHolderViewController::SetState(SculptureHolderState state) {
  _state = state;
  PlayerPrefs::SetInt(_stateKey, static_cast<int>(state));
  PlayerPrefs::Save();
}

// The balance is rounded to the nearest whole, ties to even: 99.5 becomes 100 and affords a price
// of 100, while 100.5 also becomes 100 and does not afford 101. Players in the NoAds cohort stay
// in coin mode however little they have.
bool SculptureHolderViewController::IsInRVMode() const {
  return MathUtility::RoundHalfToEven(ScoreGroupUIController::Balance()) < _price &&
         !ABTesting::HasCohorts(ABCohort::NoAds);
}

void SculptureHolderViewController::Start() {
  if (engine::TextMesh* price = _priceField.Get()) {
    // The original tint and, further down, the group's position are taken before the first Update,
    // whose ShowRVMode overwrites both and needs them to switch back.
    _priceFieldDefaultColor = price->Tint;
    price->SetText(std::to_string(_price));
  }
  UpdateView(false);
  if (GameObject* badge = _rvSection.Get()) {
    engine::Sequence pulse = engine::DOTween::Sequence();
    pulse.Append(engine::DOScale(badge->transform(), LookTweens::PopScale, 0.5f))
        .Append(engine::DOScale(badge->transform(), 1.0f, 0.5f))
        .SetLoops(-1)
        .SetTarget(badge);
    _rvPulse = pulse;
  }
  if (GameObject* group = _priceGroup.Get()) _priceGroupLocalPositionWithoutRV = group->transform().localPosition();
  _adReady = AdManager::Instance().IsAdReady(AdManager::AdName(PlacementName));
}

void SculptureHolderViewController::UpdateView(bool animate) {
  switch (State()) {
    case SculptureHolderState::Locked:
      if (_id == 0) {
        // The first place is open from the start.
        SetState(SculptureHolderState::CanBeBought);
        ShowBuyable();
        return;
      }
      ShowAtOnce(_lockArea.Get(), true);
      ShowAtOnce(_unlockArea.Get(), false);
      ShowAtOnce(_finalView.Get(), false);
      return;
    case SculptureHolderState::CanBeBought:
      ShowBuyable();
      return;
    case SculptureHolderState::Purchased:
      SetFinalView(animate);
      return;
    case SculptureHolderState::WithStatue:
      SetFinalView(animate);
      ShowOldStatue();
      return;
  }
}

// Whether the lock pops depends on its area being active, not on UpdateView's flag. A visible lock
// takes 0.6 seconds to go before the buy area grows in; a hidden one lets it grow at once.
void SculptureHolderViewController::ShowBuyable() {
  ShowAtOnce(_finalView.Get(), false);
  engine::Ref<SculptureHolderViewController> self = this;
  LookTweens::Pop(_lockSequence, _lockArea.Get(), PopDuration, [self] {
    if (SculptureHolderViewController* place = self.Get()) LookTweens::Appear(place->_unlockSequence, place->_unlockArea.Get(), PopDuration);
  });
}

void SculptureHolderViewController::SetFinalView(bool firstTime) {
  ShowAtOnce(_lockArea.Get(), false);
  SculptureViewController* statue = _sculptureViewController.Get();
  if (!firstTime) {
    _unlockSequence.Kill();
    ShowAtOnce(_unlockArea.Get(), false);
    ShowAtOnce(_finalView.Get(), true);
    if (statue) statue->TurnOnGates(false);
    return;
  }
  engine::Ref<SculptureHolderViewController> self = this;
  // The final look and the rising posts wait in the callback until the buy area has shrunk away,
  // so the two looks do not overlap.
  LookTweens::Pop(_unlockSequence, _unlockArea.Get(), PopDuration, [self] {
    SculptureHolderViewController* place = self.Get();
    if (!place) return;
    LookTweens::Appear(place->_finalSequence, place->_finalView.Get(), PopDuration);
    if (SculptureViewController* view = place->_sculptureViewController.Get()) view->TurnOnGates(true);
  });
}

// Without an index SetSculpture takes the stored statue and skips the pop, and the generator is
// switched on without ShowStatue's delay.
void SculptureHolderViewController::ShowOldStatue() {
  if (SculptureViewController* statue = _sculptureViewController.Get()) statue->SetSculpture();
  if (GameObject* look = _sculptureView.Get()) look->SetActive(true);
  if (StatueCoinsGenerator* generator = _coinsGenerator.Get()) generator->gameObject().SetActive(true);
}

void SculptureHolderViewController::OnTap() {
  if (_prevGate || !NoInternetManager::ShouldContinueGame()) return;
  // A place hidden for want of a video cannot be offered.
  if (GameObject* view = _view.Get(); view && !view->activeSelf()) return;
  TryToPurchase();
}

void SculptureHolderViewController::TryToPurchase() {
  if (State() != SculptureHolderState::CanBeBought) return;
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayButtonClick();
  if (!IsInRVMode()) {
    ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
    if (!wallet || !wallet->UseCoins(_price)) {
      if (WrongActionMessage* message = WrongActionMessage::Instance()) message->ShowNoMoney();
      return;
    }
    Purchase();
    AdManager::Instance().OpenAd(ADNAME::activity_fail);
    TJ::Postion(_id);
    return;
  }
  KelvaraGames::AdsManager* ads = KelvaraGames::AdsManager::EnsureExists();
  if (!ads->IsRewardedVideoAvailable()) return;
  engine::Ref<SculptureHolderViewController> self = this;
  // The id is copied because the place may be gone when the video ends, and the call to TJ still
  // needs it.
  const int id = _id;
  ads->ShowRewardedVideo(
      [self, id](bool watched) {
        if (!watched) return;
        if (SculptureHolderViewController* place = self.Get()) place->Purchase();
        TJ::Postion(id);
      },
      PlacementName);
}

// Takes no payment and checks no state, as TryToPurchase has done both. The state goes first
// because UpdateView chooses the look from it and listeners of PurchaseEvent find it already
// changed.
void SculptureHolderViewController::Purchase() {
  SetState(SculptureHolderState::Purchased);
  UpdateView(true);
  PurchaseEvent.Invoke();
  ExpoSculptures* sculptures = ExpoSculptures::Instance();
  KelvaraGames::AnalyticsManager::EnsureExists()->PurchaseEvent(_id, sculptures ? sculptures->GetUnlockedHoldersCount() : 0);
}

void SculptureHolderViewController::ShowStatue(int settingsIndex) {
  SetState(SculptureHolderState::WithStatue);
  if (SculptureViewController* statue = _sculptureViewController.Get()) statue->SetSculpture(settingsIndex);
  if (GameObject* look = _sculptureView.Get()) look->SetActive(true);
  SessionData::RegistorAction(SessionAction::SclPlc);
  StartCoroutine(StartGeneratorLater());
  if (ExpoGate* gate = _gateToUnlock.Get()) gate->Unlock(GateUnlockDelay);
  ExpoSculptures* sculptures = ExpoSculptures::Instance();
  if (SculptureHolderViewController* next = sculptures ? sculptures->GetHolderById(_id + 1) : nullptr) {
    next->SetState(SculptureHolderState::CanBeBought);
    next->UpdateView(true);
  }
}

engine::Routine SculptureHolderViewController::StartGeneratorLater() {
  co_await engine::WaitForSecondsRealtime{StatueDelay};
  if (StatueCoinsGenerator* generator = _coinsGenerator.Get()) generator->gameObject().SetActive(true);
  // A last completed step of 5 still brings no interstitial; 6 does, unless the player is in the
  // LowerAdFrequency cohort.
  if (!ABTesting::HasCohorts(ABCohort::LowerAdFrequency) && Onboarding::LastCompletedStep() > 5)
    KelvaraGames::AdsManager::EnsureExists()->ShowInterstitial([] {});
}

void SculptureHolderViewController::Update() {
  StatueCoinsGenerator* generator = _coinsGenerator.Get();
  const bool pointHand = _state == SculptureHolderState::WithStatue && generator &&
                         generator->gameObject().activeInHierarchy() && generator->IsMax() &&
                         !PlayerPrefs::HasKey(StatueCoinsCollector::IsStatueCoinsCollectedKey);
  // While the hand is due it is placed again each frame; HideHand is called once, when it stops
  // being due. A place that shows no hand makes no call, so it does not hide a hand another place
  // is pointing.
  if (pointHand != _handShown || pointHand) {
    if (Onboarding* onboarding = Onboarding::Instance()) {
      if (pointHand) onboarding->ShowHand(generator->transform().position());
      else onboarding->HideHand();
    }
    _handShown = pointHand;
  }
  GameObject* unlockArea = _unlockArea.Get();
  const bool rvMode = IsInRVMode();
  // With a price of 100, a balance of 50 and no ad ready the view is hidden, and OnTap then
  // refuses the tap. activeSelf is asked because, should the area lie under the view,
  // activeInHierarchy would turn false with it and the view could not come back.
  if (unlockArea && unlockArea->activeSelf()) {
    if (GameObject* view = _view.Get()) view->SetActive(!rvMode || _adReady);
  }
  // An empty _rvModeShown differs from both true and false, so the first frame applies the look
  // and later frames do so on a change.
  if (rvMode == _rvModeShown) return;
  _rvModeShown = rvMode;
  ShowRVMode(rvMode);
}

void SculptureHolderViewController::ShowRVMode(bool rvMode) {
  if (GameObject* badge = _rvSection.Get()) badge->SetActive(rvMode);
  if (engine::TextMesh* price = _priceField.Get()) price->Tint = rvMode ? RVPriceColor : _priceFieldDefaultColor;
  if (GameObject* group = _priceGroup.Get())
    group->transform().SetLocalPosition(rvMode ? _priceGroupLocalPositionWithRV : _priceGroupLocalPositionWithoutRV);
}

}  // namespace spire
