// Interface painter: one shader with a per-vertex mode, so rectangles, fills, the scope mask and text
// share a batch.
#include "app/gfx/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace app {

using platform::Color;
using platform::Vec2;

namespace {

constexpr float kModeSolid = 0, kModeRadial = 1, kModeHorizontal = 2, kModeText = 3, kModeScope = 4, kModeArc = 5;

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec4 aPosUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
  vUv = aPosUv.zw;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPosUv.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosUv.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Modes: 0 solid, 1 radial fill from the top clockwise (uv 0..1, y down), 2 horizontal fill from the
// left, 3 text (coverage in the atlas' red channel), 4 scope mask (uv in radii from the circle's centre),
// 5 arc of the inscribed ellipse (start and sweep in radians, counter-clockwise on screen; antialiased rim;
// a positive fourth parameter hollows it into a band from that fraction of the radius outwards).
// Full precision: Mesa's software renderer runs mediump as 16-bit floats, converting every value to and
// from 32 bits one lane at a time: this shader cost about twenty times the ground's per pixel.
#define LONGSHOT_UI_FRAGMENT_HEAD \
  "#version 300 es\n"            \
  "precision highp float;\n"     \
  "in vec2 vUv;\n"               \
  "in vec4 vColor;\n"            \
  "in vec4 vParams;\n"           \
  "out vec4 fragColor;\n"
// The scope mask: uv in radii from the circle's centre; black outside the circle, a ring at its edge,
// the glass a little darker towards it.
#define LONGSHOT_UI_SCOPE_GLSL                                                                \
  "vec4 ScopeMask(vec4 c) {\n"                                                               \
  "  float r = length(vUv);\n"                                                               \
  "  float aa = max(fwidth(r), 1e-4);\n"                                                     \
  "  float ringHalf = 0.5 * vParams.z;\n"                                                    \
  "  float outside = smoothstep(1.0 - aa, 1.0 + aa, r);\n"                                   \
  "  float ring = 1.0 - smoothstep(ringHalf - aa, ringHalf + aa, abs(r - (1.0 - ringHalf)));\n" \
  "  float shade = vParams.w * smoothstep(0.6, 1.0, r) * smoothstep(0.6, 1.0, r);\n"        \
  "  return mix(vec4(c.rgb, c.a * max(ring, shade)), vec4(0.0, 0.0, 0.0, c.a), outside);\n"  \
  "}\n"
constexpr const char* kFragment = LONGSHOT_UI_FRAGMENT_HEAD LONGSHOT_UI_SCOPE_GLSL R"(
uniform sampler2D uAtlas;
const float TAU = 6.28318531;
void main() {
  vec4 c = vColor;
  float mode = vParams.x;
  if (mode > 0.5 && mode < 1.5) {
    vec2 d = vUv - 0.5;
    float a = atan(d.x, -d.y);
    if (a < 0.0) a += TAU;
    if (a > vParams.y * TAU) discard;
  } else if (mode > 1.5 && mode < 2.5) {
    if (vUv.x > vParams.y) discard;
  } else if (mode > 2.5 && mode < 3.5) {
    c.a *= texture(uAtlas, vUv).r;
  } else if (mode > 4.5) {
    vec2 d = (vUv - 0.5) * 2.0;
    float r = length(d);
    float aa = max(fwidth(r), 1e-4);
    c.a *= 1.0 - smoothstep(1.0 - aa, 1.0 + aa, r);
    if (vParams.w > 0.0) c.a *= smoothstep(vParams.w - aa, vParams.w + aa, r);
    float sweep = vParams.z;
    if (abs(sweep) < TAU - 1e-4) {
      float a = atan(-d.y, d.x) - vParams.y;
      if (sweep < 0.0) a = -a;
      a = mod(a, TAU);
      if (a > abs(sweep)) discard;
    }
  } else if (mode > 3.5) {
    c = ScopeMask(c);
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

// The scope mask alone, for its quad over the whole screen: a software renderer runs every mode's code
// for every pixel of a quad (both sides of each branch), so the shared shader would pay for the arcs'
// angles and the text's texture look-up over the whole picture.
constexpr const char* kScopeFragment = LONGSHOT_UI_FRAGMENT_HEAD LONGSHOT_UI_SCOPE_GLSL R"(
void main() {
  vec4 c = ScopeMask(vColor);
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";
#undef LONGSHOT_UI_SCOPE_GLSL
#undef LONGSHOT_UI_FRAGMENT_HEAD

}  // namespace

UiPainter::~UiPainter() { Shutdown(); }

bool UiPainter::Init(std::string* error) {
  Shutdown();
  if (!program_.Build("ui", kVertex, kFragment, error) || !scopeProgram_.Build("ui scope", kVertex, kScopeFragment, error))
    return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, mode)));
  glBindVertexArray(0);

  const unsigned char white = 255;
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  boundTexture_ = whiteTexture_;
  return true;
}

void UiPainter::Shutdown() noexcept {
  program_.Release();
  scopeProgram_.Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
  for (const FontTexture& f : fontTextures_) glDeleteTextures(1, &f.texture);
  fontTextures_.clear();
  vao_ = vbo_ = whiteTexture_ = boundTexture_ = 0;
  capacity_ = 0;
  batch_.clear();
}

void UiPainter::Begin(int widthPx, int heightPx) {
  width_ = std::max(widthPx, 1);
  height_ = std::max(heightPx, 1);
  batch_.clear();
  rotating_ = false;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_SCISSOR_TEST);
}

void UiPainter::Quad(const PixelRect& r, float u0, float v0, float u1, float v1, const Color& c, float mode,
                     float amount, float extra, float extra2) {
  Vertex a{r.x, r.y, u0, v0, c, mode, amount, extra, extra2}, b{r.Right(), r.y, u1, v0, c, mode, amount, extra, extra2},
      d{r.x, r.Bottom(), u0, v1, c, mode, amount, extra, extra2},
      e{r.Right(), r.Bottom(), u1, v1, c, mode, amount, extra, extra2};
  if (rotating_) {
    // Counter-clockwise on screen with y pointing down.
    for (Vertex* v : {&a, &b, &d, &e}) {
      const float dx = v->x - pivot_.x, dy = v->y - pivot_.y;
      v->x = pivot_.x + dx * cos_ + dy * sin_;
      v->y = pivot_.y - dx * sin_ + dy * cos_;
    }
  }
  batch_.insert(batch_.end(), {a, b, e, a, e, d});
}

void UiPainter::SetRotation(float degrees, const Vec2& pivotPx) {
  const float radians = degrees * 0.0174532925f;
  rotating_ = degrees != 0.0f;
  cos_ = std::cos(radians);
  sin_ = std::sin(radians);
  pivot_ = pivotPx;
}

void UiPainter::FillArc(const PixelRect& rect, const Color& color, float startDegrees, float sweepDegrees,
                        float innerFraction) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0 || sweepDegrees == 0.0f) return;
  const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f) * 0.0174532925f;
  Quad(rect, 0, 0, 1, 1, color, kModeArc, startDegrees * 0.0174532925f, sweep, std::clamp(innerFraction, 0.0f, 0.99f));
}

void UiPainter::FillTriangle(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Color& color) {
  if (color.a <= 0) return;
  Vertex a{p0.x, p0.y, 0, 0, color, kModeSolid, 0, 0, 0}, b{p1.x, p1.y, 0, 0, color, kModeSolid, 0, 0, 0},
      d{p2.x, p2.y, 0, 0, color, kModeSolid, 0, 0, 0};
  if (rotating_) {
    for (Vertex* v : {&a, &b, &d}) {
      const float dx = v->x - pivot_.x, dy = v->y - pivot_.y;
      v->x = pivot_.x + dx * cos_ + dy * sin_;
      v->y = pivot_.y - dx * sin_ + dy * cos_;
    }
  }
  batch_.insert(batch_.end(), {a, b, d});
}

void UiPainter::FillRect(const PixelRect& rect, const Color& color) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  Quad(rect, 0, 0, 1, 1, color, kModeSolid);
}

void UiPainter::FillImage(const PixelRect& rect, const Color& color, ImageFill fill, float amount) {
  amount = platform::Clamp01(amount);
  if (fill == ImageFill::Full || amount >= 1.0f) return FillRect(rect, color);
  if (amount <= 0.0f || rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  Quad(rect, 0, 0, 1, 1, color, fill == ImageFill::Radial360 ? kModeRadial : kModeHorizontal, amount);
}

void UiPainter::ScopeMask(const Vec2& centre, float radius, const ScopeStyle& style) {
  const bool wasRotating = rotating_;
  rotating_ = false;  // the mask covers the screen the same way whatever it belongs to
  if (radius <= 0.0f) {
    FillRect({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, Color::Black());
    rotating_ = wasRotating;
    return;
  }
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // uv measures each corner's offset from the centre in radii, so the shader's circle is exact. The quad
  // goes alone through the scope's own program, after what was batched before it.
  Flush();
  Quad({0, 0, w, h}, -centre.x / radius, -centre.y / radius, (w - centre.x) / radius, (h - centre.y) / radius,
       style.ring, kModeScope, 0, std::max(style.ringWidthPx, 0.0f) / radius, std::clamp(style.vignette, 0.0f, 1.0f));
  Flush(&scopeProgram_);
  if (style.crosshairWidthPx > 0.0f) {
    const float t = style.crosshairWidthPx, r = radius - std::max(style.ringWidthPx, 0.0f);
    FillRect({centre.x - r, centre.y - 0.5f * t, 2 * r, t}, style.crosshair);
    FillRect({centre.x - 0.5f * t, centre.y - r, t, r - 0.5f * t}, style.crosshair);
    FillRect({centre.x - 0.5f * t, centre.y + 0.5f * t, t, r - 0.5f * t}, style.crosshair);
  }
  rotating_ = wasRotating;
}

GLuint UiPainter::TextureFor(const Font& font) {
  for (const FontTexture& f : fontTextures_)
    if (f.fontId == font.Id()) return f.texture;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font.AtlasPixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  fontTextures_.push_back({font.Id(), texture});
  return texture;
}

void UiPainter::DrawText(const Font& font, std::string_view text, const PixelRect& box, const TextStyle& style) {
  if (!font.Loaded() || text.empty()) return;
  Glyphs(font, LayoutText(font, text, box, style));
}

void UiPainter::DrawSpans(const Font& font, const std::vector<ColoredSpan>& spans, const PixelRect& box,
                          const TextStyle& style) {
  if (!font.Loaded() || spans.empty()) return;
  Glyphs(font, LayoutSpans(font, spans, box, style));
}

void UiPainter::Glyphs(const Font& font, const TextLayout& layout) {
  if (layout.glyphs.empty()) return;
  const GLuint texture = TextureFor(font);
  if (texture != boundTexture_) {
    Flush();
    boundTexture_ = texture;
  }
  for (const PlacedGlyph& g : layout.glyphs)
    Quad({g.quad.x0, g.quad.y0, g.quad.x1 - g.quad.x0, g.quad.y1 - g.quad.y0}, g.quad.u0, g.quad.v0, g.quad.u1,
         g.quad.v1, g.color, kModeText);
}

void UiPainter::SetClip(const PixelRect& rect) {
  Flush();
  glEnable(GL_SCISSOR_TEST);
  // GL counts scissor rows from the bottom of the framebuffer.
  const auto x = static_cast<GLint>(std::floor(rect.x));
  const auto y = static_cast<GLint>(std::floor(static_cast<float>(height_) - rect.Bottom()));
  glScissor(x, y, static_cast<GLsizei>(std::max(0.0f, std::ceil(rect.width))),
            static_cast<GLsizei>(std::max(0.0f, std::ceil(rect.height))));
}

void UiPainter::ClearClip() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
}

void UiPainter::Flush(ShaderProgram* use) {
  ShaderProgram& program = use ? *use : program_;
  if (batch_.empty() || !program.Valid()) {
    batch_.clear();
    return;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (batch_.size() > capacity_) {
    capacity_ = std::max(batch_.size(), capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data());
  program.Use();
  program.Set("uScreen", Vec2{static_cast<float>(width_), static_cast<float>(height_)});
  program.Set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, boundTexture_ ? boundTexture_ : whiteTexture_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  glBindVertexArray(0);
  batch_.clear();
}

void UiPainter::End() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace app
