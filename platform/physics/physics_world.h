#pragma once
// PhysicsWorld: colliders, rigid bodies, rays and trigger/contact events. (Being built.)
namespace platform {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // One simulation step of `dt` scaled seconds: moves bodies and finds overlaps; events are collected.
  void Step(float dt);
  // Delivers the trigger and contact events collected by the last Step to the behaviours involved.
  void DeliverEvents();
};

}  // namespace platform
