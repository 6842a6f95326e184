#pragma once
// Animator: a state-machine animator. Named states with lengths and loop flags, parameters (triggers,
// bools, ints, floats), transitions between states on conditions and exit times, play and cross-fade by
// name, speed, and the normalized time of the current state. Its states drive procedural poses (see
// CurrentPose); states may fire animation events, calls by name on the behaviours of its object.
//
// Content fields: "states", "parameters", "transitions", "defaultState", "speed", "updateMode" (records
// in anim_types.h). Code may build the same graph with AddState / AddParameter / AddTransition.
//
// Timing. Each frame (after the game's Update callbacks) it advances by the frame's scaled time (real
// time with UnscaledTime) × speed × the state's speed. Normalized time = seconds played / length; it
// keeps growing past 1 (a looping state counts its loops, a finished state reads above 1). During a
// cross-fade the current state is still the source; the destination becomes current when the fade ends.
// Transitions of the graph are not taken while a fade runs; triggers wait until a transition uses them.
//
// Playing a state that is already current (or already faded into) keeps it running: nothing restarts
// unless an explicit normalized time is given, so code that asks for "Walk" every frame walks.
// Unknown states and parameters are reported once per name and ignored. A disabled animator holds its
// state and pose. Never touches other components except through animation events.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/anim_events.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/pose_sample.h"
#include "platform/scene/behaviour.h"

namespace platform {

template <class C>
class TypeBuilder;

struct AnimatorStateInfo {
  std::string name;             // empty when there is no such state (no fade running, empty graph)
  float normalizedTime = 0.0f;  // 1 per pass through the state; grows past 1
  float length = 0.0f;          // seconds at speed 1
  float speed = 1.0f;           // the state's own speed
  bool loop = false;
  [[nodiscard]] bool IsName(const std::string& n) const noexcept { return !name.empty() && name == n; }
};

class Animator : public Behaviour {
 public:
  // Play's default: keep the time of a state that is already playing, else start it at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  static void Describe(TypeBuilder<Animator>& t);

  // --- Building in code (content fills the same tables) ---
  void AddState(const AnimatorStateDef& state);
  void AddState(const std::string& name, float lengthSeconds, bool loop, const std::string& pose = "");
  void AddParameter(const std::string& name, AnimatorParameterType type, const Value& defaultValue = {});
  void AddTransition(const AnimatorTransitionDef& transition);
  // The state entered when the animator starts (default: the first state).
  void SetDefaultState(const std::string& name);

  // --- Parameters ---
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  [[nodiscard]] bool GetBool(const std::string& name) const;
  [[nodiscard]] int GetInteger(const std::string& name) const;
  [[nodiscard]] float GetFloat(const std::string& name) const;
  // True while a trigger waits for a transition to consume it.
  [[nodiscard]] bool IsTriggerSet(const std::string& name) const;
  [[nodiscard]] bool HasParameter(const std::string& name) const;

  // --- Playback ---
  // Switches to `state` at once (ending any fade). normalizedTime: where to start (0..1 per pass);
  // kKeepTime keeps a state that is already current running. False (reported once) for an unknown state.
  bool Play(const std::string& state, float normalizedTime = kKeepTime);
  // Fades into `state` over `normalizedTransitionDuration` × the destination's length.
  bool CrossFade(const std::string& state, float normalizedTransitionDuration, float normalizedTimeOffset = 0.0f);
  // Fades into `state` over `seconds` of animator time (0: a cut, like Play). Asking for the state that
  // is already current, or already being faded into, changes nothing.
  bool CrossFadeInFixedTime(const std::string& state, float seconds, float normalizedTimeOffset = 0.0f);

  [[nodiscard]] float speed() const noexcept { return speed_; }
  void SetSpeed(float speed) noexcept;  // 0 freezes playback and fades; below 0 counts as 0
  [[nodiscard]] AnimatorUpdateMode updateMode() const noexcept { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) noexcept { updateMode_ = mode; }

  // --- Queries ---
  [[nodiscard]] bool HasState(const std::string& name) const;
  [[nodiscard]] const std::string& GetCurrentStateName() const;  // "" for an empty graph
  [[nodiscard]] bool IsInState(const std::string& name) const;
  [[nodiscard]] float normalizedTime() const;  // of the current state
  [[nodiscard]] bool IsInTransition() const;
  [[nodiscard]] const std::string& GetNextStateName() const;  // the fade's destination, "" when none
  [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo() const;
  // The pose to draw: the fade's destination (or the current state) blended with the source.
  [[nodiscard]] PoseSample CurrentPose() const;

  // Runs `seconds` of animator time before speed (Update passes the frame's time; tests may call it).
  void Advance(float seconds);

  void Update() override;

 private:
  struct Param {
    std::string name;
    AnimatorParameterType type;
    Value value;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    AnimatorTransitionDef def;
    std::vector<int> conditionParams;  // index into params_ per condition
  };

  void EnsureBuilt() const;
  void Build();
  [[nodiscard]] int FindState(const std::string& name) const;
  [[nodiscard]] int FindParam(const std::string& name) const;
  Param* ParamFor(const std::string& name, AnimatorParameterType type, const char* op);
  [[nodiscard]] const Param* ParamFor(const std::string& name, AnimatorParameterType type, const char* op) const;
  void ReportOnce(const std::string& key, const std::string& message) const;
  void AdvanceState(int state, double& time, float step, std::vector<detail::FiredEvent>& fired) const;
  void EvaluateTransitions(double before, double after);
  [[nodiscard]] bool ConditionsHold(const Transition& t) const;
  [[nodiscard]] bool ExitTimeReached(const Transition& t, double before, double after) const;
  void StartFade(int to, float seconds, float offset);
  [[nodiscard]] AnimatorStateInfo InfoOf(int state, double time) const;
  [[nodiscard]] float PhaseOf(int state, double time) const;

  // Designer fields.
  std::vector<AnimatorStateDef> states_;
  std::vector<AnimatorParameterDef> parameters_;
  std::vector<AnimatorTransitionDef> transitions_;
  std::string defaultState_;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;

  // Run-time tables, built on first use and again after the graph grows.
  bool built_ = false;
  std::vector<Param> params_;
  std::vector<Transition> graph_;
  std::vector<std::string> poses_;  // per state
  int current_ = -1;
  double currentTime_ = 0.0;  // normalized
  int next_ = -1;             // fade destination, -1 when no fade runs
  double nextTime_ = 0.0;     // normalized
  float fadeElapsed_ = 0.0f;  // seconds of animator time
  float fadeDuration_ = 0.0f;
  mutable std::vector<std::string> reported_;
  std::vector<std::string> reportedEvents_;
};

}  // namespace platform
