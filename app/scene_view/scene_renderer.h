#pragma once
// Draws the 3D part of a frame: collects the scene (scene_collector.h) and draws each enabled camera in
// turn with the 3D renderer: a camera that clears to the sky starts a fresh picture, a depth-only camera
// (the rifle's own view) draws over what is there. Meshes are the procedural library's by name; a
// "terrain" MeshRenderer on an object with a TerrainCollider is drawn from that collider's height field
// (rebuilt when the heights change), so what is seen is what the bullets hit. Per camera, items outside
// the view or under half a pixel across are skipped, and round primitives that are small on screen are
// drawn with coarser meshes (a far herd costs a fraction of a near one). Without any camera the picture
// is a plain dark clear. Needs a current GL context from Init to Shutdown.
// Relies on app/gfx and the engine's scene graph; never writes to the scene.
#include <string>
#include <unordered_map>
#include <vector>

#include "app/gfx/renderer3d.h"
#include "app/scene_view/scene_collector.h"

namespace platform {
class SceneManager;
class MeshRenderer;
}  // namespace platform

namespace app {

struct SceneDrawStats {
  int cameras = 0;
  int items = 0;       // drawn, over all cameras
  int culled = 0;      // skipped: off screen or too small
  int lowDetail = 0;   // drawn with a coarse mesh
  int drawCalls = 0;
  int triangles = 0;
};

// Below this radius on screen (pixels) an item is not drawn; below kLowDetailPixels it is drawn coarse,
// below kTinyDetailPixels coarser still.
inline constexpr float kCullPixels = 0.35f;
inline constexpr float kLowDetailPixels = 14.0f;
inline constexpr float kTinyDetailPixels = 3.0f;

class SceneRenderer {
 public:
  SceneRenderer();
  bool Init(std::string* error);
  void Shutdown() noexcept;

  // Reads the scene for a screen of this size (pixels). Separate from Draw so that the loop can time it.
  void Collect(const platform::SceneManager& scenes, int widthPx, int heightPx);
  // Draws what Collect found into the current framebuffer.
  void Draw(int widthPx, int heightPx);

  [[nodiscard]] const SceneFrame& frame() const noexcept { return frame_; }
  [[nodiscard]] const SceneDrawStats& stats() const noexcept { return stats_; }

 private:
  struct MeshEntry {
    MeshId full = kNoMesh, low = kNoMesh, tiny = kNoMesh;
    platform::Vec3 centre;
    float radius = 0.0f;
  };
  struct TerrainEntry {
    MeshEntry mesh;
    uint64_t fingerprint = 0;
  };
  ResolvedMesh Resolve(const platform::MeshRenderer& renderer);
  // The environment looks' own scenery, added to the frame after the scene's items: the hills on the
  // horizon, clusters of trees and rocks at the hunting ground's rim, tufts around the main camera.
  void AddLandscape();
  void AddItem(const std::string& mesh, const platform::Mat4& model, bool ground, bool scenery,
               const platform::Color& colour = platform::Color::White());
  ResolvedMesh TerrainMesh(const platform::MeshRenderer& renderer);
  const MeshEntry& Named(const std::string& name);
  MeshEntry Upload(const std::string& name, const MeshData& data);

  Renderer3D renderer_;
  SceneCollector collector_;
  SceneFrame frame_;
  std::unordered_map<uint32_t, TerrainEntry> terrains_;  // by object id index
  std::unordered_map<std::string, MeshEntry> meshes_;    // names already asked for
  std::string vegetation_;  // the last frame's Environment vegetation: what a "tree" is drawn as
  struct Placed {
    std::string mesh;
    platform::Mat4 model;
  };
  std::vector<Placed> clusters_;  // scenery clusters for clustersKey_
  std::string clustersKey_;
  std::vector<DrawItem> items_;
  std::vector<TrailStrip> trails_;
  std::vector<Particle> particles_;
  SceneDrawStats stats_;
  bool ready_ = false;
};

}  // namespace app
