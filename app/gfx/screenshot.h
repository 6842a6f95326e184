#pragma once
// Saving what was drawn: read the current read framebuffer (the back buffer, or a bound framebuffer
// object) with glReadPixels and write it as a PNG with stb_image_write. Needs a current GL context for
// the read; the PNG writer itself is pure.
#include <string>
#include <vector>

namespace app {

// RGBA bytes of the framebuffer's lower-left widthPx x heightPx, rows top first, alpha forced opaque.
// For the window, call it after drawing a frame and before swapping buffers.
[[nodiscard]] std::vector<unsigned char> ReadPixelsTopDown(int widthPx, int heightPx);
// Writes RGBA rows (top first) to a PNG file; false with the reason in `error`.
bool WritePng(const std::string& path, int widthPx, int heightPx, const std::vector<unsigned char>& rgba,
              std::string* error);
// Both of the above.
bool SaveScreenshotPng(const std::string& path, int widthPx, int heightPx, std::string* error);

}  // namespace app
