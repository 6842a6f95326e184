/*
 * Lets a camera leave the object it rides on just before that object reaches something tagged
 * "Flesh". BulletHit probes ahead every frame until released_ latches, so the hand-over happens
 * once; SpinningCamera turns its object until that hand-over disables it.
 */
#include "game/bulletcam/bullet_hit.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/reflect.h"

namespace game {

void BulletHit::Start() { weaponBeahaviour = manager().Find("Sniper"); }

void BulletHit::Update() {
  if (released_ || !cam) return;
  platform::RaycastHit hit;
  platform::PhysicsWorld& physics = engine()->physics();
  if (!physics.Raycast(transform().position(), transform().forward(), hit, kNoseRayLength)) return;
  // Another surface in front leaves released_ false, so the next frame probes again.
  if (!hit.gameObject || !hit.gameObject->CompareTag("Flesh")) return;
  released_ = true;
  platform::SceneObject* c = cam.Get();
  // The removal is delayed, so `c` is still usable for the detach and spin lookup below.
  manager().Destroy(c, kCamLingerSeconds);
  c->transform().SetParent(nullptr);
  if (auto* spin = c->GetComponent<SpinningCamera>()) spin->SetEnabled(false);
}

void BulletHit::Describe(platform::TypeBuilder<BulletHit>& t) {
  t.Field("cam", &BulletHit::cam).Field("weaponBeahaviour", &BulletHit::weaponBeahaviour);
}

void SpinningCamera::Update() {
  transform().Rotate(degreesPerSecond * engine()->clock().deltaTime());
}

void SpinningCamera::Describe(platform::TypeBuilder<SpinningCamera>& t) {
  t.Field("degreesPerSecond", &SpinningCamera::degreesPerSecond);
}

}  // namespace game
