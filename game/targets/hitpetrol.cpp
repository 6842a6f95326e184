/*
 * Turns hits on the tank into a timed explosion and into the loss or win that follows from the
 * truck. The cut-away runs as a routine on the tank itself, while the truck's countdown runs on
 * the level controller and so survives the tank being hidden. `exploded_` and `truckSequence_`
 * keep each sequence from starting twice. When both a loss and a win are asked for, the mission
 * helpers keep the first result.
 */
#include "game/targets/hitpetrol.h"

#include "game/bulletcam/as_action_camera.h"
#include "game/core/game_manager.h"
#include "game/hud/ui_controller.h"
#include "game/targets/carmove.h"
#include "game/targets/enemy.h"
#include "game/targets/guidance.h"
#include "game/targets/mission_end.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;

void Show(const Ref<SceneObject>& o, bool on) { mission::SetActive(o.Get(), on); }

// The truck's last seconds, run by the level controller (the tank hides itself 2 s after its explosion,
// which would end a sequence of its own); it holds only a handle to the truck.
platform::Routine TruckBurns(Ref<SceneObject> truck) {
  co_await platform::WaitForSeconds{hitpetrol::kBurnSeconds};
  // The handle is looked up again after the wait because camerainsta() may have destroyed the
  // truck meanwhile; the win is still requested then, and CompleteLevel() drops it if the level
  // was lost.
  if (SceneObject* t = truck.Get())
    if (carmove* mover = t->GetComponentInChildren<carmove>()) mover->SetEnabled(false);
  mission::CompleteLevel();
}
}  // namespace

void hitpetrol::Start() {
  gm = GameManager::instance;
  uc = UIController::instance;
}

void hitpetrol::Enm_Death() {
  if (exploded_) return;  // a tank explodes once
  exploded_ = true;
  // The volume stays armed until EndCutAway() switches its box off, which gives guards inside 2 s
  // to be caught.
  if (SceneObject* e = enemy_anim.Get())
    if (auto* volume = e->GetComponent<death_trigger>()) volume->death_true = true;
  Show(camera_shaska, true);
  Show(GameUI, false);
  if (!mesh_mater.empty())
    for (platform::MeshRenderer* r : gameObject().GetComponentsInChildren<platform::MeshRenderer>()) r->material = mesh_mater;
  if (auto* boom = GetComponent<platform::AudioSource>(); boom && !boom->isPlaying()) boom->Play();
  for (const Ref<SceneObject>& f : fire_part) Show(f, true);
  StartRoutine(EndCutAway());
}

platform::Routine hitpetrol::EndCutAway() {
  co_await platform::WaitForSeconds{kCutAwaySeconds};
  Show(camera_shaska, false);
  if (SceneObject* o = manager().Find("AS_ActionCamera"))
    if (auto* action = o->GetComponent<AS_ActionCamera>()) {
      action->cameraTemp = true;
      action->CameraRestore();
    }
  Show(GameUI, true);
  if (SceneObject* e = enemy_anim.Get())
    if (auto* box = e->GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
  // This comes last because hiding the tank ends the routines running on it, this one included.
  gameObject().SetActive(false);
}

void hitpetrol::camerainsta() {
  SceneObject* t = truck.Get();
  if (!t) return;  // wrecked already
  // The observer check reads a component on the truck, so it must run before the truck is
  // destroyed.
  if (WatchedBy* watched = t->GetComponent<WatchedBy>(); watched && watched->SeenByObserver()) {
    mission::ShowAlertLater(kCctvText);
    mission::FailLevel();
  }
  const platform::Vec3 at = t->transform().position();
  manager().Destroy(t);
  // Clearing the handle makes a second call return early, with no second alert or wreck.
  truck = nullptr;
  if (dusratruck.IsSet()) engine()->content().Instantiate(dusratruck, at, platform::Quat::Identity());
  for (const Ref<SceneObject>& f : fire) Show(f, true);
}

void hitpetrol::fireintant() {
  for (const Ref<SceneObject>& f : fire) Show(f, true);
  // Repeated calls light the fires again but start no second countdown. With the fire at 0 s, the
  // win is requested at 6 s and its default delay puts the result at 8 s.
  if (truckSequence_) return;
  truckSequence_ = true;
  if (GameManager* g = GameManager::instance.Get()) g->StartRoutine(TruckBurns(truck));
}

void hitpetrol::Describe(platform::TypeBuilder<hitpetrol>& t) {
  t.Field("fire", &hitpetrol::fire)
      .Field("truck", &hitpetrol::truck)
      .Field("dusratruck", &hitpetrol::dusratruck)
      .Field("passedtrue", &hitpetrol::passedtrue)
      .Field("enemy_anim", &hitpetrol::enemy_anim)
      .Field("camera_shaska", &hitpetrol::camera_shaska)
      .Field("GameUI", &hitpetrol::GameUI)
      .Field("mesh_mater", &hitpetrol::mesh_mater)
      .Field("fire_part", &hitpetrol::fire_part);
  t.Call("Enm_Death", &hitpetrol::Enm_Death).Call("camerainsta", &hitpetrol::camerainsta).Call("fireintant", &hitpetrol::fireintant);
}

}  // namespace game
