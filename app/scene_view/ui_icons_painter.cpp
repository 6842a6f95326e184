// The drawn pictures and the scope reticle with the interface painter: the window's and the browser
// page's IconCanvas.
#include "app/gfx/ui_painter.h"
#include "app/scene_view/ui_icons.h"

namespace app {
namespace {

// Lets picture code written against IconCanvas draw through a UiPainter, passing each call on with
// its arguments unchanged. The two functions below build the adapter on the stack for a single
// call, then hand it to the overload of the same name that does the drawing.
class PainterCanvas final : public IconCanvas {
 public:
  explicit PainterCanvas(UiPainter& painter) : painter_(painter) {}
  void FillRect(const PixelRect& rect, const platform::Color& color) override { painter_.FillRect(rect, color); }
  void FillTriangle(const platform::Vec2& a, const platform::Vec2& b, const platform::Vec2& c,
                    const platform::Color& color) override {
    painter_.FillTriangle(a, b, c, color);
  }
  void FillArc(const PixelRect& rect, const platform::Color& color, float startDegrees, float sweepDegrees,
               float innerFraction) override {
    painter_.FillArc(rect, color, startDegrees, sweepDegrees, innerFraction);
  }
  void SetRotation(float degrees, const platform::Vec2& pivotPx) override { painter_.SetRotation(degrees, pivotPx); }
  void ClearRotation() override { painter_.ClearRotation(); }

 private:
  // Borrowed, not owned: the painter has to outlive the canvas.
  UiPainter& painter_;
};

}  // namespace

void PaintIcon(UiPainter& painter, const std::string& sprite, const PixelRect& rect, const platform::Color& color) {
  PainterCanvas canvas(painter);
  // The argument is now an IconCanvas, so this picks the other overload instead of calling itself.
  PaintIcon(canvas, sprite, rect, color);
}

void PaintScopeReticle(UiPainter& painter, platform::Vec2 centre, float radius, const platform::Color& color) {
  PainterCanvas canvas(painter);
  PaintScopeReticle(canvas, centre, radius, color);
}

}  // namespace app
