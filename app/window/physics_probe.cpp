// The physics-time probe.
#include "app/window/physics_probe.h"

#include <limits>

#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"

namespace app {

// Times a frame's physics by noting two clock readings from engine callbacks. BeginFrame clears
// the flags, the callbacks set them during the frame, and PhysicsSeconds is read afterwards.
PhysicsProbe* PhysicsProbe::Install(platform::SceneManager& scenes) {
  platform::ComponentType& type = platform::TypeRegistry::Global().Register<PhysicsProbe>("FrontEndPhysicsProbe");
  type.executionOrder = std::numeric_limits<int>::min();
  platform::SceneObject* object = scenes.CreateObject("front end physics probe", &scenes.persistentScene());
  return object ? object->AddComponent<PhysicsProbe>() : nullptr;
}

void PhysicsProbe::BeginFrame() noexcept {
  frameStart_ = Clock::now();
  stepped_ = updated_ = false;
}

double PhysicsProbe::PhysicsSeconds() const noexcept {
  // A frame without a physics step has a stale firstStep_, so it reports zero.
  if (!updated_ || !stepped_) return 0.0;
  return std::chrono::duration<double>(updateStart_ - firstStep_).count();
}

void PhysicsProbe::FixedUpdate() {
  // Later steps in the same frame must not move the start: steps at 2 and 4 ms with updates at 5
  // ms give 0.003 s.
  if (!stepped_) {
    firstStep_ = Clock::now();
    stepped_ = true;
  }
}

void PhysicsProbe::Update() {
  updateStart_ = Clock::now();
  updated_ = true;
}

}  // namespace app
