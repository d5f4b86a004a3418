#pragma once
// A small animation state machine: states play clips made of tweens; transitions fire on triggers and
// float/bool conditions, or when a clip ends; `speed` scales playback; Rebind returns to the start.
//
//   auto* anim = obj->AddComponent<Animator>();
//   anim->AddState("Idle", {[t] { return DOScale(*t, 1.05f, 0.5f); }, 0.5f, true});
//   anim->AddState("Open", {[t] { return DOLocalRotate(*t, {0, 0, 90}, 0.3f); }, 0.3f});
//   anim->AddTransition("Idle", "Open").WhenTrigger("Open");
//   anim->SetTrigger("Open");
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace engine {

// A clip builds a fresh tween (often a sequence) each time its state is entered; the animator plays it by
// its own clock, so the tween's own delay, loops and time mode are ignored.
struct AnimationClip {
  std::function<Tween()> build;  // none: an empty clip that only lasts `length`
  float length = 0;              // seconds at speed 1; 0 takes the tween's duration
  bool loop = false;
};

enum class ConditionMode { Trigger, If, IfNot, Greater, Less };

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::Trigger;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;        // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;      // normalized time of the source state at which it may leave

  AnimatorTransition& WhenTrigger(std::string name);
  AnimatorTransition& WhenBool(std::string name, bool value);
  AnimatorTransition& WhenGreater(std::string name, float value);
  AnimatorTransition& WhenLess(std::string name, float value);
  AnimatorTransition& AtExitTime(float normalizedTime = 1);
};

class Animator : public Component {
 public:
  float speed = 1;
  bool useUnscaledTime = false;

  // The first state added is the default one.
  void AddState(std::string name, AnimationClip clip, float stateSpeed = 1);
  // Transitions are tried in the order added; the reference is for chaining conditions right away (the next
  // Add may move it).
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);

  // A parameter's id for the int overloads below (the same name always gives the same id).
  static int StringToHash(std::string_view name);
  void SetTrigger(int id);
  void SetFloat(int id, float value);
  void SetBool(int id, bool value);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Enters a state at once (normalized time from 0 to 1); false when there is no such state.
  bool Play(std::string_view state, float normalizedTime = 0);
  // Back to the default state at its start, parameters and triggers cleared.
  void Rebind();

  const std::string& currentState() const;
  bool IsInState(std::string_view state) const;
  // Time in the current state over its clip length (grows past 1 for a clip that does not loop).
  float normalizedTime() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Advances by `deltaTime` seconds (Update calls it with the frame time).
  void Advance(float deltaTime);

 private:
  struct State {
    std::string name;
    AnimationClip clip;
    float speed = 1;
  };
  State* FindState(std::string_view name);
  const State* FindState(std::string_view name) const;
  bool ConditionsHold(const AnimatorTransition& t);
  void ConsumeTriggers(const AnimatorTransition& t);
  void Enter(State* state, float normalizedTime);
  void Render();
  void KillClip();
  float Length(const State& s) const;

  std::vector<State> _states;
  std::vector<AnimatorTransition> _transitions;
  std::unordered_map<std::string, float> _floats;
  std::unordered_map<std::string, bool> _bools;
  std::unordered_map<std::string, bool> _triggers;
  int _current = -1;
  float _time = 0;  // seconds in the current state
  Tween _clip;
  float _clipDuration = 0;
};

}  // namespace engine
