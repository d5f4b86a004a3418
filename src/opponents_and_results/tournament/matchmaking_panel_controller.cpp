/*
 * Runs the opponent search shown before a race and hands the name it settles on to listeners and
 * to the store. OnEnable takes one of two paths: report the stored name and deactivate, or clear
 * old results and start Animation, which slides the parts in, flickers names, highlights the last
 * one, fires MatchMakingFinishedEvent, saves and hides. ShowName sets the text and
 * _opponentFinalName together, so the last name drawn is the opponent found. Waits and tweens run
 * on unscaled time, so a paused time scale does not hold them up.
 */
#include "opponents_and_results/tournament/matchmaking_panel_controller.h"

#include "foundation/ab_testing.h"
#include "opponents_and_results/tournament/tournament_data.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "race/feedback/sounds_manager.h"

namespace spire {

namespace {
constexpr float SlideDuration = 0.3f;
constexpr float PauseBetweenSlides = 0.6f;
constexpr float HighlightScale = 1.5f;
}  // namespace

void MatchmakingPanelController::Configure(Parts parts) {
  _panel = parts.panel;
  _opponentName = parts.opponentName;
  _title = parts.title;
  _matchmakingPanel.assign(parts.matchmakingPanel.begin(), parts.matchmakingPanel.end());
  _opponentNames = std::move(parts.opponentNames);
  _opponentNamesLocalized = _opponentNames;
  _delayAfterMatch = parts.delayAfterMatch;
  _matchDurationMin = parts.matchDurationMin;
  _showDuration = parts.showDuration;
}

void MatchmakingPanelController::OnEnable() {
  if (TournamentData::IsTimeForMatchmaking()) {
    ClearTournamentInfo();
    ShowPanel();
    return;
  }
  // A missing name shows an empty text.
  MatchMakingFinishedEvent.Invoke(TournamentData::OldOpponenetName().value_or(""));
  gameObject().SetActive(false);
}

void MatchmakingPanelController::ClearTournamentInfo() {
  const bool redraws = ABTesting::HasCohorts(ABCohort::BalanceBot) || ABTesting::HasCohorts(ABCohort::HarderFeverMode);
  // Under the redraw cohorts the panel also appears in the middle of a tournament, so results are
  // cleared only if a new one is due: with two of five stored, the opponent changes and the two
  // results stay. Without those cohorts OnEnable gets here only when a new match is due.
  if (!redraws || (!TournamentData::IsWithoutTournoment() && TournamentData::ShouldStartNewMatch()))
    TournamentData::ResetOpponenetDataAndSetOppenentChangedLevelIndex();
}

void MatchmakingPanelController::ShowPanel() {
  StopCoroutine(_animationSequence);
  _isMatching = true;
  engine::Trace::Emit("matchmaking.start", {});
  _animationSequence = StartCoroutine(Animation());
}

// With the default Parts the run takes 0.3 + 0.6 + 0.3 + 1.5 + 0.6 + 0.5 = 3.8 seconds.
engine::Routine MatchmakingPanelController::Animation() {
  if (engine::GameObject* panel = _panel.Get()) panel->SetActive(true);
  if (engine::RectTransform* title = _title.Get()) {
    auto slide = engine::DOAnchorPos(*title, TitleShownPosition, SlideDuration).SetUpdate(true);
    co_await slide.WaitForCompletion();
  }
  co_await engine::WaitForSecondsRealtime{PauseBetweenSlides};
  engine::Tween lastSlide;
  for (auto& part : _matchmakingPanel)
    if (engine::RectTransform* rect = part.Get()) lastSlide = engine::DOAnchorPos(*rect, {0, 0}, SlideDuration).SetUpdate(true);
  // The parts start together with one duration, so waiting for the last tween covers the others.
  // With no live part the handle stays inactive and the wait is skipped.
  if (lastSlide.IsActive()) co_await lastSlide.WaitForCompletion();
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayMatchmaking();

  // The search: every step of the counter shows a name drawn from the whole list; the step is not used.
  const int count = static_cast<int>(_opponentNamesLocalized.size());
  _searchStep = 0;
  auto search = engine::DOTween::To([this] { return _searchStep; },
                                    [this](int value) {
                                      if (value == _searchStep) return;
                                      _searchStep = value;
                                      SetByIndex(engine::Random::Range(0, static_cast<int>(_opponentNamesLocalized.size())));
                                    },
                                    std::max(0, count - 1), _matchDurationMin)
                    .SetUpdate(true)
                    .SetTarget(this);
  // Puts a name up at once, and is the sole draw when the list has one entry, as the counter then
  // runs from 0 to 0. An empty list leaves _opponentFinalName as it was.
  if (count > 0) SetByIndex(engine::Random::Range(0, count));
  co_await search.WaitForCompletion();

  if (engine::Text* name = _opponentName.Get()) {
    engine::Transform& t = name->transform();
    t.SetLocalScale({1, 1, 1});
    // Two yoyo loops of half _showDuration scale to 1.5 and back to 1, so the name ends at normal
    // size.
    auto highlight = engine::DOScale(t, HighlightScale, _showDuration * 0.5f)
                         .SetLoops(2, engine::LoopType::Yoyo)
                         .SetEase(engine::Ease::OutBounce)
                         .SetUpdate(true);
    co_await highlight.WaitForCompletion();
  }
  // Listeners get the name before SaveName runs, so during the delay the store still holds the
  // previous opponent.
  MatchMakingFinishedEvent.Invoke(_opponentFinalName);
  co_await engine::WaitForSecondsRealtime{_delayAfterMatch};
  SaveName();
  Hide();
}

void MatchmakingPanelController::SetByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_opponentNamesLocalized.size())) return;
  ShowName(_opponentNamesLocalized[index]);
}

void MatchmakingPanelController::ShowName(const std::string& name) {
  _opponentFinalName = name;
  if (engine::Text* text = _opponentName.Get()) text->text = name;
}

void MatchmakingPanelController::SaveName() {
  TournamentData::ChangeName(_opponentFinalName);
  engine::Trace::Emit("matchmaking.found", {{"opponent", _opponentFinalName}});
}

void MatchmakingPanelController::PlaceOffScreen() {
  if (engine::RectTransform* title = _title.Get()) title->anchoredPosition = {OffScreenX, 0};
  for (auto& part : _matchmakingPanel)
    if (engine::RectTransform* rect = part.Get()) rect->anchoredPosition = {OffScreenX, 0};
}

void MatchmakingPanelController::Hide() {
  if (engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
  // The slides in Animation start from wherever the parts stand, so they are put back here for the
  // next showing.
  PlaceOffScreen();
  _isMatching = false;
  HideEvent.Invoke();
  _animationSequence = {};
  gameObject().SetActive(false);
}

// The search tween calls back into this panel: it goes with the animation.
void MatchmakingPanelController::OnDisable() {
  engine::DOTween::Kill(this);
  _isMatching = false;
}

void MatchmakingPanelController::OnDestroy() { StopCoroutine(_animationSequence); }

}  // namespace spire
