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
//                 (any "map_" name: a landscape). They are drawn in the image's colour.
// The scope's reticle (duplex posts, thin centre lines with mil dots) is drawn here too.
#include <string>

#include "app/gfx/pixel_rect.h"
#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace app {

class UiPainter;

// A map's picture: any name "map_..." but "map_pin" (a landscape across the image in shades of its colour;
// "desert" in the name draws dunes, "snow" white caps).
[[nodiscard]] inline bool IsMapPicture(const std::string& sprite) {
  return sprite.rfind("map_", 0) == 0 && sprite != "map_pin";
}
// Whether `sprite` is one of the names above (the paint list turns those into icon operations).
[[nodiscard]] inline bool IsIconSprite(const std::string& sprite) {
  if (IsMapPicture(sprite)) return true;
  for (const char* name : {"pause", "sound_on", "sound_off", "coin", "target", "timer", "arrow_down", "claw_marks",
                           "minimap", "part_head", "part_neck", "part_body", "part_wing", "part_none", "radar_arrow",
                           "lock", "star", "star_filled", "star_empty", "rifle", "play", "back", "arrow_left",
                           "arrow_right", "close", "checkmark", "settings", "gear", "ad", "video", "gift", "cart",
                           "shop", "map_pin", "hit_marker"})
    if (sprite == name) return true;
  return false;
}
// Whether the icon is a button face (the image's colour is the face, the glyph is light).
[[nodiscard]] inline bool IsButtonFaceIcon(const std::string& sprite) {
  return sprite == "pause" || sprite == "sound_on" || sprite == "sound_off";
}

// Draws the picture named `sprite` into `rect` (pixels, top-left origin). Unknown names draw nothing.
void PaintIcon(UiPainter& painter, const std::string& sprite, const PixelRect& rect, const platform::Color& color);

// The reticle of a scope whose glass is the circle of `radius` pixels about `centre`, in `color`.
void PaintScopeReticle(UiPainter& painter, platform::Vec2 centre, float radius, const platform::Color& color);

}  // namespace app
