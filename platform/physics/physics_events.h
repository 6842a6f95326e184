#pragma once
// Physics events: what a step found (trigger enter / stay / exit, contact enter), recorded by the ids
// of the two colliders and handed to behaviours after the step. A side receives an event on every
// active and enabled behaviour of its collider's object and, when the collider belongs to a rigid body
// on another object, of that body's object too. A side whose collider is gone receives nothing.
#include <cstdint>

#include "platform/core/vec.h"
#include "platform/scene/object.h"

namespace platform::detail {

enum class PhysicsEventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct PhysicsEvent {
  PhysicsEventKind kind = PhysicsEventKind::TriggerEnter;
  ObjectId a, b;              // the two colliders
  Vec3 point{};               // contacts: where they touch
  Vec3 normal{};              // contacts: unit, from b towards a
  Vec3 relativeVelocity{};    // contacts: a's velocity minus b's, units/s
};

// Delivers one event to both sides. `duringRemoval`: a collider is being removed right now, so objects
// that are being destroyed are skipped (their behaviours are half torn down).
void DeliverEvent(const PhysicsEvent& e, bool duringRemoval);

}  // namespace platform::detail
