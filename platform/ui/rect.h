#pragma once
// Rect: an axis-aligned rectangle in screen pixels (origin bottom-left, y up) or in interface units.
// Plain value type; no dependencies beyond Vec2.
#include <algorithm>

#include "platform/core/vec.h"

namespace platform {

struct Rect {
  float x = 0.0f, y = 0.0f;           // bottom-left corner
  float width = 0.0f, height = 0.0f;  // never negative

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  [[nodiscard]] static Rect MinMax(float xMin, float yMin, float xMax, float yMax) noexcept {
    return {xMin, yMin, std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin)};
  }
  [[nodiscard]] constexpr float xMin() const noexcept { return x; }
  [[nodiscard]] constexpr float yMin() const noexcept { return y; }
  [[nodiscard]] constexpr float xMax() const noexcept { return x + width; }
  [[nodiscard]] constexpr float yMax() const noexcept { return y + height; }
  [[nodiscard]] constexpr Vec2 center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
  [[nodiscard]] constexpr Vec2 size() const noexcept { return {width, height}; }
  // Edges count as inside (bottom-left and top-right alike).
  [[nodiscard]] constexpr bool Contains(Vec2 p) const noexcept {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  [[nodiscard]] Rect Intersect(const Rect& o) const noexcept {
    return MinMax(std::max(x, o.x), std::max(y, o.y), std::min(xMax(), o.xMax()), std::min(yMax(), o.yMax()));
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
