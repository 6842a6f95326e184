#pragma once
// A rectangle in screen pixels: origin at the top-left corner of the window, x to the right, y down.
namespace app {

struct PixelRect {
  float x = 0, y = 0;           // top-left corner, pixels
  float width = 0, height = 0;  // pixels
  [[nodiscard]] constexpr float Right() const noexcept { return x + width; }
  [[nodiscard]] constexpr float Bottom() const noexcept { return y + height; }
};

}  // namespace app
