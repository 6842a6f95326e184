// Scene graph to drawing data, walking each root object's hierarchy once.
#include "app/scene_view/scene_collector.h"

#include <algorithm>
#include <cmath>

#include "app/gfx/mesh_water.h"
#include "app/gfx/particle_burst.h"
#include "app/scene_view/materials.h"
#include "app/scene_view/pose_rig.h"
#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/scene_manager.h"

namespace app {

using platform::Color;
using platform::Mat4;
using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

namespace {

// The range test comes before the shift because shifting a 32-bit value by 32 or more, or by a
// negative amount, is undefined. A layer outside 0..31 is therefore in no mask. Mask 0x5 holds
// layers 0 and 2.
bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

}  // namespace

float SceneLand::HeightAt(float x, float z) const {
  // The base height is returned when there is no terrain and also when the sample fails, whatever
  // h holds by then.
  float h = centre.y;
  if (terrain && terrain->SampleHeight(x, z, h)) return h;
  return centre.y;
}

// Two stages: a cheap rectangle test in world axes, then the exact outline for water laid along a
// course. A point in the rectangle but outside the outline moves on to the next surface, since
// rectangles may overlap.
bool SceneLand::InWater(float x, float z) const {
  for (size_t i = 0; i < waters.size(); ++i) {
    const platform::Vec4& w = waters[i];
    // The Vec4 packs lower x, lower z, upper x, upper z, so w.y and w.w are both z values. Points
    // on the edge count as inside.
    if (x < w.x || x > w.z || z < w.y || z > w.w) continue;
    const WaterShape* shape = i < waterShapes.size() ? &waterShapes[i] : nullptr;
    if (!shape || !shape->course) return true;
    // The outline lies in the mesh's own space, so the world point is taken there first.
    const Vec3 at = shape->toMesh.MultiplyPoint3x4({x, 0, z});
    if (CourseCovers(*shape->course, at.x, at.z)) return true;
  }
  return false;
}

// Resetting the land also drops its terrain and course pointers, which belong to the previous
// frame. The listener's position and direction keep their old values, so they mean something only
// while hasListener is true.
void SceneFrame::Clear() {
  cameras.clear();
  environment = {};
  land = {};
  items.clear();
  trails.clear();
  particles.clear();
  hasListener = false;
}

// Appends without clearing, so the caller empties the lists between cameras. The bounding spheres
// and coarser meshes stay behind in `items`; only the plain draw items are copied.
void SceneFrame::Select(const SceneCamera& camera, std::vector<DrawItem>& outItems, std::vector<TrailStrip>& outTrails,
                        std::vector<Particle>& outParticles) const {
  for (const SceneItem& i : items)
    if (InMask(camera.cullingMask, i.layer)) outItems.push_back(i.item);
  for (const SceneTrail& t : trails)
    if (InMask(camera.cullingMask, t.layer)) outTrails.push_back(t.strip);
  for (const SceneParticle& p : particles)
    if (InMask(camera.cullingMask, p.layer)) outParticles.push_back(p.particle);
}

// The per-frame state has to be reset before the walk: AddComponents builds the camera views with
// aspect_, ages bursts by now_, and uses the found flags to keep the first light and environment.
void SceneCollector::Collect(const platform::SceneManager& scenes, float aspect, SceneFrame& out) {
  out.Clear();
  // Zero, negative and NaN all fail the comparison and become 1.
  aspect_ = aspect > 0.0f ? aspect : 1.0f;
  out.aspect = aspect_;
  now_ = scenes.clock().time();
  lightFound_ = environmentFound_ = false;
  mainCamera_ = nullptr;
  mainIsTagged_ = false;
  // No light in the scene: a default sun, so that content without one is still visible.
  out.environment.fogMode = FogMode::Off;

  // Only objects without a parent start a walk, because Visit reaches the rest through their
  // parents. Starting at every object would draw children more than once.
  scenes.ForEachObject([&](SceneObject& object) {
    if (object.transform().parent() == nullptr) Visit(object, nullptr, Pose{}, out);
  });

  // The stable sort keeps cameras of equal depth in the order the walk found them.
  std::stable_sort(out.cameras.begin(), out.cameras.end(),
                   [](const SceneCamera& a, const SceneCamera& b) { return a.depth < b.depth; });
  // The sort has moved the entries, so the main camera is found again by its component's address,
  // not by an index.
  for (const SceneCamera& c : out.cameras)
    if (c.camera == mainCamera_) {
      out.hasListener = true;
      out.listenerPosition = c.world.GetPosition();
      out.listenerForward = c.view.forward;
    }
}

// `posedParent` is null while no ancestor has been posed, so the scene's own matrices still hold.
// From the first posed joint down, each object is placed from the matrix handed to it, which is
// how a head follows a turned neck. Leaving early for a removed or inactive object skips
// everything below it too.
void SceneCollector::Visit(SceneObject& object, const Mat4* posedParent, const Pose& inherited, SceneFrame& out) {
  if (object.IsRemoved() || !object.activeInHierarchy()) return;
  const platform::Transform& t = object.transform();

  // The nearest animation component at or above this object sets the pose for the figure below it. Its
  // sample lives here while the figure below is visited; the parts share it (no copy per part) and its
  // pose names are read once.
  Pose pose = inherited;
  platform::PoseSample own;
  bool owns = false;
  // With both kinds on one object, the Animator wins.
  if (const auto* animator = object.GetComponent<platform::Animator>()) {
    own = animator->CurrentPose();
    owns = true;
  } else if (const auto* legacy = object.GetComponent<platform::LegacyAnimation>()) {
    own = legacy->CurrentPose();
    owns = true;
  }
  if (owns) {
    // Points at this call's local sample, which stays valid because the children are visited
    // before the call returns. It replaces the inherited pose even if its own name is empty, and
    // then the figure below is not posed by an outer component.
    pose.sample = &own;
    pose.kind = PoseKindFromName(own.pose);
    pose.previousKind = PoseKindFromName(own.previousPose);
  }

  PoseOffset offset;
  bool posedHere = false;
  if (pose.sample && !pose.sample->pose.empty()) {
    const RigRole role = RigRoleFromName(object.name());
    if (role != RigRole::None) {
      offset = SamplePose(role, *pose.sample, pose.kind, pose.previousKind);
      posedHere = true;
    }
  }

  Mat4 world;
  const Mat4* posedForChildren = nullptr;
  // Neither this object nor one above it is posed, so the scene's matrix is used as it is.
  if (!posedParent && !posedHere) {
    world = t.localToWorldMatrix();
  } else {
    // The topmost posed joint has no posed parent matrix and starts from its parent's scene
    // matrix, or from identity at a root.
    const Mat4 parentWorld = posedParent ? *posedParent
                                         : (t.parent() ? t.parent()->localToWorldMatrix() : Mat4::Identity());
    // Adding the shift to the local position puts it in the parent's axes; multiplying the turn on
    // the right applies it in the joint's own axes, after its local rotation.
    world = parentWorld * Mat4::TRS(t.localPosition() + offset.translation, t.localRotation() * offset.rotation,
                                    t.localScale());
    // Set for unposed objects under a posed joint as well, otherwise their children would fall
    // back to the scene's matrices and come apart from the figure.
    posedForChildren = &world;
  }

  AddComponents(object, world, out);
  for (platform::Transform* child : t.children()) Visit(child->gameObject(), posedForChildren, pose, out);
}

// A material's colour replaces the renderer's only if the material defines one; `lit` stays true
// unless a known material says otherwise.
Color SceneCollector::ResolveLook(const platform::MeshRenderer& renderer, bool& lit) {
  lit = true;
  if (renderer.material.empty()) return renderer.color;
  const std::optional<MaterialLook> look = FindMaterial(renderer.material);
  if (!look) {
    // The insert succeeds only the first time a name is seen, so a missing material is logged once
    // per collector, not each frame.
    if (reportedMaterials_.insert(renderer.material).second)
      platform::LogWarning("renderer: no material named '%s' (object '%s'); drawn in its colour",
                           renderer.material.c_str(), renderer.gameObject().name().c_str());
    return renderer.color;
  }
  lit = look->lit;
  return look->color ? *look->color : renderer.color;
}

// Measures the ground in one of two ways, from a valid height field or from the plane's scale. It
// writes none of the fields the Environment fills, so the two may be met in either order.
void SceneCollector::NoteGround(const platform::MeshRenderer& renderer, const Mat4& world, SceneLand& land) {
  land.found = true;
  land.color = renderer.color;
  if (const auto* terrain = renderer.gameObject().GetComponent<platform::TerrainCollider>();
      terrain && terrain->IsValid()) {
    land.terrain = terrain;
    // There is one cell fewer than there are height points: 101 points 2 m apart span 200 m.
    const float sizeX = terrain->cellSize * static_cast<float>(terrain->countX - 1);
    const float sizeZ = terrain->cellSize * static_cast<float>(terrain->countZ - 1);
    const Vec3 corner = world.GetPosition() + terrain->origin;
    float lowest = terrain->heights.front();
    for (float h : terrain->heights) lowest = std::min(lowest, h);
    // The middle in x and z, but the lowest height in y, which HeightAt returns where the terrain
    // gives no sample.
    land.centre = corner + Vec3{sizeX * 0.5f, lowest, sizeZ * 0.5f};
    land.halfExtent = 0.5f * std::min(sizeX, sizeZ);
  } else {
    // A flat ground: the 10 m plane scaled by its object.
    land.centre = world.GetPosition();
    // The length of a transformed unit axis is the scale along it, whatever the rotation. Scales
    // of 4 in x and 3 in z give 5 * 3 = 15 m.
    land.halfExtent = 5.0f * std::min(world.MultiplyVector({1, 0, 0}).Length(), world.MultiplyVector({0, 0, 1}).Length());
  }
}

// Each enabled behaviour is handled by the first type it matches. A `continue` drops that one
// component, and the object's others are still collected.
void SceneCollector::AddComponents(SceneObject& object, const Mat4& world, SceneFrame& out) {
  const int layer = object.layer();
  for (const auto& component : object.components()) {
    auto* behaviour = dynamic_cast<platform::Behaviour*>(component.get());
    if (!behaviour || !behaviour->enabled()) continue;

    if (auto* mr = dynamic_cast<platform::MeshRenderer*>(behaviour)) {
      const ResolvedMesh mesh = resolver_(*mr);
      if (mesh.mesh == kNoMesh) continue;
      SceneItem item;
      item.layer = layer;
      item.item.mesh = mesh.mesh;
      // A mesh that follows only its object's position ignores rotation and scale. The sphere
      // below is derived from this matrix, so it must be set first.
      item.item.model = mesh.positionOnly ? Mat4::Translate(world.GetPosition() + mesh.offset) : world;
      item.lowDetail = mesh.lowDetail;
      item.tinyDetail = mesh.tinyDetail;
      item.centre = item.item.model.MultiplyPoint3x4(mesh.centre);
      // The largest axis scale keeps the sphere around an unevenly scaled mesh: radius 2 with
      // scales 1, 3, 1 becomes 6. An unknown radius of 0 stays 0.
      const float scale = std::max({item.item.model.MultiplyVector({1, 0, 0}).Length(),
                                    item.item.model.MultiplyVector({0, 1, 0}).Length(),
                                    item.item.model.MultiplyVector({0, 0, 1}).Length()});
      item.radius = mesh.radius * scale;
      item.item.color = ResolveLook(*mr, item.item.lit);
      // A white tint leaves the mesh's own colours unchanged, while the alpha still comes from the
      // look.
      if (mesh.ownColours) item.item.color = Color::White().WithAlpha(item.item.color.a);
      item.item.ground = mr->mesh == "terrain";
      item.item.scenery = mr->mesh.starts_with("tree") || mr->mesh.starts_with("rock") || mr->mesh == "cactus";
      // This comes before the ground and water steps, so a fully transparent renderer adds neither
      // land nor water.
      if (item.item.color.a <= 0.0f) continue;
      if (item.item.ground && !out.land.found) NoteGround(*mr, world, out.land);
      if (IsWaterMeshName(mr->mesh)) {
        // The square water meshes are 100 m across around their origin; a course lies within the box of
        // its middle line widened by its widest half-width, and only its outline is wet.
        SceneLand::WaterShape shape;
        shape.course = FindWaterCourse(mr->mesh);
        Vec3 lo{-50, 0, -50}, hi{50, 0, 50};
        if (shape.course && !shape.course->points.empty()) {
          // In a course point, y is the half-width there, not a height, so the box's y is
          // overwritten with 0 below. Points from x 10 to 40 with a widest half-width of 5 give a
          // box from 5 to 45.
          lo = hi = shape.course->points.front();
          float wide = 0.0f;
          for (const Vec3& p : shape.course->points) {
            lo = Vec3::Min(lo, p);
            hi = Vec3::Max(hi, p);
            wide = std::max(wide, p.y);
          }
          lo = {lo.x - wide, 0, lo.z - wide};
          hi = {hi.x + wide, 0, hi.z + wide};
          shape.toMesh = world.Inverse();
        }
        // The reversed start values let the first corner set all four limits. The corners go
        // through the world matrix because a rotated surface needs a wider box in world axes: a
        // 100 m square turned by 45 degrees spans about 141 m.
        float x0 = 1e30f, z0 = 1e30f, x1 = -1e30f, z1 = -1e30f;
        for (const Vec3& corner : {lo, Vec3{lo.x, 0, hi.z}, Vec3{hi.x, 0, lo.z}, hi}) {
          const Vec3 p = world.MultiplyPoint3x4(corner);
          x0 = std::min(x0, p.x);
          z0 = std::min(z0, p.z);
          x1 = std::max(x1, p.x);
          z1 = std::max(z1, p.z);
        }
        // Both lists grow together, because InWater pairs them by index.
        out.land.waters.push_back({x0, z0, x1, z1});
        out.land.waterShapes.push_back(shape);
      }
      out.items.push_back(item);
    } else if (auto* camera = dynamic_cast<platform::Camera*>(behaviour)) {
      SceneCamera c;
      c.camera = camera;
      // Unit scale keeps a scaled object from stretching the view.
      c.world = Mat4::TRS(world.GetPosition(), object.transform().rotation(), {1, 1, 1});
      c.fieldOfView = std::clamp(camera->fieldOfView, 0.5f, 179.0f);
      c.nearClip = std::max(camera->nearClipPlane, 0.001f);
      // The far plane is kept beyond the near one: near 10 with far 5 gives 10.1.
      c.farClip = std::max(camera->farClipPlane, c.nearClip * 1.01f);
      c.depth = camera->depth;
      c.clearSky = camera->clearFlags == platform::Camera::Clear::Sky;
      c.cullingMask = camera->cullingMask;
      c.view = Camera3D::FromWorld(c.world, c.fieldOfView, aspect_, c.nearClip, c.farClip);
      const bool tagged = object.CompareTag("MainCamera");
      // The first camera met is the main one until a tagged camera turns up; the first tagged one
      // then stays.
      if (!mainCamera_ || (tagged && !mainIsTagged_)) {
        mainCamera_ = camera;
        mainIsTagged_ = tagged;
      }
      out.cameras.push_back(c);
    } else if (auto* light = dynamic_cast<platform::Light*>(behaviour)) {
      if (lightFound_) continue;
      lightFound_ = true;
      // The light shines along its object's +z axis; a zero direction is replaced by straight
      // down.
      Vec3 dir = world.MultiplyVector({0, 0, 1}).Normalized();
      if (dir.SqrLength() == 0.0f) dir = Vec3::Down();
      out.environment.sun.direction = dir;
      out.environment.sun.color = light->color;
      out.environment.sun.intensity = std::max(light->intensity, 0.0f);
    } else if (auto* env = dynamic_cast<platform::Environment*>(behaviour)) {
      if (environmentFound_) continue;
      environmentFound_ = true;
      Environment& e = out.environment;
      e.skyTop = env->skyTop;
      e.skyHorizon = env->skyHorizon;
      e.ambient = env->ambient;
      e.fogColor = env->fogColor;
      e.fogDensity = std::max(env->fogDensity, 0.0f);
      // Tests the clamped density, so a negative setting turns fog off.
      e.fogMode = e.fogDensity > 0.0f ? FogMode::Exponential : FogMode::Off;
      e.groundDry = env->groundDry;
      e.groundEarth = env->groundEarth;
      e.groundRock = env->groundRock;
      e.rockLine = std::max(env->rockLine, 0.0f);
      e.snowCover = std::clamp(env->snowCover, 0.0f, 1.0f);
      e.snowLine = env->snowLine;
      SceneLand& land = out.land;
      land.vegetation = env->vegetation;
      land.backdrop = env->backdrop;
      land.grassDensity = std::clamp(env->grassDensity, 0.0f, 3.0f);
      land.sceneryDensity = std::clamp(env->sceneryDensity, 0.0f, 3.0f);
      land.backdropDistance = std::clamp(env->backdropDistance, 20.0f, 2000.0f);
      land.backdropHeight = std::clamp(env->backdropHeight, 0.0f, 500.0f);
    } else if (auto* trail = dynamic_cast<platform::TrailRenderer*>(behaviour)) {
      const auto& points = trail->points();
      if (points.size() < 2) continue;
      SceneTrail s;
      s.layer = layer;
      // Newest point first: the ribbon is widest and brightest at the moving head.
      for (auto it = points.rbegin(); it != points.rend(); ++it) s.strip.points.push_back(it->position);
      s.strip.startWidth = trail->startWidth;
      s.strip.endWidth = trail->endWidth;
      s.strip.startColor = trail->color;
      // Fades to the same colour at zero alpha, so the tail does not shift in hue.
      s.strip.endColor = trail->color.WithAlpha(0.0f);
      out.trails.push_back(std::move(s));
    } else if (auto* line = dynamic_cast<platform::LineRenderer*>(behaviour)) {
      if (line->positions.size() < 2) continue;
      SceneTrail s;
      s.layer = layer;
      // Local points go through the matrix the object is drawn with, so a line under a posed joint
      // moves with it.
      for (const Vec3& p : line->positions) s.strip.points.push_back(line->useWorldSpace ? p : world.MultiplyPoint3x4(p));
      s.strip.startWidth = s.strip.endWidth = line->width;
      s.strip.startColor = s.strip.endColor = line->color;
      out.trails.push_back(std::move(s));
    } else if (auto* ps = dynamic_cast<platform::ParticleSystem*>(behaviour)) {
      // A duration of zero must not reach the fmod below, which would give NaN.
      if (ps->startTime() < 0.0 || ps->duration <= 0.0f || !ps->isPlaying()) continue;
      double age = now_ - ps->startTime();
      // Wraps a looping burst's age: 5 s into a 2 s burst gives 1 s.
      if (ps->loop) age = std::fmod(age, static_cast<double>(ps->duration));
      BurstSettings b;
      b.count = std::clamp(ps->count, 0, 4096);
      b.speed = ps->speed;
      b.lifetime = ps->duration;
      b.startSize = ps->size;
      b.endSize = ps->size * 0.4f;
      b.startColor = ps->startColor;
      b.endColor = ps->startColor.WithAlpha(0.0f);
      b.gravity = {0, -ps->gravity, 0};
      // Bursts are worked out afresh from their age each frame, with no particles kept, so the
      // seed must not change while one plays. It depends on the object and its play count, so a
      // new play count gives a different seed. Unsigned overflow simply wraps.
      const uint32_t seed = object.Id().index * 2654435761u + static_cast<uint32_t>(ps->playCount()) * 40503u;
      std::vector<Particle> burst;
      SampleBurst(b, world.GetPosition(), world.MultiplyVector({0, 0, 1}).Normalized(), seed, static_cast<float>(age), burst);
      for (const Particle& p : burst) out.particles.push_back({p, layer});
    }
  }
}

}  // namespace app
