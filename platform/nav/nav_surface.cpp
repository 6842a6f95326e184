/*
 * Converts between world space and an object's own axes to find where a point falls on a flat
 * walkable rectangle and how large an obstacle is in the world. Surfaces and obstacles enter the
 * shared registry when enabled and leave it when disabled, and they hold no other link to it.
 */
#include "platform/nav/nav_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_registry.h"
#include "platform/scene/reflect.h"

namespace platform {

// ---------------------------------------------------------------------------------------------------
// Surfaces

Vec3 NavMeshSurface::ClosestPoint(const Vec3& p) const {
  const Transform& t = transform();
  Vec3 local = t.InverseTransformPoint(p);
  // With size.x at 100, a local x of 130 is pulled back to 50, while 20 stays as it is.
  local.x = Clamp(local.x, -size.x * 0.5f, size.x * 0.5f);
  local.z = Clamp(local.z, -size.y * 0.5f, size.y * 0.5f);
  local.y = 0.0f;
  return t.TransformPoint(local);
}

bool NavMeshSurface::Contains(float x, float z, float& y) const {
  const Transform& t = transform();
  // Where the vertical line through (x, z) meets the surface's plane, in local units.
  const Vec3 up = t.up();
  const Vec3 origin = t.position();
  // up.y is a divisor below, so a nearly vertical plane has to be turned away first.
  if (std::fabs(up.y) < 1e-4f) return false;  // a wall, not a floor
  // Plane: dot(p - origin, up) = 0, with p = (x, y, z).
  const float planeY = origin.y - (up.x * (x - origin.x) + up.z * (z - origin.z)) / up.y;
  const Vec3 local = t.InverseTransformPoint({x, planeY, z});
  // Keeps a point exactly on the edge from being lost to rounding.
  const float eps = 1e-4f;
  if (std::fabs(local.x) > size.x * 0.5f + eps || std::fabs(local.z) > size.y * 0.5f + eps) return false;
  // Written on success alone; after a false result y still holds the caller's value.
  y = planeY;
  return true;
}

void NavMeshSurface::OnEnable() { detail::NavAdd(this); }
void NavMeshSurface::OnDisable() { detail::NavRemove(this); }

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t) {
  t.Field("size", &NavMeshSurface::size).Field("area", &NavMeshSurface::area);
}

// ---------------------------------------------------------------------------------------------------
// Obstacles

Vec3 NavMeshObstacle::worldCenter() const { return transform().TransformPoint(center); }

float NavMeshObstacle::worldRadius() const {
  const Vec3 s = transform().lossyScale();
  // Scale (2, 5, -3) turns radius 0.5 into 1.5: the vertical scale is ignored and mirroring cannot
  // make the result negative.
  return radius * std::max(std::fabs(s.x), std::fabs(s.z));
}

void NavMeshObstacle::OnEnable() { detail::NavAdd(this); }
void NavMeshObstacle::OnDisable() { detail::NavRemove(this); }

void NavMeshObstacle::Describe(TypeBuilder<NavMeshObstacle>& t) {
  t.Field("radius", &NavMeshObstacle::radius).Field("center", &NavMeshObstacle::center);
}

}  // namespace platform
