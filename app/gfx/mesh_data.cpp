// MeshData helpers shared by the procedural builders.
#include "app/gfx/mesh_data.h"

#include <cmath>

namespace app {

using platform::Color;
using platform::Mat4;
using platform::Vec2;
using platform::Vec3;

// Grows and transforms meshes held as a vertex list plus indices into it. Append is the central
// step: it copies another mesh's vertices through a matrix, then adds its triangles with their
// indices shifted past the vertices already present. NormalMatrix supplies the matrix for the
// normals, which keeps them perpendicular to their surfaces under uneven scaling.
uint32_t MeshData::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv, const Color& color) {
  vertices.push_back(MeshVertex{position, normal, uv, color});
  return static_cast<uint32_t>(vertices.size() - 1);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

Mat4 NormalMatrix(const Mat4& model) {
  Mat4 upper = model;
  upper.m[3][0] = upper.m[3][1] = upper.m[3][2] = 0.0f;
  // Inverting and then swapping rows with columns turns a scale of 2 along x into 0.5 for normals,
  // while rotations come out unchanged.
  Mat4 inv = upper.Inverse();
  Mat4 out;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out.m[c][r] = inv.m[r][c];
  return out;
}

void MeshData::Append(const MeshData& other, const Mat4& transform, const Color& tint) {
  const Mat4 normalMat = NormalMatrix(transform);
  const Vec3 ax = transform.MultiplyVector({1, 0, 0});
  const Vec3 ay = transform.MultiplyVector({0, 1, 0});
  const Vec3 az = transform.MultiplyVector({0, 0, 1});
  // The triple product of the transformed axes is negative when handedness flips: scaling x by -1
  // gives -1, and triangle a, b, c is then stored as a, c, b.
  const bool mirrored = Vec3::Dot(Vec3::Cross(ax, ay), az) < 0.0f;

  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.reserve(vertices.size() + other.vertices.size());
  for (const MeshVertex& v : other.vertices) {
    Vec3 n = normalMat.MultiplyVector(v.normal).Normalized();
    // Keeps the source normal when the transformed one has collapsed to zero length.
    if (n.SqrLength() == 0.0f) n = v.normal;
    Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
    vertices.push_back(MeshVertex{transform.MultiplyPoint3x4(v.position), n, v.uv, c});
  }
  indices.reserve(indices.size() + other.indices.size());
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
    if (mirrored) AddTriangle(a, c, b);
    else AddTriangle(a, b, c);
  }
}

void MeshData::Paint(const Color& color) {
  for (MeshVertex& v : vertices) v.color = color;
}

void MeshData::Bounds(Vec3& outMin, Vec3& outMax) const {
  if (vertices.empty()) {
    outMin = outMax = Vec3{};
    return;
  }
  outMin = outMax = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    outMin = Vec3::Min(outMin, v.position);
    outMax = Vec3::Max(outMax, v.position);
  }
}

}  // namespace app
