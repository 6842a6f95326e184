// The interface's drawn pictures and the scope reticle.
#include "app/scene_view/ui_icons.h"

#include <algorithm>
#include <cmath>

#include "app/gfx/ui_painter.h"

namespace app {

using platform::Color;
using platform::Vec2;

namespace {

// Drawing in the icon's own unit square (0..1 both ways, y down), squared up inside the rectangle.
struct Pen {
  UiPainter& painter;
  float x0, y0, size;

  [[nodiscard]] PixelRect At(float x, float y, float w, float h) const {
    return {x0 + x * size, y0 + y * size, w * size, h * size};
  }
  void Rect(float x, float y, float w, float h, const Color& c) const { painter.FillRect(At(x, y, w, h), c); }
  // A bar of length `len` and thickness `t` centred at (cx, cy), turned `degrees` counter-clockwise.
  void Bar(float cx, float cy, float len, float t, float degrees, const Color& c) const {
    painter.SetRotation(degrees, {x0 + cx * size, y0 + cy * size});
    painter.FillRect(At(cx - 0.5f * len, cy - 0.5f * t, len, t), c);
    painter.ClearRotation();
  }
  void Disc(float cx, float cy, float r, const Color& c) const {
    painter.FillArc(At(cx - r, cy - r, 2 * r, 2 * r), c, 0.0f, 360.0f);
  }
  void Ring(float cx, float cy, float r, float inner, const Color& c, float start = 0.0f, float sweep = 360.0f) const {
    painter.FillArc(At(cx - r, cy - r, 2 * r, 2 * r), c, start, sweep, inner);
  }
  void Pie(float cx, float cy, float r, float start, float sweep, const Color& c) const {
    painter.FillArc(At(cx - r, cy - r, 2 * r, 2 * r), c, start, sweep);
  }
  [[nodiscard]] Vec2 P(float x, float y) const { return {x0 + x * size, y0 + y * size}; }
  void Tri(float ax, float ay, float bx, float by, float cx, float cy, const Color& c) const {
    painter.FillTriangle(P(ax, ay), P(bx, by), P(cx, cy), c);
  }
  // A four-cornered shape, corners in order round it.
  void Quad(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy, const Color& c) const {
    Tri(ax, ay, bx, by, cx, cy, c);
    Tri(ax, ay, cx, cy, dx, dy, c);
  }
  // A five-pointed star about (cx, cy), outer radius r.
  void Star(float cx, float cy, float r, const Color& c) const {
    Vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
      const float a = (90.0f + 36.0f * static_cast<float>(i)) * 0.0174532925f;
      const float rr = i % 2 == 0 ? r : r * 0.4f;
      pts[i] = {cx + rr * std::cos(a), cy - rr * std::sin(a)};
    }
    for (int i = 0; i < 10; ++i) {
      const Vec2 a = pts[i], b = pts[(i + 1) % 10];
      Tri(cx, cy, a.x, a.y, b.x, b.y, c);
    }
  }
};

Pen Square(UiPainter& painter, const PixelRect& rect) {
  const float size = std::min(rect.width, rect.height);
  return {painter, rect.x + 0.5f * (rect.width - size), rect.y + 0.5f * (rect.height - size), size};
}

Color Glyph(const Color& face) { return {0.96f, 0.95f, 0.9f, std::min(1.0f, face.a * 1.3f + 0.2f)}; }

void Speaker(const Pen& p, const Color& c) {
  p.Rect(0.24f, 0.41f, 0.12f, 0.18f, c);
  p.Pie(0.26f, 0.5f, 0.24f, -38.0f, 76.0f, c);
}

void AnimalOutline(const Pen& p, const Color& dim) {
  p.Disc(0.57f, 0.5f, 0.2f, dim);                                  // trunk
  p.Rect(0.4f, 0.42f, 0.38f, 0.16f, dim);
  p.Bar(0.3f, 0.36f, 0.2f, 0.09f, 50.0f, dim);                      // neck
  p.Disc(0.2f, 0.26f, 0.08f, dim);                                  // head
  p.Bar(0.12f, 0.29f, 0.1f, 0.06f, -15.0f, dim);                    // snout
  for (float x : {0.42f, 0.5f, 0.66f, 0.74f}) p.Rect(x, 0.6f, 0.045f, 0.28f, dim);  // legs
  p.Bar(0.8f, 0.45f, 0.12f, 0.04f, 30.0f, dim);                     // tail
}

Color Shade(const Color& c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// A map's picture across the whole rectangle, in shades of the image's colour: a pale sky, a sun, two
// ranges of hills and a row of trees (dunes without trees for a desert, white caps for snow).
void PaintMapPicture(UiPainter& painter, const std::string& sprite, const PixelRect& r, const Color& color) {
  const Color sky = Mix(color, {0.85f, 0.92f, 0.98f, color.a}, 0.65f);
  const bool desert = sprite.find("desert") != std::string::npos, snow = sprite.find("snow") != std::string::npos;
  painter.FillRect(r, sky);
  const float w = r.width, h = r.height;
  painter.FillArc({r.x + 0.72f * w, r.y + 0.12f * h, 0.16f * h, 0.16f * h}, {1.0f, 0.86f, 0.55f, color.a}, 0.0f, 360.0f);
  const auto hill = [&](float cx, float cy, float rx, float ry, const Color& c) {
    painter.FillArc({r.x + (cx - rx) * w, r.y + (cy - ry) * h, 2 * rx * w, 2 * ry * h}, c, 0.0f, 180.0f);
  };
  const Color far = Shade(color, 1.35f), near = color;
  // Every hill is the upper half of an ellipse that stays inside the picture.
  hill(0.3f, 0.72f, 0.3f, 0.4f, far);
  hill(0.72f, 0.72f, 0.28f, 0.32f, far);
  if (snow) {
    hill(0.3f, 0.4f, 0.09f, 0.08f, {0.95f, 0.96f, 0.98f, color.a});
    hill(0.72f, 0.48f, 0.08f, 0.08f, {0.95f, 0.96f, 0.98f, color.a});
  }
  painter.FillRect({r.x, r.y + 0.72f * h, w, 0.28f * h}, near);
  hill(0.5f, 0.78f, 0.5f, 0.14f, near);
  if (desert) return;
  const Color tree = Shade(color, 0.55f);
  for (int i = 0; i < 7; ++i) {
    const float x = 0.08f + 0.14f * static_cast<float>(i), s = 0.1f + 0.04f * static_cast<float>((i * 5) % 3);
    painter.FillRect({r.x + (x - 0.006f) * w, r.y + (0.78f - 0.02f) * h, 0.012f * w, 0.14f * h}, tree);
    painter.FillArc({r.x + x * w - s * h * 0.5f, r.y + (0.76f - s) * h, s * h, s * h}, tree, 0.0f, 360.0f);
  }
}

// The menu's pictures; false when `sprite` is not one of them.
bool PaintMenuIcon(const Pen& p, const std::string& sprite, const Color& color, const Color& dark) {
  const Color hole{color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, color.a};
  if (sprite == "lock") {
    p.Ring(0.5f, 0.46f, 0.21f, 0.62f, color, 0.0f, 180.0f);  // the shackle
    p.Rect(0.29f, 0.44f, 0.08f, 0.06f, color);
    p.Rect(0.63f, 0.44f, 0.08f, 0.06f, color);
    p.Rect(0.2f, 0.48f, 0.6f, 0.44f, color);                  // the body
    p.Disc(0.5f, 0.64f, 0.07f, hole);
    p.Rect(0.475f, 0.66f, 0.05f, 0.14f, hole);
  } else if (sprite == "star" || sprite == "star_filled") {
    p.Star(0.5f, 0.54f, 0.48f, color);
  } else if (sprite == "star_empty") {
    p.Star(0.5f, 0.54f, 0.48f, color);
    p.Star(0.5f, 0.54f, 0.3f, hole);
  } else if (sprite == "rifle") {
    // Side view, muzzle to the right: stock, receiver with the scope on top, barrel, magazine, grip.
    p.Quad(0.02f, 0.47f, 0.3f, 0.43f, 0.3f, 0.58f, 0.06f, 0.66f, color);
    p.Rect(0.28f, 0.42f, 0.3f, 0.11f, color);
    p.Rect(0.56f, 0.45f, 0.42f, 0.05f, color);
    p.Rect(0.33f, 0.3f, 0.26f, 0.07f, color);
    p.Disc(0.33f, 0.335f, 0.05f, color);
    p.Disc(0.59f, 0.335f, 0.055f, color);
    p.Rect(0.38f, 0.36f, 0.04f, 0.07f, color);
    p.Rect(0.5f, 0.36f, 0.04f, 0.07f, color);
    p.Rect(0.47f, 0.53f, 0.07f, 0.13f, color);
    p.Bar(0.34f, 0.6f, 0.14f, 0.06f, -65.0f, color);
  } else if (sprite == "play") {
    p.Tri(0.3f, 0.18f, 0.3f, 0.82f, 0.84f, 0.5f, color);
  } else if (sprite == "back") {
    p.Tri(0.1f, 0.5f, 0.46f, 0.18f, 0.46f, 0.82f, color);
    p.Rect(0.44f, 0.41f, 0.44f, 0.18f, color);
  } else if (sprite == "arrow_left") {
    p.Bar(0.45f, 0.35f, 0.46f, 0.15f, 45.0f, color);
    p.Bar(0.45f, 0.65f, 0.46f, 0.15f, -45.0f, color);
  } else if (sprite == "arrow_right") {
    p.Bar(0.55f, 0.35f, 0.46f, 0.15f, -45.0f, color);
    p.Bar(0.55f, 0.65f, 0.46f, 0.15f, 45.0f, color);
  } else if (sprite == "close") {
    p.Bar(0.5f, 0.5f, 0.86f, 0.16f, 45.0f, color);
    p.Bar(0.5f, 0.5f, 0.86f, 0.16f, -45.0f, color);
  } else if (sprite == "checkmark") {
    p.Bar(0.3f, 0.62f, 0.34f, 0.15f, -45.0f, color);
    p.Bar(0.6f, 0.5f, 0.62f, 0.15f, 50.0f, color);
  } else if (sprite == "settings" || sprite == "gear") {
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * 45.0f, r = a * 0.0174532925f;
      p.Bar(0.5f + 0.37f * std::cos(r), 0.5f - 0.37f * std::sin(r), 0.2f, 0.15f, a, color);
    }
    p.Ring(0.5f, 0.5f, 0.34f, 0.42f, color);
  } else if (sprite == "ad" || sprite == "video") {
    p.Rect(0.06f, 0.22f, 0.88f, 0.56f, color);
    p.Tri(0.4f, 0.34f, 0.4f, 0.66f, 0.66f, 0.5f, hole);
  } else if (sprite == "gift") {
    p.Rect(0.15f, 0.46f, 0.7f, 0.46f, color);
    p.Rect(0.1f, 0.32f, 0.8f, 0.14f, color);
    p.Rect(0.45f, 0.32f, 0.1f, 0.6f, dark);
    p.Rect(0.1f, 0.44f, 0.8f, 0.03f, dark);
    p.Ring(0.38f, 0.22f, 0.11f, 0.5f, color);
    p.Ring(0.62f, 0.22f, 0.11f, 0.5f, color);
  } else if (sprite == "cart" || sprite == "shop") {
    p.Bar(0.14f, 0.25f, 0.2f, 0.07f, -35.0f, color);
    p.Quad(0.22f, 0.3f, 0.9f, 0.3f, 0.8f, 0.64f, 0.3f, 0.64f, color);
    p.Rect(0.34f, 0.38f, 0.5f, 0.04f, dark);
    p.Rect(0.36f, 0.5f, 0.44f, 0.04f, dark);
    p.Disc(0.37f, 0.8f, 0.08f, color);
    p.Disc(0.72f, 0.8f, 0.08f, color);
  } else if (sprite == "map_pin") {
    p.Disc(0.5f, 0.36f, 0.28f, color);
    p.Tri(0.25f, 0.48f, 0.75f, 0.48f, 0.5f, 0.95f, color);
    p.Disc(0.5f, 0.36f, 0.11f, hole);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void PaintIcon(UiPainter& painter, const std::string& sprite, const PixelRect& rect, const Color& color) {
  if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f || sprite == "part_none") return;
  if (IsMapPicture(sprite)) {
    PaintMapPicture(painter, sprite, rect, color);
    return;
  }
  const Pen p = Square(painter, rect);
  if (IsButtonFaceIcon(sprite)) {
    painter.FillRect(rect, color);
    const Color g = Glyph(color);
    if (sprite == "pause") {
      p.Rect(0.32f, 0.27f, 0.12f, 0.46f, g);
      p.Rect(0.56f, 0.27f, 0.12f, 0.46f, g);
    } else {
      Speaker(p, g);
      if (sprite == "sound_on") {
        p.Ring(0.42f, 0.5f, 0.17f, 0.72f, g, -45.0f, 90.0f);
        p.Ring(0.42f, 0.5f, 0.3f, 0.84f, g, -45.0f, 90.0f);
      } else {
        const Color off{0.95f, 0.35f, 0.25f, g.a};
        p.Bar(0.66f, 0.5f, 0.3f, 0.07f, 45.0f, off);
        p.Bar(0.66f, 0.5f, 0.3f, 0.07f, -45.0f, off);
      }
    }
    return;
  }
  const Color dark{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a};
  if (PaintMenuIcon(p, sprite, color, dark)) return;
  if (sprite == "coin") {
    p.Disc(0.5f, 0.5f, 0.42f, color);
    p.Ring(0.5f, 0.5f, 0.32f, 0.8f, dark);
    p.Rect(0.46f, 0.32f, 0.08f, 0.36f, dark);
  } else if (sprite == "target") {
    p.Ring(0.5f, 0.5f, 0.4f, 0.8f, color);
    p.Ring(0.5f, 0.5f, 0.2f, 0.55f, color);
    p.Rect(0.47f, 0.02f, 0.06f, 0.22f, color);
    p.Rect(0.47f, 0.76f, 0.06f, 0.22f, color);
    p.Rect(0.02f, 0.47f, 0.22f, 0.06f, color);
    p.Rect(0.76f, 0.47f, 0.22f, 0.06f, color);
  } else if (sprite == "timer") {
    p.Ring(0.5f, 0.55f, 0.38f, 0.78f, color);
    p.Rect(0.44f, 0.06f, 0.12f, 0.08f, color);
    p.Rect(0.47f, 0.3f, 0.06f, 0.27f, color);
    p.Bar(0.6f, 0.6f, 0.2f, 0.06f, -35.0f, color);
  } else if (sprite == "arrow_down") {
    p.Rect(0.4f, 0.05f, 0.2f, 0.5f, color);
    p.Bar(0.38f, 0.66f, 0.42f, 0.16f, -45.0f, color);
    p.Bar(0.62f, 0.66f, 0.42f, 0.16f, 45.0f, color);
  } else if (sprite == "claw_marks") {
    // Three torn stripes from the upper right to the lower left, over the whole rectangle.
    const float w = rect.width, h = rect.height;
    const Color edge{color.r * 0.5f, color.g * 0.1f, color.b * 0.1f, color.a};
    for (int i = 0; i < 3; ++i) {
      const float cx = rect.x + w * (0.38f + 0.12f * static_cast<float>(i)), cy = rect.y + h * (0.45f + 0.04f * static_cast<float>(i));
      const float len = 0.85f * std::hypot(w * 0.4f, h), t = std::max(6.0f, 0.035f * h);
      painter.SetRotation(62.0f, {cx, cy});
      painter.FillRect({cx - 0.5f * len, cy - 0.5f * t * 1.8f, len, t * 1.8f}, edge);
      painter.FillRect({cx - 0.45f * len, cy - 0.5f * t, 0.9f * len, t}, color);
      painter.ClearRotation();
    }
  } else if (sprite == "hit_marker") {
    // An X with its middle left open, so the crosshair stays visible through it; a dark edge under each stroke.
    const Color edge{0.0f, 0.0f, 0.0f, 0.55f * color.a};
    for (int i = 0; i < 4; ++i) {
      const float ax = (i % 2 == 0) ? 1.0f : -1.0f, ay = (i < 2) ? 1.0f : -1.0f;
      const float cx = 0.5f + ax * 0.3f, cy = 0.5f + ay * 0.3f, turn = ax * ay > 0 ? -45.0f : 45.0f;
      p.Bar(cx, cy, 0.4f, 0.13f, turn, edge);
      p.Bar(cx, cy, 0.36f, 0.08f, turn, color);
    }
  } else if (sprite == "radar_arrow") {
    // A wedge whose point is at the right; no turn of its own, so the image's turn aims it.
    p.Pie(0.92f, 0.5f, 0.84f, 156.0f, 48.0f, color);
  } else if (sprite == "minimap") {
    p.Disc(0.5f, 0.5f, 0.5f, color);
    const Color line{0.85f, 0.95f, 0.8f, 0.35f * color.a};
    p.Ring(0.5f, 0.5f, 0.49f, 0.96f, line);
    p.Ring(0.5f, 0.5f, 0.3f, 0.94f, line);
    p.Rect(0.495f, 0.02f, 0.01f, 0.96f, line);
    p.Rect(0.02f, 0.495f, 0.96f, 0.01f, line);
  } else if (sprite.rfind("part_", 0) == 0) {
    const Color dim{0.9f, 0.9f, 0.85f, 0.35f * color.a};
    AnimalOutline(p, dim);
    const Color hit{0.95f, 0.2f, 0.15f, std::max(color.a, 0.8f)};
    if (sprite == "part_head") {
      p.Disc(0.2f, 0.26f, 0.09f, hit);
    } else if (sprite == "part_neck") {
      p.Bar(0.3f, 0.36f, 0.2f, 0.1f, 50.0f, hit);
    } else if (sprite == "part_body") {
      p.Disc(0.57f, 0.5f, 0.14f, hit);
    } else if (sprite == "part_wing") {
      p.Pie(0.57f, 0.42f, 0.3f, 100.0f, 60.0f, hit);
      p.Pie(0.57f, 0.42f, 0.3f, 20.0f, 60.0f, hit);
    }
  }
}

void PaintScopeReticle(UiPainter& painter, Vec2 centre, float radius, const Color& color) {
  if (radius <= 4.0f || color.a <= 0.0f) return;
  const float thick = std::max(3.0f, 0.024f * radius), thin = std::max(1.5f, 0.0045f * radius);
  const float post = 0.36f * radius;  // where the thick posts end, measured from the centre
  const float cx = centre.x, cy = centre.y, r = radius;
  // Thick posts from the glass's edge in, then thin lines through the centre.
  painter.FillRect({cx - r, cy - 0.5f * thick, r - post, thick}, color);
  painter.FillRect({cx + post, cy - 0.5f * thick, r - post, thick}, color);
  painter.FillRect({cx - 0.5f * thick, cy + post, thick, r - post}, color);
  painter.FillRect({cx - 0.5f * thick, cy - r, thick, r - post}, color);
  painter.FillRect({cx - post, cy - 0.5f * thin, 2 * post, thin}, color);
  painter.FillRect({cx - 0.5f * thin, cy - post, thin, 2 * post}, color);
  // Mil dots along the thin lines, four each way.
  const float dot = std::max(3.0f, 0.016f * radius);
  for (int i = 1; i <= 4; ++i) {
    const float d = post * static_cast<float>(i) / 5.0f;
    for (const Vec2 at : {Vec2{cx + d, cy}, Vec2{cx - d, cy}, Vec2{cx, cy + d}, Vec2{cx, cy - d}})
      painter.FillArc({at.x - 0.5f * dot, at.y - 0.5f * dot, dot, dot}, color, 0.0f, 360.0f);
  }
}

}  // namespace app
