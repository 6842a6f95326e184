// The 3D renderer. Front faces are clockwise on screen: our meshes wind clockwise seen from outside in the
// left-handed world, and the view's Z flip keeps screen-space winding as it is.
#include "app/gfx/renderer3d.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/gfx/mesh_library.h"
#include "app/gfx/shaders3d.h"
#include "platform/core/log.h"

namespace app {

using platform::Color;
using platform::Mat4;
using platform::Vec3;

namespace {

// Keeps meshes and shader programs on the GPU and turns lists of items, trails and particles into
// GL draw calls. Mesh ids are indexes into one list, filled by name lookup or from given data. A
// frame starts with BeginFrame, which resets the counters. DrawItems then sorts the items into
// solid and see-through lists, cuts the solid list into batches and passes each to DrawBatch,
// while trails and particles share one vertex list and one draw path. The passes set the GL state
// they rely on, because they leave different state behind.
float FogModeValue(FogMode mode) {
  switch (mode) {
    case FogMode::Off: return 0.0f;
    case FogMode::Linear: return 1.0f;
    case FogMode::Exponential: return 2.0f;
    case FogMode::ExponentialSquared: return 3.0f;
  }
  return 0.0f;
}

// The sign tells whether the matrix mirrors: it is negative when an odd number of axes is flipped,
// so a scale of (-1, 1, 1) gives -1 while (-1, -1, 1) gives +1. Only the sign is used.
float Determinant3(const Mat4& m) {
  return Vec3::Dot(Vec3::Cross({m.m[0][0], m.m[0][1], m.m[0][2]}, {m.m[1][0], m.m[1][1], m.m[1][2]}),
                   {m.m[2][0], m.m[2][1], m.m[2][2]});
}

}  // namespace

Renderer3D::~Renderer3D() { Shutdown(); }

// Starts from an empty renderer, so calling it again releases the earlier objects first. If one
// program fails to build, those already built are released too and no buffers are made.
bool Renderer3D::Init(std::string* error) {
  Shutdown();
  if (!lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment, error) ||
      !ground_.Build("ground", shaders::kGroundVertex, shaders::kGroundFragment, error) ||
      !sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
      !unlit_.Build("unlit", shaders::kUnlitVertex, shaders::kUnlitFragment, error)) {
    Shutdown();
    return false;
  }
  // No attributes are set up in this one: the sky draws three vertices without a vertex buffer,
  // but a core profile still wants a vertex array bound.
  glGenVertexArrays(1, &skyVao_);
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(dynamicVao_);
  // Each attribute pointer records the buffer bound at the time of the call, so this has to come
  // first. The records stay valid when the buffer's storage is reallocated later, since its name
  // doesn't change.
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
  glEnableVertexAttribArray(kAttribColor);
  glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
  glBindVertexArray(0);
  return true;
}

// Emptying the mesh list ends the life of every MeshId handed out so far; callers must look them
// up again after the next Init.
void Renderer3D::Shutdown() noexcept {
  lit_.Release();
  ground_.Release();
  sky_.Release();
  unlit_.Release();
  meshes_.clear();
  byName_.clear();
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (dynamicVao_) glDeleteVertexArrays(1, &dynamicVao_);
  if (dynamicVbo_) glDeleteBuffers(1, &dynamicVbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  // Zeroed names keep a second call, such as the destructor's, from deleting them again.
  skyVao_ = dynamicVao_ = dynamicVbo_ = instanceVbo_ = 0;
  // New buffers start without storage, so the capacities must return to zero to force an
  // allocation on the next upload.
  dynamicCapacity_ = instanceCapacity_ = 0;
}

MeshId Renderer3D::FindMesh(std::string_view name) {
  std::string key(name);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  std::optional<MeshData> data = BuildNamedMesh(name);
  if (!data) {
    // The insert succeeds only the first time a name is seen, which limits the log to one line per
    // name. The name isn't entered in `byName_`, so a later call tries to build it again.
    if (reportedMissing_.insert(key).second) platform::LogError("renderer: no procedural mesh named '%s'", key.c_str());
    return kNoMesh;
  }
  return AddMesh(key, *data);
}

// A known name keeps its slot, so draw items that hold the id show the new data. A new name takes
// the next index. An empty mesh still gets an id, with a warning.
MeshId Renderer3D::AddMesh(const std::string& name, const MeshData& data) {
  MeshId id;
  if (auto it = byName_.find(name); it != byName_.end()) {
    id = it->second;
  } else {
    id = static_cast<MeshId>(meshes_.size());
    meshes_.emplace_back();
    byName_.emplace(name, id);
  }
  if (!meshes_[static_cast<size_t>(id)].Upload(data)) platform::LogWarning("renderer: mesh '%s' is empty", name.c_str());
  return id;
}

void Renderer3D::BeginFrame(int widthPx, int heightPx, const Color& clear) {
  stats_ = {};
  glViewport(0, 0, widthPx, heightPx);
  // glClear obeys the depth mask, so with writes left off the old depth values would survive.
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer3D::ClearDepth() {
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

// The program must already be in use, because glUniform4f writes to the current one. The fog
// vector packs mode, density, start and end in that order.
void Renderer3D::SetFrameUniforms(ShaderProgram& p, const Camera3D& camera, const Environment& env) {
  p.Set("uViewProj", camera.ViewProjection());
  p.Set("uCameraPos", camera.position);
  p.Set("uFogColor", Vec3{env.fogColor.r, env.fogColor.g, env.fogColor.b});
  glUniform4f(p.Uniform("uFog"), FogModeValue(env.fogMode), env.fogDensity, env.fogStart, env.fogEnd);
}

void Renderer3D::DrawSky(const Camera3D& camera, const Environment& env) { SkyPass(camera, env, false); }

// Draws the sky either first, over everything with the depth test off, or after the solid items
// with `behind` set. Depth writes are off meanwhile, and culling and blending stay off afterwards,
// so later passes must set what they need.
void Renderer3D::SkyPass(const Camera3D& camera, const Environment& env, bool behind) {
  if (!sky_.Valid()) return;
  // The sky's triangle lies on the far plane: behind the scene it passes the depth test only where
  // nothing was drawn.
  if (behind) {
    glEnable(GL_DEPTH_TEST);
    // The cleared depth equals the far plane's, so a strict "less" test would reject the sky
    // everywhere.
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky_.Use();
  sky_.Set("uInvViewProj", camera.ViewProjection().Inverse());
  sky_.Set("uCameraPos", camera.position);
  sky_.Set("uTop", env.skyTop);
  sky_.Set("uHorizon", env.skyHorizon);
  sky_.Set("uFogColor", Vec3{env.fogColor.r, env.fogColor.g, env.fogColor.b});
  sky_.Set("uFogOnSky", env.fogMode == FogMode::Off ? 0.0f : 1.0f);
  Vec3 toSun = -env.sun.direction.Normalized();
  // A zero light direction has no opposite, so the sun is put straight overhead.
  if (toSun.SqrLength() == 0.0f) toSun = Vec3::Up();
  sky_.Set("uToSun", toSun);
  // Caps the sun's brightness in the sky only: at intensity 3 the sky uses 1.5, while lit items
  // get the full 3.
  const float k = std::min(env.sun.intensity, 1.5f);
  sky_.Set("uSunColor", Vec3{env.sun.color.r * k, env.sun.color.g * k, env.sun.color.b * k});
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
  ++stats_.triangles;
}

// Copies each item into a tightly packed Instance, uploads them together and draws the mesh once
// for all. The mesh and winding are read from the first item alone, so a range that mixes either
// would draw wrongly.
void Renderer3D::DrawBatch(const std::vector<DrawItem>& items, const std::vector<size_t>& order, size_t begin,
                           size_t end) {
  const DrawItem& first = items[order[begin]];
  const GpuMesh& mesh = meshes_[static_cast<size_t>(first.mesh)];
  instances_.clear();
  for (size_t k = begin; k < end; ++k) {
    const DrawItem& item = items[order[k]];
    Instance in;
    std::memcpy(in.model, &item.model.m[0][0], sizeof in.model);
    // Normals need their own matrix, since the model matrix would tilt them under uneven scaling.
    const Mat4 n = NormalMatrix(item.model);
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) in.normal[c * 3 + r] = n.m[c][r];
    in.tint[0] = item.color.r;
    in.tint[1] = item.color.g;
    in.tint[2] = item.color.b;
    in.tint[3] = item.color.a;
    // One float carries the shading kind: 0 unlit, 1 plain lit, 2 ground, 3 scenery. Unlit
    // overrides both flags, and ground wins over scenery.
    in.lit = item.lit ? (item.ground ? 2.0f : item.scenery ? 3.0f : 1.0f) : 0.0f;
    instances_.push_back(in);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (instances_.size() > instanceCapacity_) {
    // At least doubles, so slowly growing batches seldom reallocate: with room for 100, a batch of
    // 101 makes room for 200 and one of 500 for 500.
    instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data());
  mesh.Bind();
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  auto attrib = [&](GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  };
  // A matrix attribute fills one location per column, so the four model columns start 0, 16, 32
  // and 48 bytes into the model.
  for (GLuint c = 0; c < 4; ++c) attrib(kAttribInstanceModel + c, 4, offsetof(Instance, model) + c * 4 * sizeof(float));
  for (GLuint c = 0; c < 3; ++c) attrib(kAttribInstanceNormal + c, 3, offsetof(Instance, normal) + c * 3 * sizeof(float));
  attrib(kAttribInstanceTint, 4, offsetof(Instance, tint));
  attrib(kAttribInstanceLit, 1, offsetof(Instance, lit));
  // A mirroring model matrix turns the winding over; keep its outside as the front.
  glFrontFace(Determinant3(first.model) < 0.0f ? GL_CCW : GL_CW);
  mesh.DrawInstancesBound(static_cast<GLsizei>(instances_.size()));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  // A mesh of 36 indices drawn for 10 instances adds 12 * 10 = 120 triangles.
  stats_.triangles += mesh.IndexCount() / 3 * static_cast<int>(instances_.size());
}

void Renderer3D::DrawItems(const Camera3D& camera, const Environment& env, const std::vector<DrawItem>& items,
                           bool skyBehind) {
  if (!lit_.Valid() || !ground_.Valid()) return;
  // Turns away kNoMesh, ids outside the list and meshes that hold nothing to draw, so DrawBatch
  // can index without checking.
  auto drawable = [&](const DrawItem& item) {
    return item.mesh >= 0 && static_cast<size_t>(item.mesh) < meshes_.size() &&
           meshes_[static_cast<size_t>(item.mesh)].Valid();
  };
  // Squared distance to the item's origin is enough for ordering and saves a square root.
  auto distance = [&](const DrawItem& item) { return (item.model.GetPosition() - camera.position).SqrLength(); };
  auto isGround = [](const DrawItem& item) { return item.lit && item.ground; };
  solid_.clear();
  seeThrough_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!drawable(items[i])) continue;
    if (items[i].color.a < 0.999f) seeThrough_.push_back(i);
    else solid_.push_back(i);
  }
  // Solid items: one draw per mesh and winding, near to far inside it so that hidden pixels are skipped
  // early. The ground comes first and is sent off on its own (a flush): it covers most of the screen with
  // few triangles, while the trees, rocks and animals are many triangles over few pixels. A software
  // renderer transforms and sets up triangles on this thread and shades pixels on its own threads, so the
  // ground's pixels are shaded while this thread works through everything else, instead of after it.
  // The ground under the items is shaded too, which costs less than the wait.
  std::sort(solid_.begin(), solid_.end(), [&](size_t a, size_t b) {
    const DrawItem &x = items[a], &y = items[b];
    if (isGround(x) != isGround(y)) return isGround(x);
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    // Mirrored items follow the unmirrored ones of the same mesh, so each winding forms one
    // unbroken run for the batching loop below.
    const bool mx = Determinant3(x.model) < 0.0f, my = Determinant3(y.model) < 0.0f;
    if (mx != my) return my;
    return distance(x) < distance(y);
  });
  // See-through items one by one, far to near.
  std::sort(seeThrough_.begin(), seeThrough_.end(),
            [&](size_t a, size_t b) { return distance(items[a]) > distance(items[b]); });

  ShaderProgram* current = nullptr;
  // Switches program and sends the frame's uniforms only when the program changes, so neighbouring
  // batches of the same kind share one set-up.
  auto use = [&](ShaderProgram& p) {
    if (current == &p) return;
    current = &p;
    p.Use();
    SetFrameUniforms(p, camera, env);
    Vec3 lightDir = env.sun.direction.Normalized();
    if (lightDir.SqrLength() == 0.0f) lightDir = Vec3::Down();
    p.Set("uLightDir", lightDir);
    const float k = env.sun.intensity;
    p.Set("uLightColor", Vec3{env.sun.color.r * k, env.sun.color.g * k, env.sun.color.b * k});
    p.Set("uAmbient", Vec3{env.ambient.r, env.ambient.g, env.ambient.b});
    p.Set("uGroundDry", Vec3{env.groundDry.r, env.groundDry.g, env.groundDry.b});
    p.Set("uGroundEarth", Vec3{env.groundEarth.r, env.groundEarth.g, env.groundEarth.b});
    p.Set("uGroundRock", Vec3{env.groundRock.r, env.groundRock.g, env.groundRock.b});
    glUniform4f(p.Uniform("uLand"), env.groundBase, env.rockLine, std::clamp(env.snowCover, 0.0f, 1.0f), env.snowLine);
  };
  auto begin = [&] {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  };
  begin();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (size_t i = 0; i < solid_.size();) {
    size_t j = i + 1;
    const DrawItem& a = items[solid_[i]];
    const bool mirrored = Determinant3(a.model) < 0.0f;
    // Extends the batch while mesh, ground flag and winding all match. These are the sort's
    // leading keys, so equal items are already neighbours.
    while (j < solid_.size() && items[solid_[j]].mesh == a.mesh && isGround(items[solid_[j]]) == isGround(a) &&
           (Determinant3(items[solid_[j]].model) < 0.0f) == mirrored)
      ++j;
    use(isGround(a) ? ground_ : lit_);
    DrawBatch(items, solid_, i, j);
    // Fires once at most, after the last ground batch, and not when nothing solid follows it.
    if (isGround(a) && j < solid_.size() && !isGround(items[solid_[j]])) glFlush();
    i = j;
  }
  if (skyBehind) {
    SkyPass(camera, env, true);
    // The sky pass made its own program current, so the next `use` must bind and fill its program
    // again even if it was the last one here.
    current = nullptr;
    // The sky pass also turned culling off, which the see-through items need on.
    if (!seeThrough_.empty()) begin();
  }
  if (!seeThrough_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still hidden by solid ones, but they leave no depth, so they can't
    // block each other.
    glDepthMask(GL_FALSE);
    for (size_t k = 0; k < seeThrough_.size(); ++k) {
      use(isGround(items[seeThrough_[k]]) ? ground_ : lit_);
      // Batches of one keep the far-to-near order, which grouping by mesh would break.
      DrawBatch(items, seeThrough_, k, k + 1);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // The last batch may have been mirrored, so the usual winding is put back for later draws.
  glFrontFace(GL_CW);
}

// Uploads and draws whatever the caller has put in `scratch_`, as blended triangles that are depth
// tested but write no depth. An empty list costs no draw call. `shape` is 0 for trails and 1 for
// particles.
void Renderer3D::DrawBillboards(const Camera3D& camera, const Environment& env, float shape) {
  if (scratch_.empty() || !unlit_.Valid()) return;
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  const auto bytes = static_cast<GLsizeiptr>(scratch_.size() * sizeof(BillboardVertex));
  if (scratch_.size() > dynamicCapacity_) {
    dynamicCapacity_ = std::max(scratch_.size(), dynamicCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicCapacity_ * sizeof(BillboardVertex)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scratch_.data());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // Without culling, a strip or quad shows whichever way its triangles wind.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  unlit_.Use();
  SetFrameUniforms(unlit_, camera, env);
  unlit_.Set("uShape", shape);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(scratch_.size() / 3);
}

void Renderer3D::DrawTrails(const Camera3D& camera, const Environment& env, const std::vector<TrailStrip>& trails) {
  // Clearing keeps the vector's memory, so trails and particles reuse it from frame to frame.
  scratch_.clear();
  for (const TrailStrip& t : trails) AppendTrail(t, camera.position, scratch_);
  DrawBillboards(camera, env, 0.0f);
}

void Renderer3D::DrawParticles(const Camera3D& camera, const Environment& env, const std::vector<Particle>& particles) {
  scratch_.clear();
  // Particles are laid out along the camera's right and up axes, whereas trails need only its
  // position.
  AppendParticles(particles, camera.right, camera.up, scratch_);
  DrawBillboards(camera, env, 1.0f);
}

}  // namespace app
