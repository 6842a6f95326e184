#include "platform/physics/character_controller.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/reflect.h"

namespace platform {
namespace {
constexpr int kMaxSubsteps = 64;
constexpr int kPushesPerSubstep = 4;
constexpr float kSeparation = 1e-4f;  // units left between the capsule and what it was pushed out of

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far up the capsule must go for its bottom sphere to rest on point q (false when q is not under
// that sphere).
bool LiftOnto(const Capsule& c, const Vec3& q, float& lift) {
  const Vec3 low = c.a.y <= c.b.y ? c.a : c.b;
  const float dx = Vec2{q.x - low.x, q.z - low.z}.Length();
  if (dx >= c.radius) return false;
  lift = (q.y - low.y) + std::sqrt(c.radius * c.radius - dx * dx);
  return lift > 0.0f;
}
}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
  t.Field("height", &CharacterController::height);
  t.Field("radius", &CharacterController::radius);
  t.Field("center", &CharacterController::center);
  t.Field("slopeLimit", &CharacterController::slopeLimit);
  t.Field("stepOffset", &CharacterController::stepOffset);
  t.Field("skinWidth", &CharacterController::skinWidth);
  t.Field("minMoveDistance", &CharacterController::minMoveDistance);
}

bool CharacterController::PackShapeFields(ShapeFields& out) const noexcept {
  out.Pack({center.x, center.y, center.z, radius, height});
  return true;
}

Shape CharacterController::BuildShape(const Mat4& m) const { return detail::CapsuleShape(m, center, radius, height, 1); }

int CharacterController::Move(const Vec3& motion) {
  if (!IsRegistered()) {
    LogWarning("CharacterController on \"%s\": Move on a disabled or inactive controller does nothing", name().c_str());
    return CollisionFlags::None;
  }
  if (!Finite(motion)) {
    LogWarning("CharacterController on \"%s\": Move with a motion that is not a number is ignored", name().c_str());
    return CollisionFlags::None;
  }
  PhysicsWorld& world = engine()->physics();
  Shape shape = WorldShape();
  if (shape.kind != ShapeKind::Capsule) return CollisionFlags::None;
  const float length = motion.Length();
  if (length < minMoveDistance) return flags_;

  const float cosLimit = std::cos(Clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
  const float maxStep = std::fmax(shape.capsule.radius * 0.5f, 0.01f);
  const int substeps = Clamp(static_cast<int>(std::ceil(length / maxStep)), 1, kMaxSubsteps);
  const Vec3 step = motion / static_cast<float>(substeps);
  std::vector<PhysicsWorld::SolidContact> contacts;
  // Pushes `s` out of what it overlaps, the deepest overlap first, then looks again (a floor and a wall
  // resolve in turn). Adds the pushes to `off` and what blocked to `f`; true when a wall blocked it.
  // Touching points no higher than `ledgeTop` under the capsule's bottom sphere are ledges being
  // stepped onto: the capsule is lifted onto them instead of pushed back.
  Vec3 wallPoint{};  // where the last wall touched
  auto resolve = [&](Shape& s, Vec3& off, int& f, float ledgeTop) {
    bool wall = false;
    for (int p = 0; p < kPushesPerSubstep; ++p) {
      contacts.clear();
      world.SolidContacts(s, *this, contacts);
      if (contacts.empty()) break;
      const PhysicsWorld::SolidContact* deepest = &contacts[0];
      for (const auto& c : contacts)
        if (c.contact.depth > deepest->contact.depth) deepest = &c;
      const Vec3 n = deepest->contact.normal;
      const float depth = deepest->contact.depth + kSeparation;
      Vec3 push;
      if (n.y >= cosLimit && n.y > 1e-3f) {
        // Walkable ground: straight up, so standing on a slope does not slide.
        f |= CollisionFlags::Below;
        push = {0.0f, depth / n.y, 0.0f};
      } else if (n.y < -0.5f) {
        f |= CollisionFlags::Above;
        push = n * depth;
      } else if (float lift = 0.0f; deepest->contact.point.y <= ledgeTop && LiftOnto(s.capsule, deepest->contact.point, lift)) {
        f |= CollisionFlags::Below;
        push = {0.0f, lift + kSeparation, 0.0f};
      } else {
        f |= CollisionFlags::Sides;
        wall = true;
        wallPoint = deepest->contact.point;
        // Walls and slopes too steep to walk: sideways only, so they cannot be climbed.
        Vec3 side{n.x, 0.0f, n.z};
        float len = side.Length();
        push = len > 0.2f ? side / len * (depth / len) : n * depth;
      }
      shapes::Translate(s, push);
      off += push;
    }
    return wall;
  };
  const float noLedge = -std::numeric_limits<float>::infinity();
  auto overlapsAnything = [&](const Shape& s) {
    contacts.clear();
    world.SolidContacts(s, *this, contacts);
    return !contacts.empty();
  };

  const bool wasGrounded = grounded_;
  const Vec3 flat{step.x, 0.0f, step.z};
  const float lift = std::fmax(stepOffset, 0.0f);
  Vec3 offset{};
  int flags = CollisionFlags::None;
  for (int k = 0; k < substeps; ++k) {
    const Shape before = shape;
    const Vec3 offsetBefore = offset;
    const int flagsBefore = flags;
    shapes::Translate(shape, step);
    offset += step;
    if (!resolve(shape, offset, flags, noLedge) || !wasGrounded || lift <= 0.0f || flat.SqrLength() == 0.0f) continue;
    // Blocked while walking: try the same step stepOffset higher, then settle down onto what is there.
    // Only onto walkable ground: just past where the wall touched, the surface must face up enough
    // (a steep slope must not be climbed in little steps).
    const float feet = std::fmin(before.capsule.a.y, before.capsule.b.y) - before.capsule.radius;
    const Vec3 ahead = wallPoint + flat.Normalized() * 0.02f;
    RaycastHit below;
    if (!world.Raycast({ahead.x, feet + lift + 0.01f, ahead.z}, Vec3::Down(), below, lift + 0.02f,
                       LayerMask::Everything, TriggerQuery::Ignore) ||
        below.normal.y < cosLimit)
      continue;
    Shape up = before;
    Vec3 upOffset = offsetBefore + Vec3{0.0f, lift, 0.0f};
    shapes::Translate(up, {0.0f, lift, 0.0f});
    if (overlapsAnything(up)) continue;  // no head room
    shapes::Translate(up, flat);
    upOffset += flat;
    if (overlapsAnything(up)) continue;  // too high to step onto
    shapes::Translate(up, {0.0f, -lift, 0.0f});
    upOffset += Vec3{0.0f, -lift, 0.0f};
    int upFlags = flagsBefore;
    resolve(up, upOffset, upFlags, feet + lift);
    if (!(upFlags & CollisionFlags::Below)) continue;  // nothing to stand on up there
    shape = up;
    offset = upOffset;
    flags = upFlags;
  }
  // Standing on ground that is just below (within the skin) counts as grounded unless going up.
  if (!(flags & CollisionFlags::Below) && motion.y <= 0.0f) {
    Shape probe = shape;
    shapes::Translate(probe, {0.0f, -std::fmax(skinWidth, 0.0f), 0.0f});
    contacts.clear();
    world.SolidContacts(probe, *this, contacts);
    for (const auto& c : contacts)
      if (c.contact.normal.y >= cosLimit && c.contact.normal.y > 1e-3f) flags |= CollisionFlags::Below;
  }
  if (!(offset == Vec3{})) {
    transform().SetPosition(transform().position() + offset);
    world.Resync(*this);
  }
  const float dt = engine()->clock().deltaTime();
  velocity_ = dt > 0.0f ? offset / dt : Vec3{};
  flags_ = flags;
  grounded_ = (flags & CollisionFlags::Below) != 0;
  return flags;
}

bool CharacterController::SimpleMove(const Vec3& speedPerSecond) {
  Engine& e = *engine();
  const float dt = e.clock().deltaTime();
  const float g = -e.physics().gravity().y;
  simpleFall_ = grounded_ ? 0.0f : simpleFall_ + g * dt;
  Move(Vec3{speedPerSecond.x, -simpleFall_, speedPerSecond.z} * dt);
  return grounded_;
}

}  // namespace platform
