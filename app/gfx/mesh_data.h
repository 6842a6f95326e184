#pragma once
// A mesh on the CPU: interleaved vertices (position, normal, uv, colour) and triangle indices, plus the
// few operations the procedural builders share (append a transformed copy, recompute flat normals).
// Winding: seen from the side a face's normal points to, its corners run clockwise in our left-handed
// world, i.e. Cross(b - a, c - a) points along the normal. The renderer culls with that convention.
// Pure CPU: no GL here, so every builder is testable headless.
#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/mat4.h"
#include "platform/core/vec.h"

namespace app {

struct MeshVertex {
  platform::Vec3 position;            // metres, mesh space
  platform::Vec3 normal{0, 1, 0};     // unit length
  platform::Vec2 uv;                  // 0..1 across a face or surface
  platform::Color color;              // multiplied with the draw colour; white when a mesh has no colours
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  [[nodiscard]] bool Empty() const noexcept { return indices.empty(); }
  [[nodiscard]] size_t TriangleCount() const noexcept { return indices.size() / 3; }
  // Adds a vertex and returns its index.
  uint32_t AddVertex(const platform::Vec3& position, const platform::Vec3& normal, const platform::Vec2& uv,
                     const platform::Color& color = platform::Color::White());
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Appends `other` moved by `transform` (normals by its inverse transpose; a mirroring transform flips
  // the winding so faces stay front-facing) with its colours multiplied by `tint`.
  void Append(const MeshData& other, const platform::Mat4& transform = platform::Mat4::Identity(),
              const platform::Color& tint = platform::Color::White());
  // Sets every vertex colour.
  void Paint(const platform::Color& color);
  // Axis-aligned bounds of the positions; both zero when empty.
  void Bounds(platform::Vec3& outMin, platform::Vec3& outMax) const;
};

// Normal matrix (inverse transpose of the upper 3x3) of a model matrix, in a Mat4 with no translation.
[[nodiscard]] platform::Mat4 NormalMatrix(const platform::Mat4& model);

}  // namespace app
