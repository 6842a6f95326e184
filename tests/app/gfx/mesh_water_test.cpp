// Water and ice surfaces read as water at a glance: a shore strip that is not the water's colour, a
// middle unlike its edge, a sheen that varies along the surface, and an outline inside the square the
// game treats as wet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/gfx/mesh_library.h"
#include "app/gfx/mesh_water.h"

namespace {

using app::MeshData;
using app::MeshVertex;
using app::WaterLook;
using platform::Color;

float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
float Difference(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
// How far across a vertex lies: 0 the middle line, 1 the outline (the grid's rows carry it in v).
float Across(const MeshVertex& v) { return std::abs(2.0f * v.uv.y - 1.0f); }

Color Average(const MeshData& m, float from, float to) {
  Color sum{0, 0, 0, 0};
  int n = 0;
  for (const MeshVertex& v : m.vertices)
    if (Across(v) >= from && Across(v) <= to) {
      sum = {sum.r + v.color.r, sum.g + v.color.g, sum.b + v.color.b, 0};
      ++n;
    }
  return n ? Color{sum.r / static_cast<float>(n), sum.g / static_cast<float>(n), sum.b / static_cast<float>(n)} : sum;
}

struct Case {
  const char* name;  // as content names it
  WaterLook look;
  bool bright;       // ice is pale; open water is darker than its banks' light line
};
constexpr Case kCases[] = {{"water", WaterLook::River, false},
                           {"water:ice", WaterLook::Ice, true},
                           {"water:muddy", WaterLook::Muddy, false}};

TEST(WaterSurfaces, EachLookHasShoresAMiddleAndASheenInsideItsSquare) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<MeshData> named = app::BuildNamedMesh(c.name);
    ASSERT_TRUE(named.has_value());
    const MeshData m = app::MakeWaterSurface(c.look);
    ASSERT_EQ(named->vertices.size(), m.vertices.size());

    float maxX = 0.0f, maxZ = 0.0f;
    for (const MeshVertex& v : m.vertices) {
      maxX = std::max(maxX, std::abs(v.position.x));
      maxZ = std::max(maxZ, std::abs(v.position.z));
      EXPECT_EQ(v.position.y, 0.0f);
      // Straight up: the surface is scaled far more along than across, which would turn any lean sideways.
      EXPECT_FLOAT_EQ(v.normal.y, 1.0f);
    }
    EXPECT_LE(maxX, 50.0f);
    EXPECT_LE(maxZ, 50.0f) << "the outline leaves the square the game treats as water";
    EXPECT_GT(maxZ, 40.0f) << "the surface no longer reaches its shores";

    const Color bank = Average(m, 0.95f, 1.0f), middle = Average(m, 0.0f, 0.5f), waterline = Average(m, 0.87f, 0.89f);
    EXPECT_GT(Difference(bank, middle), 0.25f) << "no shore strip";
    EXPECT_GT(Difference(waterline, middle), 0.2f) << "no waterline";
    if (c.bright) {
      EXPECT_GT(Luma(middle), Luma(Average(app::MakeWaterSurface(WaterLook::River), 0.0f, 0.5f)) + 0.15f)
          << "ice reads paler than open water";
      EXPECT_GT(middle.b, middle.r + 0.2f) << "and blue against the snow";
    } else {
      EXPECT_LT(Luma(middle), Luma(waterline)) << "open water is darker than its waterline";
    }

    // Along the middle line the sheen comes and goes.
    float lo = 1.0f, hi = 0.0f;
    for (const MeshVertex& v : m.vertices)
      if (Across(v) < 0.01f) {
        lo = std::min(lo, Luma(v.color));
        hi = std::max(hi, Luma(v.color));
      }
    EXPECT_GT(hi - lo, 0.05f) << "a plain band: no sheen along the surface";
  }
}

TEST(WaterSurfaces, TheLooksDifferFromEachOther) {
  const Color river = Average(app::MakeWaterSurface(WaterLook::River), 0.0f, 0.5f);
  const Color ice = Average(app::MakeWaterSurface(WaterLook::Ice), 0.0f, 0.5f);
  const Color muddy = Average(app::MakeWaterSurface(WaterLook::Muddy), 0.0f, 0.5f);
  EXPECT_GT(Difference(river, ice), 0.3f);
  EXPECT_GT(Difference(river, muddy), 0.1f);
  EXPECT_GT(Difference(ice, muddy), 0.3f);
}

}  // namespace
