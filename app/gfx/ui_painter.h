#pragma once
// 2D drawing for the interface, in screen pixels (origin top-left, y down): filled rectangles, images as
// coloured rectangles with a fill amount (radial from the top, clockwise, or horizontal from the left),
// the rifle scope's mask (black outside a circle, a thin ring at its edge) and text. Everything between
// Begin and End is batched into as few draw calls as the font atlases allow. Draws what it is told; knows
// nothing of the interface canvas. Needs a current GL context from Init to Shutdown.
#include <string>
#include <string_view>
#include <vector>

#include "app/gfx/gl.h"
#include "app/gfx/pixel_rect.h"
#include "app/gfx/shader.h"
#include "app/gfx/text_layout.h"

namespace app {

enum class ImageFill {
  Full,        // the whole rectangle
  Radial360,   // a pie from 12 o'clock, clockwise, covering amount * 360 degrees
  Horizontal,  // from the left edge, amount of the width
};

struct ScopeStyle {
  platform::Color ring{0.05f, 0.05f, 0.05f, 1.0f};
  float ringWidthPx = 6.0f;    // band just inside the edge of the circle
  platform::Color crosshair{0.0f, 0.0f, 0.0f, 0.9f};
  float crosshairWidthPx = 2.0f;  // 0: no crosshair lines
  float vignette = 0.0f;          // 0..1: how dark the glass turns towards its edge (in the ring's colour)
};

class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  bool Init(std::string* error);
  void Shutdown() noexcept;

  // Starts a batch over a framebuffer of this size (pixels): viewport, blending on, depth off.
  void Begin(int widthPx, int heightPx);
  void FillRect(const PixelRect& rect, const platform::Color& color);
  // A filled triangle through three points (pixels), in either winding.
  void FillTriangle(const platform::Vec2& a, const platform::Vec2& b, const platform::Vec2& c, const platform::Color& color);
  // amount 0..1; nothing is drawn at 0.
  void FillImage(const PixelRect& rect, const platform::Color& color, ImageFill fill, float amount);
  // The part of the ellipse inscribed in `rect` between two directions: from startDegrees (counter-clockwise
  // from the right, as on a y-up screen) sweeping sweepDegrees (negative: clockwise). 360 is a full disc.
  // innerFraction > 0 leaves the middle out: a band from that fraction of the radius to the rim (a ring).
  void FillArc(const PixelRect& rect, const platform::Color& color, float startDegrees, float sweepDegrees,
               float innerFraction = 0.0f);
  // Black everywhere outside the circle, the ring (and crosshair) inside it. The ring colour's alpha is
  // also the black's, so a scope can fade in.
  void ScopeMask(const platform::Vec2& centrePx, float radiusPx, const ScopeStyle& style = {});
  void DrawText(const Font& font, std::string_view text, const PixelRect& box, const TextStyle& style);
  // Text already split into coloured spans (style.color and style.markup are not used).
  void DrawSpans(const Font& font, const std::vector<ColoredSpan>& spans, const PixelRect& box, const TextStyle& style);
  // Turns everything drawn until ClearRotation by `degrees` (counter-clockwise on screen) about `pivotPx`.
  void SetRotation(float degrees, const platform::Vec2& pivotPx);
  void ClearRotation() noexcept { rotating_ = false; }
  // Limits drawing to a rectangle (scroll views) until ClearClip.
  void SetClip(const PixelRect& rect);
  void ClearClip();
  // Draws what is batched.
  void End();

 private:
  struct Vertex {
    float x, y, u, v;
    platform::Color color;
    float mode, amount, extra, pad;
  };
  void Quad(const PixelRect& r, float u0, float v0, float u1, float v1, const platform::Color& c, float mode,
            float amount = 0, float extra = 0, float extra2 = 0);
  // Draws the batch with `use` (the shared interface program when null).
  void Flush(ShaderProgram* use = nullptr);
  GLuint TextureFor(const Font& font);
  void Glyphs(const Font& font, const TextLayout& layout);

  ShaderProgram program_;
  ShaderProgram scopeProgram_;  // the scope mask's quad alone
  GLuint vao_ = 0, vbo_ = 0, whiteTexture_ = 0, boundTexture_ = 0;
  size_t capacity_ = 0;
  std::vector<Vertex> batch_;
  struct FontTexture {
    uint32_t fontId;
    GLuint texture;
  };
  std::vector<FontTexture> fontTextures_;
  int width_ = 0, height_ = 0;
  bool rotating_ = false;
  float cos_ = 1.0f, sin_ = 0.0f;
  platform::Vec2 pivot_;
};

}  // namespace app
