#pragma once
// A MeshData uploaded to the GPU: one vertex array with an interleaved vertex buffer and an index
// buffer. Attribute locations are fixed for every shader that draws meshes:
//   0 position (vec3), 1 normal (vec3), 2 uv (vec2), 3 colour (vec4); per instance (instanced draws)
//   4..7 model matrix (mat4), 8..10 normal matrix (mat3), 11 tint (vec4), 12 lit (float).
// Needs a current GL context; release it before the context goes.
#include "app/gfx/gl.h"
#include "app/gfx/mesh_data.h"

namespace app {

inline constexpr GLuint kAttribPosition = 0;
inline constexpr GLuint kAttribNormal = 1;
inline constexpr GLuint kAttribUv = 2;
inline constexpr GLuint kAttribColor = 3;
inline constexpr GLuint kAttribInstanceModel = 4;   // 4 locations
inline constexpr GLuint kAttribInstanceNormal = 8;  // 3 locations
inline constexpr GLuint kAttribInstanceTint = 11;
inline constexpr GLuint kAttribInstanceLit = 12;

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;

  // Replaces whatever was uploaded before; false (and nothing drawn later) for an empty mesh.
  bool Upload(const MeshData& mesh);
  void Release() noexcept;
  // Draws all triangles with the currently bound program.
  void Draw() const;
  // Binds the vertex array, so that per-instance attributes can be pointed into it, then draws
  // `instances` copies of the triangles (DrawInstancesBound, with the array still bound).
  void Bind() const;
  void DrawInstancesBound(GLsizei instances) const;
  [[nodiscard]] bool Valid() const noexcept { return vao_ != 0; }
  [[nodiscard]] GLsizei IndexCount() const noexcept { return indexCount_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace app
