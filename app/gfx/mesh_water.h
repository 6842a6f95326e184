#pragma once
// Water and ice surfaces with their own look, baked into vertex colours so they cost no
// more to fill than a flat plane: a deeper middle and lighter shallows, a pale waterline and a bank strip
// along the shores, long light streaks where the sky shows on the surface, and an outline that wanders
// a little instead of a ruler-straight band. Relies on MeshData only; no GL.
#include <string_view>

#include "app/gfx/mesh_data.h"

namespace app {

enum class WaterLook {
  River,  // clear green-blue water between muddy banks
  Ice,    // a frozen lake: pale blue ice with a frosted edge, a snow rim and a sheen across it
  Muddy,  // silty canyon water between red sand banks
};

// A surface of size x size metres facing +Y, centred on the origin (its outline stays inside that
// square, so the square is still where the water is). Scaled flat by its object, it makes a river band
// or a lake: the shores run along the mesh's X axis, at Z = -size/2 and +size/2 before the wander.
// `cells` is the number of columns along X (at least 4).
[[nodiscard]] MeshData MakeWaterSurface(WaterLook look, float size = 100.0f, int cells = 40);

// The named meshes that are water surfaces: "water" (a river) and "water:KIND" (ice, muddy).
[[nodiscard]] constexpr bool IsWaterMeshName(std::string_view name) noexcept {
  return name == "water" || name.starts_with("water:");
}

}  // namespace app
