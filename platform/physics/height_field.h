#pragma once
// HeightFieldView: a ground made of a regular grid of heights, seen in world space. Sample (i, j) sits
// at origin + (i × cellSize, height, j × cellSize); each cell is two triangles split along its
// (0,0)-(1,1) diagonal. The ground is solid below its surface and has nothing outside the grid.
// Rays only hit it from above. The view borrows the heights; whoever builds it keeps them alive.
#include "platform/physics/bounds.h"

namespace platform {

struct HeightFieldView {
  Vec3 origin{};             // world position of sample (0, 0) at height 0
  float cellSize = 1.0f;     // world units between neighbouring samples, > 0
  int countX = 0, countZ = 0;  // samples per axis, each >= 2
  const float* heights = nullptr;  // countX × countZ values, row by row along x: heights[j * countX + i]
  float minHeight = 0.0f, maxHeight = 0.0f;  // of the values, before adding origin.y

  [[nodiscard]] bool IsValid() const noexcept { return heights && countX >= 2 && countZ >= 2 && cellSize > 0.0f; }
  [[nodiscard]] Bounds bounds() const noexcept;
  // Surface height (world y) and upward normal at world (x, z); false outside the grid.
  [[nodiscard]] bool Sample(float x, float z, float& height, Vec3& normal) const noexcept;
  // First front-facing hit of origin + t·dir for t in [0, maxT]; dir must be unit length.
  [[nodiscard]] bool Raycast(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const noexcept;
};

}  // namespace platform
