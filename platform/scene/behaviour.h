#pragma once
// Behaviour: a component with an enabled flag and the callbacks the frame loop calls. Override only
// the ones you need. Execution order comes from the class's registration (lower runs first; ties run in
// creation order). Routines and delayed calls by name belong to the behaviour: disabling it, destroying
// it or deactivating its object stops its routines; destroying it cancels its delayed calls.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/time/value.h"

namespace platform {

class Collider;
struct Collision;
class SceneManager;

class Behaviour : public Component {
 public:
  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: the state in which callbacks run.
  [[nodiscard]] bool isActiveAndEnabled() const noexcept;
  [[nodiscard]] bool IsBehaviour() const noexcept override { return true; }

  // --- Callbacks (all optional) ---
  // Once, as soon as the behaviour exists with its fields set: right after AddComponent, or once a
  // scene load or template copy has read every field, whether or not its object is active (Awake waits
  // for that). For what others must know of it from the start, not for work.
  virtual void OnCreated() {}
  virtual void Awake() {}          // once, when first active (after a scene's fields are loaded)
  virtual void OnEnable() {}
  virtual void Start() {}          // once, before the first Update
  virtual void Update() {}
  virtual void FixedUpdate() {}    // each physics step
  virtual void LateUpdate() {}
  virtual void OnGUI() {}          // interface repaint (immediate-mode drawing)
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // --- Routines ---
  RoutineHandle StartRoutine(Routine routine);
  // Starts a routine registered under `name` for this class with its one argument; logs and does
  // nothing when there is no such routine.
  RoutineHandle StartRoutine(const std::string& name, const Value& arg = {});
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  [[nodiscard]] bool IsRoutineRunning(RoutineHandle handle) const;

  // --- Calls by name (registered per class) ---
  // Calls the named operation after `delaySeconds` of scaled time.
  void Invoke(const std::string& name, float delaySeconds);
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  [[nodiscard]] bool IsInvoking(const std::string& name) const;
  // Calls the named operation now; false (and a log line) when the class has none by that name.
  bool CallByName(const std::string& name, const Value& arg = {});

  [[nodiscard]] SceneManager& manager() const noexcept;

 protected:
  Behaviour() = default;

 private:
  friend class SceneManager;
  friend class SceneObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  int order_ = 0;
  uint8_t phases_ = 0xFF;  // which per-frame callbacks its class overrides (BehaviourPhase bits)
  uint64_t sequence_ = 0;
  size_t listIndex_ = static_cast<size_t>(-1);  // place in the manager's lists (see scene_manager.cpp)
};


// The per-frame callbacks a class may override. The frame walks, for each, only the behaviours whose
// class overrides it (a herd of a thousand animals has some 30 behaviours each, three of which do
// per-frame work).
enum BehaviourPhase : uint8_t {
  kPhaseFixedUpdate = 1 << 0,
  kPhaseUpdate = 1 << 1,
  kPhaseLateUpdate = 1 << 2,
  kPhaseOnGUI = 1 << 3,
  kPhaseApplicationPause = 1 << 4,
  kPhaseCount = 5,
  kAllPhases = 0x1F,
};

// Which of those C overrides, anywhere between Behaviour and C. A callback C declares but hides
// (private or protected) counts as overridden: when in doubt, the behaviour is visited.
template <class C>
constexpr uint8_t OverriddenPhases() {
  uint8_t m = 0;
  if (!requires { requires std::is_same_v<decltype(&C::FixedUpdate), void (Behaviour::*)()>; }) m |= kPhaseFixedUpdate;
  if (!requires { requires std::is_same_v<decltype(&C::Update), void (Behaviour::*)()>; }) m |= kPhaseUpdate;
  if (!requires { requires std::is_same_v<decltype(&C::LateUpdate), void (Behaviour::*)()>; }) m |= kPhaseLateUpdate;
  if (!requires { requires std::is_same_v<decltype(&C::OnGUI), void (Behaviour::*)()>; }) m |= kPhaseOnGUI;
  if (!requires { requires std::is_same_v<decltype(&C::OnApplicationPause), void (Behaviour::*)(bool)>; })
    m |= kPhaseApplicationPause;
  return m;
}

}  // namespace platform
