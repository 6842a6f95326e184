#pragma once
// Draws the 3D world for one camera: the sky gradient as a full-screen pass, lit meshes (one directional
// light, ambient, fog; depth test; back faces culled; solid items grouped by mesh into instanced draws,
// near to far within a group, the lit ground with its own program before everything else; see-through
// items after the solid ones, far to near),
// camera-facing trails and lines, and particles. Meshes are looked up by name from the procedural library
// and uploaded on first use, or added from data (terrain from a height field). It draws what it is given
// and knows nothing of scenes. Needs a current GL context from Init to Shutdown.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/gfx/billboards.h"
#include "app/gfx/gpu_mesh.h"
#include "app/gfx/render_view.h"
#include "app/gfx/shader.h"

namespace app {

using MeshId = int;
inline constexpr MeshId kNoMesh = -1;

struct DrawItem {
  MeshId mesh = kNoMesh;
  platform::Mat4 model;                               // mesh to world
  platform::Color color = platform::Color::White();   // alpha < 1 draws see-through
  bool lit = true;                                    // false: flat colour (muzzle flashes, markers), still fogged
  bool ground = false;                                // lit ground: grass patches, earth and dry spots over it
  bool scenery = false;                               // lit trees and rocks: snow settles on their tops
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

class Renderer3D {
 public:
  Renderer3D() = default;
  ~Renderer3D();
  Renderer3D(const Renderer3D&) = delete;
  Renderer3D& operator=(const Renderer3D&) = delete;

  // Compiles the shaders and makes the buffers; false with the reason in `error`.
  bool Init(std::string* error);
  void Shutdown() noexcept;

  // A named procedural mesh ("box", "tree", "rock:3"...), built and uploaded the first time it is asked
  // for; kNoMesh for a name the library does not know (reported once per name).
  [[nodiscard]] MeshId FindMesh(std::string_view name);
  // Uploads `data` under `name`, replacing a mesh already there (the id stays the same).
  MeshId AddMesh(const std::string& name, const MeshData& data);

  // Sets the viewport and clears colour and depth.
  void BeginFrame(int widthPx, int heightPx, const platform::Color& clear = {0, 0, 0, 1});
  // Clears depth only, so a second camera (the rifle's view) draws over the world.
  void ClearDepth();
  void DrawSky(const Camera3D& camera, const Environment& env);
  // With skyBehind the sky is drawn between the solid and the see-through items, only where the solid
  // ones left the background: the same picture as DrawSky first, for less work per pixel.
  void DrawItems(const Camera3D& camera, const Environment& env, const std::vector<DrawItem>& items,
                 bool skyBehind = false);
  void DrawTrails(const Camera3D& camera, const Environment& env, const std::vector<TrailStrip>& trails);
  void DrawParticles(const Camera3D& camera, const Environment& env, const std::vector<Particle>& particles);

  // Counts since the last BeginFrame.
  [[nodiscard]] const RenderStats& Stats() const noexcept { return stats_; }

 private:
  struct Instance {
    float model[16];
    float normal[9];
    float tint[4];
    float lit;
  };
  void SetFrameUniforms(ShaderProgram& program, const Camera3D& camera, const Environment& env);
  void SkyPass(const Camera3D& camera, const Environment& env, bool behind);
  // Draws items[order[begin..end)], all of one mesh and one winding, as one instanced draw.
  void DrawBatch(const std::vector<DrawItem>& items, const std::vector<size_t>& order, size_t begin, size_t end);
  void DrawBillboards(const Camera3D& camera, const Environment& env, float shape);

  ShaderProgram lit_, ground_, sky_, unlit_;
  std::vector<GpuMesh> meshes_;
  std::unordered_map<std::string, MeshId> byName_;
  std::unordered_set<std::string> reportedMissing_;
  GLuint skyVao_ = 0, dynamicVao_ = 0, dynamicVbo_ = 0, instanceVbo_ = 0;
  size_t dynamicCapacity_ = 0;   // vertices
  size_t instanceCapacity_ = 0;  // instances
  std::vector<Instance> instances_;
  std::vector<size_t> solid_;
  std::vector<BillboardVertex> scratch_;
  std::vector<size_t> seeThrough_;
  RenderStats stats_;
};

}  // namespace app
