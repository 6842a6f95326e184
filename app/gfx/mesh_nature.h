#pragma once
// Landscape meshes: terrain from a height field, trees (a trunk and layered cones), seeded lumpy rocks
// and water. Colours are baked into the vertices so a whole tree or hillside draws as one item with a
// white draw colour. Relies on MeshData and the primitive shapes; no GL.
#include <cstdint>
#include <vector>

#include "app/gfx/mesh_data.h"

namespace app {

struct TerrainColors {
  platform::Color flat{0.33f, 0.52f, 0.22f};   // grass on gentle ground
  platform::Color steep{0.45f, 0.40f, 0.33f};  // bare earth and rock on slopes
};

// Height field of samplesX x samplesZ heights (metres), row-major: heights[z * samplesX + x]. Sample
// (x, z) sits at (x * cellSize, height, z * cellSize), so the mesh starts at the origin and spreads
// along +X and +Z. Needs at least 2 x 2 samples, cellSize > 0 and exactly samplesX * samplesZ heights;
// anything else is logged and gives an empty mesh.
[[nodiscard]] MeshData MakeTerrain(int samplesX, int samplesZ, float cellSize, const std::vector<float>& heights,
                                   const TerrainColors& colors = {});

struct TreeShape {
  float trunkHeight = 1.4f;   // metres, ground to where the crown starts
  float trunkRadius = 0.16f;  // metres
  float crownHeight = 3.6f;   // metres, bottom of the lowest cone to the tip
  float crownRadius = 1.3f;   // metres, the lowest cone
  int layers = 3;             // cones stacked in the crown, 1..8
  platform::Color trunkColor{0.38f, 0.25f, 0.14f};
  platform::Color leafColor{0.15f, 0.40f, 0.17f};
};
// A conifer standing on the origin (trunk base at y = 0).
[[nodiscard]] MeshData MakeTree(const TreeShape& shape = {});

// A faceted, lumpy, slightly flattened boulder of about `radius` metres around the origin; the same seed
// always gives the same rock.
[[nodiscard]] MeshData MakeRock(uint32_t seed, float radius = 0.5f);

// A rock pillar of the canyon country (a butte), in the unit box: y from -0.5 to 0.5, about 0.5 m
// around the vertical axis at its foot, so it stands in for a "box" scaled tall. It tapers upwards over
// a skirt of fallen rock, its outline is fluted and uneven, its sides step in at ledges between strata
// painted in light and dark bands under a jutting cap rock, and its top is flat. The colours are
// multipliers around white, for the renderer's colour to tint; the same seed gives the same pillar.
[[nodiscard]] MeshData MakeButte(uint32_t seed);

// A flat water surface of size x size metres facing +Y, centred, in a water blue.
[[nodiscard]] MeshData MakeWater(float size = 100.0f, int cells = 16);

// Rolling hills for the named "terrain" mesh and for tests: samples x samples heights from a seed.
[[nodiscard]] std::vector<float> MakeHillHeights(int samples, float cellSize, uint32_t seed, float amplitude = 4.0f);

}  // namespace app
