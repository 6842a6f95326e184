// Screenshots. The stb_image_write implementation lives here, once, with static linkage.
#include "app/gfx/screenshot.h"

#include <cstring>

#include "app/gfx/gl.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"

namespace app {

std::vector<unsigned char> ReadPixelsTopDown(int widthPx, int heightPx) {
  // A minimised window can report zero size. The empty result then fails the size check in
  // WritePng, so SaveScreenshotPng reports an error and writes no file.
  if (widthPx <= 0 || heightPx <= 0) return {};
  const size_t row = static_cast<size_t>(widthPx) * 4;
  std::vector<unsigned char> bottomUp(row * static_cast<size_t>(heightPx));
  // The pack alignment is context state and stays at 1 after this call, for later reads too.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<unsigned char> topDown(bottomUp.size());
  // GL returns the bottom row first and PNG wants the top row first. With heightPx 3, output row 0
  // is copied from input row 2 and row 2 from row 0.
  for (int y = 0; y < heightPx; ++y)
    std::memcpy(&topDown[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(heightPx - 1 - y) * row], row);
  for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;  // the back buffer's alpha means nothing
  return topDown;
}

bool WritePng(const std::string& path, int widthPx, int heightPx, const std::vector<unsigned char>& rgba,
              std::string* error) {
  if (widthPx <= 0 || heightPx <= 0 || rgba.size() != static_cast<size_t>(widthPx) * static_cast<size_t>(heightPx) * 4) {
    if (error) *error = "screenshot '" + path + "': image size does not match its pixels";
    return false;
  }
  // The last argument is the stride in bytes from one row to the next, here 4 per pixel with no
  // padding.
  if (!stbi_write_png(path.c_str(), widthPx, heightPx, 4, rgba.data(), widthPx * 4)) {
    if (error) *error = "screenshot '" + path + "': cannot write the file";
    return false;
  }
  return true;
}

bool SaveScreenshotPng(const std::string& path, int widthPx, int heightPx, std::string* error) {
  return WritePng(path, widthPx, heightPx, ReadPixelsTopDown(widthPx, heightPx), error);
}

}  // namespace app
