// Water and ice surfaces: a grid whose rows follow the shores, coloured across from the bank to the
// middle and streaked along the flow.
#include "app/gfx/mesh_water.h"

#include <algorithm>
#include <array>
#include <cmath>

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

}  // namespace app
