#pragma once
// Collider: the base of every collision shape component. A collider is a Behaviour so that it can be
// switched off: while it is enabled and its object is active it is registered with the engine's
// PhysicsWorld, which moves it with its object's Transform at every physics step (a collider on a child
// of an animated parent is wherever the parent puts it). It is solid, or a trigger that reports
// overlaps instead of blocking. Its layer is its object's layer. It belongs to the nearest Rigidbody on
// its object or above. Subclasses only say how their fields and the world matrix make a Shape.
#include <cstdint>

#include "platform/core/mat4.h"
#include "platform/physics/bounds.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/shape_fields.h"
#include "platform/physics/shapes.h"
#include "platform/scene/behaviour.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
template <class C>
class TypeBuilder;

class Collider : public Behaviour {
 public:
  bool isTrigger = false;  // reports enter / stay / exit instead of blocking

  // World-space box around the collider as its Transform places it now.
  [[nodiscard]] Bounds bounds() const;
  // The point of the collider nearest to `position` (the position itself when it is inside).
  [[nodiscard]] Vec3 ClosestPoint(const Vec3& position) const;
  // The point of bounds() nearest to `position`.
  [[nodiscard]] Vec3 ClosestPointOnBounds(const Vec3& position) const;
  // This collider alone against a ray (enabled or not, any layer); same rules as PhysicsWorld::Raycast.
  [[nodiscard]] bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The nearest enabled Rigidbody on this object or its parents, or null.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // The world-space shape from the fields and the Transform as they are now (kind None when the fields
  // make no shape).
  [[nodiscard]] Shape WorldShape() const;
  // Whether it takes part as a trigger (a character controller never does).
  [[nodiscard]] virtual bool ActsAsTrigger() const noexcept { return isTrigger; }
  // Registered with a world: enabled, active and not removed.
  [[nodiscard]] bool IsRegistered() const noexcept { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<Collider>& t);

 protected:
  Collider() = default;
  ~Collider() override;
  // The collider's shape in world space for the object's world matrix.
  [[nodiscard]] virtual Shape BuildShape(const Mat4& localToWorld) const = 0;
  // The fields BuildShape reads besides the matrix, packed bit for bit, so that the world can tell that
  // neither they nor the Transform changed since the last sync and keep the shape it has. False (the
  // default): the shape is rebuilt at every sync.
  [[nodiscard]] virtual bool PackShapeFields(ShapeFields& out) const noexcept {
    (void)out;
    return false;
  }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  int32_t slot_ = -1;  // index of its record in the world
};

namespace detail {
// Largest absolute scale of a world matrix's columns (the factor applied to radii).
[[nodiscard]] float MaxColumnScale(const Mat4& m) noexcept;
[[nodiscard]] Vec3 ColumnScales(const Mat4& m) noexcept;
[[nodiscard]] Vec3 ColumnAxis(const Mat4& m, int column) noexcept;  // unit; the world axis when degenerate
}  // namespace detail

}  // namespace platform
