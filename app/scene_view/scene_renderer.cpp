// Scene drawing with one renderer for every camera.
#include "app/scene_view/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/gfx/mesh_library.h"
#include "app/gfx/mesh_nature.h"
#include "app/gfx/mesh_scenery.h"
#include "app/gfx/mesh_shapes.h"
#include "app/gfx/mesh_water.h"
#include "app/scene_view/view_culling.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"

namespace app {

using platform::Vec3;

namespace {

// Changes whenever the grid or any height changes (FNV-1a over the sizes and the raw heights).
uint64_t Fingerprint(const platform::TerrainCollider& t) {
  // The hash runs over the raw bytes of each field in a fixed order, so a change in one height,
  // the cell size or either count gives a new value. It reads the whole grid each time, so its
  // cost grows with the number of heights.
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

// What a plain "tree" is drawn as under each vegetation kind (empty: the plain conifer).
std::string TreeOf(const std::string& vegetation) {
  // The match is exact, and a kind not listed here gives an empty string. Resolve then keeps the
  // plain tree, while AddLandscape places rocks without trees.
  if (vegetation == "jungle") return "tree:jungle";
  if (vegetation == "pines") return "tree:pine";
  if (vegetation == "snow_pines") return "tree:snow_pine";
  if (vegetation == "desert") return "cactus";
  return {};
}

// Integer hash of a grid cell, for tufts that stay put as the camera moves.
uint32_t CellHash(int x, int z) {
  // The casts to unsigned make negative cells wrap in a defined way, so the grid works on both
  // sides of the origin.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// Coarse versions of the round primitives, the same size as the library's: level 1 for small, 2 for tiny.
std::optional<MeshData> CoarseOf(const std::string& name, int level) {
  // Level 1 gives a sphere 10 by 6 segments and level 2 gives 6 by 4. Other names return nullopt,
  // which leaves their coarse ids at kNoMesh, and Draw then stays with the full mesh.
  const int around = level == 1 ? 10 : 6, along = level == 1 ? 6 : 4;
  if (name == "sphere") return MakeSphere(0.5f, around, along);
  if (name == "capsule") return MakeCapsule(0.5f, 2.0f, around, along);
  if (name == "cylinder") return MakeCylinder(0.5f, 2.0f, level == 1 ? 8 : 5);
  if (name == "cone") return MakeCone(0.5f, 1.0f, level == 1 ? 8 : 5);
  return std::nullopt;
}

}  // namespace

// The collector calls back into Resolve through this object's address, so the renderer has to stay
// where it was constructed.
SceneRenderer::SceneRenderer() : collector_([this](const platform::MeshRenderer& r) { return Resolve(r); }) {}

bool SceneRenderer::Init(std::string* error) {
  // Until this is true Resolve hands out empty meshes and Collect adds no landscape.
  ready_ = renderer_.Init(error);
  return ready_;
}

void SceneRenderer::Shutdown() noexcept {
  renderer_.Shutdown();
  // The cached ids belong to the renderer that was just shut down, so they go with it and a later
  // Init uploads afresh. The clusters can stay, because they hold mesh names and not ids.
  terrains_.clear();
  meshes_.clear();
  ready_ = false;
}

SceneRenderer::MeshEntry SceneRenderer::Upload(const std::string& name, const MeshData& data) {
  MeshEntry e;
  e.full = renderer_.AddMesh(name, data);
  Vec3 lo, hi;
  data.Bounds(lo, hi);
  // The bounding sphere is taken from the box: its middle, and half its diagonal. A unit cube gets
  // a radius of about 0.87, which reaches its corners.
  e.centre = (lo + hi) * 0.5f;
  e.radius = (hi - lo).Length() * 0.5f;
  return e;
}

// Builds a mesh on its first request and answers from the cache afterwards. The returned reference
// survives later insertions, since an unordered_map does not move its elements.
const SceneRenderer::MeshEntry& SceneRenderer::Named(const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
  MeshEntry entry;
  if (std::optional<MeshData> data = BuildNamedMesh(name)) {
    entry = Upload(name, *data);
    // The coarse meshes share the centre and radius of the full one, so switching detail does not
    // change what is culled.
    if (std::optional<MeshData> low = CoarseOf(name, 1)) entry.low = renderer_.AddMesh(name + "#low", *low);
    if (std::optional<MeshData> tiny = CoarseOf(name, 2)) entry.tiny = renderer_.AddMesh(name + "#tiny", *tiny);
  } else {
    platform::LogError("renderer: no procedural mesh named '%s'", name.c_str());
  }
  // A failed name is stored too, with kNoMesh, so the error is logged once and not on every frame.
  return meshes_.emplace(name, entry).first->second;
}

ResolvedMesh SceneRenderer::TerrainMesh(const platform::MeshRenderer& renderer) {
  const auto* terrain = renderer.gameObject().GetComponent<platform::TerrainCollider>();
  // An empty result tells Resolve to go on to the flat plane or the named mesh.
  if (!terrain || !terrain->IsValid()) return {};
  TerrainEntry& entry = terrains_[renderer.gameObject().Id().index];
  const uint64_t fingerprint = Fingerprint(*terrain);
  // A new entry has no mesh yet, so it is uploaded whatever its fingerprint; after that only a
  // changed grid causes another upload.
  if (entry.mesh.full == kNoMesh || entry.fingerprint != fingerprint) {
    const std::string name = "terrain#" + std::to_string(renderer.gameObject().Id().index);
    entry.mesh = Upload(name, MakeTerrain(terrain->countX, terrain->countZ, terrain->cellSize, terrain->heights));
    entry.fingerprint = fingerprint;
  }
  ResolvedMesh r;
  r.mesh = entry.mesh.full;
  r.positionOnly = true;
  // The origin is not part of the fingerprint: it is handed over as an offset, so moving the
  // terrain needs no new mesh.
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
  std::string name = flatGround ? std::string("plane") : renderer.mesh;
  // Water and ice carry their whole look (shores, shallows, sheen) in the mesh.
  bool ownColours = IsWaterMeshName(name);
  // Only the exact name "tree" follows the vegetation; a renderer that asks for "tree:pine" itself
  // keeps that mesh and does not get ownColours here.
  if (name == "tree") {
    if (std::string kind = TreeOf(vegetation_); !kind.empty()) {
      name = std::move(kind);
      ownColours = true;
    }
  }
  const MeshEntry& e = Named(name);
  ResolvedMesh r;
  r.ownColours = ownColours;
  r.mesh = e.full;
  r.lowDetail = e.low;
  r.tinyDetail = e.tiny;
  r.centre = e.centre;
  r.radius = e.radius;
  return r;
}

void SceneRenderer::Collect(const platform::SceneManager& scenes, int widthPx, int heightPx) {
  // A height of zero would divide by zero, so the aspect falls back to 1.
  const float aspect = heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1.0f;
  // A plain "tree" is drawn as the vegetation's tree: known before the scene's renderers are resolved.
  vegetation_.clear();
  for (const platform::Environment* env : scenes.FindObjectsOfType<platform::Environment>())
    if (env->isActiveAndEnabled()) {
      // The first active Environment found decides; without one the string stays empty and trees
      // are plain conifers.
      vegetation_ = env->vegetation;
      break;
    }
  collector_.Collect(scenes, aspect, frame_);
  // This must follow the collector, which fills in the land, and come before Draw, which passes
  // the environment on.
  frame_.environment.groundBase = frame_.land.centre.y;
  if (ready_ && frame_.land.found) AddLandscape();
}

void SceneRenderer::AddItem(const std::string& mesh, const platform::Mat4& model, bool ground, bool scenery,
                            const platform::Color& colour) {
  const MeshEntry& e = Named(mesh);
  // A name that could not be built adds nothing to the frame.
  if (e.full == kNoMesh) return;
  SceneItem item;
  item.item.mesh = e.full;
  item.item.model = model;
  item.item.color = colour;
  item.item.ground = ground;
  item.item.scenery = scenery;
  item.lowDetail = e.low;
  item.tinyDetail = e.tiny;
  item.centre = model.MultiplyPoint3x4(e.centre);
  // The longest transformed axis scales the radius, so the sphere still covers a stretched mesh:
  // with scales 1, 2 and 1 a radius of 0.5 becomes 1.
  const float scale = std::max({model.MultiplyVector({1, 0, 0}).Length(), model.MultiplyVector({0, 1, 0}).Length(),
                                model.MultiplyVector({0, 0, 1}).Length()});
  item.radius = e.radius * scale;
  frame_.items.push_back(item);
}

void SceneRenderer::AddLandscape() {
  using platform::Mat4;
  using platform::Quat;
  const SceneLand& land = frame_.land;
  const Vec3 centre = land.centre;

  // The hills on the horizon, in the ground's palette (rock on their slopes, snow above the snow line).
  if (land.backdrop != "none" && !land.backdrop.empty()) {
    char key[96];
    // Distance and height are rounded to whole units in the key, so smaller changes reuse the mesh
    // already built.
    std::snprintf(key, sizeof key, "backdrop:%s:%.0f:%.0f", land.backdrop.c_str(), land.backdropDistance,
                  land.backdropHeight);
    if (!meshes_.contains(key))
      meshes_.emplace(key, Upload(key, MakeBackdrop(land.backdrop, land.backdropDistance, land.backdropHeight)));
    AddItem(key, Mat4::Translate(centre), true, false, land.color);
  }

  // Clusters of trees and rocks at the rim of the hunting ground, between 45 and 80 % of the backdrop's
  // distance: behind every target and ride route, never between the player and a target.
  char key[160];
  std::snprintf(key, sizeof key, "%s:%.1f:%.1f:%.1f:%.1f:%.0f", land.vegetation.c_str(), land.sceneryDensity, centre.x,
                centre.y, centre.z, land.backdropDistance);
  // The scatter is kept between frames and redone only when a value in the key changes at its
  // printed precision. An input added to the placement below belongs in the key as well.
  if (clustersKey_ != key) {
    clustersKey_ = key;
    clusters_.clear();
    // The fixed seed makes each rebuild start from the same random sequence.
    platform::Random rng(0x51A7ull);
    const int count = static_cast<int>(std::lround(18.0f * land.sceneryDensity));
    const std::string tree = TreeOf(land.vegetation);
    const bool desert = land.vegetation == "desert";
    for (int i = 0; i < count; ++i) {
      // Each cluster has its own slice of the circle and uses at most 70 % of it. A density of 1
      // gives 18 slices of 20 degrees, so neighbouring directions stay at least 6 degrees apart. A
      // count of zero never reaches this division.
      const float angle = (static_cast<float>(i) + rng.Range(0.0f, 0.7f)) * 2.0f * platform::kPi / static_cast<float>(count);
      const float r = land.backdropDistance * rng.Range(0.45f, 0.8f);
      const Vec3 at = centre + Vec3{std::sin(angle) * r, 0, std::cos(angle) * r};
      const int trees = tree.empty() ? 0 : rng.Range(desert ? 1 : 3, desert ? 4 : 8);
      const int rocks = rng.Range(1, desert ? 6 : 4);
      for (int k = 0; k < trees + rocks; ++k) {
        const Vec3 p = at + Vec3{rng.Range(-9.0f, 9.0f), 0, rng.Range(-9.0f, 9.0f)};
        if (land.InWater(p.x, p.z)) continue;
        const bool isTree = k < trees;
        const float size = isTree ? rng.Range(0.8f, 1.3f) : rng.Range(0.8f, desert ? 3.5f : 2.2f);
        Placed placed;
        placed.mesh = isTree ? tree : "rock:" + std::to_string(rng.Range(0, 8));
        // Pieces are sunk a little so that their bases do not hover on a slope: trees by 0.1,
        // rocks by a quarter of their size, so 0.5 for a rock of size 2.
        placed.model = Mat4::TRS({p.x, land.HeightAt(p.x, p.z) - (isTree ? 0.1f : 0.25f * size), p.z},
                                 Quat::Euler(0, rng.Range(0.0f, 360.0f), 0), {size, size * (isTree ? rng.Range(0.9f, 1.2f) : 0.8f), size});
        clusters_.push_back(std::move(placed));
      }
    }
  }
  // Only the placements are cached; their items are added anew on each Collect.
  for (const Placed& p : clusters_) AddItem(p.mesh, p.model, false, true);

  // Tufts on a 1.5 m grid around the main camera (those the cell hash keeps), while it is near the ground.
  if (land.grassDensity <= 0.0f || !frame_.hasListener || land.vegetation == "snow_pines" || land.vegetation == "none")
    return;
  const Vec3 eye = frame_.listenerPosition;
  if (eye.y - land.HeightAt(eye.x, eye.z) > 15.0f) return;
  constexpr float kCell = 1.5f, kReach = 24.0f;
  const std::string tuft = land.vegetation == "desert" ? "tuft:dry" : "tuft";
  // The share of cells kept, scaled to 16 bits. A density of 1 gives 19660, about 30 % of the
  // cells, and from about 3.3 upwards the share is capped.
  const uint32_t keep = static_cast<uint32_t>(std::min(land.grassDensity * 0.3f, 1.0f) * 65535.0f);
  // floor rounds down for negative positions too, where a plain cast would round towards zero. The
  // reach is 16 cells each way, so 33 by 33 cells are tested.
  const int x0 = static_cast<int>(std::floor((eye.x - kReach) / kCell)), x1 = static_cast<int>(std::floor((eye.x + kReach) / kCell));
  const int z0 = static_cast<int>(std::floor((eye.z - kReach) / kCell)), z1 = static_cast<int>(std::floor((eye.z + kReach) / kCell));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const uint32_t h = CellHash(x, z);
      if ((h & 0xFFFFu) >= keep) continue;
      // Higher bits of the same hash shift the tuft within its cell, so the grid does not show and
      // the tuft keeps its place from frame to frame.
      const float px = (static_cast<float>(x) + static_cast<float>((h >> 16) & 0xFF) / 255.0f) * kCell;
      const float pz = (static_cast<float>(z) + static_cast<float>(h >> 24) / 255.0f) * kCell;
      const float dx = px - eye.x, dz = pz - eye.z;
      // The loops cover a square; this trims it to a circle around the eye and leaves water bare.
      if (dx * dx + dz * dz > kReach * kReach || land.InWater(px, pz)) continue;
      const float size = 0.7f + 0.6f * static_cast<float>((h >> 8) & 0xFF) / 255.0f;
      AddItem(tuft, Mat4::TRS({px, land.HeightAt(px, pz) - 0.02f, pz}, Quat::Euler(0, static_cast<float>(h % 360u), 0),
                              {size, size, size}),
              false, false);
    }
}

void SceneRenderer::Draw(int widthPx, int heightPx) {
  stats_ = {};
  renderer_.BeginFrame(widthPx, heightPx, {0.08f, 0.09f, 0.10f, 1.0f});
  // A camera that clears to the sky paints every pixel anew (cameras fill the whole screen): what the
  // cameras before it drew would never be seen, so drawing starts at the last such camera.
  size_t first = 0;
  // With sky, depth-only, sky, depth-only, drawing starts at index 2. With no sky camera it stays
  // 0, and all of them draw over the dark clear.
  for (size_t c = 0; c < frame_.cameras.size(); ++c)
    if (frame_.cameras[c].clearSky) first = c;
  for (size_t c = first; c < frame_.cameras.size(); ++c) {
    const SceneCamera& camera = frame_.cameras[c];
    // Without this, a later camera's items could be hidden by depths left from the camera before
    // it.
    renderer_.ClearDepth();
    const ViewCuller culler(camera, frame_.aspect, heightPx);
    items_.clear();
    for (const SceneItem& s : frame_.items) {
      // The range is checked first, because shifting by a negative amount or by 32 or more is
      // undefined. Items dropped here are not counted as culled.
      if (s.layer < 0 || s.layer > 31 || !(camera.cullingMask & (1u << s.layer))) continue;
      if (!culler.Visible(s.centre, s.radius)) {
        ++stats_.culled;
        continue;
      }
      // A copy, so that a coarse mesh chosen for this camera does not carry over to the next.
      DrawItem item = s.item;
      // An item with no radius has no size to measure, so it skips the size tests and keeps its
      // full mesh.
      if (s.radius > 0.0f) {
        const float pixels = culler.ScreenRadius(s.centre, s.radius);
        if (pixels < kCullPixels) {
          ++stats_.culled;
          continue;
        }
        // The smaller limit is tested first, as 2 pixels is below both. A sphere of radius 10
        // pixels gets the low mesh, one of 2 the tiny mesh; without a tiny mesh the low one is
        // tried.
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
    // An item drawn by two cameras counts twice.
    stats_.items += static_cast<int>(items_.size());
  }
  stats_.drawCalls = renderer_.Stats().drawCalls;
  stats_.triangles = renderer_.Stats().triangles;
}

}  // namespace app
