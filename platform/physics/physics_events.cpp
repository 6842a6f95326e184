#include "platform/physics/physics_events.h"

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

namespace platform::detail {
namespace {

// Calls fn on every active and enabled behaviour of o. By index: a callback may add components.
template <class Fn>
void ForBehavioursOf(SceneObject& o, bool duringRemoval, Fn&& fn) {
  if (duringRemoval && o.IsBeingDestroyed()) return;
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (!c->IsBehaviour()) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->isActiveAndEnabled()) fn(*b);
  }
}

template <class Fn>
void ForReceivers(Collider& self, bool duringRemoval, Fn&& fn) {
  SceneObject& own = self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  SceneObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
  ObjectId bodyObjectId = bodyObject ? bodyObject->Id() : ObjectId{};
  ForBehavioursOf(own, duringRemoval, fn);
  // The body's object may not be there any more if a callback above could remove it (it cannot: removal is
  // deferred), but read it through its id all the same.
  if (bodyObject && Object::Resolve(bodyObjectId)) ForBehavioursOf(*bodyObject, duringRemoval, fn);
}

Collision Describe(Collider& self, Collider& other, const PhysicsEvent& e, bool selfIsA) {
  Collision c;
  c.collider = &other;
  c.gameObject = &other.gameObject();
  c.rigidbody = other.attachedRigidbody();
  c.transform = c.rigidbody ? &c.rigidbody->transform() : &other.transform();
  c.thisCollider = &self;
  c.point = e.point;
  c.normal = selfIsA ? e.normal : -e.normal;
  c.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
  return c;
}

}  // namespace

void DeliverEvent(const PhysicsEvent& e, bool duringRemoval) {
  for (int side = 0; side < 2; ++side) {
    // Resolved again for each side: the first side's callbacks run in between.
    auto* a = static_cast<Collider*>(Object::Resolve(e.a));
    auto* b = static_cast<Collider*>(Object::Resolve(e.b));
    if (!a || !b) return;
    Collider& self = side == 0 ? *a : *b;
    Collider& other = side == 0 ? *b : *a;
    switch (e.kind) {
      case PhysicsEventKind::TriggerEnter:
        ForReceivers(self, duringRemoval, [&](Behaviour& r) { r.OnTriggerEnter(other); });
        break;
      case PhysicsEventKind::TriggerStay:
        ForReceivers(self, duringRemoval, [&](Behaviour& r) { r.OnTriggerStay(other); });
        break;
      case PhysicsEventKind::TriggerExit:
        ForReceivers(self, duringRemoval, [&](Behaviour& r) { r.OnTriggerExit(other); });
        break;
      case PhysicsEventKind::CollisionEnter: {
        const Collision c = Describe(self, other, e, side == 0);
        ForReceivers(self, duringRemoval, [&](Behaviour& r) { r.OnCollisionEnter(c); });
        break;
      }
    }
  }
}

}  // namespace platform::detail
