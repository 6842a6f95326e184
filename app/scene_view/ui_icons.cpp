// The interface's drawn pictures and the scope reticle, on an IconCanvas.
#include "app/scene_view/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace app {

using platform::Color;
using platform::Vec2;

namespace {

// Drawing in the icon's own unit square (0..1 both ways, y down), squared up inside the rectangle.
struct Pen {
  IconCanvas& canvas;
  float x0, y0, size;

  [[nodiscard]] PixelRect At(float x, float y, float w, float h) const {
    return {x0 + x * size, y0 + y * size, w * size, h * size};
  }
  void Rect(float x, float y, float w, float h, const Color& c) const { canvas.FillRect(At(x, y, w, h), c); }
  // A bar of length `len` and thickness `t` centred at (cx, cy), turned `degrees` counter-clockwise.
  void Bar(float cx, float cy, float len, float t, float degrees, const Color& c) const {
    canvas.SetRotation(degrees, {x0 + cx * size, y0 + cy * size});
    canvas.FillRect(At(cx - 0.5f * len, cy - 0.5f * t, len, t), c);
    canvas.ClearRotation();
  }
  void Disc(float cx, float cy, float r, const Color& c) const {
    canvas.FillArc(At(cx - r, cy - r, 2 * r, 2 * r), c, 0.0f, 360.0f, 0.0f);
  }
  void Ring(float cx, float cy, float r, float inner, const Color& c, float start = 0.0f, float sweep = 360.0f) const {
    canvas.FillArc(At(cx - r, cy - r, 2 * r, 2 * r), c, start, sweep, inner);
  }
  void Pie(float cx, float cy, float r, float start, float sweep, const Color& c) const {
    canvas.FillArc(At(cx - r, cy - r, 2 * r, 2 * r), c, start, sweep, 0.0f);
  }
  [[nodiscard]] Vec2 P(float x, float y) const { return {x0 + x * size, y0 + y * size}; }
  void Tri(float ax, float ay, float bx, float by, float cx, float cy, const Color& c) const {
    canvas.FillTriangle(P(ax, ay), P(bx, by), P(cx, cy), c);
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

Pen Square(IconCanvas& canvas, const PixelRect& rect) {
  const float size = std::min(rect.width, rect.height);
  return {canvas, rect.x + 0.5f * (rect.width - size), rect.y + 0.5f * (rect.height - size), size};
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
void PaintMapPicture(IconCanvas& canvas, const std::string& sprite, const PixelRect& r, const Color& tint) {
  const bool desert = sprite.find("desert") != std::string::npos || sprite.find("canyon") != std::string::npos;
  const bool snow = sprite.find("snow") != std::string::npos || sprite.find("frost") != std::string::npos;
  // The land takes the map's own hue, shaded by the image's colour.
  Color color = tint;
  if (desert) color = Mix(tint, {0.72f, 0.42f, 0.26f, tint.a}, 0.75f);
  if (snow) color = Mix(tint, {0.62f, 0.7f, 0.78f, tint.a}, 0.75f);
  const Color sky = Mix(color, {0.85f, 0.92f, 0.98f, color.a}, 0.65f);
  canvas.FillRect(r, sky);
  const float w = r.width, h = r.height;
  canvas.FillArc({r.x + 0.72f * w, r.y + 0.12f * h, 0.16f * h, 0.16f * h}, {1.0f, 0.86f, 0.55f, color.a}, 0.0f, 360.0f,
                 0.0f);
  const auto hill = [&](float cx, float cy, float rx, float ry, const Color& c) {
    canvas.FillArc({r.x + (cx - rx) * w, r.y + (cy - ry) * h, 2 * rx * w, 2 * ry * h}, c, 0.0f, 180.0f, 0.0f);
  };
  const Color far = Shade(color, 1.35f), near = color;
  // Every hill is the upper half of an ellipse that stays inside the picture.
  hill(0.3f, 0.72f, 0.3f, 0.4f, far);
  hill(0.72f, 0.72f, 0.28f, 0.32f, far);
  if (snow) {
    hill(0.3f, 0.4f, 0.09f, 0.08f, {0.95f, 0.96f, 0.98f, color.a});
    hill(0.72f, 0.48f, 0.08f, 0.08f, {0.95f, 0.96f, 0.98f, color.a});
  }
  canvas.FillRect({r.x, r.y + 0.72f * h, w, 0.28f * h}, near);
  hill(0.5f, 0.78f, 0.5f, 0.14f, near);
  if (desert) return;
  const Color tree = Shade(color, 0.55f);
  for (int i = 0; i < 7; ++i) {
    const float x = 0.08f + 0.14f * static_cast<float>(i), s = 0.1f + 0.04f * static_cast<float>((i * 5) % 3);
    canvas.FillRect({r.x + (x - 0.006f) * w, r.y + (0.78f - 0.02f) * h, 0.012f * w, 0.14f * h}, tree);
    canvas.FillArc({r.x + x * w - s * h * 0.5f, r.y + (0.76f - s) * h, s * h, s * h}, tree, 0.0f, 360.0f, 0.0f);
  }
}

// What a picture's drawing is given: the canvas, the image's rectangle, the pen squared up inside it and
// the image's colour.
struct Icon {
  IconCanvas& canvas;
  const PixelRect& rect;
  const Pen& p;
  const Color& color;
};

Color Dark(const Color& c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a}; }
Color Hole(const Color& c) { return {c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, c.a}; }

// A button face: the image's colour fills the rectangle; the glyph's colour on it.
Color Face(const Icon& i) {
  i.canvas.FillRect(i.rect, i.color);
  return Glyph(i.color);
}

// An animal's outline, dim; the colour the part that was hit is picked out in.
Color HitPart(const Icon& i) {
  AnimalOutline(i.p, {0.9f, 0.9f, 0.85f, 0.35f * i.color.a});
  return {0.95f, 0.2f, 0.15f, std::max(i.color.a, 0.8f)};
}

void Star(const Icon& i) { i.p.Star(0.5f, 0.54f, 0.48f, i.color); }
void Settings(const Icon& i) {
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * 45.0f, r = a * 0.0174532925f;
    i.p.Bar(0.5f + 0.37f * std::cos(r), 0.5f - 0.37f * std::sin(r), 0.2f, 0.15f, a, i.color);
  }
  i.p.Ring(0.5f, 0.5f, 0.34f, 0.42f, i.color);
}
void Video(const Icon& i) {
  i.p.Rect(0.06f, 0.22f, 0.88f, 0.56f, i.color);
  i.p.Tri(0.4f, 0.34f, 0.4f, 0.66f, 0.66f, 0.5f, Hole(i.color));
}
void Cart(const Icon& i) {
  const Color dark = Dark(i.color);
  i.p.Bar(0.14f, 0.25f, 0.2f, 0.07f, -35.0f, i.color);
  i.p.Quad(0.22f, 0.3f, 0.9f, 0.3f, 0.8f, 0.64f, 0.3f, 0.64f, i.color);
  i.p.Rect(0.34f, 0.38f, 0.5f, 0.04f, dark);
  i.p.Rect(0.36f, 0.5f, 0.44f, 0.04f, dark);
  i.p.Disc(0.37f, 0.8f, 0.08f, i.color);
  i.p.Disc(0.72f, 0.8f, 0.08f, i.color);
}

// Every picture by name (but the maps' pictures, which go by their prefix), each with its drawing: the one
// list of the names there are.
struct NamedIcon {
  std::string_view name;
  void (*draw)(const Icon&);
};
constexpr NamedIcon kIcons[] = {
    // Button faces.
    {"pause",
     [](const Icon& i) {
       const Color g = Face(i);
       i.p.Rect(0.32f, 0.27f, 0.12f, 0.46f, g);
       i.p.Rect(0.56f, 0.27f, 0.12f, 0.46f, g);
     }},
    {"sound_on",
     [](const Icon& i) {
       const Color g = Face(i);
       Speaker(i.p, g);
       i.p.Ring(0.42f, 0.5f, 0.17f, 0.72f, g, -45.0f, 90.0f);
       i.p.Ring(0.42f, 0.5f, 0.3f, 0.84f, g, -45.0f, 90.0f);
     }},
    {"sound_off",
     [](const Icon& i) {
       const Color g = Face(i);
       Speaker(i.p, g);
       const Color off{0.95f, 0.35f, 0.25f, g.a};
       i.p.Bar(0.66f, 0.5f, 0.3f, 0.07f, 45.0f, off);
       i.p.Bar(0.66f, 0.5f, 0.3f, 0.07f, -45.0f, off);
     }},
    // The menu's pictures.
    {"lock",
     [](const Icon& i) {
       const Color hole = Hole(i.color);
       i.p.Ring(0.5f, 0.46f, 0.21f, 0.62f, i.color, 0.0f, 180.0f);  // the shackle
       i.p.Rect(0.29f, 0.44f, 0.08f, 0.06f, i.color);
       i.p.Rect(0.63f, 0.44f, 0.08f, 0.06f, i.color);
       i.p.Rect(0.2f, 0.48f, 0.6f, 0.44f, i.color);  // the body
       i.p.Disc(0.5f, 0.64f, 0.07f, hole);
       i.p.Rect(0.475f, 0.66f, 0.05f, 0.14f, hole);
     }},
    {"star", Star},
    {"star_filled", Star},
    {"star_empty",
     [](const Icon& i) {
       i.p.Star(0.5f, 0.54f, 0.48f, i.color);
       i.p.Star(0.5f, 0.54f, 0.3f, Hole(i.color));
     }},
    {"rifle",
     [](const Icon& i) {
       // Side view, muzzle to the right: stock, receiver with the scope on top, barrel, magazine, grip.
       const Pen& p = i.p;
       p.Quad(0.02f, 0.47f, 0.3f, 0.43f, 0.3f, 0.58f, 0.06f, 0.66f, i.color);
       p.Rect(0.28f, 0.42f, 0.3f, 0.11f, i.color);
       p.Rect(0.56f, 0.45f, 0.42f, 0.05f, i.color);
       p.Rect(0.33f, 0.3f, 0.26f, 0.07f, i.color);
       p.Disc(0.33f, 0.335f, 0.05f, i.color);
       p.Disc(0.59f, 0.335f, 0.055f, i.color);
       p.Rect(0.38f, 0.36f, 0.04f, 0.07f, i.color);
       p.Rect(0.5f, 0.36f, 0.04f, 0.07f, i.color);
       p.Rect(0.47f, 0.53f, 0.07f, 0.13f, i.color);
       p.Bar(0.34f, 0.6f, 0.14f, 0.06f, -65.0f, i.color);
     }},
    {"play", [](const Icon& i) { i.p.Tri(0.3f, 0.18f, 0.3f, 0.82f, 0.84f, 0.5f, i.color); }},
    {"back",
     [](const Icon& i) {
       i.p.Tri(0.1f, 0.5f, 0.46f, 0.18f, 0.46f, 0.82f, i.color);
       i.p.Rect(0.44f, 0.41f, 0.44f, 0.18f, i.color);
     }},
    {"arrow_left",
     [](const Icon& i) {
       i.p.Bar(0.45f, 0.35f, 0.46f, 0.15f, 45.0f, i.color);
       i.p.Bar(0.45f, 0.65f, 0.46f, 0.15f, -45.0f, i.color);
     }},
    {"arrow_right",
     [](const Icon& i) {
       i.p.Bar(0.55f, 0.35f, 0.46f, 0.15f, -45.0f, i.color);
       i.p.Bar(0.55f, 0.65f, 0.46f, 0.15f, 45.0f, i.color);
     }},
    {"close",
     [](const Icon& i) {
       i.p.Bar(0.5f, 0.5f, 0.86f, 0.16f, 45.0f, i.color);
       i.p.Bar(0.5f, 0.5f, 0.86f, 0.16f, -45.0f, i.color);
     }},
    {"checkmark",
     [](const Icon& i) {
       i.p.Bar(0.3f, 0.62f, 0.34f, 0.15f, -45.0f, i.color);
       i.p.Bar(0.6f, 0.5f, 0.62f, 0.15f, 50.0f, i.color);
     }},
    {"settings", Settings},
    {"gear", Settings},
    {"ad", Video},
    {"video", Video},
    {"gift",
     [](const Icon& i) {
       const Color dark = Dark(i.color);
       i.p.Rect(0.15f, 0.46f, 0.7f, 0.46f, i.color);
       i.p.Rect(0.1f, 0.32f, 0.8f, 0.14f, i.color);
       i.p.Rect(0.45f, 0.32f, 0.1f, 0.6f, dark);
       i.p.Rect(0.1f, 0.44f, 0.8f, 0.03f, dark);
       i.p.Ring(0.38f, 0.22f, 0.11f, 0.5f, i.color);
       i.p.Ring(0.62f, 0.22f, 0.11f, 0.5f, i.color);
     }},
    {"cart", Cart},
    {"shop", Cart},
    {"map_pin",
     [](const Icon& i) {
       i.p.Disc(0.5f, 0.36f, 0.28f, i.color);
       i.p.Tri(0.25f, 0.48f, 0.75f, 0.48f, 0.5f, 0.95f, i.color);
       i.p.Disc(0.5f, 0.36f, 0.11f, Hole(i.color));
     }},
    // The HUD's pictures.
    {"coin",
     [](const Icon& i) {
       const Color dark = Dark(i.color);
       i.p.Disc(0.5f, 0.5f, 0.42f, i.color);
       i.p.Ring(0.5f, 0.5f, 0.32f, 0.8f, dark);
       i.p.Rect(0.46f, 0.32f, 0.08f, 0.36f, dark);
     }},
    {"target",
     [](const Icon& i) {
       i.p.Ring(0.5f, 0.5f, 0.4f, 0.8f, i.color);
       i.p.Ring(0.5f, 0.5f, 0.2f, 0.55f, i.color);
       i.p.Rect(0.47f, 0.02f, 0.06f, 0.22f, i.color);
       i.p.Rect(0.47f, 0.76f, 0.06f, 0.22f, i.color);
       i.p.Rect(0.02f, 0.47f, 0.22f, 0.06f, i.color);
       i.p.Rect(0.76f, 0.47f, 0.22f, 0.06f, i.color);
     }},
    {"timer",
     [](const Icon& i) {
       i.p.Ring(0.5f, 0.55f, 0.38f, 0.78f, i.color);
       i.p.Rect(0.44f, 0.06f, 0.12f, 0.08f, i.color);
       i.p.Rect(0.47f, 0.3f, 0.06f, 0.27f, i.color);
       i.p.Bar(0.6f, 0.6f, 0.2f, 0.06f, -35.0f, i.color);
     }},
    {"arrow_down",
     [](const Icon& i) {
       i.p.Rect(0.4f, 0.05f, 0.2f, 0.5f, i.color);
       i.p.Bar(0.38f, 0.66f, 0.42f, 0.16f, -45.0f, i.color);
       i.p.Bar(0.62f, 0.66f, 0.42f, 0.16f, 45.0f, i.color);
     }},
    {"claw_marks",
     [](const Icon& i) {
       // Three torn stripes from the upper right to the lower left, over the whole rectangle.
       const PixelRect& rect = i.rect;
       const Color& color = i.color;
       const float w = rect.width, h = rect.height;
       const Color edge{color.r * 0.5f, color.g * 0.1f, color.b * 0.1f, color.a};
       for (int k = 0; k < 3; ++k) {
         const float cx = rect.x + w * (0.38f + 0.12f * static_cast<float>(k));
         const float cy = rect.y + h * (0.45f + 0.04f * static_cast<float>(k));
         const float len = 0.85f * std::hypot(w * 0.4f, h), t = std::max(6.0f, 0.035f * h);
         i.canvas.SetRotation(62.0f, {cx, cy});
         i.canvas.FillRect({cx - 0.5f * len, cy - 0.5f * t * 1.8f, len, t * 1.8f}, edge);
         i.canvas.FillRect({cx - 0.45f * len, cy - 0.5f * t, 0.9f * len, t}, color);
         i.canvas.ClearRotation();
       }
     }},
    {"hit_marker",
     [](const Icon& i) {
       // An X with its middle left open, so the crosshair stays visible through it; a dark edge under each
       // stroke.
       const Color edge{0.0f, 0.0f, 0.0f, 0.55f * i.color.a};
       for (int k = 0; k < 4; ++k) {
         const float ax = (k % 2 == 0) ? 1.0f : -1.0f, ay = (k < 2) ? 1.0f : -1.0f;
         const float cx = 0.5f + ax * 0.3f, cy = 0.5f + ay * 0.3f, turn = ax * ay > 0 ? -45.0f : 45.0f;
         i.p.Bar(cx, cy, 0.4f, 0.13f, turn, edge);
         i.p.Bar(cx, cy, 0.36f, 0.08f, turn, i.color);
       }
     }},
    // A wedge whose point is at the right; no turn of its own, so the image's turn aims it.
    {"radar_arrow", [](const Icon& i) { i.p.Pie(0.92f, 0.5f, 0.84f, 156.0f, 48.0f, i.color); }},
    {"minimap",
     [](const Icon& i) {
       i.p.Disc(0.5f, 0.5f, 0.5f, i.color);
       const Color line{0.85f, 0.95f, 0.8f, 0.35f * i.color.a};
       i.p.Ring(0.5f, 0.5f, 0.49f, 0.96f, line);
       i.p.Ring(0.5f, 0.5f, 0.3f, 0.94f, line);
       i.p.Rect(0.495f, 0.02f, 0.01f, 0.96f, line);
       i.p.Rect(0.02f, 0.495f, 0.96f, 0.01f, line);
     }},
    // The part of an animal a shot hit ("part_none": no hit to show).
    {"part_head", [](const Icon& i) { i.p.Disc(0.2f, 0.26f, 0.09f, HitPart(i)); }},
    {"part_neck", [](const Icon& i) { i.p.Bar(0.3f, 0.36f, 0.2f, 0.1f, 50.0f, HitPart(i)); }},
    {"part_body", [](const Icon& i) { i.p.Disc(0.57f, 0.5f, 0.14f, HitPart(i)); }},
    {"part_wing",
     [](const Icon& i) {
       const Color hit = HitPart(i);
       i.p.Pie(0.57f, 0.42f, 0.3f, 100.0f, 60.0f, hit);
       i.p.Pie(0.57f, 0.42f, 0.3f, 20.0f, 60.0f, hit);
     }},
    {"part_none", [](const Icon&) {}},
};

// A map's picture: any name "map_..." but "map_pin".
bool IsMapPicture(const std::string& sprite) { return sprite.rfind("map_", 0) == 0 && sprite != "map_pin"; }

const NamedIcon* Find(const std::string& sprite) {
  for (const NamedIcon& icon : kIcons)
    if (sprite == icon.name) return &icon;
  return nullptr;
}

}  // namespace

bool IsIconSprite(const std::string& sprite) { return IsMapPicture(sprite) || Find(sprite) != nullptr; }

void PaintIcon(IconCanvas& canvas, const std::string& sprite, const PixelRect& rect, const Color& color) {
  if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
  if (IsMapPicture(sprite)) {
    PaintMapPicture(canvas, sprite, rect, color);
    return;
  }
  if (const NamedIcon* icon = Find(sprite)) {
    const Pen p = Square(canvas, rect);
    icon->draw({canvas, rect, p, color});
  }
}

void PaintScopeReticle(IconCanvas& canvas, Vec2 centre, float radius, const Color& color) {
  if (radius <= 4.0f || color.a <= 0.0f) return;
  const float thick = std::max(3.0f, 0.024f * radius), thin = std::max(1.5f, 0.0045f * radius);
  const float post = 0.36f * radius;  // where the thick posts end, measured from the centre
  const float cx = centre.x, cy = centre.y, r = radius;
  // Thick posts from the glass's edge in, then thin lines through the centre.
  canvas.FillRect({cx - r, cy - 0.5f * thick, r - post, thick}, color);
  canvas.FillRect({cx + post, cy - 0.5f * thick, r - post, thick}, color);
  canvas.FillRect({cx - 0.5f * thick, cy + post, thick, r - post}, color);
  canvas.FillRect({cx - 0.5f * thick, cy - r, thick, r - post}, color);
  canvas.FillRect({cx - post, cy - 0.5f * thin, 2 * post, thin}, color);
  canvas.FillRect({cx - 0.5f * thin, cy - post, thin, 2 * post}, color);
  // Mil dots along the thin lines, four each way.
  const float dot = std::max(3.0f, 0.016f * radius);
  for (int i = 1; i <= 4; ++i) {
    const float d = post * static_cast<float>(i) / 5.0f;
    for (const Vec2 at : {Vec2{cx + d, cy}, Vec2{cx - d, cy}, Vec2{cx, cy + d}, Vec2{cx, cy - d}})
      canvas.FillArc({at.x - 0.5f * dot, at.y - 0.5f * dot, dot, dot}, color, 0.0f, 360.0f, 0.0f);
  }
}

}  // namespace app
