#pragma once
// Water and ice surfaces with their own look, baked into vertex colours so they cost no
// more to fill than a flat plane: a deeper middle and lighter shallows, a pale waterline and a bank strip
// along the shores, long light streaks where the sky shows on the surface, and an outline that wanders
// a little instead of a ruler-straight band. Relies on MeshData only; no GL.
#include <string_view>
#include <vector>

#include "app/gfx/mesh_data.h"

namespace app {

enum class WaterLook {
  River,  // clear green-blue water between muddy banks
  Ice,    // a frozen lake: pale blue ice with a frosted edge, a snow rim and a sheen across it
  Muddy,  // silty canyon water between red sand banks
  Lead,   // open water through ice: dark and cold, its edges broken ice that melts into the frozen lake
};

// A surface of size x size metres facing +Y, centred on the origin (its outline stays inside that
// square, so the square is still where the water is). Scaled flat by its object, it makes a river band
// or a lake: the shores run along the mesh's X axis, at Z = -size/2 and +size/2 before the wander.
// `cells` is the number of columns along X (at least 4).
[[nodiscard]] MeshData MakeWaterSurface(WaterLook look, float size = 100.0f, int cells = 40);

// A body of water laid along a middle line: a river from one end to the other, or a lake, whose line
// runs along its length and whose outline closes at both ends. Metres, in the mesh's own space (the
// maps place theirs at the ground's centre, unscaled, so this is where the water lies in the world).
struct WaterCourse {
  WaterLook look = WaterLook::River;
  // The middle line, densely sampled (a few metres apart): x and z of each point, and in y the
  // half-width of the water there. A lake's first and last half-widths are 0, closing its outline.
  std::vector<platform::Vec3> points;
  // Far out (beyond `liftFrom` metres from the origin) the surface rises `liftPerMetre` for each metre
  // further, so that where a river runs on under the hills of the horizon it stays clear of the ground
  // in the depth buffer. The rise is centimetres where a player looks closely.
  float liftFrom = 120.0f, liftPerMetre = 0.0f;
};

// The water bodies the maps place, by mesh name: "water:jungle_river" (a river through the Jungle's
// plain, bending away into the hills at both ends), "water:canyon_river" (a muddy river through the
// Canyon), "water:frostpeak_lake" (a frozen lake with a rounded shore), "water:frostpeak_lead" (the lead
// of open water across it that the boat rides). Null for any other name. The course lives as long as the
// program.
[[nodiscard]] const WaterCourse* FindWaterCourse(std::string_view name);
// The surface of a course: the same shore, shallows and sheen as MakeWaterSurface, one column of the
// grid per point of the middle line, rows across it. Faces up.
[[nodiscard]] MeshData MakeWaterCourse(const WaterCourse& course);
// Whether the point (x, z) of the mesh's space lies on the course's water (within its half-width of
// the middle line, between two neighbouring points): cheap enough to ask for every tuft of grass.
[[nodiscard]] bool CourseCovers(const WaterCourse& course, float x, float z);

// The named meshes that are water surfaces: "water" (a river) and "water:KIND" (ice, muddy).
[[nodiscard]] constexpr bool IsWaterMeshName(std::string_view name) noexcept {
  return name == "water" || name.starts_with("water:");
}

}  // namespace app
