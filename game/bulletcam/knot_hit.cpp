/*
 * Plays the set piece of a shot rope knot: ActivateFall swaps the game view for a cut-away and
 * frees the load, and the cameraoff routine later swaps the view back. The load's isKinematic flag
 * is the only record of whether the drop has happened.
 */
#include "game/bulletcam/knot_hit.h"

#include "game/bulletcam/as_action_camera.h"
#include "game/services/debug_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"

#include "game/targets/object_collision.h"  // the mission objects' failure flag

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;
using platform::SetActive;

bool LevelHasFailed() { return ObjectCollision::failedtrue; }
}  // namespace

void KnotHit::ActivateFall() {
  SceneObject* load = fall.Get();
  platform::Rigidbody* body = load ? load->GetComponent<platform::Rigidbody>() : nullptr;
  if (!body) {
    DebugManager::CustomLog("KnotHit: `fall` has no rigid body; nothing to release", this);
    return;
  }
  // A repeated shot stops here, before it can start a second cameraoff. The flag is cleared
  // further down, so anything that makes the body kinematic again also re-arms the knot.
  if (!body->isKinematic) return;  // already released

  SetActive(Camera_, true);
  // The failure flag is read once, at the release. If it is set, nothing here switches the
  // cut-away off or brings GameUI back.
  if (!LevelHasFailed()) StartRoutine(cameraoff());
  body->isKinematic = false;
  SetActive(torus, false);
  if (SceneObject* k = Knot.Get())
    if (auto* sphere = k->GetComponent<platform::SphereCollider>()) sphere->SetEnabled(false);
  SetActive(highlight, false);
  SetActive(GameUI, false);
}

platform::Routine KnotHit::cameraoff() {
  co_await platform::WaitForSeconds{kCutAwaySeconds};
  SetActive(Camera_, false);
  if (SceneObject* o = manager().Find(kActionCameraName))
    if (auto* action = o->GetComponent<AS_ActionCamera>()) {
      action->cameraTemp = true;
      action->CameraRestore();
    }
  // Runs even when no action camera was found, so the controls return regardless.
  SetActive(GameUI, true);
}

void KnotHit::Describe(platform::TypeBuilder<KnotHit>& t) {
  t.Field("Knot", &KnotHit::Knot)
      .Field("fall", &KnotHit::fall)
      .Field("torus", &KnotHit::torus)
      .Field("highlight", &KnotHit::highlight)
      .Field("Camera_", &KnotHit::Camera_)
      .Field("GameUI", &KnotHit::GameUI);
  t.Call("ActivateFall", &KnotHit::ActivateFall);
  t.RoutineNamed("cameraoff", &KnotHit::cameraoff);
}

}  // namespace game
