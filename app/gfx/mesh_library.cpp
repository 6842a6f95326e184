// Name to builder table for procedural meshes.
#include "app/gfx/mesh_library.h"

#include "app/gfx/mesh_nature.h"
#include "app/gfx/mesh_rifles.h"
#include "app/gfx/mesh_scenery.h"
#include "app/gfx/mesh_shapes.h"
#include "app/gfx/mesh_water.h"
#include "platform/core/strings.h"

namespace app {

namespace {

// Turns a mesh name into freshly built geometry. BuildNamedMesh tests the name in stages: the
// rifle prefix, then complete names that may contain a colon, then a base name with an optional
// seed. A name that matches no stage gives an empty optional. NamedMeshNames is a separate
// hand-kept list, so a mesh added to one has to be added to the other as well.
constexpr int kTerrainSamples = 65;
constexpr float kTerrainCell = 2.0f;

MeshData NamedTerrain() {
  MeshData field = MakeTerrain(kTerrainSamples, kTerrainSamples, kTerrainCell,
                               MakeHillHeights(kTerrainSamples, kTerrainCell, 1));
  // Centred on the origin like the other named meshes.
  const float half = 0.5f * kTerrainCell * static_cast<float>(kTerrainSamples - 1);
  MeshData centred;
  centred.Append(field, platform::Mat4::Translate({-half, 0, -half}));
  return centred;
}

}  // namespace

const std::vector<std::string_view>& NamedMeshNames() {
  // Built on the first call and kept for the rest of the program. It stores views and not copies
  // of the text, so the characters behind the rifle names must live as long.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all = {"box",       "cube",        "sphere",         "cylinder", "capsule", "cone",
                                         "plane",     "quad",        "terrain",        "tree",     "rock",    "water",
                                         "tree:pine", "tree:jungle", "tree:snow_pine", "cactus",   "tuft",    "tuft:dry",
                                         "water:ice", "water:muddy", "water:jungle_river", "water:canyon_river",
                                         "water:frostpeak_lake", "water:frostpeak_lead", "butte",      "butte:3"};
    for (std::string_view rifle : RifleMeshNames()) all.push_back(rifle);
    return all;
  }();
  return names;
}

std::optional<MeshData> BuildNamedMesh(std::string_view name) {
  // Every name with this prefix is settled by BuildRifleMesh, including those it does not know.
  // For shorter names substr just returns what is there.
  if (name.substr(0, 6) == "rifle_") return BuildRifleMesh(name);
  // Vegetation of the environment looks.
  if (name == "tree:pine") return MakePine(false);
  if (name == "tree:snow_pine") return MakePine(true);
  if (name == "tree:jungle") return MakeJungleTree();
  if (name == "cactus") return MakeCactus();
  if (name == "tuft") return MakeTuft(false);
  if (name == "tuft:dry") return MakeTuft(true);
  // Water surfaces with their own look: "water" is a river, the others say what kind.
  if (const WaterCourse* course = FindWaterCourse(name)) return MakeWaterCourse(*course);
  if (name == "water:ice") return MakeWaterSurface(WaterLook::Ice);
  if (name == "water:muddy") return MakeWaterSurface(WaterLook::Muddy);
  // From here a colon can only introduce a seed, so names such as "tree:pine" have to be matched
  // above this point.
  std::string_view base = name;
  int seed = 0;
  if (size_t colon = name.find(':'); colon != std::string_view::npos) {
    base = name.substr(0, colon);
    // "rock:7" gives base "rock" and seed 7, while "box:2", "rock:x" and "rock:-1" are refused.
    // Refusing negative seeds also keeps the later casts to unsigned from wrapping.
    if ((base != "rock" && base != "butte") || !platform::ParseInt(name.substr(colon + 1), seed) || seed < 0) return std::nullopt;
  }
  if (base == "box" || base == "cube") return MakeBox();
  if (base == "sphere") return MakeSphere();
  if (base == "cylinder") return MakeCylinder();
  if (base == "capsule") return MakeCapsule();
  if (base == "cone") return MakeCone();
  if (base == "plane") return MakePlane();
  if (base == "quad") return MakeQuad();
  if (base == "terrain") return NamedTerrain();
  if (base == "tree") return MakeTree();
  // Without a suffix the seed is still 0, so "rock" and "rock:0" build the same mesh.
  if (base == "rock") return MakeRock(static_cast<uint32_t>(seed));
  if (base == "butte") return MakeButte(static_cast<uint32_t>(seed));
  if (base == "water") return MakeWaterSurface(WaterLook::River);
  return std::nullopt;
}

}  // namespace app
