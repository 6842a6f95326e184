#pragma once
// Procedural meshes by name, the way a MeshRenderer names them in content: "box" (or "cube"), "sphere",
// "cylinder", "capsule", "cone", "plane", "quad", "terrain", "tree", "rock", "water" (a river), "water:ice"
// (a frozen lake), "water:muddy" (a silty river; mesh_water.h), and the vegetation
// "tree:pine", "tree:snow_pine", "tree:jungle", "cactus", "tuft", "tuft:dry". Rocks take a seed
// after a colon ("rock:7"); plain "rock" is seed 0. The rifles ("rifle_hunter", "rifle_hunter_stock:camo",
// ...) are described in mesh_rifles.h. Pure CPU, no GL.
#include <optional>
#include <string_view>
#include <vector>

#include "app/gfx/mesh_data.h"

namespace app {

// The mesh for `name`, or nothing when the name is not one of ours (the caller reports it once).
[[nodiscard]] std::optional<MeshData> BuildNamedMesh(std::string_view name);
// Every base name BuildNamedMesh knows.
[[nodiscard]] const std::vector<std::string_view>& NamedMeshNames();

}  // namespace app
