/*
 * Loads and saves the fixed argument of a binding, and runs bindings against the scene. A run
 * resolves the target reference, picks the argument, then either switches the object itself or
 * looks through its components for a behaviour that fits and hands the operation over by name. The
 * type registry supplies the names, bases and operations that the search compares. Each way of
 * failing returns false, and the list form ignores that result and carries on.
 */
#include "platform/ui/bound_call.h"

#include "platform/core/log.h"
#include "platform/scene/reflect.h"

namespace platform {

void BoundCall::Describe(StructBuilder<BoundCall>& b) {
  b.Field("target", &BoundCall::target);
  b.Field("component", &BoundCall::component);
  b.Field("operation", &BoundCall::operation);
  b.Field("argument", &BoundCall::argument);
}

// The integer test has to come before the general number test, which is also true for integers: 2
// loads as an int, 2.5 as a float. Arrays and objects are refused through the context's error.
bool Codec<CallArgument>::Load(const json& j, CallArgument& out, LoadContext& ctx) {
  if (j.is_null()) out.value = std::monostate{};
  else if (j.is_boolean()) out.value = j.get<bool>();
  else if (j.is_number_integer()) out.value = static_cast<int>(j.get<long long>());
  else if (j.is_number()) out.value = static_cast<float>(j.get<double>());
  else if (j.is_string()) out.value = j.get<std::string>();
  else return ctx.Error("expected a number, true/false, a string or null, found " + detail::JsonTypeName(j));
  return true;
}

// Tries each alternative that Load can produce; a value holding nothing is written as null, which
// Load reads back as nothing.
json Codec<CallArgument>::Save(const CallArgument& a, SaveContext&) {
  if (auto b = std::get_if<bool>(&a.value)) return json(*b);
  if (auto i = std::get_if<int>(&a.value)) return json(*i);
  if (auto f = std::get_if<float>(&a.value)) return json(*f);
  if (auto s = std::get_if<std::string>(&a.value)) return json(*s);
  return json(nullptr);
}

namespace {

bool MatchesType(const ComponentType& type, const std::string& wanted) {
  if (type.name == wanted) return true;
  for (const std::string& b : type.bases)
    if (b == wanted) return true;
  return false;
}

bool HasOperation(const ComponentType& type, const std::string& op) {
  return type.calls.count(op) != 0 || type.routines.count(op) != 0;
}

}  // namespace

bool InvokeBoundCall(const BoundCall& call, const Value& eventValue, const std::string& owner) {
  SceneObject* target = call.target.Get();
  // An argument written as null in content counts as no argument, so the event's value is passed
  // for it too.
  const Value& arg = std::holds_alternative<std::monostate>(call.argument.value) ? eventValue : call.argument.value;
  if (!target) {
    LogWarning("%s: the target of \"%s\" is %s", owner.c_str(), call.operation.c_str(),
               call.target.WasAssigned() ? "gone" : "not set");
    return false;
  }
  if (call.component == "SceneObject" || call.component == "GameObject") {
    if (call.operation == "SetActive") {
      // Numbers count as true unless zero. A string or no value at all leaves the default, so the
      // object is switched on.
      bool active = true;
      if (auto b = std::get_if<bool>(&arg)) active = *b;
      else if (auto i = std::get_if<int>(&arg)) active = *i != 0;
      else if (auto f = std::get_if<float>(&arg)) active = *f != 0.0f;
      target->SetActive(active);
      return true;
    }
    LogWarning("%s: an object has no operation \"%s\" (only SetActive)", owner.c_str(), call.operation.c_str());
    return false;
  }
  const TypeRegistry& registry = TypeRegistry::Global();
  for (const auto& c : target->components()) {
    // The cast to Behaviour below relies on this test.
    if (!c->IsBehaviour()) continue;
    const ComponentType* type = registry.TypeOf(*c);
    if (!type) continue;
    const bool match = call.component.empty() ? HasOperation(*type, call.operation) : MatchesType(*type, call.component);
    if (!match) continue;
    // The first match decides: its result is returned even when the call fails, and later
    // components are not tried.
    return static_cast<Behaviour&>(*c).CallByName(call.operation, arg);
  }
  LogWarning("%s: \"%s\" has no %s for \"%s\"", owner.c_str(), target->name().c_str(),
             call.component.empty() ? "behaviour with that operation" : call.component.c_str(), call.operation.c_str());
  return false;
}

void InvokeBoundCalls(const std::vector<BoundCall>& calls, const Value& eventValue, const std::string& owner) {
  const std::vector<BoundCall> copy = calls;
  for (const BoundCall& c : copy) InvokeBoundCall(c, eventValue, owner);
}

}  // namespace platform
