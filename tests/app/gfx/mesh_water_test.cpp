// Water and ice surfaces read as water at a glance: a shore strip that is not the water's colour, a
// middle unlike its edge, a sheen that varies along the surface, and an outline inside the square the
// game treats as wet. The maps' rivers and lakes lie flat without folding at their bends, agree with
// the outline the scenery keeps off, close round where they are lakes, and carry every boat route.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/gfx/mesh_library.h"
#include "app/gfx/mesh_water.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/content_library.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "tests/support/test_host.h"

namespace {

using app::MeshData;
using app::MeshVertex;
using app::WaterLook;
using platform::Color;
using platform::Vec3;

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

constexpr const char* kCourses[] = {"water:jungle_river", "water:canyon_river", "water:frostpeak_lake",
                                     "water:frostpeak_lead"};

Vec3 Corner(const MeshData& m, size_t triangle, int k) { return m.vertices[m.indices[3 * triangle + k]].position; }

TEST(WaterCourses, LieFlatWithoutFoldingAndMatchTheOutlineTheSceneryKeepsOff) {
  for (const char* name : kCourses) {
    SCOPED_TRACE(name);
    const app::WaterCourse* course = app::FindWaterCourse(name);
    ASSERT_NE(course, nullptr);
    const std::optional<MeshData> m = app::BuildNamedMesh(name);
    ASSERT_TRUE(m.has_value());
    ASSERT_GT(m->TriangleCount(), 100u);
    for (size_t t = 0; t < m->TriangleCount(); ++t) {
      const Vec3 a = Corner(*m, t, 0), b = Corner(*m, t, 1), c = Corner(*m, t, 2);
      // A bend too tight for the water's width would fold the inner bank over: those faces turn down.
      ASSERT_GT(Vec3::Cross(b - a, c - a).y, 0.0f) << "triangle " << t << " is folded over";
      const Vec3 middle = (a + b + c) / 3.0f;
      ASSERT_TRUE(app::CourseCovers(*course, middle.x, middle.z)) << "triangle " << t << " lies outside the outline";
    }
    // Beside the water, a quarter of its width beyond the shore, is dry land.
    const std::vector<Vec3>& p = course->points;
    for (size_t i = 1; i + 1 < p.size(); i += 3) {
      const Vec3 along = Vec3{p[i + 1].x - p[i - 1].x, 0, p[i + 1].z - p[i - 1].z}.Normalized();  // y holds widths
      const Vec3 side{-along.z, 0, along.x};
      for (float sign : {-1.0f, 1.0f}) {
        const Vec3 out = Vec3{p[i].x, 0, p[i].z} + side * (sign * 1.25f * p[i].y + sign * 0.5f);
        EXPECT_FALSE(app::CourseCovers(*course, out.x, out.z)) << "point " << i << " wet beyond its shore";
      }
    }
  }
}

// The edges used by one triangle only: the outline of the surface.
std::map<std::pair<uint32_t, uint32_t>, int> OutlineEdges(const MeshData& m) {
  std::map<std::pair<uint32_t, uint32_t>, int> uses;
  for (size_t t = 0; t < m.TriangleCount(); ++t)
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = m.indices[3 * t + k], b = m.indices[3 * t + (k + 1) % 3];
      ++uses[{std::min(a, b), std::max(a, b)}];
    }
  std::erase_if(uses, [](const auto& e) { return e.second != 1; });
  return uses;
}

TEST(WaterCourses, ALakeIsShoreAllRoundOneClosedOutlineWithNoEndCutAcross) {
  const MeshData lake = *app::BuildNamedMesh("water:frostpeak_lake");
  const auto outline = OutlineEdges(lake);
  std::map<uint32_t, int> degree;
  for (const auto& [edge, uses] : outline) {
    ++degree[edge.first];
    ++degree[edge.second];
    // Every outline vertex is on the shore (the grid's outermost rows), none from the middle of an end.
    for (uint32_t v : {edge.first, edge.second}) ASSERT_GT(Across(lake.vertices[v]), 0.999f) << "vertex " << v;
  }
  for (const auto& [v, d] : degree) ASSERT_EQ(d, 2) << "vertex " << v << " is not on one simple loop";
  // Walking the outline from one vertex comes back to it after every outline edge: one loop, no islands.
  std::map<uint32_t, std::vector<uint32_t>> next;
  for (const auto& [edge, uses] : outline) {
    next[edge.first].push_back(edge.second);
    next[edge.second].push_back(edge.first);
  }
  const uint32_t start = outline.begin()->first.first;
  uint32_t previous = start, at = outline.begin()->first.second;
  size_t steps = 1;
  while (at != start && steps <= outline.size()) {
    const uint32_t to = next[at][0] == previous ? next[at][1] : next[at][0];
    previous = at;
    at = to;
    ++steps;
  }
  EXPECT_EQ(at, start);
  EXPECT_EQ(steps, outline.size());
  // And it is a lake, not a pond: tens of metres across either way.
  Vec3 lo, hi;
  lake.Bounds(lo, hi);
  EXPECT_GT(hi.x - lo.x, 100.0f);
  EXPECT_GT(hi.z - lo.z, 40.0f);
}

TEST(WaterCourses, RiversRunOnUnderTheHillsAndTheLeadStaysOnTheIce) {
  for (const char* name : {"water:jungle_river", "water:canyon_river"}) {
    const std::vector<Vec3>& p = app::FindWaterCourse(name)->points;
    // The ring of hills starts 220 m out: neither end of a river is seen stopping on the plain.
    EXPECT_GT(std::hypot(p.front().x, p.front().z), 250.0f) << name;
    EXPECT_GT(std::hypot(p.back().x, p.back().z), 250.0f) << name;
  }
  const app::WaterCourse& lake = *app::FindWaterCourse("water:frostpeak_lake");
  const MeshData lead = *app::BuildNamedMesh("water:frostpeak_lead");
  for (const MeshVertex& v : lead.vertices)
    ASSERT_TRUE(app::CourseCovers(lake, v.position.x, v.position.z)) << v.position.x << ", " << v.position.z;
}

// A point of the world (x, z) on one of the scene's water surfaces that is open water, not ice.
bool OnOpenWater(const std::vector<std::pair<MeshData, platform::Mat4>>& waters, float x, float z) {
  for (const auto& [mesh, world] : waters)
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
      const Vec3 a = world.MultiplyPoint3x4(Corner(mesh, t, 0)), b = world.MultiplyPoint3x4(Corner(mesh, t, 1)),
                 c = world.MultiplyPoint3x4(Corner(mesh, t, 2));
      const auto side = [&](const Vec3& p, const Vec3& q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
      const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
      if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
  return false;
}

TEST(WaterOnTheMaps, EveryBoatRouteRunsOnOpenWaterWithRoomToTurn) {
  testing_support::TestHost host;
  std::vector<std::string> scenes;
  ASSERT_TRUE(host.engine().content().LoadSceneList(scenes, nullptr));
  host.scenes().SetSceneList(scenes);
  for (const char* scene : {"Jungle", "Snow", "Canyon"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(host.scenes().LoadSceneNow(scene)) << host.scenes().lastLoadError();
    std::vector<std::pair<MeshData, platform::Mat4>> waters;
    for (const platform::MeshRenderer* r : host.scenes().FindObjectsOfType<platform::MeshRenderer>(true)) {
      if (!app::IsWaterMeshName(r->mesh) || r->mesh == "water:ice") continue;
      const app::WaterCourse* course = app::FindWaterCourse(r->mesh);
      if (course && course->look == WaterLook::Ice) continue;
      waters.emplace_back(*app::BuildNamedMesh(r->mesh), r->gameObject().transform().localToWorldMatrix());
    }
    // The boat ride: the ride whose vehicle carries the boat's model, and its route beside it.
    const platform::Transform* route = nullptr;
    host.scenes().ForEachObject([&](platform::SceneObject& o) {
      if (o.transform().Find("vehicle/boatModel") && o.transform().Find("route")) route = o.transform().Find("route");
    });
    ASSERT_NE(route, nullptr);
    const std::vector<platform::Transform*>& wp = route->children();
    ASSERT_GE(wp.size(), 2u);
    for (size_t i = 0; i < wp.size(); ++i) {
      const Vec3 from = wp[i]->position(), to = wp[(i + 1) % wp.size()]->position();
      // The hull is 2 m wide and about 6 m long: along the way a metre and a half either side is water,
      // and round each waypoint, where the boat swings about, a circle of 3.5 m.
      const Vec3 dir = (to - from).Normalized(), side{-dir.z, 0, dir.x};
      const int steps = static_cast<int>((to - from).Length() / 0.5f) + 1;
      for (int k = 0; k <= steps; ++k) {
        const Vec3 at = Vec3::Lerp(from, to, static_cast<float>(k) / static_cast<float>(steps));
        for (float off : {-1.5f, 0.0f, 1.5f}) {
          const Vec3 p = at + side * off;
          ASSERT_TRUE(OnOpenWater(waters, p.x, p.z)) << "route leg " << i << " leaves the water at " << p.x << ", " << p.z;
        }
      }
      for (int a = 0; a < 12; ++a) {
        const float angle = static_cast<float>(a) * 2.0f * platform::kPi / 12.0f;
        const Vec3 p = from + Vec3{std::cos(angle), 0, std::sin(angle)} * 3.5f;
        ASSERT_TRUE(OnOpenWater(waters, p.x, p.z)) << "no room to turn at waypoint " << i << ": " << p.x << ", " << p.z;
      }
    }
  }
}

}  // namespace
