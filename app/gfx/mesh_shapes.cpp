// Primitive shapes. Each is written so that Cross(b - a, c - a) of every triangle points outwards.
#include "app/gfx/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

using platform::kPi;
using platform::Vec2;
using platform::Vec3;

namespace detail {

// Rings must run from top to bottom: with the lower ring second, the triangles below face
// outwards, and the reverse order would turn the surface inside out.
void AddRevolution(MeshData& mesh, const Ring* rings, int ringCount, int slices) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  // One vertex more than there are slices: the first and last share a position but carry u = 0 and
  // u = 1, so a texture wraps without running backwards.
  const auto stride = static_cast<uint32_t>(slices + 1);
  const float step = 2.0f * kPi / static_cast<float>(slices);
  for (int k = 0; k < ringCount; ++k) {
    const Ring& r = rings[k];
    for (int j = 0; j <= slices; ++j) {
      float theta = static_cast<float>(j) * step;
      float c = std::cos(theta), s = std::sin(theta);
      Vec3 normal = Vec3{r.normalOut * c, r.normalY, r.normalOut * s}.Normalized();
      if (r.radius <= 0.0f) {
        // A pole vertex serves the column that ends at it: give it that column's middle direction.
        float mid = theta + (k == 0 ? -0.5f : 0.5f) * step;
        normal = Vec3{r.normalOut * std::cos(mid), r.normalY, r.normalOut * std::sin(mid)}.Normalized();
      }
      mesh.AddVertex({r.radius * c, r.y, r.radius * s}, normal, {static_cast<float>(j) / static_cast<float>(slices), r.v});
    }
  }
  for (int k = 0; k + 1 < ringCount; ++k)
    for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
      uint32_t a = base + static_cast<uint32_t>(k) * stride + j, b = a + 1, c = a + stride, d = c + 1;
      // This triangle has its edge on the upper ring and the next one on the lower ring; the edge
      // on a pole has no length, so that triangle is left out.
      if (rings[k].radius > 0.0f) mesh.AddTriangle(a, b, c);
      if (rings[k + 1].radius > 0.0f) mesh.AddTriangle(b, d, c);
    }
}

// The disc gets its own vertices, even where it meets a side wall, because they need the flat
// normal to keep the rim sharp.
void AddDisc(MeshData& mesh, float y, float radius, int segments, bool facingUp) {
  const Vec3 normal{0, facingUp ? 1.0f : -1.0f, 0};
  uint32_t centre = mesh.AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
  const float step = 2.0f * kPi / static_cast<float>(segments);
  for (int j = 0; j <= segments; ++j) {
    float c = std::cos(static_cast<float>(j) * step), s = std::sin(static_cast<float>(j) * step);
    mesh.AddVertex({radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
    uint32_t p = centre + 1 + j, q = p + 1;
    // Angles run from +X towards +Z, so going back from q to p makes the face point up.
    if (facingUp) mesh.AddTriangle(centre, q, p);
    else mesh.AddTriangle(centre, p, q);
  }
}

}  // namespace detail

MeshData MakeBox(const Vec3& size) {
  struct Face {
    Vec3 normal, tangent;
  };
  static constexpr Face kFaces[6] = {{{1, 0, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}},
                                     {{0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}}, {{0, 0, -1}, {-1, 0, 0}}};
  const Vec3 half = size * 0.5f;
  MeshData mesh;
  for (const Face& f : kFaces) {
    // With the bitangent built as normal x tangent, tangent x bitangent gives the normal back, so
    // the one corner order below faces outwards on all six sides.
    const Vec3 bitangent = Vec3::Cross(f.normal, f.tangent);
    // Scaling by component picks the half size along each axis: for size (2, 4, 6) the +X face has
    // its centre at x = 1, t = (0, 0, -3) and b = (0, 2, 0).
    const Vec3 c = Vec3::Scale(f.normal, half);
    const Vec3 t = Vec3::Scale(f.tangent, half);
    const Vec3 b = Vec3::Scale(bitangent, half);
    uint32_t i0 = mesh.AddVertex(c - t - b, f.normal, {0, 0});
    mesh.AddVertex(c + t - b, f.normal, {1, 0});
    mesh.AddVertex(c + t + b, f.normal, {1, 1});
    mesh.AddVertex(c - t + b, f.normal, {0, 1});
    mesh.AddTriangle(i0, i0 + 1, i0 + 2);
    mesh.AddTriangle(i0, i0 + 2, i0 + 3);
  }
  return mesh;
}

MeshData MakeSphere(float radius, int slices, int stacks) {
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 2);
  std::vector<detail::Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    float phi = kPi * static_cast<float>(i) / static_cast<float>(stacks);
    // Sine at a rounded pi is not exactly 0, and AddRevolution tells a pole by its radius, so both
    // ends are set to 0 outright.
    float s = i == 0 || i == stacks ? 0.0f : std::sin(phi);
    rings.push_back({radius * std::cos(phi), radius * s, std::cos(phi), s, static_cast<float>(i) / static_cast<float>(stacks)});
  }
  MeshData mesh;
  detail::AddRevolution(mesh, rings.data(), static_cast<int>(rings.size()), slices);
  return mesh;
}

MeshData MakeCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  // Both rings point straight out, and the caps added below bring separate vertices, so the
  // shading breaks cleanly at the rims.
  const detail::Ring rings[2] = {{h, radius, 0, 1, 0}, {-h, radius, 0, 1, 1}};
  MeshData mesh;
  detail::AddRevolution(mesh, rings, 2, segments);
  detail::AddDisc(mesh, h, radius, segments, true);
  detail::AddDisc(mesh, -h, radius, segments, false);
  return mesh;
}

MeshData MakeCapsule(float radius, float height, int slices, int stacks) {
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 2);
  // Rounds up so that both hemispheres get the same number of bands: 5 stacks give 3 each, 6 in
  // all.
  const int half = (stacks + 1) / 2;
  // Half the length of the straight part: radius 0.2 and height 1.4 give 0.5. A height under two
  // radii gives 0, and the shape becomes a sphere.
  const float body = std::max(0.0f, height * 0.5f - radius);
  std::vector<detail::Ring> rings;
  auto ring = [&](int i, float offset) {
    float phi = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(half);
    float s = i == 0 || i == 2 * half ? 0.0f : std::sin(phi);
    float v = static_cast<float>(i) / static_cast<float>(2 * half);
    rings.push_back({offset + radius * std::cos(phi), radius * s, std::cos(phi), s, v});
  };
  for (int i = 0; i <= half; ++i) ring(i, body);           // top hemisphere down to its equator
  // The equator ring is added a second time, lower down; the band between the two copies is the
  // straight side.
  for (int i = half; i <= 2 * half; ++i) ring(i, -body);   // the body, then the bottom hemisphere
  MeshData mesh;
  detail::AddRevolution(mesh, rings.data(), static_cast<int>(rings.size()), slices);
  return mesh;
}

MeshData MakeCone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  // The side's normal leans up by the slope: (height, radius) across and up, normalised by AddRevolution.
  const detail::Ring rings[2] = {{h, 0.0f, radius, height, 0}, {-h, radius, radius, height, 1}};
  MeshData mesh;
  detail::AddRevolution(mesh, rings, 2, segments);
  detail::AddDisc(mesh, -h, radius, segments, false);
  return mesh;
}

MeshData MakePlane(float width, float depth, int cellsX, int cellsZ) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  MeshData mesh;
  // Starting at minus half the size centres the grid; the counts were raised to 1 above, so these
  // divisions cannot be by zero.
  detail::AddGrid(mesh, cellsX, cellsZ, width / static_cast<float>(cellsX), depth / static_cast<float>(cellsZ),
                  -0.5f * width, -0.5f * depth, [](int, int) { return 0.0f; });
  return mesh;
}

MeshData MakeQuad(float width, float height) {
  const float w = width * 0.5f, h = height * 0.5f;
  const Vec3 n{0, 0, -1};
  MeshData mesh;
  mesh.AddVertex({-w, -h, 0}, n, {0, 0});
  mesh.AddVertex({-w, h, 0}, n, {0, 1});
  mesh.AddVertex({w, h, 0}, n, {1, 1});
  mesh.AddVertex({w, -h, 0}, n, {1, 0});
  // Going up the left edge first makes the cross product point to -Z, matching the normal. The
  // fixed indices hold because the mesh starts empty.
  mesh.AddTriangle(0, 1, 2);
  mesh.AddTriangle(0, 2, 3);
  return mesh;
}

}  // namespace app
