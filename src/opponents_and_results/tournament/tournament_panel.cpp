/*
 * Plays the tournament track each time the panel is enabled and holds back the continue button
 * until it is done. OnEnable puts names, zones and marks in their starting state and then starts
 * Animation, which reads the stored results, sets or clears the flag for a bonus level, replays
 * the marks in order and moves the arrow. When the tournament is complete it also places the
 * badges and may open the chest popup. The position of a result in the list is its index on the
 * track: 0 to 3 are races, 4 is the bonus level.
 */
#include "opponents_and_results/tournament/tournament_panel.h"

#include <algorithm>

#include "opponents_and_results/panels/result_panel.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "opponents_and_results/tournament/level_passed_mark_controller.h"
#include "opponents_and_results/tournament/tournament_data.h"
#include "platform/core/trace.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "race/feedback/sounds_manager.h"
#include "race/flow/level_manager.h"
#include "race/themes/environment_switch_variant.h"
#include "race/themes/zone_mark_controller.h"

namespace spire {

namespace {
constexpr int BonusIndex = TournamentData::SameOpponenetLevelsCount - 1;
constexpr float PulseLeg = 0.25f;
constexpr float PulseScale = 1.25f;
constexpr float SwingLeg = 0.25f;
constexpr float SwingAngle = 25.0f;
constexpr float FeedbackInset = 50.0f;

bool IsWin(LevelWinType type) { return type == LevelWinType::FirstPlace || type == LevelWinType::FirstPlaceWithChest; }

engine::RectTransform* RectOf(const engine::Component* component) {
  return component ? component->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void TournamentPanel::Configure(Parts parts) {
  _endGameIndeces = std::move(parts.endGameIndeces);
  _resultPanel = parts.resultPanel;
  _yourName = parts.yourName;
  _opponentName = parts.opponentName;
  _startZone = parts.startZone;
  _endZone = parts.endZone;
  _bonusMark = parts.bonusMark;
  _levelMarks.assign(parts.levelMarks.begin(), parts.levelMarks.end());
  _arrow = parts.arrow;
  _yourFeedbackImage = parts.yourFeedbackImage;
  _opponentFeedbackImage = parts.opponentFeedbackImage;
  _firstPlaceFeedback = parts.firstPlaceFeedback;
  _secondPlaceFeedback = parts.secondPlaceFeedback;
  _isForLose = parts.isForLose;
}

void TournamentPanel::OnEnable() {
  if (ResultPanel* panel = _resultPanel.Get()) panel->HideContinueButton();
  // A missing opponent name shows an empty text.
  SetName(_yourName.Get(), YourName);
  SetName(_opponentName.Get(), TournamentData::OldOpponenetName().value_or(""));
  for (engine::Image* image : {_yourFeedbackImage.Get(), _opponentFeedbackImage.Get()})
    if (image) image->gameObject().SetActive(false);
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayShowTournament();
  ShowZones();
  for (int i = 0; i < static_cast<int>(_levelMarks.size()); ++i) {
    LevelPassedMarkController* mark = _levelMarks[i].Get();
    if (!mark) continue;
    mark->Clear();
    if (WithEndGame(i)) mark->ShowEndGameIcon();
  }
  StartCoroutine(Animation());
}

void TournamentPanel::OnDisable() {
  // A pulse cut short by hiding the panel could leave the bonus mark enlarged for the next
  // showing.
  if (engine::RectTransform* bonus = _bonusMark.Get()) bonus->transform().SetLocalScale({1, 1, 1});
}

// The tournament runs from the environment of the level just played to the next one in the cycle.
void TournamentPanel::ShowZones() {
  ZoneMarkController* start = _startZone.Get();
  ZoneMarkController* end = _endZone.Get();
  if (!start || !end) return;
  switch (EnvironmentSwitchVariant::GetBeachBallEnvironmentType(LevelManager::CurrentLevelIndexFromStore() - 1)) {
    case BeachBallEnvironmentType::Abstract:
      start->ShowAbstract();
      end->ShowForest();
      break;
    case BeachBallEnvironmentType::Forest:
      start->ShowForest();
      end->ShowCity();
      break;
    case BeachBallEnvironmentType::City:
      start->ShowCity();
      end->ShowAbstract();
      break;
  }
}

bool TournamentPanel::WithEndGame(int index) const {
  return std::find(_endGameIndeces.begin(), _endGameIndeces.end(), index) != _endGameIndeces.end();
}

float TournamentPanel::MarkX(int index) const {
  // An index past the level marks means the bonus mark, so with four marks index 4 gives its x. A
  // missing rect gives 0. Callers pass no negative index.
  engine::RectTransform* rect = index < static_cast<int>(_levelMarks.size()) ? RectOf(_levelMarks[index].Get())
                                                                             : _bonusMark.Get();
  return rect ? rect->anchoredPosition.x : 0.0f;
}

void TournamentPanel::MoveArrowTo(float x) {
  engine::RectTransform* arrow = _arrow.Get();
  if (!arrow) return;
  engine::DOAnchorPos(*arrow, {x, arrow->anchoredPosition.y}, ArrowMoveDuration).SetTarget(this).SetUpdate(true);
}

engine::Routine TournamentPanel::Animation() {
  std::vector<LevelWinType> results = TournamentData::GetResults();
  // The loss goes into this local copy only and is not stored.
  if (_isForLose) results.push_back(LevelWinType::SecondPlace);
  const int n = static_cast<int>(results.size());
  std::string digits;
  for (LevelWinType r : results) digits.push_back(static_cast<char>('0' + static_cast<int>(r)));
  if (n > 0) {
    // The arrow starts at the newest result: with three results, at index 2. The clamp matters
    // when a loss follows five stored results, since n is then 6.
    if (engine::RectTransform* arrow = _arrow.Get()) arrow->anchoredPosition.x = MarkX(std::min(n - 1, BonusIndex));
    if (LevelManager* levels = LevelManager::Instance()) {
      // Five results mean the bonus level has been played, so its flag is cleared; four with the
      // last one won make the next level the bonus. An added loss is the last result, so it never
      // opens the bonus. This comes before the trace, which reads the flag back.
      if (n == TournamentData::SameOpponenetLevelsCount)
        levels->SetNextLevelAsNotBonus();
      else if (n == BonusIndex && IsWin(results.back()))
        levels->SetNextLevelAsBonus();
    }
  }
  engine::Trace::Emit("tournament.track", {{"results", digits},
                                           {"lost", _isForLose},
                                           {"nextLevelBonus", engine::PlayerPrefs::HasKey(LevelManager::IsNextLevelBonusKey)}});
  for (int i = 0; i < n; ++i) {
    if (i == BonusIndex) {
      // The bonus level is never marked: its mark pulses and the arrow leaves for the end.
      co_await engine::WaitForSecondsRealtime{PulseLeg};
      if (engine::RectTransform* bonus = _bonusMark.Get()) {
        auto pulse = engine::DOTween::Sequence();
        pulse.Append(engine::DOScale(bonus->transform(), PulseScale, PulseLeg))
            .Append(engine::DOScale(bonus->transform(), 1.0f, PulseLeg))
            .SetTarget(this)
            .SetUpdate(true);
      }
      if (ZoneMarkController* end = _endZone.Get())
        if (engine::RectTransform* rect = RectOf(end)) MoveArrowTo(rect->anchoredPosition.x);
      // Covers both moves started above: the pulse takes 2 × 0.25 s and the arrow 0.5 s, side by
      // side.
      co_await engine::WaitForSecondsRealtime{1.0f};
      continue;
    }
    LevelPassedMarkController* mark = i < static_cast<int>(_levelMarks.size()) ? _levelMarks[i].Get() : nullptr;
    // Earlier results are marked without a wait, so they stand at once and only the newest is
    // played with delays.
    if (i < n - 1) {
      if (mark) mark->MarkOldLevel(results[i], WithEndGame(i));
      continue;
    }
    co_await engine::WaitForSecondsRealtime{MarkDelay};
    if (mark) mark->MarkLevel(results[i], WithEndGame(i));
    co_await engine::WaitForSecondsRealtime{MarkDelay};
    // The arrow moves on only after a win. Index 3 is allowed explicitly, because with four marks
    // i + 1 = 4 fails the size test although MarkX(4) gives the bonus mark.
    if (IsWin(results[i]) && (i == BonusIndex - 1 || i + 1 < static_cast<int>(_levelMarks.size())))
      MoveArrowTo(MarkX(i + 1));
  }
  // Gives the arrow's last move, also 0.5 s, time to finish before the badges appear.
  co_await engine::WaitForSecondsRealtime{0.5f};
  // IsTimeToChangeOpponenet is also true when no results are stored, so an empty list is ruled out
  // first.
  if (n > 0 && TournamentData::IsTimeToChangeOpponenet()) {
    // Three wins of five decide it, the bonus level included. The two tests are complements, so
    // exactly one side is first: 3 wins give it to the player, 2 to the opponent.
    const int wins = static_cast<int>(std::count_if(results.begin(), results.end(), IsWin));
    ShowFeedback(_yourFeedbackImage.Get(), _yourName.Get(), wins > 2);
    ShowFeedback(_opponentFeedbackImage.Get(), _opponentName.Get(), wins < 3);
    engine::Trace::Emit("tournament.complete", {{"wins", wins}});
    if (wins > 2)
      if (UIController* ui = UIController::Instance()) ui->ShowChestPopup();
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  if (ResultPanel* panel = _resultPanel.Get()) panel->ShowContinueButton();
}

// The name's rect fits its text with a margin each side, so the badge placed from the rect's half-width
// stands just past the text's end, whatever the name's length.
void TournamentPanel::SetName(engine::Text* text, const std::string& name) {
  if (!text) return;
  text->text = name;
  if (engine::RectTransform* rect = RectOf(text)) rect->sizeDelta.x = text->PreferredSize().x + 2 * NameMargin;
}

// The badge sits at the end of its name and swings from -25° to +25° and back.
void TournamentPanel::ShowFeedback(engine::Image* image, engine::Text* name, bool isFirstPlace) {
  if (!image) return;
  const LevelUpPanel::Badge& badge = isFirstPlace ? _firstPlaceFeedback : _secondPlaceFeedback;
  image->color = badge.color;
  if (engine::Text* mark = image->GetComponentInChildren<engine::Text>(true)) mark->text = badge.mark;
  engine::RectTransform* rect = image->GetComponent<engine::RectTransform>();
  // With a text 200 wide SetName makes the rect 380, so the badge lands 190 - 50 = 140 from the
  // name's x, 40 past the text's half-width of 100.
  if (engine::RectTransform* nameRect = RectOf(name); rect && nameRect)
    rect->anchoredPosition.x = nameRect->anchoredPosition.x + nameRect->sizeDelta.x * 0.5f - FeedbackInset;
  image->gameObject().SetActive(true);
  engine::Transform& t = image->transform();
  engine::DOTween::Kill(t);
  t.SetLocalEulerAngles({0, 0, -SwingAngle});
  // Both turns cover 50° in 0.25 s and a pause of equal length follows, 0.75 s in all.
  auto swing = engine::DOTween::Sequence();
  swing.Append(engine::DOLocalRotate(t, {0, 0, SwingAngle}, SwingLeg).SetEase(engine::Ease::Linear))
      .Append(engine::DOLocalRotate(t, {0, 0, -SwingAngle}, SwingLeg).SetEase(engine::Ease::Linear))
      .AppendInterval(SwingLeg)
      .SetTarget(&t.gameObject())
      .SetUpdate(true);
}

}  // namespace spire
