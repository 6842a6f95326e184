#pragma once
// Shared fixture of the physics tests: a test host whose physics step equals its frame (one step per
// 1/60 s frame), builders for collider objects, and a behaviour that records what it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/scene_object.h"
#include "tests/support/test_host.h"

namespace physics_test {

inline constexpr float kStep = 1.0f / 60.0f;

// "prefix" followed by the number (built by appending: GCC 12 warns falsely on "a" + to_string at -O3).
inline std::string Numbered(const char* prefix, int i) {
  std::string s = prefix;
  s += std::to_string(i);
  return s;
}

// Records the physics callbacks it receives as "enter:<other>", "stay:<other>", "exit:<other>",
// "hit:<other>" (contact enter).
class Recorder final : public platform::Behaviour {
 public:
  std::vector<std::string> log;
  std::vector<platform::Collision> hits;
  void OnTriggerEnter(platform::Collider& o) override { log.push_back("enter:" + o.name()); }
  void OnTriggerStay(platform::Collider& o) override { log.push_back("stay:" + o.name()); }
  void OnTriggerExit(platform::Collider& o) override { log.push_back("exit:" + o.name()); }
  void OnCollisionEnter(const platform::Collision& c) override {
    log.push_back("hit:" + c.collider->name());
    hits.push_back(c);
  }
  [[nodiscard]] int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry ? 1 : 0;
    return n;
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    platform::RegisterPhysicsComponents();
    host.clock().SetFixedDeltaTime(kStep);
  }

  platform::PhysicsWorld& world() { return host.engine().physics(); }
  // Runs `frames` frames of one physics step each.
  void Frames(int frames) { host.Step(frames, kStep); }

  platform::SceneObject* Object(const std::string& name, const platform::Vec3& pos) {
    platform::SceneObject* o = host.Create(name);
    o->transform().SetPosition(pos);
    return o;
  }
  platform::SphereCollider* Sphere(const std::string& name, const platform::Vec3& pos, float radius,
                                   bool trigger = false) {
    auto* c = Object(name, pos)->AddComponent<platform::SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  platform::BoxCollider* Box(const std::string& name, const platform::Vec3& pos, const platform::Vec3& size,
                             bool trigger = false) {
    auto* c = Object(name, pos)->AddComponent<platform::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  platform::PlaneCollider* Ground(float y = 0.0f) {
    return Object("ground", {0, y, 0})->AddComponent<platform::PlaneCollider>();
  }

  testing_support::TestHost host;
};

}  // namespace physics_test
