#pragma once
// TerrainCollider: ground made of a grid of heights (a height field). Sample (i, j) lies at the object's
// position + origin + (i × cellSize, heights[j × countX + i], j × cellSize); the grid follows the
// object's position but not its rotation or scale, as terrains do. Solid below the surface, nothing
// outside the grid. Bad data (too few samples, a count that does not match the heights, a cell size
// that is not positive) is reported once, with the object's name, and the terrain then has no ground.
// After changing `heights` in place, call RefreshHeights() (SetHeights does it).
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

class TerrainCollider final : public Collider {
 public:
  std::vector<float> heights;  // local units above origin.y, countX × countZ values, rows along x
  int countX = 0;              // samples along x, >= 2
  int countZ = 0;              // samples along z, >= 2
  float cellSize = 1.0f;       // world units between neighbouring samples, > 0
  Vec3 origin{};               // offset of sample (0, 0) from the object's position, world units

  // Replaces the grid; false (and a log line) when the sizes do not match.
  bool SetHeights(int samplesX, int samplesZ, std::vector<float> values, float cell);
  // Re-reads the heights' range after they were edited in place.
  void RefreshHeights();
  // Whether the fields describe a usable grid.
  [[nodiscard]] bool IsValid() const noexcept;
  // Surface height (world y) at world (x, z); false outside the grid.
  [[nodiscard]] bool SampleHeight(float x, float z, float& height) const;

  void OnEnable() override;
  static void Describe(TypeBuilder<TerrainCollider>& t);

 protected:
  [[nodiscard]] Shape BuildShape(const Mat4& localToWorld) const override;

 private:
  void Validate();
  float minHeight_ = 0.0f, maxHeight_ = 0.0f;
  const float* rangeOf_ = nullptr;  // the data the range was measured on
  size_t rangeSize_ = 0;
  bool reported_ = false;
};

}  // namespace platform
