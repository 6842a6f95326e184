/*
 * Enters the bullet camera's component classes in the global type registry, each under a string
 * identical to its class name, including the lower-case headshot. The template argument picks the
 * class and the string is its key, so the two must be changed together. A new component of this
 * subsystem needs its own line here, placed after any class whose fields it inherits.
 */
#include "game/bulletcam/register_bulletcam.h"

#include "game/bulletcam/as_action_camera.h"
#include "game/bulletcam/as_bullet.h"
#include "game/bulletcam/as_bullet_hiter.h"
#include "game/bulletcam/bullet_fire_camera.h"
#include "game/bulletcam/bullet_hit.h"
#include "game/bulletcam/destroy_in_sec.h"
#include "game/bulletcam/headshot.h"
#include "game/bulletcam/knot_hit.h"
#include "game/bulletcam/shot_binding.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterBulletcamComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<AS_BulletHiter>("AS_BulletHiter");  // first: the variants inherit its fields
  r.Register<Hit_Normal>("Hit_Normal");
  r.Register<Hit_Body>("Hit_Body");
  r.Register<Hit_Head>("Hit_Head");
  r.Register<AS_Bullet>("AS_Bullet");
  r.Register<BulletFireCamera>("BulletFireCamera");
  r.Register<AS_ActionPreset>("AS_ActionPreset");
  r.Register<AS_ActionCamera>("AS_ActionCamera");
  r.Register<headshot>("headshot");
  r.Register<KnotHit>("KnotHit");
  r.Register<BulletHit>("BulletHit");
  r.Register<SpinningCamera>("SpinningCamera");
  r.Register<DestroyInSec>("DestroyInSec");
  r.Register<ShotBinding>("ShotBinding");
}

}  // namespace game
