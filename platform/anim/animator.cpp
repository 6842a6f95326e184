// Animator: state graph, parameters, play and cross-fade, events and poses (see animator.h).
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/anim_codecs.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/scene/scene_manager.h"

namespace platform {

// Binds the content field names to the designer fields only. The run-time tables are left out
// because Build derives them from these fields.
void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Order(kAnimationExecutionOrder)
      .Field("states", &Animator::states_)
      .Field("parameters", &Animator::parameters_)
      .Field("transitions", &Animator::transitions_)
      .Field("defaultState", &Animator::defaultState_)
      .Field("speed", &Animator::speed_)
      .Field("updateMode", &Animator::updateMode_);
}

// ---------------------------------------------------------------------------------------------------
// Building

void Animator::AddState(const AnimatorStateDef& state) {
  // States are only ever appended, so the indexes held in current_ and next_ still point at the
  // same states after a rebuild.
  states_.push_back(state);
  built_ = false;
}

void Animator::AddState(const std::string& name, float lengthSeconds, bool loop, const std::string& pose) {
  AnimatorStateDef s;
  s.name = name;
  s.length = lengthSeconds;
  s.loop = loop;
  s.pose = pose;
  // Going through the record overload leaves speed at 1 and the events empty, and marks the tables
  // for rebuilding there.
  AddState(s);
}

// The default is stored as given; Build converts it to the declared type through DefaultFor. If
// the name already exists, the earlier declaration and its live value stay.
void Animator::AddParameter(const std::string& name, AnimatorParameterType type, const Value& defaultValue) {
  AnimatorParameterDef p;
  p.name = name;
  p.type = type;
  p.defaultValue.value = defaultValue;
  parameters_.push_back(p);
  built_ = false;
}

void Animator::AddTransition(const AnimatorTransitionDef& transition) {
  transitions_.push_back(transition);
  built_ = false;
}

// Has an effect only until a state has been entered: Build reads the default state while current_
// is still negative, so a later call does not move a running animator.
void Animator::SetDefaultState(const std::string& name) {
  defaultState_ = name;
  built_ = false;
}

void Animator::EnsureBuilt() const {
  // The run-time tables are a cache of the designer fields; building them does not change what the
  // animator means, so queries may build too.
  if (!built_) const_cast<Animator*>(this)->Build();
}

namespace {

// Returns a value whose held type matches the parameter type. The getters and ConditionsHold read
// it with std::get, which throws on any other type, so this match must be kept. A trigger starts
// unset whatever default is given, and a Bool takes only a real bool.
Value DefaultFor(AnimatorParameterType type, const Value& given) {
  switch (type) {
    case AnimatorParameterType::Trigger: return false;
    case AnimatorParameterType::Bool:
      if (auto b = std::get_if<bool>(&given)) return *b;
      return false;
    case AnimatorParameterType::Int: return ValueAsInt(given, 0);
    case AnimatorParameterType::Float: return ValueAsFloat(given, 0.0f);
  }
  return false;
}

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Trigger: return "Trigger";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Float: return "Float";
  }
  return "?";
}

// Tells which comparisons make sense for a type; Build drops transitions that fail it.
// ConditionsHold relies on this: its Float branch treats every mode other than Greater as Less.
// Equality is therefore refused for floats, and IfNot for triggers.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::If;
    case AnimatorParameterType::Bool: return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
    case AnimatorParameterType::Int:
      return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    case AnimatorParameterType::Float: return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
  }
  return false;
}

}  // namespace

// Safe to run again while playing: poses_ and graph_ are remade, but parameter values, the current
// state and a running fade are kept. Parameters and states are handled before transitions, because
// transitions are resolved to indexes into them.
void Animator::Build() {
  built_ = true;
  for (size_t i = 0; i < parameters_.size(); ++i) {
    const AnimatorParameterDef& d = parameters_[i];
    // A parameter that already has a run-time entry is left alone, so its default applies once. An
    // Int set to 3 is still 3 after AddTransition forces a rebuild.
    int existing = FindParam(d.name);
    if (existing < 0) {
      params_.push_back({d.name, d.type, DefaultFor(d.type, d.defaultValue.value)});
    } else if (params_[static_cast<size_t>(existing)].type != d.type) {
      ReportOnce("param-type:" + d.name, "parameter \"" + d.name + "\" is declared twice with different types; the first counts");
    }
  }
  poses_.clear();
  for (size_t i = 0; i < states_.size(); ++i) {
    // A pose is pushed for a duplicate state too, because poses_ must have the same indexes as
    // states_. FindState returns the first match, so an answer other than i reveals the duplicate,
    // which no lookup by name can reach.
    poses_.push_back(detail::PoseNameFor(states_[i].pose, states_[i].name));
    if (FindState(states_[i].name) != static_cast<int>(i))
      ReportOnce("state-twice:" + states_[i].name, "state \"" + states_[i].name + "\" is declared twice; the first counts");
  }
  // Starting from an empty graph gives a transition rejected earlier another chance, for example
  // once AddState has supplied its missing destination.
  graph_.clear();
  for (const AnimatorTransitionDef& d : transitions_) {
    const std::string label = "transition \"" + d.from + "\" -> \"" + d.to + "\"";
    Transition t;
    t.def = d;
    // Here -1 stands both for any state and for a name that was not found; the check on d.from
    // below tells them apart before the transition can be accepted.
    t.from = d.from == kAnyState ? -1 : FindState(d.from);
    t.to = FindState(d.to);
    bool ok = true;
    if (d.from != kAnyState && t.from < 0) {
      ReportOnce("tr:" + label, label + ": there is no state \"" + d.from + "\"; the transition is ignored");
      ok = false;
    }
    if (ok && t.to < 0) {
      ReportOnce("tr:" + label, label + ": there is no state \"" + d.to + "\"; the transition is ignored");
      ok = false;
    }
    if (ok && !d.hasExitTime && d.conditions.empty()) {
      ReportOnce("tr:" + label, label + ": it has neither a condition nor an exit time; it is ignored");
      ok = false;
    }
    for (size_t c = 0; ok && c < d.conditions.size(); ++c) {
      const AnimatorConditionDef& cond = d.conditions[c];
      int p = FindParam(cond.parameter);
      if (p < 0) {
        ReportOnce("tr:" + label, label + ": there is no parameter \"" + cond.parameter + "\"; the transition is ignored");
        ok = false;
      } else if (!ModeFits(cond.mode, params_[static_cast<size_t>(p)].type)) {
        ReportOnce("tr:" + label, label + ": its condition on " + TypeName(params_[static_cast<size_t>(p)].type) +
                                      " parameter \"" + cond.parameter + "\" cannot use mode \"" +
                                      EnumNames<AnimatorConditionMode>::names[static_cast<size_t>(cond.mode)] +
                                      "\"; the transition is ignored");
        ok = false;
      }
      // Keeps conditionParams in step with conditions, entry for entry. A bad index may be pushed
      // as well, but then ok is false and the whole transition is dropped.
      t.conditionParams.push_back(p);
    }
    // Whatever enters graph_ has valid indexes and fitting modes, so the per-frame code does not
    // check again. The listed order is kept because it decides priority.
    if (ok) graph_.push_back(std::move(t));
  }
  // The entry state is chosen only when none is current, so growing the graph later does not
  // restart playback.
  if (current_ < 0 && !states_.empty()) {
    int entry = 0;
    if (!defaultState_.empty()) {
      entry = FindState(defaultState_);
      if (entry < 0) {
        ReportOnce("default", "there is no default state \"" + defaultState_ + "\"; \"" + states_[0].name + "\" is used");
        entry = 0;
      }
    }
    current_ = entry;
    currentTime_ = 0.0;
  }
}

// Searches the designer records directly, so it gives right answers even before Build; HasState
// depends on that. With duplicate names the first wins.
int Animator::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Searches the run-time table, which is empty until Build fills it, so callers outside Build must
// call EnsureBuilt first.
int Animator::FindParam(const std::string& name) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The key, not the text, decides what counts as a repeat. Play and the cross-fades share one key
// per state name, so an unknown state asked for through several of them is logged once. The list
// is mutable so that const queries can report too.
void Animator::ReportOnce(const std::string& key, const std::string& message) const {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(key);
  LogWarning("%s: Animator: %s", name().c_str(), message.c_str());
}

// ---------------------------------------------------------------------------------------------------
// Parameters

Animator::Param* Animator::ParamFor(const std::string& n, AnimatorParameterType type, const char* op) {
  // Casting const away is sound here because this overload runs on a non-const animator and only
  // borrowed the const version's lookup.
  return const_cast<Param*>(static_cast<const Animator*>(this)->ParamFor(n, type, op));
}

// Returns null, after a report, for an unknown name or a different type; there is no conversion,
// so SetFloat on an Int parameter does nothing. The pointer leads into params_, which may
// reallocate when a rebuild adds parameters, so use it at once and do not store it.
const Animator::Param* Animator::ParamFor(const std::string& n, AnimatorParameterType type, const char* op) const {
  EnsureBuilt();
  int i = FindParam(n);
  if (i < 0) {
    ReportOnce("param:" + n, std::string(op) + ": there is no parameter \"" + n + "\"");
    return nullptr;
  }
  const Param& p = params_[static_cast<size_t>(i)];
  if (p.type != type) {
    ReportOnce("param:" + n, std::string(op) + ": parameter \"" + n + "\" is of type " + TypeName(p.type));
    return nullptr;
  }
  return &p;
}

void Animator::SetTrigger(const std::string& n) {
  // A trigger is a stored bool that stays true until EvaluateTransitions uses it or ResetTrigger
  // clears it; setting it twice before then still counts as once.
  if (Param* p = ParamFor(n, AnimatorParameterType::Trigger, "SetTrigger")) p->value = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Param* p = ParamFor(n, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = false;
}
void Animator::SetBool(const std::string& n, bool value) {
  if (Param* p = ParamFor(n, AnimatorParameterType::Bool, "SetBool")) p->value = value;
}
void Animator::SetInteger(const std::string& n, int value) {
  // The assigned type must stay exactly int, as GetInteger and ConditionsHold read it back with
  // std::get<int>.
  if (Param* p = ParamFor(n, AnimatorParameterType::Int, "SetInteger")) p->value = value;
}
void Animator::SetFloat(const std::string& n, float value) {
  if (Param* p = ParamFor(n, AnimatorParameterType::Float, "SetFloat")) p->value = value;
}
// Unknown or mistyped parameters read as false here, and as 0 in the numeric getters, after the
// single report from ParamFor.
bool Animator::GetBool(const std::string& n) const {
  const Param* p = ParamFor(n, AnimatorParameterType::Bool, "GetBool");
  return p && std::get<bool>(p->value);
}
int Animator::GetInteger(const std::string& n) const {
  const Param* p = ParamFor(n, AnimatorParameterType::Int, "GetInteger");
  return p ? std::get<int>(p->value) : 0;
}
float Animator::GetFloat(const std::string& n) const {
  const Param* p = ParamFor(n, AnimatorParameterType::Float, "GetFloat");
  return p ? std::get<float>(p->value) : 0.0f;
}
bool Animator::IsTriggerSet(const std::string& n) const {
  const Param* p = ParamFor(n, AnimatorParameterType::Trigger, "IsTriggerSet");
  return p && std::get<bool>(p->value);
}
// Accepts a parameter of any type and reports nothing, so it suits code that probes for optional
// parameters.
bool Animator::HasParameter(const std::string& n) const {
  EnsureBuilt();
  return FindParam(n) >= 0;
}

// ---------------------------------------------------------------------------------------------------
// Playback

void Animator::SetSpeed(float s) noexcept { speed_ = std::isfinite(s) && s > 0.0f ? s : 0.0f; }

bool Animator::Play(const std::string& state, float normalizedTime) {
  EnsureBuilt();
  const int idx = FindState(state);
  if (idx < 0) {
    ReportOnce("state:" + state, "Play: there is no state \"" + state + "\"");
    return false;
  }
  double time = 0.0;
  // kKeepTime is negative infinity, so NaN and other non-finite times take the same path as the
  // default.
  if (normalizedTime == kKeepTime || !std::isfinite(normalizedTime)) {
    // The fade destination is checked first, so its progress survives: playing "Run" while fading
    // into it at 0.3 makes it current at 0.3. A state that is neither source nor destination
    // starts at 0.
    if (next_ == idx) time = nextTime_;
    else if (current_ == idx) time = currentTime_;
  } else {
    // Values above 1 are kept: 2.5 enters a looping state halfway through its third pass.
    time = std::max(0.0f, normalizedTime);
  }
  current_ = idx;
  currentTime_ = time;
  // Clearing next_ is enough to end the fade, since the other fade fields are read only while
  // next_ is set. Events skipped by the jump do not fire, because only AdvanceState collects them.
  next_ = -1;
  return true;
}

bool Animator::CrossFade(const std::string& state, float normalizedTransitionDuration, float normalizedTimeOffset) {
  EnsureBuilt();
  const int idx = FindState(state);
  if (idx < 0) {
    ReportOnce("state:" + state, "CrossFade: there is no state \"" + state + "\"");
    return false;
  }
  const float fraction = std::isfinite(normalizedTransitionDuration) ? std::max(0.0f, normalizedTransitionDuration) : 0.0f;
  // The fraction is of the destination's length at speed 1: 0.25 of a 2 second state gives a fade
  // of 0.5 seconds.
  return CrossFadeInFixedTime(state, fraction * states_[static_cast<size_t>(idx)].length, normalizedTimeOffset);
}

bool Animator::CrossFadeInFixedTime(const std::string& state, float seconds, float normalizedTimeOffset) {
  EnsureBuilt();
  const int idx = FindState(state);
  if (idx < 0) {
    ReportOnce("state:" + state, "CrossFadeInFixedTime: there is no state \"" + state + "\"");
    return false;
  }
  if (next_ == idx) return true;                 // already fading into it
  if (next_ < 0 && current_ == idx) return true;  // already there
  if (next_ >= 0) {
    // A new fade interrupts the running one; it starts from whichever of the two shows more.
    if (fadeDuration_ <= 0.0f || fadeElapsed_ / fadeDuration_ >= 0.5f) {
      // With a 0.4 second fade, 0.1 seconds elapsed (a quarter) keeps the source, while 0.3 (three
      // quarters) promotes the destination together with its time, so it does not jump back.
      current_ = next_;
      currentTime_ = nextTime_;
    }
    next_ = -1;
    // Asking for the source early in a fade lands here: the fade is dropped and the source simply
    // plays on at full weight.
    if (current_ == idx) return true;
  }
  const float offset = std::isfinite(normalizedTimeOffset) ? std::max(0.0f, normalizedTimeOffset) : 0.0f;
  StartFade(idx, std::isfinite(seconds) ? seconds : 0.0f, offset);
  return true;
}

// Callers make sure no fade is running, since this overwrites the destination. A duration of 0 or
// less, or having no state to fade from, becomes a cut, so a running fade has a duration above 0.
void Animator::StartFade(int to, float seconds, float offset) {
  if (seconds <= 0.0f || current_ < 0) {
    current_ = to;
    currentTime_ = offset;
    next_ = -1;
    return;
  }
  next_ = to;
  nextTime_ = offset;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = seconds;
}

// ---------------------------------------------------------------------------------------------------
// Advancing

void Animator::Update() {
  const Clock& clock = manager().clock();
  Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

// Converts seconds to normalized time: a step of 0.1 at state speed 2 and length 0.5 adds 0.4. The
// length is a divisor and must be above 0. Time is updated in place, as a double so that small
// steps still register after many loops.
void Animator::AdvanceState(int state, double& time, float step, std::vector<detail::FiredEvent>& fired) const {
  const AnimatorStateDef& s = states_[static_cast<size_t>(state)];
  const double before = time;
  time += static_cast<double>(step) * s.speed / s.length;
  // The end is not included because time runs on past 1 even without looping: an event at 1.0
  // fires in the step from 0.95 to 1.05.
  detail::CollectEvents(s.events, before, time, s.loop, false, fired);
}

void Animator::Advance(float seconds) {
  EnsureBuilt();
  if (current_ < 0) return;
  // A negative or non-finite time counts as 0. A zero step still evaluates transitions below, so a
  // trigger can be used even at speed 0.
  const float step = std::isfinite(seconds) && seconds > 0.0f ? seconds * speed_ : 0.0f;
  std::vector<detail::FiredEvent> fired;
  if (next_ >= 0) {
    // Both sides of a fade keep moving and firing events, the source's being dispatched before the
    // destination's.
    AdvanceState(current_, currentTime_, step, fired);
    AdvanceState(next_, nextTime_, step, fired);
    fadeElapsed_ += step;
    // The destination has already advanced by the full step, so no time is lost at the handover.
    // Its own transitions are first considered on the next call.
    if (fadeElapsed_ >= fadeDuration_) {
      current_ = next_;
      currentTime_ = nextTime_;
      next_ = -1;
    }
  } else {
    // Saved because AdvanceState changes currentTime_ in place, and the exit-time test needs both
    // ends of the step.
    const double before = currentTime_;
    AdvanceState(current_, currentTime_, step, fired);
    EvaluateTransitions(before, currentTime_);
  }
  // Calls go out after the animator's own state is settled; a receiver may play or fade at once.
  detail::DispatchEvents(*this, fired, reportedEvents_);
}

bool Animator::ExitTimeReached(const Transition& t, double before, double after) const {
  if (!t.def.hasExitTime) return true;
  const double e = t.def.exitTime;
  const bool loops = states_[static_cast<size_t>(current_)].loop;
  if (loops && e < 1.0) {
    // The exit point comes round once per loop: e, e + 1, e + 2, ... Crossed during (before, after]?
    const double k = std::max(0.0, std::floor(before - e) + 1.0);
    // k is the first pass whose exit point lies after before. With e = 0.75, a step from 1.7 to
    // 1.8 gives k = 1 and 1.75 is reached; a step from 1.8 to 1.9 gives k = 2 and 2.75 is not. The
    // conditions must therefore hold in the very step that crosses the point.
    return e + k <= after;
  }
  // Without looping, or with an exit time of 1 or more, the exit stays open once passed, so a
  // condition that becomes true later can still use it.
  return after >= e;
}

// An empty list holds; Build admits that only for transitions with an exit time, so they leave on
// time alone.
bool Animator::ConditionsHold(const Transition& t) const {
  for (size_t i = 0; i < t.def.conditions.size(); ++i) {
    const AnimatorConditionDef& c = t.def.conditions[i];
    const Param& p = params_[static_cast<size_t>(t.conditionParams[i])];
    bool holds = false;
    switch (p.type) {
      case AnimatorParameterType::Trigger:
      case AnimatorParameterType::Bool: {
        const bool v = std::get<bool>(p.value);
        holds = c.mode == AnimatorConditionMode::IfNot ? !v : v;
        break;
      }
      case AnimatorParameterType::Int: {
        const int v = std::get<int>(p.value);
        // Only Equals and NotEqual use the rounded threshold. With 2.6, Equals matches 3, while
        // Greater compares with 2.6 itself, so 3 passes both.
        const int whole = static_cast<int>(std::lround(c.threshold));
        switch (c.mode) {
          case AnimatorConditionMode::Greater: holds = static_cast<float>(v) > c.threshold; break;
          case AnimatorConditionMode::Less: holds = static_cast<float>(v) < c.threshold; break;
          case AnimatorConditionMode::Equals: holds = v == whole; break;
          case AnimatorConditionMode::NotEqual: holds = v != whole; break;
          default: break;
        }
        break;
      }
      case AnimatorParameterType::Float: {
        const float v = std::get<float>(p.value);
        holds = c.mode == AnimatorConditionMode::Greater ? v > c.threshold : v < c.threshold;
        break;
      }
    }
    if (!holds) return false;
  }
  return true;
}

// Takes at most one transition per call, the first that qualifies, so the listing order is the
// priority. It runs only while no fade is active.
void Animator::EvaluateTransitions(double before, double after) {
  // Transitions from any state come first, then the current state's own, each in the listed order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Transition& t : graph_) {
      if (pass == 0 ? t.from != -1 : t.from != current_) continue;
      // Without this, a transition from any state whose bool stays true would restart its own
      // destination on every call. A state's explicitly listed transition to itself is not held
      // back.
      if (t.from == -1 && t.to == current_ && !t.def.canTransitionToSelf) continue;
      if (!ExitTimeReached(t, before, after) || !ConditionsHold(t)) continue;
      // Triggers are cleared only for the transition actually taken; those named by transitions
      // that failed stay set for a later call.
      for (size_t i = 0; i < t.def.conditions.size(); ++i) {
        Param& p = params_[static_cast<size_t>(t.conditionParams[i])];
        if (p.type == AnimatorParameterType::Trigger) p.value = false;  // used up
      }
      StartFade(t.to, t.def.duration, t.def.offset);
      // Must leave at once: a cut has already changed current_, while before and after still
      // describe the old state.
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Queries

bool Animator::HasState(const std::string& n) const { return FindState(n) >= 0; }

// Returns a reference into states_, which AddState may invalidate, so copy the name to keep it.
// The static empty string gives the empty graph something to refer to.
const std::string& Animator::GetCurrentStateName() const {
  static const std::string kNone;
  EnsureBuilt();
  return current_ < 0 ? kNone : states_[static_cast<size_t>(current_)].name;
}

// During a fade this is true for the source only; the destination counts from the moment the fade
// completes.
bool Animator::IsInState(const std::string& n) const {
  EnsureBuilt();
  return current_ >= 0 && states_[static_cast<size_t>(current_)].name == n;
}

float Animator::normalizedTime() const {
  EnsureBuilt();
  return static_cast<float>(currentTime_);
}

bool Animator::IsInTransition() const { return next_ >= 0; }

const std::string& Animator::GetNextStateName() const {
  static const std::string kNone;
  // Needs no build first, because next_ is set only by calls that have already built the tables.
  return next_ < 0 ? kNone : states_[static_cast<size_t>(next_)].name;
}

AnimatorStateInfo Animator::InfoOf(int state, double time) const {
  AnimatorStateInfo info;
  // Index -1 yields the default record with an empty name, for which IsName is false whatever it
  // is asked.
  if (state < 0) return info;
  const AnimatorStateDef& s = states_[static_cast<size_t>(state)];
  info.name = s.name;
  info.normalizedTime = static_cast<float>(time);
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  EnsureBuilt();
  return InfoOf(current_, currentTime_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
  EnsureBuilt();
  return InfoOf(next_, nextTime_);
}

// Maps growing time to a position within one pass: a looping state at 2.25 gives 0.25, while a
// finished one at 1.4 stays at 1 and holds its last frame.
float Animator::PhaseOf(int state, double time) const {
  if (states_[static_cast<size_t>(state)].loop) return static_cast<float>(time - std::floor(time));
  return Clamp01(static_cast<float>(time));
}

PoseSample Animator::CurrentPose() const {
  EnsureBuilt();
  PoseSample pose;
  if (current_ < 0) return pose;
  if (next_ >= 0) {
    // The roles swap here: the destination is the main pose although current_ is still the source,
    // which is given as the previous pose.
    pose.pose = poses_[static_cast<size_t>(next_)];
    pose.phase = PhaseOf(next_, nextTime_);
    pose.previousPose = poses_[static_cast<size_t>(current_)];
    pose.previousPhase = PhaseOf(current_, currentTime_);
    // Falls from 1 to 0 as the fade runs: 0.1 of 0.4 seconds elapsed leaves the source a weight of
    // 0.75.
    pose.previousWeight = fadeDuration_ > 0.0f ? Clamp01(1.0f - fadeElapsed_ / fadeDuration_) : 0.0f;
  } else {
    pose.pose = poses_[static_cast<size_t>(current_)];
    pose.phase = PhaseOf(current_, currentTime_);
  }
  return pose;
}

}  // namespace platform
