#pragma once
// NavMesh: the walkable ground that navigation agents move on, and its two queries. The ground is the
// union of the enabled NavMeshSurface rectangles; NavMeshObstacle cylinders are cut out of it. Paths are
// straight lines between corners: the direct line when it stays on walkable ground, otherwise the
// shortest chain of corners around the obstacles (a visibility graph over points placed around each
// obstacle, searched with A*). That is enough for animals crossing open ground around a few rocks and
// trees; it is not a general polygon navigation mesh.
// Relies on: the surfaces and obstacles registering themselves while enabled (nav_surface.h).
// Never: touches physics, moves anything, or keeps a pointer to a component across frames.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/vec.h"

namespace platform {

// Result of NavMesh::SamplePosition.
struct NavMeshHit {
  Vec3 position{};       // the walkable point found
  float distance = std::numeric_limits<float>::infinity();  // world units from the query point
  uint32_t mask = 0;     // area bit of the surface it lies on
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// Corners of a path, start first and destination last.
struct NavMeshPath {
  std::vector<Vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  [[nodiscard]] float Length() const noexcept;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;  // every area bit

  // The walkable point nearest to `sourcePosition` within `maxDistance` world units on surfaces whose
  // area is in `areaMask`, outside every obstacle. False (hit.hit false) when there is none.
  [[nodiscard]] static bool SamplePosition(const Vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);

  // A path from `source` to `target` for an agent of `agentRadius` world units. Both ends are first moved
  // onto the walkable ground. Complete when the corners reach the target; partial when the target cannot
  // be reached around the obstacles (the corners then run straight to it); invalid (false) when either
  // end is not near any walkable ground.
  [[nodiscard]] static bool CalculatePath(const Vec3& source, const Vec3& target, int areaMask, float agentRadius,
                                          NavMeshPath& path);

  // Whether the straight segment stays on walkable ground and clear of obstacles grown by agentRadius.
  [[nodiscard]] static bool SegmentIsWalkable(const Vec3& a, const Vec3& b, int areaMask, float agentRadius);

  // Height of the walkable ground at (x, z) (world y), false when (x, z) is not on a surface of the mask.
  [[nodiscard]] static bool GroundHeight(float x, float z, int areaMask, float& y);
};

}  // namespace platform
