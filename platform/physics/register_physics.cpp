/*
 * Enters the physics component classes in the global type registry, each under a string equal to
 * its class name. The registry holds the result, as nothing is kept here.
 */
#include "platform/physics/register_physics.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/reflect.h"

namespace platform {

// The string is the key for a class, so changing one breaks content that uses the old name.
void RegisterPhysicsComponents() {
  TypeRegistry& r = TypeRegistry::Global();
  r.Register<Collider>("Collider");  // first: the shapes inherit its fields
  r.Register<SphereCollider>("SphereCollider");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<CapsuleCollider>("CapsuleCollider");
  r.Register<PlaneCollider>("PlaneCollider");
  r.Register<TerrainCollider>("TerrainCollider");
  r.Register<CharacterController>("CharacterController");
  r.Register<Rigidbody>("Rigidbody");
  r.Register<CharacterMotor>("CharacterMotor");
}

}  // namespace platform
