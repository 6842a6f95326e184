#pragma once
// The pieces the walkable ground is made of:
//   NavMeshSurface   a walkable rectangle of `size` (local x and z units) centred on its object and
//                    turned, scaled and raised with it; its area (0..31) is the bit queries filter by.
//   NavMeshObstacle  an upright cylinder of `radius` around its object (plus `center`), cut out of every
//                    surface; paths go around it.
// Both register with the navigation queries while enabled and active. Relies on: the scene's Transform.
// Never: blocks physics bodies or rays (obstacles are for paths only).
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"

namespace platform {

template <class C>
class TypeBuilder;

class NavMeshSurface final : public Behaviour {
 public:
  Vec2 size{100.0f, 100.0f};  // local units along x and z, each > 0
  int area = 0;               // 0..31

  // The surface point nearest to `p` (world), with its distance; the rectangle's own point, obstacles
  // not considered.
  [[nodiscard]] Vec3 ClosestPoint(const Vec3& p) const;
  // Whether world (x, z) lies on the rectangle seen from above; `y` is the surface height there.
  [[nodiscard]] bool Contains(float x, float z, float& y) const;
  [[nodiscard]] uint32_t areaBit() const noexcept { return area >= 0 && area < 32 ? (1u << area) : 0u; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<NavMeshSurface>& t);
};

class NavMeshObstacle final : public Behaviour {
 public:
  float radius = 0.5f;  // local units (grows with the larger horizontal scale), >= 0
  Vec3 center{};        // local units

  [[nodiscard]] Vec3 worldCenter() const;
  [[nodiscard]] float worldRadius() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<NavMeshObstacle>& t);
};

}  // namespace platform
