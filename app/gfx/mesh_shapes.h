#pragma once
// Primitive shapes, all centred on the origin with Y up, sized like the usual engine primitives so that
// animals and vehicles built from them read naturally: a unit box, a sphere of diameter 1, a cylinder and a
// capsule of diameter 1 and height 2, a 10 x 10 plane. Counts below their minimum are raised to it.
// Relies on MeshData only; no GL.
#include "app/gfx/mesh_data.h"

namespace app {

// Box with the given edge lengths (metres); 4 vertices per face so edges stay sharp.
[[nodiscard]] MeshData MakeBox(const platform::Vec3& size = {1, 1, 1});
// UV sphere; slices >= 3 around Y, stacks >= 2 from pole to pole.
[[nodiscard]] MeshData MakeSphere(float radius = 0.5f, int slices = 24, int stacks = 16);
// Cylinder along Y with flat caps; height is end to end (metres).
[[nodiscard]] MeshData MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Capsule along Y; height is end to end including both hemispheres (never less than 2 * radius).
[[nodiscard]] MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int slices = 24, int stacks = 16);
// Cone along Y: base disc at -height/2, apex at +height/2.
[[nodiscard]] MeshData MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Flat grid in the XZ plane facing +Y, centred; cells >= 1 in each direction.
[[nodiscard]] MeshData MakePlane(float width = 10.0f, float depth = 10.0f, int cellsX = 10, int cellsZ = 10);
// Single quad in the XY plane facing -Z (towards a camera that looks along +Z).
[[nodiscard]] MeshData MakeQuad(float width = 1.0f, float height = 1.0f);

namespace detail {
// One ring of a surface of revolution around Y: height, radius and the normal's vertical and outward parts.
struct Ring {
  float y = 0, radius = 0, normalY = 0, normalOut = 1, v = 0;
};
// Joins consecutive rings (listed top to bottom) into a band of triangles; zero-radius rings become
// poles without degenerate triangles.
void AddRevolution(MeshData& mesh, const Ring* rings, int ringCount, int slices);
// Flat disc at height y facing up (+Y) or down (-Y).
void AddDisc(MeshData& mesh, float y, float radius, int segments, bool facingUp);
// Grid of (cellsX + 1) x (cellsZ + 1) vertices facing +Y; `height` gives y for a vertex (column, row).
template <class HeightFn>
void AddGrid(MeshData& mesh, int cellsX, int cellsZ, float cellX, float cellZ, float originX, float originZ,
             HeightFn height);
}  // namespace detail

template <class HeightFn>
void detail::AddGrid(MeshData& mesh, int cellsX, int cellsZ, float cellX, float cellZ, float originX,
                     float originZ, HeightFn height) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  const auto rowLength = static_cast<uint32_t>(cellsX + 1);
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x)
      mesh.AddVertex({originX + static_cast<float>(x) * cellX, height(x, z), originZ + static_cast<float>(z) * cellZ},
                     {0, 1, 0},
                     {static_cast<float>(x) / static_cast<float>(cellsX), static_cast<float>(z) / static_cast<float>(cellsZ)});
  for (uint32_t z = 0; z < static_cast<uint32_t>(cellsZ); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(cellsX); ++x) {
      uint32_t i00 = base + z * rowLength + x, i10 = i00 + 1, i01 = i00 + rowLength, i11 = i01 + 1;
      mesh.AddTriangle(i00, i01, i10);
      mesh.AddTriangle(i01, i11, i10);
    }
}

}  // namespace app
