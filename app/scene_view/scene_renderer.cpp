// Scene drawing with one renderer for every camera.
#include "app/scene_view/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/gfx/mesh_library.h"
#include "app/gfx/mesh_nature.h"
#include "app/gfx/mesh_shapes.h"
#include "app/scene_view/view_culling.h"
#include "platform/core/log.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace app {

using platform::Vec3;

namespace {

// Changes whenever the grid or any height changes (FNV-1a over the sizes and the raw heights).
uint64_t Fingerprint(const platform::TerrainCollider& t) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(&t.countX, sizeof t.countX);
  mix(&t.countZ, sizeof t.countZ);
  mix(&t.cellSize, sizeof t.cellSize);
  mix(t.heights.data(), t.heights.size() * sizeof(float));
  return h;
}

// Coarse versions of the round primitives, the same size as the library's: level 1 for small, 2 for tiny.
std::optional<MeshData> CoarseOf(const std::string& name, int level) {
  const int around = level == 1 ? 10 : 6, along = level == 1 ? 6 : 4;
  if (name == "sphere") return MakeSphere(0.5f, around, along);
  if (name == "capsule") return MakeCapsule(0.5f, 2.0f, around, along);
  if (name == "cylinder") return MakeCylinder(0.5f, 2.0f, level == 1 ? 8 : 5);
  if (name == "cone") return MakeCone(0.5f, 1.0f, level == 1 ? 8 : 5);
  return std::nullopt;
}

}  // namespace

SceneRenderer::SceneRenderer() : collector_([this](const platform::MeshRenderer& r) { return Resolve(r); }) {}

bool SceneRenderer::Init(std::string* error) {
  ready_ = renderer_.Init(error);
  return ready_;
}

void SceneRenderer::Shutdown() noexcept {
  renderer_.Shutdown();
  terrains_.clear();
  meshes_.clear();
  ready_ = false;
}

SceneRenderer::MeshEntry SceneRenderer::Upload(const std::string& name, const MeshData& data) {
  MeshEntry e;
  e.full = renderer_.AddMesh(name, data);
  Vec3 lo, hi;
  data.Bounds(lo, hi);
  e.centre = (lo + hi) * 0.5f;
  e.radius = (hi - lo).Length() * 0.5f;
  return e;
}

const SceneRenderer::MeshEntry& SceneRenderer::Named(const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
  MeshEntry entry;
  if (std::optional<MeshData> data = BuildNamedMesh(name)) {
    entry = Upload(name, *data);
    if (std::optional<MeshData> low = CoarseOf(name, 1)) entry.low = renderer_.AddMesh(name + "#low", *low);
    if (std::optional<MeshData> tiny = CoarseOf(name, 2)) entry.tiny = renderer_.AddMesh(name + "#tiny", *tiny);
  } else {
    platform::LogError("renderer: no procedural mesh named '%s'", name.c_str());
  }
  return meshes_.emplace(name, entry).first->second;
}

ResolvedMesh SceneRenderer::TerrainMesh(const platform::MeshRenderer& renderer) {
  const auto* terrain = renderer.gameObject().GetComponent<platform::TerrainCollider>();
  if (!terrain || !terrain->IsValid()) return {};
  TerrainEntry& entry = terrains_[renderer.gameObject().Id().index];
  const uint64_t fingerprint = Fingerprint(*terrain);
  if (entry.mesh.full == kNoMesh || entry.fingerprint != fingerprint) {
    const std::string name = "terrain#" + std::to_string(renderer.gameObject().Id().index);
    entry.mesh = Upload(name, MakeTerrain(terrain->countX, terrain->countZ, terrain->cellSize, terrain->heights));
    entry.fingerprint = fingerprint;
  }
  ResolvedMesh r;
  r.mesh = entry.mesh.full;
  r.positionOnly = true;
  r.offset = terrain->origin;
  r.centre = entry.mesh.centre;
  r.radius = entry.mesh.radius;
  return r;
}

ResolvedMesh SceneRenderer::Resolve(const platform::MeshRenderer& renderer) {
  if (!ready_) return {};
  if (renderer.mesh == "terrain") {
    const ResolvedMesh fromCollider = TerrainMesh(renderer);
    if (fromCollider.mesh != kNoMesh) return fromCollider;
  }
  // Ground that is hit as a flat plane is drawn flat, so that nothing stands sunk in a hill only drawn.
  const bool flatGround = renderer.mesh == "terrain" && renderer.gameObject().GetComponent<platform::PlaneCollider>();
  const MeshEntry& e = Named(flatGround ? std::string("plane") : renderer.mesh);
  ResolvedMesh r;
  r.mesh = e.full;
  r.lowDetail = e.low;
  r.tinyDetail = e.tiny;
  r.centre = e.centre;
  r.radius = e.radius;
  return r;
}

void SceneRenderer::Collect(const platform::SceneManager& scenes, int widthPx, int heightPx) {
  const float aspect = heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1.0f;
  collector_.Collect(scenes, aspect, frame_);
}

void SceneRenderer::Draw(int widthPx, int heightPx) {
  stats_ = {};
  renderer_.BeginFrame(widthPx, heightPx, {0.08f, 0.09f, 0.10f, 1.0f});
  for (const SceneCamera& camera : frame_.cameras) {
    renderer_.ClearDepth();
    const ViewCuller culler(camera, frame_.aspect, heightPx);
    items_.clear();
    for (const SceneItem& s : frame_.items) {
      if (s.layer < 0 || s.layer > 31 || !(camera.cullingMask & (1u << s.layer))) continue;
      if (!culler.Visible(s.centre, s.radius)) {
        ++stats_.culled;
        continue;
      }
      DrawItem item = s.item;
      if (s.radius > 0.0f) {
        const float pixels = culler.ScreenRadius(s.centre, s.radius);
        if (pixels < kCullPixels) {
          ++stats_.culled;
          continue;
        }
        if (pixels < kTinyDetailPixels && s.tinyDetail != kNoMesh) {
          item.mesh = s.tinyDetail;
          ++stats_.lowDetail;
        } else if (pixels < kLowDetailPixels && s.lowDetail != kNoMesh) {
          item.mesh = s.lowDetail;
          ++stats_.lowDetail;
        }
      }
      items_.push_back(item);
    }
    trails_.clear();
    particles_.clear();
    for (const SceneTrail& t : frame_.trails)
      if (t.layer >= 0 && t.layer < 32 && (camera.cullingMask & (1u << t.layer))) trails_.push_back(t.strip);
    for (const SceneParticle& p : frame_.particles)
      if (p.layer >= 0 && p.layer < 32 && (camera.cullingMask & (1u << p.layer))) particles_.push_back(p.particle);
    renderer_.DrawItems(camera.view, frame_.environment, items_, camera.clearSky);
    renderer_.DrawTrails(camera.view, frame_.environment, trails_);
    renderer_.DrawParticles(camera.view, frame_.environment, particles_);
    ++stats_.cameras;
    stats_.items += static_cast<int>(items_.size());
  }
  stats_.drawCalls = renderer_.Stats().drawCalls;
  stats_.triangles = renderer_.Stats().triangles;
}

}  // namespace app
