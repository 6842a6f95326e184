#include "platform/physics/physics_world.h"

namespace platform {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DeliverEvents() {}
}  // namespace platform
