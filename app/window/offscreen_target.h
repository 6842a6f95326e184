#pragma once
// A framebuffer object of a fixed size (colour and depth) to draw into instead of the window: the
// screenshot run draws its frames here, so the picture has exactly the asked size whatever the window
// system does with a hidden window. Needs a current GL context from Create to Release.
#include "app/gfx/gl.h"

namespace app {

class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget() { Release(); }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // False when the driver cannot make a complete framebuffer of that size.
  bool Create(int widthPx, int heightPx);
  void Release() noexcept;
  // Drawing and reading pixels go to this target until Unbind.
  void Bind() const;
  static void Unbind();
  // Only as the source or only as the destination of a copy (glBlitFramebuffer).
  void BindRead() const;
  void BindDraw() const;
  [[nodiscard]] bool Valid() const noexcept { return fbo_ != 0; }
  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }

 private:
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace app
