// Field tables of the animation records and the checks their content codecs run.
#include "platform/anim/anim_codecs.h"

namespace platform {

// The strings are the field names of the record and the member pointers say where each value goes.
void AnimationEventDef::Describe(StructBuilder<AnimationEventDef>& b) {
  b.Field("time", &AnimationEventDef::time).Field("name", &AnimationEventDef::name).Field("arg", &AnimationEventDef::arg);
}

void AnimatorStateDef::Describe(StructBuilder<AnimatorStateDef>& b) {
  b.Field("name", &AnimatorStateDef::name)
      .Field("length", &AnimatorStateDef::length)
      .Field("loop", &AnimatorStateDef::loop)
      .Field("speed", &AnimatorStateDef::speed)
      .Field("pose", &AnimatorStateDef::pose)
      .Field("events", &AnimatorStateDef::events);
}

void AnimatorParameterDef::Describe(StructBuilder<AnimatorParameterDef>& b) {
  b.Field("name", &AnimatorParameterDef::name)
      .Field("type", &AnimatorParameterDef::type)
      .Field("default", &AnimatorParameterDef::defaultValue);
}

void AnimatorConditionDef::Describe(StructBuilder<AnimatorConditionDef>& b) {
  b.Field("parameter", &AnimatorConditionDef::parameter)
      .Field("mode", &AnimatorConditionDef::mode)
      .Field("threshold", &AnimatorConditionDef::threshold);
}

void AnimatorTransitionDef::Describe(StructBuilder<AnimatorTransitionDef>& b) {
  b.Field("from", &AnimatorTransitionDef::from)
      .Field("to", &AnimatorTransitionDef::to)
      .Field("conditions", &AnimatorTransitionDef::conditions)
      .Field("hasExitTime", &AnimatorTransitionDef::hasExitTime)
      .Field("exitTime", &AnimatorTransitionDef::exitTime)
      .Field("duration", &AnimatorTransitionDef::duration)
      .Field("offset", &AnimatorTransitionDef::offset)
      .Field("canTransitionToSelf", &AnimatorTransitionDef::canTransitionToSelf);
}

void LegacyClipDef::Describe(StructBuilder<LegacyClipDef>& b) {
  b.Field("name", &LegacyClipDef::name)
      .Field("length", &LegacyClipDef::length)
      .Field("wrap", &LegacyClipDef::wrap)
      .Field("speed", &LegacyClipDef::speed)
      .Field("pose", &LegacyClipDef::pose)
      .Field("events", &LegacyClipDef::events);
}

// The kind of JSON value picks the stored type, and null means no value. Integers are tested
// before numbers in general because is_number is true for both: 1 is stored as an int, 1.0 as a
// float. An array or object is an error and leaves the output untouched.
bool Codec<AnimValue>::Load(const json& j, AnimValue& out, LoadContext& ctx) {
  if (j.is_null()) out.value = std::monostate{};
  else if (j.is_boolean()) out.value = j.get<bool>();
  else if (j.is_number_integer()) out.value = static_cast<int>(j.get<long long>());
  else if (j.is_number()) out.value = static_cast<float>(j.get<double>());
  else if (j.is_string()) out.value = j.get<std::string>();
  else return ctx.Error("expected a boolean, a number, a string or null, found " + detail::JsonTypeName(j));
  return true;
}

// The reverse of Load. The variant holds one type at a time, so at most one test matches, and an
// empty value falls through to null. Whole floats stay floats: 1.0 is written with its decimal
// point and loads as a float again.
json Codec<AnimValue>::Save(const AnimValue& v, SaveContext&) {
  if (auto b = std::get_if<bool>(&v.value)) return json(*b);
  if (auto i = std::get_if<int>(&v.value)) return json(*i);
  if (auto f = std::get_if<float>(&v.value)) return json(*f);
  if (auto s = std::get_if<std::string>(&v.value)) return json(*s);
  return json(nullptr);
}

namespace detail {
namespace {
// Needed beside the range tests because every ordered comparison with NaN is false, so NaN would
// pass a check such as "below 0 or above 1".
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

// Goes on after an error, so one load reports all bad events of the owner. The owner text opens
// each message to show which state or clip is meant. Both ends are allowed: 0 and 1 pass, 1.2 does
// not. An empty list passes.
bool CheckEvents(const std::vector<AnimationEventDef>& events, const std::string& owner, LoadContext& ctx) {
  bool ok = true;
  for (const AnimationEventDef& e : events) {
    if (e.name.empty()) ok = ctx.Error(owner + ": an event needs a \"name\"");
    if (!Finite(e.time) || e.time < 0.0f || e.time > 1.0f)
      ok = ctx.Error(owner + ": event \"" + e.name + "\" has time " + std::to_string(e.time) +
                     "; event times are normalized, 0..1");
  }
  return ok;
}

bool CheckState(const AnimatorStateDef& s, LoadContext& ctx) {
  // Stops here because the later messages identify the state by its name.
  if (s.name.empty()) return ctx.Error("a state needs a \"name\"");
  const std::string owner = "state \"" + s.name + "\"";
  bool ok = true;
  if (!Finite(s.length) || s.length <= 0.0f) ok = ctx.Error(owner + ": length must be above 0 seconds");
  // Unlike length, a speed of exactly 0 is accepted.
  if (!Finite(s.speed) || s.speed < 0.0f) ok = ctx.Error(owner + ": speed must be 0 or more");
  // CheckEvents stands on the left so that it runs even when ok is already false; swapped, &&
  // would skip it and hide the event errors.
  return CheckEvents(s.events, owner, ctx) && ok;
}

// Compares the type the default was loaded as with the declared parameter type. It returns at the
// first problem, since there is one value to judge.
bool CheckParameter(const AnimatorParameterDef& p, LoadContext& ctx) {
  if (p.name.empty()) return ctx.Error("a parameter needs a \"name\"");
  const Value& v = p.defaultValue.value;
  const std::string owner = "parameter \"" + p.name + "\"";
  // No default, or an explicit null, suits every parameter type.
  if (std::holds_alternative<std::monostate>(v)) return true;
  switch (p.type) {
    case AnimatorParameterType::Trigger:
      // An explicit false is accepted because it says the same as unset; true or any other type is
      // refused.
      if (auto b = std::get_if<bool>(&v); b && !*b) return true;
      return ctx.Error(owner + ": a trigger starts unset; give no default");
    case AnimatorParameterType::Bool:
      if (std::holds_alternative<bool>(v)) return true;
      return ctx.Error(owner + ": the default of a Bool must be true or false");
    case AnimatorParameterType::Int:
      // The match is exact: a default written 1.0 was loaded as a float and is refused here.
      if (std::holds_alternative<int>(v)) return true;
      return ctx.Error(owner + ": the default of an Int must be an integer");
    case AnimatorParameterType::Float:
      // Both kinds are accepted because a whole number such as 1 is loaded as an int.
      if (std::holds_alternative<int>(v) || std::holds_alternative<float>(v)) return true;
      return ctx.Error(owner + ": the default of a Float must be a number");
  }
  // Reached only if type holds a value outside the four cases.
  return true;
}

bool CheckTransition(const AnimatorTransitionDef& t, LoadContext& ctx) {
  // Built before the names are checked, so an empty "from" shows as a pair of empty quotes, and
  // the other name still helps to find the transition.
  const std::string owner = "transition \"" + t.from + "\" -> \"" + t.to + "\"";
  bool ok = true;
  if (t.from.empty()) ok = ctx.Error(owner + ": \"from\" must name a state or \"Any\"");
  if (t.to.empty()) ok = ctx.Error(owner + ": \"to\" must name a state");
  if (!Finite(t.duration) || t.duration < 0.0f) ok = ctx.Error(owner + ": duration must be 0 seconds or more");
  // There is no upper limit, so an exitTime of 2.5 passes, unlike event times, which end at 1.
  if (!Finite(t.exitTime) || t.exitTime < 0.0f) ok = ctx.Error(owner + ": exitTime must be 0 or more");
  if (!Finite(t.offset) || t.offset < 0.0f) ok = ctx.Error(owner + ": offset must be 0 or more");
  if (!t.hasExitTime && t.conditions.empty())
    ok = ctx.Error(owner + ": a transition needs a condition or an exit time (it would fire every frame)");
  // The index of the condition is not reported; two unnamed ones give the same message twice.
  for (const AnimatorConditionDef& c : t.conditions)
    if (c.parameter.empty()) ok = ctx.Error(owner + ": a condition needs a \"parameter\"");
  return ok;
}

// Follows CheckState: a missing name ends the check, while other errors are collected.
bool CheckClip(const LegacyClipDef& c, LoadContext& ctx) {
  if (c.name.empty()) return ctx.Error("a clip needs a \"name\"");
  const std::string owner = "clip \"" + c.name + "\"";
  bool ok = true;
  if (!Finite(c.length) || c.length <= 0.0f) ok = ctx.Error(owner + ": length must be above 0 seconds");
  if (!Finite(c.speed) || c.speed < 0.0f) ok = ctx.Error(owner + ": speed must be 0 or more");
  // The events are checked first here too, so their errors are reported along with those above.
  return CheckEvents(c.events, owner, ctx) && ok;
}

}  // namespace detail
}  // namespace platform
