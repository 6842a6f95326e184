// Mesh upload and draw.
#include "app/gfx/gpu_mesh.h"

#include <cstddef>
#include <utility>

namespace app {

// Copies a CPU mesh into GL buffers and draws it from there. Upload records the buffers and the
// attribute layout in one vertex array, so a later draw needs only that array bound. A non-zero
// vao_ marks the mesh as drawable; empty, released and moved-from meshes hold 0, and their draw
// calls return at once. Moves hand the GL names over and zero the source, so each name has one
// owner to delete it.
GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& o) noexcept
    : vao_(std::exchange(o.vao_, 0)), vbo_(std::exchange(o.vbo_, 0)), ibo_(std::exchange(o.ibo_, 0)),
      indexCount_(std::exchange(o.indexCount_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
  if (this != &o) {
    Release();
    vao_ = std::exchange(o.vao_, 0);
    vbo_ = std::exchange(o.vbo_, 0);
    ibo_ = std::exchange(o.ibo_, 0);
    indexCount_ = std::exchange(o.indexCount_, 0);
  }
  return *this;
}

bool GpuMesh::Upload(const MeshData& mesh) {
  // Runs before the empty check, so uploading an empty mesh also removes the old one.
  Release();
  if (mesh.Empty() || mesh.vertices.empty()) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto attrib = [&](GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(kAttribPosition, 3, offsetof(MeshVertex, position));
  attrib(kAttribNormal, 3, offsetof(MeshVertex, normal));
  attrib(kAttribUv, 2, offsetof(MeshVertex, uv));
  attrib(kAttribColor, 4, offsetof(MeshVertex, color));
  // The index buffer binding is part of the vertex array, so the array is unbound first; unbinding
  // the index buffer while it was bound would detach the indices.
  glBindVertexArray(0);
  indexCount_ = static_cast<GLsizei>(mesh.indices.size());
  return true;
}

void GpuMesh::Release() noexcept {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  // Zeroing the names makes a second Release harmless.
  vao_ = vbo_ = ibo_ = 0;
  indexCount_ = 0;
}

void GpuMesh::Draw() const {
  if (!vao_) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void GpuMesh::Bind() const { glBindVertexArray(vao_); }

void GpuMesh::DrawInstancesBound(GLsizei instances) const {
  if (!vao_ || instances <= 0) return;
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instances);
}

}  // namespace app
