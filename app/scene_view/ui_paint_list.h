#pragma once
// Turns the interface into a list of 2D paint operations in window pixels (origin top-left, y down):
// first every canvas's images and texts in the interface's drawing order, then this frame's
// immediate-mode commands (the crosshair and other repaint drawings) on top, in call order.
// Images draw as rectangles of their colour with their fill (horizontal, vertical, radial from any origin
// either way round); a few sprite names draw as shapes instead:
//   "scope_mask"  the rifle scope: black over the whole screen outside the circle inscribed in the image's
//                 rectangle, with a dark ring at the circle's edge, as opaque as the image's alpha (the
//                 game shows the scope by activating an Image with this sprite, and hides it by
//                 deactivating it); "scope_overlay" is the same. The glass darkens slightly towards
//                 its edge and carries the reticle (duplex posts, thin lines with mil dots) at every zoom
//   "circle"      the ellipse inscribed in the rectangle ("disc", "dot" and "knob" too)
//   "crosshair"   two thin lines through the rectangle's centre with a small gap in the middle
//   the drawn pictures of app/scene_view/ui_icons.h (button faces, coin, target, timer, claw marks, ...)
// An empty sprite, and the backdrops "loading_1", "loading_2" and "panel", are plain rectangles of the
// image's colour; any other name is reported once in the debug log and drawn as a plain rectangle too
// (never a failure: a misspelt name in content shows up as a box, not a crash). A button, toggle or slider on an image's object tints it:
// darker while pressed, faded while not interactable. Texts use the interface's own markup parse (colour
// runs; bold is drawn thicker) with their font size, alignment and word wrap.
// Relies on the engine's UiSystem (layout, drawing order, canvas-group alpha, clipping). Pure CPU: no GL.
#include <set>
#include <string>
#include <vector>

#include "app/gfx/pixel_rect.h"
#include "app/gfx/text_layout.h"
#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace platform {
class UiSystem;
struct UiDrawable;
struct GuiCommand;
}  // namespace platform

namespace app {

struct UiSpan {
  std::string text;
  platform::Color color;
  bool bold = false;
};

struct UiPaintOp {
  enum class Kind { Rect, Arc, Scope, Crosshair, Icon, Text, Clip, Unclip };
  Kind kind = Kind::Rect;
  PixelRect rect;                 // pixels, top-left origin; Clip: the clip rectangle
  platform::Color color;
  float startDegrees = 0.0f;      // Arc: counter-clockwise from the right
  float sweepDegrees = 360.0f;    // Arc: negative goes clockwise
  float rotationDegrees = 0.0f;   // counter-clockwise on screen about `pivot`
  platform::Vec2 pivot;           // pixels, top-left origin
  std::string sprite;             // Icon: the picture's name (app/scene_view/ui_icons.h)
  std::vector<UiSpan> spans;      // Text
  TextStyle style;                // Text: size, alignment, wrap
};

// Sprite names with a shape of their own.
inline constexpr const char* kScopeMaskSprite = "scope_mask";
inline constexpr const char* kScopeOverlaySprite = "scope_overlay";
inline constexpr const char* kCrosshairSprite = "crosshair";

class UiPaintList {
 public:
  // Rebuilds the list from the interface's current state; heights flip with the interface's screen height.
  void Build(platform::UiSystem& ui);
  [[nodiscard]] const std::vector<UiPaintOp>& ops() const noexcept { return ops_; }
  // Lets `add` put more operations after the interface's (drawn on top of it).
  template <class F>
  void Append(F&& add) {
    add(ops_);
  }
  // Whether a scope mask is among the operations (the scope is up).
  [[nodiscard]] bool scopeShown() const noexcept { return scopeShown_; }

 private:
  void AddDrawable(const platform::UiDrawable& d);
  void AddCommand(const platform::GuiCommand& c);
  void AddSprite(const std::string& sprite, const PixelRect& rect, const platform::Color& color, float rotation,
                 platform::Vec2 pivot);
  [[nodiscard]] PixelRect Flip(float x, float y, float w, float h) const noexcept;

  std::vector<UiPaintOp> ops_;
  float screenHeight_ = 0.0f;
  bool clipping_ = false;
  PixelRect clip_;
  bool scopeShown_ = false;
  std::set<std::string> reported_;  // unknown sprite names already in the log
};

}  // namespace app
