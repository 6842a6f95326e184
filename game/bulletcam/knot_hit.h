#pragma once
// KnotHit: a rope knot that can be shot to drop what hangs from it. ActivateFall (wired to the knot being
// shot, through a ShotBinding on the knot's collider) acts once, while `fall` still hangs (its body is
// kinematic): a cut-away camera shows the drop, `fall` is released under physics, the rope ring and the
// marker disappear, the knot's sphere is switched off, and the in-game controls hide. Unless the level
// has already failed, the cut-away ends 2 s of scaled time later ("cameraoff"): the camera goes, the
// action camera restores the HUD and the controls come back.
// Relies on: the action camera (found by its object's name "AS_ActionCamera"), the mission objects'
// failure flag, the physics body of `fall` and the knot's SphereCollider. Never: damages anything itself
// (the falling load does, on contact).
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

class KnotHit final : public platform::Behaviour {
 public:
  static constexpr float kCutAwaySeconds = 2.0f;  // scaled time
  static constexpr const char* kActionCameraName = "AS_ActionCamera";

  platform::Ref<platform::SceneObject> Knot;       // carries the sphere trigger
  platform::Ref<platform::SceneObject> fall;       // hangs on a kinematic body until released
  platform::Ref<platform::SceneObject> torus;      // the rope ring
  platform::Ref<platform::SceneObject> highlight;  // optional marker
  platform::Ref<platform::SceneObject> Camera_;    // the cut-away camera
  platform::Ref<platform::SceneObject> GameUI;     // the in-game controls

  void ActivateFall();
  platform::Routine cameraoff();

  static void Describe(platform::TypeBuilder<KnotHit>& t);
};

}  // namespace game
