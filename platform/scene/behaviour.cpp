/*
 * Forwards a behaviour's requests to the SceneManager of its object's scene, which is asked for
 * the routines, delayed calls and clock. Names are resolved in the global TypeRegistry by the
 * component's registered type, so an unregistered class or unknown name ends in a warning. The
 * component must already be attached to an object, because manager() dereferences it.
 */
#include "platform/scene/behaviour.h"

#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace platform {

SceneManager& Behaviour::manager() const noexcept { return gameObject().scene().manager(); }

Engine* Component::engine() const noexcept { return gameObject().scene().manager().owner(); }

bool Behaviour::isActiveAndEnabled() const noexcept {
  return enabled_ && !destroyed_ && gameObject().activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
  // Setting the current value again stops here, so the manager is told only of real changes, after
  // enabled_ holds the new value.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  manager().OnBehaviourEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    LogWarning("%s: a routine cannot start on an inactive or disabled behaviour", name().c_str());
    return {};
  }
  SceneManager& m = manager();
  return m.routines().Start(this, std::move(routine), m.clock());
}

RoutineHandle Behaviour::StartRoutine(const std::string& routineName, const Value& arg) {
  const ComponentType* t = TypeRegistry::Global().TypeOf(*this);
  if (t) {
    auto it = t->routines.find(routineName);
    // The Routine is made first and the other overload then checks the active state, so a refusal
    // returns an empty handle here too.
    if (it != t->routines.end()) return StartRoutine(it->second(*this, arg));
  }
  LogWarning("%s: no routine named \"%s\" on %s", name().c_str(), routineName.c_str(), t ? t->name.c_str() : "this behaviour");
  return {};
}

void Behaviour::StopRoutine(RoutineHandle handle) { manager().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { manager().routines().StopAll(this); }
bool Behaviour::IsRoutineRunning(RoutineHandle handle) const { return manager().routines().IsRunning(handle); }

void Behaviour::Invoke(const std::string& callName, float delaySeconds) {
  // The due time is absolute: at clock time 12 a delay of 0.5 gives 12.5.
  manager().AddDelayedCall({Id(), callName, manager().clock().time() + delaySeconds, -1.0f});
}

void Behaviour::InvokeRepeating(const std::string& callName, float delaySeconds, float repeatSeconds) {
  manager().AddDelayedCall({Id(), callName, manager().clock().time() + delaySeconds, repeatSeconds});
}

void Behaviour::CancelInvoke() { manager().CancelDelayedCalls(Id(), nullptr); }
void Behaviour::CancelInvoke(const std::string& callName) { manager().CancelDelayedCalls(Id(), &callName); }
bool Behaviour::IsInvoking(const std::string& callName) const { return manager().HasDelayedCall(Id(), callName); }

bool Behaviour::CallByName(const std::string& callName, const Value& arg) {
  const ComponentType* t = TypeRegistry::Global().TypeOf(*this);
  if (t) {
    // Calls are searched before routines, so a name registered as both runs the call.
    auto it = t->calls.find(callName);
    if (it != t->calls.end()) {
      it->second(*this, arg);
      return true;
    }
    auto r = t->routines.find(callName);
    if (r != t->routines.end()) {
      // True means the name was found: StartRoutine may still refuse an inactive or disabled
      // behaviour.
      StartRoutine(r->second(*this, arg));
      return true;
    }
  }
  LogWarning("%s: no operation named \"%s\" on %s", name().c_str(), callName.c_str(), t ? t->name.c_str() : "this behaviour");
  return false;
}

}  // namespace platform
