#pragma once
// Reads what the scene graph shows this frame and turns it into plain drawing data: the enabled cameras
// in drawing order (depth, then scene order) with their views, the environment (the first active
// Environment's sky, fog and ambient, the first active Light as the sun), every enabled MeshRenderer as a
// draw item with its world matrix, colour and material, trails, lines and particle bursts, each with its
// object's layer so that a camera's culling mask can pick what it draws.
// Figures are drawn posed: objects whose names are rig roles (pose_rig.h) get the pose of the nearest
// Animator or "Animation" component at or above them, and everything below such a joint follows it.
// This is computed here, in matrices of our own; the scene's transforms are only read.
// Relies on the engine's scene graph and render components (platform/render) and on the animation
// components' CurrentPose(). Never writes to the scene, never touches game components, no GL.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/gfx/billboards.h"
#include "app/gfx/render_view.h"
#include "app/gfx/renderer3d.h"  // DrawItem, MeshId
#include "app/scene_view/pose_rig.h"  // PoseKind
#include "platform/anim/pose_sample.h"

namespace platform {
class SceneManager;
class SceneObject;
class MeshRenderer;
class Camera;
class TerrainCollider;
}  // namespace platform

namespace app {

struct WaterCourse;

struct SceneCamera {
  Camera3D view;                     // for the aspect ratio the frame was collected with
  platform::Mat4 world;              // camera to world, without scale
  float fieldOfView = 60.0f;         // vertical, degrees
  float nearClip = 0.1f, farClip = 1000.0f;  // metres
  float depth = 0.0f;
  bool clearSky = true;              // false: keep what earlier cameras drew, clear depth only
  uint32_t cullingMask = 0xFFFFFFFFu;
  const platform::Camera* camera = nullptr;  // valid during this frame only
};

struct SceneItem {
  DrawItem item;
  int layer = 0;
  MeshId lowDetail = kNoMesh;   // coarser meshes for when it is small on screen
  MeshId tinyDetail = kNoMesh;
  platform::Vec3 centre;  // bounding sphere, world metres
  float radius = 0.0f;    // world metres; 0: unknown
};
struct SceneTrail {
  TrailStrip strip;
  int layer = 0;
};
struct SceneParticle {
  Particle particle;
  int layer = 0;
};

// The land as the environment looks need it: where the ground is, its colour, and what the first active
// Environment asks to grow on it and to stand on the horizon.
struct SceneLand {
  bool found = false;               // a "terrain" ground renderer is shown
  platform::Color color;            // its colour: the main grass, sand or snow
  platform::Vec3 centre;            // world metres: the middle of the ground, at its base height
  float halfExtent = 0.0f;          // metres from the centre to the ground's edge (the smaller side)
  const platform::TerrainCollider* terrain = nullptr;  // heights, when the ground is a height field (this frame)
  std::vector<platform::Vec4> waters;  // x, z of the lower and upper corner of each water surface
  // For each of `waters` laid along a course (rivers, lakes): the course and the world-to-mesh matrix
  // its outline is tested in; a null course means the whole rectangle is wet.
  struct WaterShape {
    const WaterCourse* course = nullptr;
    platform::Mat4 toMesh;
  };
  std::vector<WaterShape> waterShapes;
  std::string vegetation = "jungle";
  std::string backdrop = "hills";
  float grassDensity = 1.0f, sceneryDensity = 1.0f;
  float backdropDistance = 220.0f, backdropHeight = 30.0f;

  // Ground height at world (x, z): the height field's, else the ground's base.
  [[nodiscard]] float HeightAt(float x, float z) const;
  [[nodiscard]] bool InWater(float x, float z) const;
};

struct SceneFrame {
  float aspect = 16.0f / 9.0f;       // width / height the views were made for
  std::vector<SceneCamera> cameras;  // in drawing order
  Environment environment;
  SceneLand land;
  std::vector<SceneItem> items;
  std::vector<SceneTrail> trails;    // trails and lines
  std::vector<SceneParticle> particles;
  bool hasListener = false;          // the main camera: where sounds are heard from
  platform::Vec3 listenerPosition;
  platform::Vec3 listenerForward{0, 0, 1};

  void Clear();
  // What `camera` sees (its culling mask applied), appended to the three lists.
  void Select(const SceneCamera& camera, std::vector<DrawItem>& items, std::vector<TrailStrip>& trails,
              std::vector<Particle>& particles) const;
};

// The renderer's mesh for a MeshRenderer (kNoMesh: nothing is drawn for it). A mesh made from world data
// (a terrain from its height field) follows only its object's position, shifted by `offset`.
struct ResolvedMesh {
  MeshId mesh = kNoMesh;
  MeshId lowDetail = kNoMesh;   // coarser versions for when it is small on screen; kNoMesh: none
  MeshId tinyDetail = kNoMesh;
  bool positionOnly = false;
  platform::Vec3 offset;       // metres, world axes (with positionOnly)
  bool ownColours = false;     // the mesh carries its colours (a vegetation kind's tree): drawn untinted
  platform::Vec3 centre;       // bounding sphere in mesh space, metres
  float radius = 0.0f;         // 0: unknown (never culled)
};
using MeshResolver = std::function<ResolvedMesh(const platform::MeshRenderer&)>;

class SceneCollector {
 public:
  explicit SceneCollector(MeshResolver resolver) : resolver_(std::move(resolver)) {}

  // Fills `out` from the loaded scenes; `aspect` is the width / height of the screen being drawn.
  void Collect(const platform::SceneManager& scenes, float aspect, SceneFrame& out);

 private:
  struct Pose {
    const platform::PoseSample* sample = nullptr;  // of the nearest animation component above; null: none
    PoseKind kind = PoseKind::None;                // its pose names, read
    PoseKind previousKind = PoseKind::None;
  };
  void Visit(platform::SceneObject& object, const platform::Mat4* posedParent, const Pose& pose, SceneFrame& out);
  void AddComponents(platform::SceneObject& object, const platform::Mat4& world, SceneFrame& out);
  static void NoteGround(const platform::MeshRenderer& renderer, const platform::Mat4& world, SceneLand& land);
  [[nodiscard]] platform::Color ResolveLook(const platform::MeshRenderer& renderer, bool& lit);

  MeshResolver resolver_;
  float aspect_ = 16.0f / 9.0f;
  double now_ = 0.0;
  bool lightFound_ = false, environmentFound_ = false;
  const platform::Camera* mainCamera_ = nullptr;
  bool mainIsTagged_ = false;
  std::unordered_set<std::string> reportedMaterials_;
};

}  // namespace app
