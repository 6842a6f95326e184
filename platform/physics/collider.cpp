/*
 * Ties a collider to the physics world over its lifetime and answers geometric queries about it
 * alone. Enabling registers it, and disabling or destruction takes it out, with world_ telling
 * whether it is in. The queries build a fresh world shape from the current fields and Transform,
 * so they see a change at once, before any physics step, and also work while the collider is
 * unregistered.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_tests.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_object.h"

namespace platform {

void Collider::Describe(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

Collider::~Collider() {
  // Removed without callbacks (the process or test is ending): leave the world quietly.
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
  if (Engine* e = engine(); !world_ && e) e->physics().Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
  // The collider is about to be freed: the exits of the overlaps it just ended cannot wait for the next
  // physics step, so the other sides hear of them now.
  if (Engine* e = engine()) e->physics().DeliverRemovalExits(*this);
}

Shape Collider::WorldShape() const { return BuildShape(transform().localToWorldMatrix()); }

Bounds Collider::bounds() const { return shapes::BoundsOf(WorldShape()); }

Vec3 Collider::ClosestPoint(const Vec3& position) const {
  Shape s = WorldShape();
  return s.kind == ShapeKind::None ? position : shapes::ClosestPoint(s, position);
}

Vec3 Collider::ClosestPointOnBounds(const Vec3& position) const {
  Bounds b = bounds();
  return b.IsEmpty() ? position : b.ClosestPoint(position);
}

// Normalises the direction so that t and maxDistance are in world units whatever the ray's length;
// hit is written only on success.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Vec3 dir = ray.direction.Normalized();
  if (dir.SqrLength() == 0.0f || !(maxDistance > 0.0f)) return false;
  float t = 0.0f;
  Vec3 n;
  if (!shapes::Raycast(WorldShape(), ray.origin, dir, maxDistance, t, n)) return false;
  Rigidbody* body = attachedRigidbody();
  hit.point = ray.origin + dir * t;
  hit.normal = n;
  hit.distance = t;
  hit.collider = const_cast<Collider*>(this);
  hit.gameObject = &gameObject();
  hit.rigidbody = body;
  hit.transform = body ? &body->transform() : &transform();
  return true;
}

// A registered collider takes the world's answer; otherwise the parents are walked upwards from
// its own object and the first active, enabled body wins.
Rigidbody* Collider::attachedRigidbody() const {
  if (world_) return world_->BodyOf(*this);
  for (const Transform* t = &transform(); t; t = t->parent())
    for (Rigidbody* b : t->gameObject().GetComponents<Rigidbody>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

namespace detail {

// Lengths of the three basis columns, so a mirrored axis still gives a positive scale.
Vec3 ColumnScales(const Mat4& m) noexcept {
  auto len = [&](int c) { return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]); };
  return {len(0), len(1), len(2)};
}

float MaxColumnScale(const Mat4& m) noexcept {
  Vec3 s = ColumnScales(m);
  return std::fmax(s.x, std::fmax(s.y, s.z));
}

Vec3 ColumnAxis(const Mat4& m, int c) noexcept {
  Vec3 v{m.m[c][0], m.m[c][1], m.m[c][2]};
  float l = v.Length();
  // An axis scaled to zero has no direction left, and dividing by its length would give NaN.
  if (l > 1e-12f) return v / l;
  Vec3 axis;
  axis[c] = 1.0f;
  return axis;
}

}  // namespace detail
}  // namespace platform
