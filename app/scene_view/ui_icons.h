#pragma once
// The interface's drawn pictures: sprite names the front end paints from rectangles and arcs instead of
// image files (all of the game's art is procedural). Two kinds:
//   button faces  "pause", "sound_on", "sound_off": the image's colour fills the rectangle as the button's
//                 face, and a light glyph (two bars, a speaker with waves, a speaker struck out) sits on it
//   pictures      "coin", "target", "timer", "arrow_down" (the tutorial's pointer), "claw_marks" (three
//                 torn stripes across the rectangle), "minimap" (a round map face), "part_head",
//                 "part_neck", "part_body", "part_wing" (an animal's outline with the part that was hit
//                 picked out in the image's colour); "part_none" draws nothing; "radar_arrow" (an
//                 arrowhead pointing along the image's +x, turned with the image), "hit_marker" (four
//                 short diagonal strokes around an open centre, flashed round the crosshair on a hit); the
//                 menu's "lock", "star" / "star_filled", "star_empty" (an outline), "rifle", "play", "back",
//                 "arrow_left", "arrow_right", "close", "checkmark", "settings" / "gear", "ad" / "video" (a
//                 screen with a play mark), "gift", "cart" / "shop", "map_pin"; a map's picture "map_jungle"
//                 (any "map_" name but "map_pin": a landscape across the image in shades of its colour;
//                 "desert" or "canyon" in the name draws red-brown dunes, "snow" or "frost" grey-blue
//                 hills with white caps). They are drawn in the image's colour.
// The scope's reticle (duplex posts, thin centre lines with mil dots) is drawn here too.
// Each name is said once, in the table of ui_icons.cpp that pairs it with the function drawing it; the
// paint list asks the same table whether a name is a picture.
// The pictures are drawn on an IconCanvas, so this file needs no GL (the paint list uses it in every
// build); the window and the browser page draw them with the interface painter (ui_icons_painter.cpp).
#include <string>

#include "app/gfx/pixel_rect.h"
#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace app {

class UiPainter;

// What the pictures are drawn with: pixels, top-left origin, y down; degrees counter-clockwise on screen.
// The calls mean what UiPainter's of the same names do.
class IconCanvas {
 public:
  virtual ~IconCanvas() = default;
  virtual void FillRect(const PixelRect& rect, const platform::Color& color) = 0;
  virtual void FillTriangle(const platform::Vec2& a, const platform::Vec2& b, const platform::Vec2& c,
                            const platform::Color& color) = 0;
  virtual void FillArc(const PixelRect& rect, const platform::Color& color, float startDegrees, float sweepDegrees,
                       float innerFraction) = 0;
  virtual void SetRotation(float degrees, const platform::Vec2& pivotPx) = 0;
  virtual void ClearRotation() = 0;
};

// Whether `sprite` is one of the names above (the paint list turns those into icon operations): a map's
// picture (any name "map_..." but "map_pin"), or a name of the table.
[[nodiscard]] bool IsIconSprite(const std::string& sprite);

// Draws the picture named `sprite` into `rect` (pixels, top-left origin). Unknown names draw nothing.
void PaintIcon(IconCanvas& canvas, const std::string& sprite, const PixelRect& rect, const platform::Color& color);
// The same with the interface painter (window and browser builds only).
void PaintIcon(UiPainter& painter, const std::string& sprite, const PixelRect& rect, const platform::Color& color);

// The reticle of a scope whose glass is the circle of `radius` pixels about `centre`, in `color`.
void PaintScopeReticle(IconCanvas& canvas, platform::Vec2 centre, float radius, const platform::Color& color);
void PaintScopeReticle(UiPainter& painter, platform::Vec2 centre, float radius, const platform::Color& color);

}  // namespace app
