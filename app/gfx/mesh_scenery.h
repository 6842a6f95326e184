#pragma once
// Scenery for the environment looks: the trees of each kind of vegetation, grass and dry tufts, cacti and
// the ring of hills on the horizon. Colours are baked into the vertices (drawn with a white draw colour).
// Relies on MeshData and the primitive shapes; no GL.
#include <cstdint>
#include <string_view>

#include "app/gfx/mesh_data.h"

namespace app {

// A broad-leaved jungle tree about 9 m tall: a leaning trunk and a canopy of flattened leaf clumps.
[[nodiscard]] MeshData MakeJungleTree(uint32_t seed = 0);
// A conifer about 8 m tall; with snow, its layers carry white tops.
[[nodiscard]] MeshData MakePine(bool snow);
// A column cactus about 4 m tall with two arms.
[[nodiscard]] MeshData MakeCactus(uint32_t seed = 0);
// A tuft of blades about 0.45 m tall (dry: shorter, straw-coloured), seen from both sides.
[[nodiscard]] MeshData MakeTuft(bool dry);

// The hills on the horizon: a ring from `innerRadius` to 1.7 × `innerRadius` around the origin, rising
// from just under y = 0 at the inner edge to tops of about `height` metres. Kinds: "hills", "mountains",
// "dunes", "mesas"; an unknown kind gives hills. Normals from the faces.
[[nodiscard]] MeshData MakeBackdrop(std::string_view kind, float innerRadius, float height);

}  // namespace app
