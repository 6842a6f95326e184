#pragma once
// BoundCall: an operation bound to an interface event in content (a button's onClick, a slider's
// onValueChanged, a tween's onFinished). In content:
//   {"target": "hud", "component": "UIController", "operation": "ScopeToggle"}
//   {"target": "menu", "component": "MainMenuController", "operation": "ModeToLevelSection", "argument": 2}
//   {"target": "exitPanel", "component": "SceneObject", "operation": "SetActive", "argument": false}
// `component` names a registered class (or a registered base of it) on the target object, "SceneObject"
// for the object itself (operation "SetActive" with a true/false argument), or is left out to mean the
// first behaviour on the target that has the operation. The call goes through Behaviour::CallByName.
// `argument` is optional (a number, true/false or a string); without one, the event's own value is
// passed (a slider's new value, a toggle's new state), or nothing.
// A binding whose target is gone, or whose component or operation is missing, logs one line naming the
// owning element and the binding, and the other bindings still run.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/value.h"

namespace platform {

class LoadContext;
class SaveContext;
template <class S>
class StructBuilder;
template <class T>
struct Codec;

// The optional fixed argument of a binding (a distinct type so that it has its own content codec).
struct CallArgument {
  Value value;
  bool operator==(const CallArgument&) const = default;
};

struct BoundCall {
  Ref<SceneObject> target;
  std::string component;
  std::string operation;
  CallArgument argument;

  static void Describe(StructBuilder<BoundCall>& b);
};

template <>
struct Codec<CallArgument> {
  static bool Load(const nlohmann::json& j, CallArgument& out, LoadContext& ctx);
  static nlohmann::json Save(const CallArgument& a, SaveContext& ctx);
};

// Runs one binding; `eventValue` is passed when the binding has no argument of its own. `owner` names the
// element in log lines. False when it could not run.
bool InvokeBoundCall(const BoundCall& call, const Value& eventValue, const std::string& owner);
// Runs each binding in order (a copy of the list, so a binding may change the list it came from).
void InvokeBoundCalls(const std::vector<BoundCall>& calls, const Value& eventValue, const std::string& owner);

}  // namespace platform
