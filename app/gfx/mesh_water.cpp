// Water and ice surfaces: a grid whose rows follow the shores, coloured across from the bank to the
// middle and streaked along the flow.
#include "app/gfx/mesh_water.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "platform/core/mathf.h"

namespace app {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

namespace {

// The surface's colours from the shore inwards.
struct Palette {
  Color bankOuter, bankInner;  // the strip of shore inside the outline (mud, sand or snow)
  Color waterline;             // where the water meets the bank: foam or frost
  Color shallow, deep;         // the water itself, at the edge and in the middle
  Color sheen;                 // added along the streaks where the sky shows
};

Palette PaletteOf(WaterLook look) {
  switch (look) {
    case WaterLook::Ice:
      return {{0.90f, 0.93f, 0.97f}, {0.78f, 0.84f, 0.90f}, {0.74f, 0.85f, 0.93f},
              {0.52f, 0.69f, 0.83f}, {0.38f, 0.57f, 0.74f}, {0.26f, 0.24f, 0.18f}};
    case WaterLook::Muddy:
      return {{0.70f, 0.50f, 0.33f}, {0.50f, 0.37f, 0.26f}, {0.70f, 0.66f, 0.55f},
              {0.42f, 0.50f, 0.40f}, {0.25f, 0.37f, 0.34f}, {0.16f, 0.15f, 0.12f}};
    case WaterLook::Lead:
      // The outer strip is the ice around it, then broken white ice, then dark open water.
      return {{0.50f, 0.67f, 0.82f}, {0.80f, 0.87f, 0.93f}, {0.90f, 0.94f, 0.97f},
              {0.17f, 0.32f, 0.40f}, {0.07f, 0.17f, 0.25f}, {0.12f, 0.14f, 0.16f}};
    case WaterLook::River:
      break;
  }
  return {{0.42f, 0.36f, 0.24f}, {0.33f, 0.28f, 0.19f}, {0.70f, 0.80f, 0.80f},
          {0.28f, 0.54f, 0.58f}, {0.12f, 0.32f, 0.47f}, {0.16f, 0.18f, 0.18f}};
}

// Where the rows run across the surface, -1 (one shore) to 1 (the other): close together at the shores,
// where the bank, the waterline and the shallows change within a few metres.
constexpr std::array<float, 15> kRows = {-1.0f, -0.93f, -0.88f, -0.82f, -0.7f, -0.45f, -0.2f, 0.0f,
                                         0.2f,  0.45f,  0.7f,   0.82f,  0.88f, 0.93f, 1.0f};

// The colour at `across` (0 the middle, 1 the outline).
Color Across(const Palette& p, float across) {
  if (across >= 0.93f) return Color::Lerp(p.bankInner, p.bankOuter, platform::InverseLerp(0.93f, 1.0f, across));
  if (across >= 0.88f) return Color::Lerp(p.waterline, p.bankInner, platform::InverseLerp(0.88f, 0.93f, across));
  if (across >= 0.82f) return Color::Lerp(p.shallow, p.waterline, platform::InverseLerp(0.82f, 0.88f, across));
  return Color::Lerp(p.deep, p.shallow, platform::SmoothStep(0.0f, 1.0f, across / 0.82f));
}

Color Add(const Color& a, const Color& b, float amount) {
  return {std::min(1.0f, a.r + b.r * amount), std::min(1.0f, a.g + b.g * amount), std::min(1.0f, a.b + b.b * amount), a.a};
}

// A smooth pulse of width `width` around each whole number of `x`.
float Pulse(float x, float width) {
  const float d = std::abs(x - std::round(x));
  return platform::SmoothStep(0.0f, 1.0f, 1.0f - std::min(1.0f, d / width));
}

}  // namespace

MeshData MakeWaterSurface(WaterLook look, float size, int cells) {
  cells = std::max(cells, 4);
  const Palette palette = PaletteOf(look);
  const float half = 0.5f * size;
  const auto columns = static_cast<size_t>(cells) + 1;
  MeshData mesh;
  for (size_t i = 0; i < columns; ++i) {
    const float along = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(cells);  // -1 .. 1
    // The outline: a lake rounds off towards its ends, a river's banks wander and narrow a little. The
    // middle line and the half-width together stay inside -1 .. 1.
    float middle = 0.0f, width = 1.0f;
    if (look == WaterLook::Ice) {
      width = 0.35f + 0.6f * std::sqrt(std::max(0.0f, 1.0f - along * along));
      middle = 0.04f * std::sin(2.1f * platform::kPi * along + 0.4f);
    } else {
      width = 0.88f + 0.05f * std::sin(3.7f * platform::kPi * along + 1.3f);
      middle = 0.06f * std::sin(2.3f * platform::kPi * along + 0.7f);
      // Towards its ends the river narrows, so that it trails off instead of stopping square.
      width *= 1.0f - 0.55f * platform::SmoothStep(0.0f, 1.0f, platform::InverseLerp(0.8f, 1.0f, std::abs(along)));
    }
    for (float row : kRows) {
      const float across = std::abs(row);
      const float z = (middle + row * width) * half;
      const float x = along * half;
      Color c = Across(palette, across);
      if (across < 0.86f) {
        // Long streaks of sky along the flow (across the ice, slanting), broken up along their length.
        const float streak = look == WaterLook::Ice ? Pulse(2.5f * along + 0.9f * row, 0.22f)
                                                    : Pulse(1.6f * row + 0.15f * std::sin(5.0f * along), 0.3f);
        const float broken = 0.55f + 0.45f * std::sin(7.3f * along + 2.0f * row);
        c = Add(c, palette.sheen, streak * broken);
      }
      // The normals stay straight up: the surface is scaled very unevenly by its object (a river band is
      // ten times longer than wide), and a leaning normal would come out of that scale leaning far more.
      mesh.AddVertex({x, 0.0f, z}, Vec3{0, 1, 0}, Vec2{0.5f + 0.5f * along, 0.5f + 0.5f * row}, c);
    }
  }
  // Cross(b - a, c - a) points up: (x0, z0), (x0, z1), (x1, z0) with z1 > z0 and x1 > x0.
  const auto rows = static_cast<uint32_t>(kRows.size());
  for (uint32_t i = 0; i + 1 < columns; ++i)
    for (uint32_t r = 0; r + 1 < rows; ++r) {
      const uint32_t a = i * rows + r, b = a + 1, c = a + rows, d = c + 1;
      mesh.AddTriangle(a, b, c);
      mesh.AddTriangle(c, b, d);
    }
  return mesh;
}

namespace {

// A smooth line through control points (x, z, half-width), sampled about every `step` metres: a
// Catmull-Rom spline, which passes through each control point.
std::vector<Vec3> Smooth(std::initializer_list<Vec3> controls, float step) {
  const std::vector<Vec3> c(controls);
  std::vector<Vec3> out;
  const size_t n = c.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec3& p0 = c[i > 0 ? i - 1 : 0];
    const Vec3 &p1 = c[i], &p2 = c[i + 1];
    const Vec3& p3 = c[std::min(i + 2, n - 1)];
    const float length = std::hypot(p2.x - p1.x, p2.z - p1.z);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int k = 0; k < steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps), t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                     (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) * 0.5f);
    }
  }
  out.push_back(c.back());
  return out;
}

// A lake's middle line along X: the outline is an ellipse of half-axes `a` (along) and `b` (across)
// around (x, z), its shore wandering by a few harmonics, both ends closing to a point. The points are
// spaced evenly round the shore, so the rounded ends are as smooth as the long sides.
std::vector<Vec3> Lake(float x, float z, float a, float b, int columns) {
  std::vector<Vec3> out;
  for (int i = 0; i <= columns; ++i) {
    const float t = platform::kPi * static_cast<float>(i) / static_cast<float>(columns);
    float half = b * std::sin(t) * (1.0f + 0.07f * std::sin(3.0f * t + 1.0f) + 0.04f * std::sin(5.0f * t + 2.0f));
    if (i == 0 || i == columns) half = 0.0f;
    // The middle line sways a little, not at all at the ends, where it must run straight into the tip.
    const float sway = 0.08f * b * std::sin(2.0f * t + 0.5f) * std::sin(t) * std::sin(t);
    out.push_back({x - a * std::cos(t), half, z + sway});
  }
  return out;
}

WaterCourse Course(WaterLook look, std::vector<Vec3> points, float liftPerMetre) {
  WaterCourse c;
  c.look = look;
  c.points = std::move(points);
  c.liftPerMetre = liftPerMetre;
  return c;
}

const std::map<std::string, WaterCourse, std::less<>>& Courses() {
  static const std::map<std::string, WaterCourse, std::less<>> courses = [] {
    std::map<std::string, WaterCourse, std::less<>> m;
    // Control points as (x, half-width, z). Through the middle each river follows the boat's route
    // (x -45 .. 45, within a metre or two of one line) with room for the boat to turn at its ends; on
    // both sides it bends away and runs on under the hills of the horizon (220 m and more out).
    m.emplace("water:jungle_river",
              Course(WaterLook::River,
                     Smooth({{-300, 8, 140}, {-215, 7.5f, 100}, {-150, 7, 104}, {-100, 6.5f, 76}, {-66, 6.5f, 56},
                             {-45, 6.5f, 52.3f}, {-20, 6.5f, 50.8f}, {10, 6.5f, 53.2f}, {45, 6.5f, 52}, {68, 6.5f, 47},
                             {98, 7, 35}, {135, 7, 42}, {170, 7.5f, 68}, {220, 8, 82}, {300, 9, 62}},
                            5.0f),
                     0.002f));
    m.emplace("water:canyon_river",
              Course(WaterLook::Muddy,
                     Smooth({{-290, 8, 160}, {-215, 7, 122}, {-150, 6.5f, 88}, {-102, 6, 72}, {-70, 5.2f, 53},
                             {-45, 5, 46.2f}, {-15, 5, 45.3f}, {15, 5, 46.6f}, {45, 5, 46}, {70, 5.2f, 40},
                             {100, 6, 28}, {140, 6.5f, 31}, {185, 7, 56}, {235, 8, 62}, {300, 9, 42}},
                            5.0f),
                     0.002f));
    // Frostpeak: a frozen lake in front of the camp, and the lead of open water across it that the
    // boat rides (placed 3 cm over the ice, only while the boat ride runs).
    m.emplace("water:frostpeak_lake", Course(WaterLook::Ice, Lake(0, 60, 72, 27, 64), 0.0f));
    m.emplace("water:frostpeak_lead",
              Course(WaterLook::Lead,
                     Smooth({{-66, 1, 60.8f}, {-58, 3.2f, 61.2f}, {-45, 5, 62}, {-15, 5, 61.2f}, {15, 5, 62.6f},
                             {45, 5, 62}, {58, 3.2f, 62.6f}, {66, 1, 62.2f}},
                            4.0f),
                     0.0f));
    return m;
  }();
  return courses;
}

}  // namespace

const WaterCourse* FindWaterCourse(std::string_view name) {
  const auto& courses = Courses();
  const auto it = courses.find(name);
  return it == courses.end() ? nullptr : &it->second;
}

namespace {

// Across the flow at point i, to the left of it (with the flow along +X this is +Z, which keeps the grid's
// triangles facing up): square to the line through its neighbours.
Vec2 SideOf(const std::vector<Vec3>& points, size_t i) {
  const Vec3& before = points[i > 0 ? i - 1 : i];
  const Vec3& after = points[i + 1 < points.size() ? i + 1 : i];
  Vec2 tangent = Vec2{after.x - before.x, after.z - before.z}.Normalized();
  if (tangent.SqrLength() == 0.0f) tangent = {1, 0};
  return {-tangent.y, tangent.x};
}

}  // namespace

MeshData MakeWaterCourse(const WaterCourse& course) {
  MeshData mesh;
  const std::vector<Vec3>& points = course.points;
  const size_t n = points.size();
  if (n < 2) return mesh;
  const Palette palette = PaletteOf(course.look);
  const bool ice = course.look == WaterLook::Ice;
  float total = 0.0f;
  for (size_t i = 1; i < n; ++i) total += std::hypot(points[i].x - points[i - 1].x, points[i].z - points[i - 1].z);
  total = std::max(total, 1.0f);

  // One column per point: its first vertex, and whether it closes the outline (a single vertex).
  std::vector<uint32_t> first(n);
  std::vector<bool> tip(n);
  float along = 0.0f;  // metres along the middle line
  for (size_t i = 0; i < n; ++i) {
    const Vec3& p = points[i];
    if (i > 0) along += std::hypot(p.x - points[i - 1].x, p.z - points[i - 1].z);
    const Vec2 side = SideOf(points, i);
    const float half = std::max(p.y, 0.0f);
    const float lift = std::max(0.0f, std::hypot(p.x, p.z) - course.liftFrom) * course.liftPerMetre;
    first[i] = static_cast<uint32_t>(mesh.vertices.size());
    tip[i] = half < 0.01f;
    for (float row : kRows) {
      if (tip[i] && row != kRows.front()) break;
      const float across = tip[i] ? 1.0f : std::abs(row);
      const float offset = tip[i] ? 0.0f : row * half;
      Color c = Across(palette, across);
      if (across < 0.86f) {
        // Long streaks of sky along the flow (across the ice, slanting), broken up along their length.
        // On a long river a streak that never ends reads as a painted line: each one comes and goes
        // in stretches of a few tens of metres, and they wander across the flow.
        const float streak = ice ? Pulse(along / 26.0f + offset / 12.0f, 0.22f)
                                 : Pulse(1.6f * row + 0.35f * std::sin(along / 23.0f), 0.3f);
        const float wave = std::sin(along / 13.0f + 1.7f * row + 0.8f * std::sin(along / 5.3f));
        const float broken = ice ? 0.55f + 0.45f * std::sin(along / 7.0f + 2.0f * row)
                                 : 0.7f * platform::SmoothStep(0.0f, 1.0f, platform::InverseLerp(0.1f, 0.9f, wave));
        c = Add(c, palette.sheen, streak * broken);
      }
      mesh.AddVertex({p.x + side.x * offset, lift, p.z + side.y * offset}, Vec3{0, 1, 0},
                     Vec2{along / total, 0.5f + 0.5f * row}, c);
    }
  }
  const auto rows = static_cast<uint32_t>(kRows.size());
  for (size_t i = 0; i + 1 < n; ++i) {
    if (tip[i] && tip[i + 1]) continue;
    for (uint32_t r = 0; r + 1 < rows; ++r) {
      const uint32_t a = tip[i] ? first[i] : first[i] + r, b = tip[i] ? first[i] : first[i] + r + 1;
      const uint32_t c = tip[i + 1] ? first[i + 1] : first[i + 1] + r, d = tip[i + 1] ? first[i + 1] : first[i + 1] + r + 1;
      // As in the square grid: (a, b, c) and (c, b, d), leaving out the one a closed end collapses.
      if (!tip[i]) mesh.AddTriangle(a, b, c);
      if (!tip[i + 1]) mesh.AddTriangle(c, b, d);
    }
  }
  return mesh;
}

bool CourseCovers(const WaterCourse& course, float x, float z) {
  // Exactly the grid's outline: each piece between two columns is the quad of their shore points.
  const std::vector<Vec3>& p = course.points;
  const auto inside = [x, z](Vec2 a, Vec2 b, Vec2 c) {
    const auto side = [x, z](Vec2 from, Vec2 to) { return (to.x - from.x) * (z - from.y) - (to.y - from.y) * (x - from.x); };
    const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    return (s0 >= 0.0f && s1 >= 0.0f && s2 >= 0.0f) || (s0 <= 0.0f && s1 <= 0.0f && s2 <= 0.0f);
  };
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const float qx = x - p[i].x, qz = z - p[i].z;
    const float reach = std::hypot(p[i + 1].x - p[i].x, p[i + 1].z - p[i].z) + std::max(p[i].y, p[i + 1].y);
    if (qx * qx + qz * qz > reach * reach) continue;
    const Vec2 s0 = SideOf(p, i) * std::max(p[i].y, 0.0f), s1 = SideOf(p, i + 1) * std::max(p[i + 1].y, 0.0f);
    const Vec2 a{p[i].x - s0.x, p[i].z - s0.y}, b{p[i].x + s0.x, p[i].z + s0.y};
    const Vec2 c{p[i + 1].x - s1.x, p[i + 1].z - s1.y}, d{p[i + 1].x + s1.x, p[i + 1].z + s1.y};
    if (inside(a, b, c) || inside(c, b, d)) return true;
  }
  return false;
}

}  // namespace app
