/*
 * Runs a state machine whose states play tweens as clips. Enter builds and pauses a state's tween;
 * after that Advance moves _time and Render turns it into a tween position, so the tween never
 * runs on its own clock. Once the frame is rendered, Advance tries the transitions in the order
 * they were added and takes at most one per call. Conditions read the float, bool and trigger
 * tables, and a taken transition uses up its triggers. _current indexes _states and is -1 while no
 * state is entered.
 */
#include "platform/anim/animator.h"

#include <cmath>
#include <cstdint>

#include "platform/scene/time.h"
#include "platform/tween/tween_core.h"

namespace engine {

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string name) {
  // Conditions add up: chained calls build a list that must hold as a whole.
  conditions.push_back({ConditionMode::Trigger, std::move(name), 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenBool(std::string name, bool value) {
  conditions.push_back({value ? ConditionMode::If : ConditionMode::IfNot, std::move(name), 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenGreater(std::string name, float value) {
  conditions.push_back({ConditionMode::Greater, std::move(name), value});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenLess(std::string name, float value) {
  conditions.push_back({ConditionMode::Less, std::move(name), value});
  return *this;
}
AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

void Animator::AddState(std::string name, AnimationClip clip, float stateSpeed) {
  _states.push_back({std::move(name), std::move(clip), stateSpeed});
}

AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  // Stored before it is returned, so chained condition calls edit the animator's own entry.
  _transitions.push_back(std::move(t));
  return _transitions.back();
}

// An empty source name is what Advance reads as any state.
AnimatorTransition& Animator::AddAnyStateTransition(std::string to) { return AddTransition("", std::move(to)); }

namespace {
// Names behind the ids handed out by StringToHash.
std::unordered_map<int, std::string>& HashedNames() {
  static std::unordered_map<int, std::string> names;
  return names;
}
const std::string* NameOf(int id) {
  auto it = HashedNames().find(id);
  return it == HashedNames().end() ? nullptr : &it->second;
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  // The cast keeps bytes above 127 from being sign-extended into the hash.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  int id = static_cast<int>(h);
  // The table is shared by all animators, and emplace keeps the name first recorded for an id.
  HashedNames().emplace(id, std::string(name));
  return id;
}

void Animator::SetTrigger(int id) {
  // An id that StringToHash never handed out has no name, and the call does nothing.
  if (const std::string* name = NameOf(id)) SetTrigger(*name);
}
void Animator::SetFloat(int id, float value) {
  if (const std::string* name = NameOf(id)) SetFloat(*name, value);
}
void Animator::SetBool(int id, bool value) {
  if (const std::string* name = NameOf(id)) SetBool(*name, value);
}

// A trigger stays set until a transition consumes it, ResetTrigger removes it or Rebind clears the
// tables.
void Animator::SetTrigger(std::string_view name) { _triggers[std::string(name)] = true; }
void Animator::ResetTrigger(std::string_view name) { _triggers.erase(std::string(name)); }
bool Animator::GetTrigger(std::string_view name) const { return _triggers.contains(std::string(name)); }
void Animator::SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
float Animator::GetFloat(std::string_view name) const {
  auto it = _floats.find(std::string(name));
  // A float never set reads as 0, so a condition of less than 1 holds from the start.
  return it == _floats.end() ? 0.0f : it->second;
}
void Animator::SetBool(std::string_view name, bool value) { _bools[std::string(name)] = value; }
bool Animator::GetBool(std::string_view name) const {
  auto it = _bools.find(std::string(name));
  return it != _bools.end() && it->second;
}

Animator::State* Animator::FindState(std::string_view name) {
  for (auto& s : _states)
    if (s.name == name) return &s;
  return nullptr;
}
const Animator::State* Animator::FindState(std::string_view name) const {
  return const_cast<Animator*>(this)->FindState(name);
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return _current >= 0 ? _states[_current].name : none;
}

bool Animator::IsInState(std::string_view state) const { return _current >= 0 && _states[_current].name == state; }

// The fallback is the duration of the tween now built, so the result is meaningful only for the
// current state.
float Animator::Length(const State& s) const { return s.clip.length > 0 ? s.clip.length : _clipDuration; }

float Animator::normalizedTime() const {
  if (_current < 0) return 0;
  float length = Length(_states[_current]);
  // Not wrapped for looping clips: 5 seconds into a 2-second loop gives 2.5. A state without
  // length counts as finished, so an exit time up to 1 passes at once.
  return length > 0 ? _time / length : 1.0f;
}

bool Animator::Play(std::string_view state, float normalizedTimeValue) {
  State* s = FindState(state);
  if (!s) return false;
  Enter(s, normalizedTimeValue);
  return true;
}

void Animator::Rebind() {
  // The running clip goes back to its start so the values it changed read as when the state began.
  if (TweenCore* core = TweenAccess::Core(_clip)) TweenPlayback::GotoPosition(*core, 0);
  KillClip();
  _floats.clear();
  _bools.clear();
  _triggers.clear();
  _current = -1;
  if (!_states.empty()) Enter(&_states.front(), 0);
}

void Animator::Start() {
  // A state chosen by Play before Start is kept.
  if (_current < 0 && !_states.empty()) Enter(&_states.front(), 0);
}

void Animator::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void Animator::OnDestroy() { KillClip(); }

bool Animator::ConditionsHold(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    switch (c.mode) {
      case ConditionMode::Trigger: if (!GetTrigger(c.parameter)) return false; break;
      case ConditionMode::If: if (!GetBool(c.parameter)) return false; break;
      case ConditionMode::IfNot: if (GetBool(c.parameter)) return false; break;
      case ConditionMode::Greater: if (!(GetFloat(c.parameter) > c.threshold)) return false; break;
      case ConditionMode::Less: if (!(GetFloat(c.parameter) < c.threshold)) return false; break;
    }
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    if (c.mode == ConditionMode::Trigger) ResetTrigger(c.parameter);
}

void Animator::Advance(float deltaTime) {
  if (_current < 0) {
    if (_states.empty()) return;
    Enter(&_states.front(), 0);
  }
  State& state = _states[_current];
  _time += deltaTime * speed * state.speed;
  // The clip shows this frame's time before a transition may leave it, so its last values are reached.
  Render();
  for (const auto& t : _transitions) {
    bool fromHere = t.from.empty() ? true : t.from == state.name;
    if (!fromHere) continue;
    bool hasTrigger = false;
    for (const auto& c : t.conditions) hasTrigger = hasTrigger || c.mode == ConditionMode::Trigger;
    // An any-state transition re-enters the current state only on a trigger, or it would restart every frame.
    if (t.from.empty() && t.to == state.name && !hasTrigger) continue;
    if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
    // A transition with neither condition nor exit time is never taken.
    if (t.conditions.empty() && !t.hasExitTime) continue;
    if (!ConditionsHold(t)) continue;
    State* target = FindState(t.to);
    // Checked before the triggers are consumed, so an unknown target leaves them set for a later
    // transition.
    if (!target) continue;
    ConsumeTriggers(t);
    Enter(target, 0);
    return;
  }
}

void Animator::Enter(State* state, float normalizedTimeValue) {
  KillClip();
  // The state must point into _states, as the index comes from its distance to the first element.
  _current = static_cast<int>(state - _states.data());
  _clipDuration = 0;
  if (state->clip.build) {
    _clip = state->clip.build();
    if (TweenCore* core = TweenAccess::Core(_clip)) {
      // The animator owns the clock: the tween stays paused and is moved to the state's time.
      _clip.SetAutoKill(false);
      _clip.Pause();
      TweenPlayback::Startup(*core);
      float full = core->FullDuration();
      // A tween that loops without end has no finite full duration, so its plain duration stands
      // in.
      _clipDuration = std::isfinite(full) ? full : core->duration;
    }
  }
  // Length may fall back to _clipDuration, so the tween has to be built first. Entering at 0.5
  // with a length of 2 starts at 1 second.
  _time = normalizedTimeValue * Length(*state);
  // Shows the first pose at once instead of waiting for the next update.
  Render();
}

void Animator::Render() {
  TweenCore* core = TweenAccess::Core(_clip);
  if (!core || _current < 0) return;
  const State& state = _states[_current];
  float length = Length(state);
  // At 5 seconds with a length of 2, a looping clip is at 1 and any other holds its end at 2.
  float local = length > 0 ? (state.clip.loop ? std::fmod(_time, length) : std::min(_time, length)) : 0.0f;
  // Running backwards gives a loop a negative remainder: -0.5 with a length of 2 becomes 1.5.
  if (local < 0) local += length;
  // Stretches the tween over the state's length: at 1 of 2 seconds, a 0.5-second tween stands at
  // 0.25.
  float position = length > 0 ? local / length * _clipDuration : _clipDuration;
  TweenPlayback::GotoPosition(*core, position);
}

void Animator::KillClip() {
  if (_clip) _clip.Kill();
  _clip = Tween();
}

}  // namespace engine
